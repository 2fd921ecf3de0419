/*
 * Carries out the file commands by joining the dialog, the start folders and the load and save
 * procedures. Loading and saving set the dialog up, choose its folder from the last FileName and
 * pass on the chosen path; when both are given the same CommonDialog, a choice in one steers the
 * next opening of the other.
 */
#include "files/file_menu.h"

#include "files/help_file.h"
#include "files/program_files.h"
#include "files/start_folders.h"

#include <QFileInfo>

namespace zam {
namespace {

// FilterIndex is set again at each showing because a choice overwrites it.
void prepare(FileWindow &window, CommonDialog &CMDialog1, const QString &filter)
{
    CMDialog1.setParent(window.dialogParent());
    CMDialog1.Filter = filter;
    CMDialog1.FilterIndex = kZamFilterIndex;
}

// The window as LoadFile sees it while it loads the installed help text: its
// caption names the help file as Help names it, not the installed path.
class HelpCaption : public FileWindow {
public:
    // Holds a reference only, so the wrapped window must outlive this object.
    explicit HelpCaption(FileWindow &window) : window_(window) {}
    EditorAccess &editor() override { return window_.editor(); }
    void setCaption(const QString &caption) override
    {
        Q_UNUSED(caption);
        window_.setCaption(kCaptionPrefix + kHelpFileName);
    }
    MessageBoxes &messageBoxes() override { return window_.messageBoxes(); }
    QWidget *dialogParent() override { return window_.dialogParent(); }

private:
    FileWindow &window_;
};

} // namespace

void loadThroughDialog(FileWindow &window, CommonDialog &CMDialog1)
{
    prepare(window, CMDialog1, kLoadFilter);
    CMDialog1.InitDir = loadStartFolder(CMDialog1.FileName);
    if (!CMDialog1.ShowOpen())
        return;
    LoadFile(window, CMDialog1.FileName);
}

void saveThroughDialog(FileWindow &window, CommonDialog &CMDialog1)
{
    prepare(window, CMDialog1, kSaveFilter);
    CMDialog1.InitDir = saveStartFolder(CMDialog1.FileName);
    if (!CMDialog1.ShowSave())
        return;
    SaveFile(window, CMDialog1.FileName);
}

void openHelpText(FileWindow &window)
{
    const QString installed = installedHelpFile();
    // With no installed copy either, the plain name still goes to LoadFile, which then deals with
    // the absent file.
    if (QFileInfo::exists(kHelpFileName) || installed.isEmpty()) {
        LoadFile(window, kHelpFileName);
        return;
    }
    HelpCaption named(window);
    LoadFile(named, installed);
}

} // namespace zam
