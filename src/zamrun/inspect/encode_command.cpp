/*
 * Prints a program's unary or binary encoding by driving a machine and its memory editor as the
 * window does: the file's bytes are set as the editor's text, the conversion runs on machine and
 * editor, and the text left there is the result. On standard output that text becomes UTF-8 lines,
 * while a file gets the editor's bytes unchanged but for a final line break.
 */
#include "zamrun/inspect/encode_command.h"

#include "charset/cp1252.h"
#include "encoders/binary_encoding.h"
#include "encoders/unary_encoding.h"
#include "machine/editor_line.h"
#include "machine/memory_editor.h"
#include "zamrun/common/input_file.h"
#include "zamrun/common/output_file.h"
#include "zamrun/common/program_argument.h"
#include "zamrun/inspect/encoding_argument.h"

#include <iostream>
#include <memory>

namespace zam::cli {
namespace {

enum class Encoding { Unary, Binary };

struct EncodeOptions {
    Encoding encoding = Encoding::Unary;
    std::string program;
    std::string output;
};

// The editor's text after File > Load of the file and the Tool command.
Text encodedText(const Text &fileBytes, Encoding encoding)
{
    // Declared before the editor, which is given its pointer, so that it is destroyed after the
    // editor.
    auto m = std::make_unique<Machine>();
    startUp(*m);
    MemoryEditor editor(m.get());
    editor.setText(fileBytes);
    if (encoding == Encoding::Unary)
        convertiP(*m, editor);
    else
        convertib(*m, editor);
    // Read back from the editor, not built from the file's bytes, so that the editor's own cuts
    // show in the result.
    return editor.text();
}

// The editor's lines, each ended by a line feed, in UTF-8.
std::string forTerminal(const Text &editorText)
{
    std::string out;
    // The last line gets its line feed too, so a shell prompt does not land on the end of the
    // encoding.
    for (std::string_view line : splitEditorLines(editorText))
        (out += utf8FromBytes(line)) += '\n';
    return out;
}

int encodeFile(const EncodeOptions &o)
{
    const Text text = encodedText(readProgramFileBytes(o.program), o.encoding);
    // The two outputs differ on purpose: forTerminal converts the bytes to UTF-8 for reading,
    // while the file must hold the bytes a later load expects.
    if (o.output.empty())
        std::cout << forTerminal(text);
    else
        writeFileReplacing(o.output, text + "\r\n", {o.program}); // as the window's Save writes it
    return 0;
}

constexpr const char *kFooter =
    R"(The program file is read as File > Load reads it, and the text printed is
exactly what the window's Tool > ConvertiP (unary) or Tool > Convertib
(binary) leave in the editor: cut at its first NUL character and at 32000
characters, as the editor cuts it. On standard output it is UTF-8, each
editor line ended by a line feed. With -o FILE it is written as File > Save
writes the editor's text: Windows-1252 bytes, the lines separated by CR LF
and one more CR LF at the end; FILE is replaced without asking.)";

} // namespace

void addEncodeCommand(CLI::App &app, Command &chosen)
{
    auto o = std::make_shared<EncodeOptions>();
    CLI::App *encode = app.add_subcommand(
        "encode", "Print the unary (ConvertiP) or binary (Convertib) encoding of the program");
    addEncodingArgument(*encode, o->encoding, Encoding::Unary, Encoding::Binary);
    addProgramArgument(*encode, o->program);
    encode->add_option("-o", o->output, "Write the encoding to FILE as Save writes a program file")
        ->type_name("FILE");
    encode->footer(kFooter);
    // The lambdas hold a copy of the shared pointer, since the command runs after addEncodeCommand
    // has returned.
    encode->final_callback([o, &chosen] { chosen = [o] { return encodeFile(*o); }; });
}

} // namespace zam::cli
