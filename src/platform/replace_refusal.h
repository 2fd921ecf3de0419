#pragma once

// The refusals of a file replacement that no errno names.

#include <system_error>
#include <type_traits>

namespace zam {

enum class ReplaceRefusal {
    // The path goes through a symbolic link that another user made in a
    // sticky folder others may write (as /tmp): following it would let them
    // choose the file written.
    LinkOfAnotherUser = 1,
    // The file is another user's, in such a folder: they could have put it
    // there, or linked another file to its name, to have it written.
    FileOfAnotherUser,
    // Another file took the name while it was being written in place.
    ChangedMeanwhile,
};

const std::error_category &replaceRefusalCategory();

inline std::error_code make_error_code(ReplaceRefusal refusal)
{
    return {static_cast<int>(refusal), replaceRefusalCategory()};
}

} // namespace zam

template <> struct std::is_error_code_enum<zam::ReplaceRefusal> : std::true_type {};
