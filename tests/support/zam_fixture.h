#pragma once

// The main window as the tests drive it: found by the controls' names,
// clicked and typed into as a user would, with End's quit recorded instead
// of ending the test.

#include "support/programs.h"
#include "window/program_editor.h"
#include "window/tape_view.h"
#include "window/zam.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace zam::testing_support {

// The unary adder's lines, as typed into the window's editor.
inline const QStringList kUnaryAdder = [] {
    QStringList lines;
    for (std::string_view line : kUnaryAdderLines)
        lines << QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    return lines;
}();

// Writes bytes to path, replacing it; a test that cannot write stops there.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The bytes of path; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ZamFixture {
public:
    // With recordQuit false, End ends the application's event loop as in the
    // program.
    explicit ZamFixture(bool recordQuit = true) : window(std::make_unique<Zam>())
    {
        if (!recordQuit)
            return;
        window->setQuitFunction([this] {
            ++quitCalls;
            if (onQuit)
                onQuit();
        });
    }

    // Shows the window and waits until it can take keys.
    bool show()
    {
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    Machine &machine() { return window->record(); }

    // From now on every file dialog of the window chooses path, with the
    // filter it preselects.
    void chooseInFileDialogs(const QString &path)
    {
        window->fileDialog().setChooser([path](QWidget *, const FileDialogRequest &request) {
            return std::optional<FileDialogChoice>({path, request.selectedFilter});
        });
    }
    // File > Load of path, through the dialog's handler.
    void loadThroughFileMenu(const QString &path)
    {
        chooseInFileDialogs(path);
        item("Load")->trigger();
    }

    QPushButton *button(const char *name) const { return find<QPushButton>(name); }
    QLineEdit *field(const char *name) const { return find<QLineEdit>(name); }
    QLabel *label(const char *name) const { return find<QLabel>(name); }
    QAction *item(const char *name) const { return find<QAction>(name); }
    ProgramEditor *editor() const { return find<ProgramEditor>("Text1"); }
    TapeCell *cell(int i) const
    {
        return find<TapeCell>(QStringLiteral("cell(%1)").arg(i).toLatin1().constData());
    }
    QString cellText(int i) const { return cell(i)->shownText(); }
    // What cells first..last show, one character (or "_" for nothing) each.
    QString cellsShown(int first = 0, int last = TapeView::kCells - 1) const
    {
        QString shown;
        for (int i = first; i <= last; ++i)
            shown += cellText(i).isEmpty() ? QStringLiteral("_") : cellText(i);
        return shown;
    }
    QString counter() const { return label("Label5")->text(); }

    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Types each line into the editor and ends it with Enter.
    void typeLines(const QStringList &lines)
    {
        for (const QString &line : lines) {
            QTest::keyClicks(editor(), line);
            QTest::keyClick(editor(), Qt::Key_Return);
        }
    }

    // The program typed and loaded, the tape input typed on a line of its
    // own and captured with Enter, and the tape loaded.
    void loadProgramAndTape(const QStringList &program, const QString &tapeInput)
    {
        typeLines(program);
        typeLines({tapeInput});
        click("Command1");
        click("Command5");
    }

    // Runs action at the n-th event point from now (a zero-interval timer
    // times out once at every pass over the pending events).
    void atEventPoint(int n, std::function<void()> action)
    {
        auto *timer = new QTimer(window.get());
        timer->setInterval(0);
        auto passes = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, passes, n, action] {
            if (++*passes < n)
                return;
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start();
    }

    std::unique_ptr<Zam> window;
    int quitCalls = 0;
    std::function<void()> onQuit;

private:
    template <class T> T *find(const char *name) const
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        if (found == nullptr)
            qFatal("no control named %s", name);
        return found;
    }
};

// The tape as a text of single-byte codes.
inline Text tapeOf(const Machine &m)
{
    return m.Tape.str();
}

// A fresh tape of blanks with input written from the head (position 5000).
inline Text freshTape(char blank, std::string_view input)
{
    Text tape(10002, blank);
    tape.replace(4999, input.size(), input);
    return tape;
}

} // namespace zam::testing_support
