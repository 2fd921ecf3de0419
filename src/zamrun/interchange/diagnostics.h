#pragma once

#include <string>
#include <vector>

namespace zam::interchange {

// What reading or writing a file found wrong with it, at its line (0 for
// the file as a whole). Errors keep the file from being written; warnings
// say where the other simulator and Zam read the machine differently.
struct Diagnostic {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    int line = 0;
    std::string message; // UTF-8
};

class Diagnostics {
public:
    void error(int line, std::string message);
    void warning(int line, std::string message);

    bool hasErrors() const;
    const std::vector<Diagnostic> &all() const { return all_; }

private:
    std::vector<Diagnostic> all_;
};

// A diagnostic as compilers write them: FILE:LINE: error: message.
std::string formatted(const Diagnostic &d, const std::string &fileName);

// A file the reader gives up on at once (it cannot be read as its format).
struct FormatError {
    int line = 0;
    std::string message;
};

} // namespace zam::interchange
