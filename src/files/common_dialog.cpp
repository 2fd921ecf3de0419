/*
 * Turns the Filter text into Qt name filters, runs one modal dialog through a replaceable chooser
 * and writes the answer back into the public fields. ShowOpen and ShowSave both go through show,
 * which builds the request, calls the chooser and changes FileName and FilterIndex only after a
 * choice. FilterIndex counts from 1 while the request and the choice count from 0, so show
 * converts both ways.
 */
#include "files/common_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace zam {
namespace {

// Qt separates the patterns of one filter by blanks, Filter by semicolons: "*.txt; *.zam" gives
// "*.txt *.zam". Empty parts drop out, so the result may be empty.
QString qtPatternsOf(const QString &pattern)
{
    QStringList patterns;
    for (const QString &part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString p = part.trimmed();
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
        if (!p.isEmpty())
            patterns << p;
    }
    return patterns.join(QLatin1Char(' '));
}

// Cuts at the last "(", and only when the text ends in ")": "Tutti i file (*.*)" gives "Tutti i
// file", while "File (a) b" stays whole.
QString withoutOwnPatterns(QString description)
{
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (description.endsWith(QLatin1Char(')')) && open >= 0)
        description.truncate(open);
    return description.trimmed();
}

} // namespace

QStringList nameFiltersOf(const QString &Filter)
{
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = qtPatternsOf(parts[i + 1]);
        if (patterns.isEmpty())
            patterns = QStringLiteral("*");
        QString description = withoutOwnPatterns(parts[i]);
        if (description.isEmpty())
            filters << patterns;
        else
            filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

QString defaultExtensionOf(const QString &Filter, int FilterIndex)
{
    const QStringList parts = Filter.split(QLatin1Char('|'));
    // Counted from 0, pair 3 has its pattern at part 2 * 2 + 1 = 5, so the text needs at least six
    // parts.
    const qsizetype at = 2 * (static_cast<qsizetype>(FilterIndex) - 1) + 1;
    if (FilterIndex < 1 || at >= parts.size())
        return {};
    const QString pattern = parts[at].trimmed();
    if (!pattern.startsWith(QLatin1String("*.")))
        return {};
    const QString extension = pattern.mid(2);
    // A dot rules the extension out too: "*.tar.gz" gives none.
    const bool plain =
        !extension.isEmpty() && std::none_of(extension.begin(), extension.end(), [](QChar c) {
            return c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[') ||
                   c == QLatin1Char(';') || c == QLatin1Char('.') || c.isSpace();
        });
    return plain ? extension : QString();
}

std::optional<FileDialogChoice> runFileDialog(QWidget *parent, const FileDialogRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (request.mode == FileDialogRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setNameFilters(request.nameFilters);
    if (request.selectedFilter >= 0 && request.selectedFilter < request.nameFilters.size())
        dialog.selectNameFilter(request.nameFilters[request.selectedFilter]);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // indexOf gives -1 for a filter that is not in the list, and show then keeps FilterIndex; of
    // two equal filters it gives the first.
    return FileDialogChoice{
        dialog.selectedFiles().first(),
        static_cast<int>(request.nameFilters.indexOf(dialog.selectedNameFilter()))};
}

CommonDialog::CommonDialog(QWidget *parent) : parent_(parent), chooser_(runFileDialog) {}

bool CommonDialog::ShowOpen()
{
    return show(FileDialogRequest::Mode::Open);
}

bool CommonDialog::ShowSave()
{
    return show(FileDialogRequest::Mode::Save);
}

bool CommonDialog::show(FileDialogRequest::Mode mode)
{
    FileDialogRequest request;
    request.mode = mode;
    request.nameFilters = nameFiltersOf(Filter);
    // A FilterIndex of 0 becomes -1, which preselects nothing.
    request.selectedFilter = FilterIndex - 1;
    request.directory = InitDir;
    // A full path would take the dialog to its own folder.
    request.fileName = InitDir.isEmpty() ? FileName : QFileInfo(FileName).fileName();
    std::optional<FileDialogChoice> choice = chooser_(parent_, request);
    if (!choice)
        return false;
    FileName = choice->path;
    // This has to come before the extension is worked out, which belongs to the pair the user
    // ended on, not to the one preselected.
    if (choice->selectedFilter >= 0)
        FilterIndex = choice->selectedFilter + 1;
    if (mode == FileDialogRequest::Mode::Save) {
        const QString extension = defaultExtensionOf(Filter, FilterIndex);
        // Only the name part is searched, so a dot in a folder's name does not count; any dot in
        // the name does, and "mio.v2" stays as it is.
        if (!extension.isEmpty() && !QFileInfo(FileName).fileName().contains(QLatin1Char('.')))
            FileName += QLatin1Char('.') + extension;
    }
    return true;
}

} // namespace zam
