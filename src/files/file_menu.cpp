#include "files/file_menu.h"

#include "files/module1.h"
#include "files/start_folders.h"

namespace zam {
namespace {

void prepare(FileWindow &window, CommonDialog &CMDialog1, const QString &filter)
{
    CMDialog1.setParent(window.dialogParent());
    CMDialog1.Filter = filter;
    CMDialog1.FilterIndex = kZamFilterIndex;
}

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
    LoadFile(window, kHelpFileName);
}

} // namespace zam
