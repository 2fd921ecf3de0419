#pragma once

// Running a Tool command on an editor double that holds a program.

#include "encoders/binary_encoding.h"
#include "encoders/unary_encoding.h"
#include "machine/machine.h"
#include "support/fake_editor.h"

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

// A row of an encoding table: the program put into the editor, and the
// editor's text after the command.
struct EncodingCase {
    const char *what;
    Text program;
    Text editorText;
};

inline Text editorTextAfter(Command command, const Text &program)
{
    EditorWithMachine e;
    e.editor.setText(program);
    command(*e.machine, e.editor);
    return e.editor.text();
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
