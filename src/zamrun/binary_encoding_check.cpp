/*
 * Gives an empty list of diagnostics whatever bytes it is passed.
 */
#include "zamrun/binary_encoding_check.h"

namespace zam::cli {

std::vector<Diagnostic> binaryEncodingDiagnostics(std::string_view)
{
    return {};
}

} // namespace zam::cli
