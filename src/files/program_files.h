#pragma once

// Module1: the file procedures. A program file is the editor's text as bytes
// of the machine's single-byte character set, its lines ended by CR LF.

#include "files/file_window.h"
#include "frontend_rules/program_file.h"

#include <QString>

namespace zam {

inline const QString kCaptionPrefix =
    QString::fromLatin1(kProgramCaptionPrefix.data(), kProgramCaptionPrefix.size());

// Makes the whole file the editor's text (the editor keeps what comes before
// a NUL, at most 32000 characters, and takes a lone CR or LF as a line break)
// and sets the caption to "File del programma: " + FilePath as passed. A file
// that cannot be read as a whole (missing, a folder or device, no access, a
// read error) shows the load failure and leaves the editor and the caption
// as they were. The transition table is never touched.
void LoadFile(FileWindow &window, const QString &FilePath);

// Writes the editor's text followed by CR LF, after asking when the file
// exists (No ends here, silently). The file is replaced only once the whole
// text is written and flushed, and keeps the permission bits it had; on any
// failure the save failure shows, the old file is left as it was and no
// temporary file stays behind. In a folder that cannot be written, a file
// that can be is written in place instead, once the room for the new text is
// reserved (a failure puts the old bytes back). A file that cannot be written, and a target that is
// not a regular file (a folder, a FIFO, a device), show the save failure and are left untouched,
// the latter without the overwrite question. The caption never changes.
void SaveFile(FileWindow &window, const QString &FilePath);

} // namespace zam
