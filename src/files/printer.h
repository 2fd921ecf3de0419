#pragma once

#include "machine/text.h"

#include <QString>

namespace zam {

// A print job on a printer, one text line after the other.
class Printer {
public:
    // Unavailable: the printing itself cannot be reached (see
    // unavailableReason).
    enum class Start { Ready, NoPrinter, Failed, Unavailable };

    virtual ~Printer() = default;
    // The name the print system shows for the jobs begun from now on. A
    // printer that lists no jobs has no use for it.
    virtual void setJobName(const QString &name) { (void)name; }
    // Opens a job; NoPrinter when no printer is available.
    virtual Start beginJob() = 0;
    // Prints line as one line; the print position moves to the start of the
    // next line. False when the printer failed.
    virtual bool printLine(const Text &line) = 0;
    // EndDoc: closes the job and hands it to the printer. A job without lines
    // ends without a page. False when the printer failed.
    virtual bool endDoc() = 0;
    // Drops the job: nothing of it is handed to the printer.
    virtual void abortJob() = 0;
    // Why beginJob answered Unavailable, for the user.
    virtual QString unavailableReason() const { return {}; }
};

} // namespace zam
