#pragma once

#include <QString>

namespace zam {

class Zam;

// Loads the program file named on the command line into the window exactly
// as File > Load loads a chosen file, failure message included. A relative
// name is made absolute first, as the file dialog's choice always is, so the
// caption names the file whatever folder the program runs in.
void openProgramFile(Zam &window, const QString &argument);

} // namespace zam
