/*
 * Writes a result file after checking that the target is fit to be replaced. An existing target
 * must be a regular file and none of the command's inputs; the content then goes to
 * replaceFileContent, and each refusal or error becomes a CommandError through cannotWrite.
 */
#include "zamrun/common/output_file.h"

#include "platform/file_replace.h"
#include "zamrun/common/command_error.h"
#include "zamrun/common/shown_path.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zam::cli {
namespace {

[[noreturn]] void cannotWrite(const std::string &path, const std::string &why)
{
    throw CommandError("cannot write '" + shownPath(path) + "': " + why);
}

// What a target that is not a regular file is, for the refusal.
const char *kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a FIFO, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    // What is left, as the caller has ruled out regular files.
    return "it is a device, not a regular file";
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    // Device and inode together identify a file, so another spelling of the path, a symbolic link
    // or a hard link is recognised too.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isInput(const struct stat &target, const std::vector<std::string> &inputs)
{
    for (const std::string &input : inputs) {
        struct stat status {};
        // For "-" the open descriptor is asked, so a file redirected to standard input also counts
        // as an input. An input that cannot be examined counts as different.
        const int found =
            input == "-" ? ::fstat(STDIN_FILENO, &status) : ::stat(input.c_str(), &status);
        if (found == 0 && sameFile(status, target))
            return true;
    }
    return false;
}

} // namespace

void writeFileReplacing(const std::string &path, std::string_view bytes,
                        const std::vector<std::string> &inputs)
{
    writeFileReplacing(path, std::vector<ContentPiece>{ContentPiece::of(bytes)}, inputs);
}

void writeFileReplacing(const std::string &path, const std::vector<ContentPiece> &pieces,
                        const std::vector<std::string> &inputs)
{
    struct stat target {};
    // A failed stat, as for a file that does not exist yet, skips the checks; any real obstacle is
    // left for the replacement to report.
    if (::stat(path.c_str(), &target) == 0) {
        if (!S_ISREG(target.st_mode))
            cannotWrite(path, kindOf(target.st_mode));
        if (isInput(target, inputs))
            cannotWrite(path, "it is one of the command's input files");
    }
    if (const std::error_code error = replaceFileContent(path, pieces))
        cannotWrite(path, error.message());
}

} // namespace zam::cli
