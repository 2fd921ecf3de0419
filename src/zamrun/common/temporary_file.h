#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace zam::cli {

// A file without a name in the folder for temporary files ($TMPDIR, else
// /tmp), gone with its descriptor: where an output too long to hold in
// memory waits for what must be written before it. Every write and read is
// checked.
class TemporaryFile {
public:
    // Throws CommandError when no such file can be made.
    TemporaryFile();
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // Adds bytes at the end; throws CommandError when they cannot be
    // written.
    void append(std::string_view bytes);
    // Writes what append holds back (it writes a chunk at a time), so that
    // the descriptor reads everything appended.
    void flush();
    off_t size() const { return written_ + static_cast<off_t>(pending_.size()); }
    int descriptor() const { return fd_; }

    // The bytes from `from` on, `size` of them, a chunk at a time; throws
    // CommandError when they cannot be read.
    void read(off_t from, off_t size, const std::function<void(std::string_view)> &chunk);
    // The same bytes written to out.
    void copyTo(std::ostream &out, off_t from, off_t size);

private:
    int fd_ = -1;
    off_t written_ = 0;
    std::string pending_;
};

} // namespace zam::cli
