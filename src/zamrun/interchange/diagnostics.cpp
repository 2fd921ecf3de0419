/*
 * Collects errors and warnings in the order they are reported and turns one into a line of text.
 * Warnings alone leave hasErrors false.
 */
#include "zamrun/interchange/diagnostics.h"

#include "zamrun/common/decimal.h"

#include <algorithm>

namespace zam::interchange {

void Diagnostics::error(int line, std::string message)
{
    all_.push_back({Diagnostic::Severity::Error, line, std::move(message)});
}

void Diagnostics::warning(int line, std::string message)
{
    all_.push_back({Diagnostic::Severity::Warning, line, std::move(message)});
}

bool Diagnostics::hasErrors() const
{
    return std::any_of(all_.begin(), all_.end(), [](const Diagnostic &d) {
        return d.severity == Diagnostic::Severity::Error;
    });
}

std::string formatted(const Diagnostic &d, const std::string &fileName)
{
    std::string out = fileName + ":";
    if (d.line > 0)
        out += cli::decimal(d.line) + ":";
    out += d.severity == Diagnostic::Severity::Error ? " error: " : " warning: ";
    return out + d.message;
}

} // namespace zam::interchange
