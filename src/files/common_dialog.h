#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace zam {

// One showing of a file dialog, as CommonDialog asks for it.
struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QStringList nameFilters; // Qt name filters, "description (patterns)"
    int selectedFilter = -1; // 0-based index into nameFilters, -1 for none
    QString fileName;        // the name shown at first, may be empty
    QString directory;       // the folder shown at first; empty for fileName's
};

// What the user chose: the file's full path and the filter in force.
struct FileDialogChoice {
    QString path;
    int selectedFilter = -1;
};

// Shows the dialog modal to parent; nothing when it is cancelled.
using FileChooser =
    std::function<std::optional<FileDialogChoice>(QWidget *parent, const FileDialogRequest &)>;

// The file dialog component CMDialog1 of the main window: the standard open
// and save dialogs with a filter list, a preselected filter and the chosen
// file's path. It is invisible; only ShowOpen and ShowSave show anything.
class CommonDialog {
public:
    explicit CommonDialog(QWidget *parent = nullptr);

    // The choices of file type: "description|pattern|description|pattern...",
    // a pattern being one or more wildcards separated by ";".
    QString Filter;
    // The 1-based number of the pair preselected; after a choice, the pair
    // in force when the user chose.
    int FilterIndex = 0;
    // After a choice: the chosen file's full path. Kept when cancelled. A
    // name chosen in the save dialog without an extension gets the one of
    // the pair in force, when it names one: "mio" with "*.zam" is "mio.zam".
    QString FileName;
    // The folder the dialogs open in, showing the name part of FileName;
    // when empty, they open where FileName is (the current directory when
    // FileName is empty too).
    QString InitDir;

    // Show the open (an existing file) or the save dialog and wait for it to
    // close; false when the user cancelled, and then nothing has changed.
    bool ShowOpen();
    bool ShowSave();

    void setParent(QWidget *parent) { parent_ = parent; }
    QWidget *parent() const { return parent_; }
    // Replaces the dialog step (the real dialog by default).
    void setChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

private:
    bool show(FileDialogRequest::Mode mode);

    QWidget *parent_;
    FileChooser chooser_;
};

// The pairs of a Filter text as Qt name filters: "description (patterns)",
// the description trimmed, the patterns those of the pair. "*.*" becomes "*",
// so that the all-files pair also shows names without a dot. A description
// that ends in its own "(...)" has that part replaced by the patterns, and an
// empty pattern stands for every file. One name filter per pair, in order; a
// trailing lone part is left out.
QStringList nameFiltersOf(const QString &Filter);

// The extension the pair number FilterIndex (1-based) of Filter gives a name
// typed without one: "zam" for a pair whose pattern is the one "*.zam";
// empty for any other pattern ("*.*", several patterns, wildcards in the
// extension) and for a number outside the pairs.
QString defaultExtensionOf(const QString &Filter, int FilterIndex);

// The real dialog: Qt's own file dialog (not the platform's), which for
// saving asks nothing about replacing a file.
std::optional<FileDialogChoice> runFileDialog(QWidget *parent, const FileDialogRequest &request);

} // namespace zam
