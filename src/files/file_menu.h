#pragma once

// The commands of the File menu that work on files, and the Help menu item.

#include "files/common_dialog.h"
#include "files/file_window.h"

#include <QString>

namespace zam {

// The two dialogs' filters differ on purpose: the Load dialog's names start
// with a blank after each "|", the Save dialog's do not, as the system's own
// dialogs list them; each dialog shows its names exactly so.
inline const QString kLoadFilter = QStringLiteral(
    "Tutti i file (*.*)|*.*| File di testo (*.txt)|*.txt| File Quodex (*.zam)|*.zam");
inline const QString kSaveFilter =
    QStringLiteral("Tutti i file (*.*)|*.*|File di testo (*.txt)|*.txt|File Quodex (*.zam)|*.zam");
inline constexpr int kZamFilterIndex = 3;
inline const QString kHelpFileName = QStringLiteral("help.zam");

// Load: the open dialog with the *.zam files preselected, opening in the
// folder of the file last chosen (at first the current directory), then
// LoadFile of the chosen path. A cancelled dialog does nothing at all, and
// no choice changes the current directory.
void loadThroughDialog(FileWindow &window, CommonDialog &CMDialog1);
// Save: the same with the save dialog and SaveFile; the dialog opens in that
// folder only when it can be written, else in the user's documents folder.
void saveThroughDialog(FileWindow &window, CommonDialog &CMDialog1);
// Help: LoadFile("help.zam"), looked up in the current directory; where
// there is none, the help text installed with the program, the caption
// naming it "help.zam" all the same.
void openHelpText(FileWindow &window);

} // namespace zam
