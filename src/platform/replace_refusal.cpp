/*
 * Gives the refusals an error category of their own, so that they travel in a std::error_code
 * beside errno values and still carry a readable message.
 */
#include "platform/replace_refusal.h"

#include <string>

namespace zam {
namespace {

class ReplaceRefusalCategory : public std::error_category {
public:
    const char *name() const noexcept override { return "file replacement"; }
    std::string message(int value) const override
    {
        switch (static_cast<ReplaceRefusal>(value)) {
        case ReplaceRefusal::LinkOfAnotherUser:
            return "it goes through a symbolic link of another user in a shared sticky folder, "
                   "which is not followed";
        case ReplaceRefusal::FileOfAnotherUser:
            return "it is a file of another user in a shared sticky folder";
        case ReplaceRefusal::ChangedMeanwhile:
            return "another file took its name while it was being written";
        }
        // Reached by a value that is none of the enumerators, which an error_code's int may hold.
        return "refused";
    }
};

} // namespace

const std::error_category &replaceRefusalCategory()
{
    // Categories compare equal by address, so every refusal must refer to this one object.
    static const ReplaceRefusalCategory category;
    return category;
}

} // namespace zam
