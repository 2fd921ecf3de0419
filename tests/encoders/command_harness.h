#pragma once

// Running a Tool command on an editor double that holds a program, and the
// encodings built whole, line by line, and only then cut by the editor.

#include "../support/fake_editor.h"
#include "encoders/binary_encoding.h"
#include "encoders/unary_encoding.h"
#include "machine/editor_line.h"
#include "machine/machine.h"
#include "machine/readings.h"

#include <memory>

namespace zam::testing_support {

using Command = void (*)(Machine &, EditorAccess &);

// A machine and an editor wired as in the window: every change of the
// editor's text runs the Change handler's work on the machine.
struct EditorWithMachine {
    EditorWithMachine() : machine(std::make_unique<Machine>()), editor(machine.get())
    {
        startUp(*machine);
    }
    std::unique_ptr<Machine> machine;
    FakeEditor editor;
};

inline Text editorTextAfter(Command command, const Text &program)
{
    EditorWithMachine e;
    e.editor.setText(program);
    command(*e.machine, e.editor);
    return e.editor.text();
}

// The 80-character lines of the text an editor keeps of t.
inline std::vector<Text> editorLinesOf(const Text &t)
{
    const Text kept = editorTextOf(t);
    std::vector<Text> lines;
    for (std::string_view line : splitEditorLines(kept))
        lines.push_back(editorLine(line));
    return lines;
}

inline Text unaryBuiltWholeThenCut(const Text &program)
{
    Text whole = "B";
    for (const Text &line : editorLinesOf(program))
        whole += unaryPiece(line);
    return editorTextOf(replaceAll(whole, "P", "IT"));
}

inline Text binaryBuiltWholeThenCut(const Text &program)
{
    Text intermediate;
    for (const Text &line : editorLinesOf(program))
        intermediate += binaryIntermediateLine(line) + "\r\n";
    Text whole;
    for (const Text &line : editorLinesOf(intermediate))
        whole += binaryRewrittenLine(line);
    return editorTextOf(replaceAll(whole, "P", "111"));
}

// count copies of line, each followed by a line end.
inline Text repeatedLine(std::string_view line, int count)
{
    Text text;
    for (int i = 0; i < count; ++i)
        (text += line) += "\r\n";
    return text;
}

} // namespace zam::testing_support
