#pragma once

// A program P run two ways: by itself, and encoded on the tape of a universal
// machine shipped as a program file. Shared by the tests of the universal
// machines; the caller links the encoders.

#include "encoders/binary_encoding.h"
#include "machine/engine.h"
#include "machine/program_source.h"
#include "support/fake_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace zam::testing_support {

// The editor's text after Convertib on this program text.
inline Text convertibOf(const Text &programText)
{
    Machine m;
    startUp(m);
    FakeEditor editor(&m);
    editor.setText(programText);
    convertib(m, editor);
    return editor.text();
}

struct RunEnd {
    bool final = false;
    std::uint64_t transitions = 0;
    Text state;
    Text tape; // the whole tape as the run leaves it
};

// A program file loaded as File > Load and "Load Prog" load it, then run from
// qinit towards qend on a fresh tape with this input, for at most limit
// transitions.
inline RunEnd runProgramFile(std::string_view fileBytes, std::string_view qinit,
                             std::string_view qend, std::string_view blank,
                             std::string_view tapeInput, std::uint64_t limit)
{
    const std::unique_ptr<Machine> m = machineWithProgram(fileBytes);
    const CompiledProgram program(m->Transitions, qinit, qend);
    EngineRun run(program, blank, tapeInput);
    run.run(limit);
    return {run.atFinal(), run.transitions(), run.stateText(), run.tape()};
}

// text with the character from replaced by to, then cut of every c at both
// ends.
inline Text trimmed(Text text, char c, char from = '\0', char to = '\0')
{
    for (char &x : text)
        if (from != '\0' && x == from)
            x = to;
    const auto first = text.find_first_not_of(c);
    if (first == Text::npos)
        return {};
    return text.substr(first, text.find_last_not_of(c) - first + 1);
}

// P over 0 and 1 by itself: from 001 to 000 with the blank "0", its final
// tape cut of 0s at both ends.
struct BinaryDirect {
    bool halted = false;
    std::uint64_t transitions = 0;
    Text tape;
};

inline BinaryDirect runBinaryDirect(const Text &programText, std::string_view input,
                                    std::uint64_t limit)
{
    const RunEnd end = runProgramFile(programText, "001", "000", "0", input, limit);
    return {end.final, end.transitions, trimmed(end.tape, '0')};
}

// P's binary encoding, then its input, on the tape of the universal machine
// for the binary encoding, with the fields of "Default U".
struct BinaryUniversal {
    RunEnd end;
    Text encoding;
};

inline BinaryUniversal runBinaryUniversal(std::string_view machineFile, const Text &programText,
                                          std::string_view input, std::uint64_t limit)
{
    const Text encoding = convertibOf(programText);
    return {runProgramFile(machineFile, "000", "028", "-", encoding + Text(input), limit),
            encoding};
}

// Whether the universal run ended as P's own run: in 028, with blanks before
// the encoding, the encoding unchanged, then only 0, 1 and blanks, which read
// as 0 and cut of 0s are P's final tape.
inline ::testing::AssertionResult agreesWithDirect(const BinaryUniversal &u,
                                                   const BinaryDirect &direct)
{
    if (!u.end.final)
        return ::testing::AssertionFailure()
               << "stopped in " << u.end.state << " after " << u.end.transitions;
    const auto start = u.end.tape.find_first_not_of('-');
    if (start == Text::npos || u.end.tape.compare(start, u.encoding.size(), u.encoding) != 0)
        return ::testing::AssertionFailure()
               << "the encoding is not intact: " << trimmed(u.end.tape, '-');
    const Text after = u.end.tape.substr(start + u.encoding.size());
    if (after.find_first_not_of("01-") != Text::npos)
        return ::testing::AssertionFailure() << "bookkeeping left: " << trimmed(after, '-');
    const Text result = trimmed(after, '0', '-', '0');
    if (result != direct.tape)
        return ::testing::AssertionFailure() << "tape " << result << ", by itself " << direct.tape;
    return ::testing::AssertionSuccess();
}

} // namespace zam::testing_support
