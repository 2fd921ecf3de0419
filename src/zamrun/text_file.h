#pragma once

#include <string>
#include <string_view>

namespace zam::cli {

// Writes bytes to path as a whole: into a new file beside it, renamed over
// path once written and flushed, so that a failure leaves the old file as it
// was and no partial file behind. Throws UsageError on failure.
void writeFileReplacing(const std::string &path, std::string_view bytes);

} // namespace zam::cli
