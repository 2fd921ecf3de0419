// The program editor's costs on a long program: one typed character in the
// main window's editor, from the key to the end of the Change handler, against
// the same key in a plain QPlainTextEdit holding the same text; the text set
// by the system (a file loaded) against QPlainTextEdit::setPlainText; and a
// keystroke with the repaint that follows, against a display frame.

#include "window/fonts.h"
#include "window/program_editor.h"
#include "window/zam.h"

#include "common/ratio_report.h"
#include "machine/editor_access.h"
#include "machine/editor_line.h"
#include "machine/machine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace zam;

constexpr double kFrameMilliseconds = 16;

// `lines` lines, each `width` times "1".
Text programOf(int lines, int width)
{
    Text t;
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            t += "\r\n";
        t.append(static_cast<std::size_t>(width), '1');
    }
    return t;
}

// The editor in a shown, active window, as the main window places it.
struct EditorWindow {
    QWidget window;
    ProgramEditor *editor = new ProgramEditor(&window);
    std::unique_ptr<Machine> machine = std::make_unique<Machine>();

    explicit EditorWindow(const Text &program)
    {
        window.resize(730, 413);
        editor->setGeometry(32, 160, 201, 241);
        editor->setFont(designFont(kSansSerif, 8.25, QFont::Bold));
        window.show();
        window.activateWindow();
        editor->setFocus();
        for (int i = 0; i < 100 && !window.isActiveWindow(); ++i)
            QCoreApplication::processEvents();
        editor->setText(program);
        QCoreApplication::processEvents();
    }
    // The window's Text1 Change handler.
    void handleChanges()
    {
        QObject::connect(editor, &ProgramEditor::changed, editor,
                         [this] { refreshLineCache(*machine, *editor); });
    }
};

void sendKey(QWidget *to, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QApplication::sendEvent(to, &release);
}

// The editor text of the 10001-line program as QPlainTextEdit holds it.
QString documentText(const Text &program)
{
    QString text = QString::fromLatin1(program.data(), static_cast<qsizetype>(program.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// Times one key press and release sent to `to`; the events that follow
// (layout, repaint) are handled outside the time.
void timeKeys(benchmark::State &state, QWidget *to)
{
    bool typing = true;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (typing)
            sendKey(to, Qt::Key_X, QStringLiteral("x"));
        else
            sendKey(to, Qt::Key_Backspace, QStringLiteral("\b"));
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        typing = !typing;
        QCoreApplication::processEvents();
    }
}

// A character typed, or taken back, in the middle of a 10001-line program in
// the main window's editor: the key, the editor, and the window's Change
// handler.
void TypedCharacterInTheWindow(benchmark::State &state)
{
    zam::Zam window;
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    auto *editor = window.findChild<ProgramEditor *>(QStringLiteral("Text1"));
    editor->setText(programOf(Machine::kProgLines, 1));
    editor->fSetSel(editor->fLineIndex(Machine::kProgLines / 2) + 1);
    QCoreApplication::processEvents();
    timeKeys(state, editor);
    if (window.record().LineCount != Machine::kProgLines)
        state.SkipWithError("the Change handler did not run");
}
BENCHMARK(TypedCharacterInTheWindow)->Unit(benchmark::kMicrosecond)->UseManualTime();

// A plain QPlainTextEdit in the window's editor's place, sized and set up as
// it is, shown and focused in its stead.
QPlainTextEdit *plainEditorInPlaceOf(EditorWindow &w, bool scrollBarsAlwaysOn)
{
    auto *editor = new QPlainTextEdit(&w.window);
    editor->setGeometry(w.editor->geometry());
    editor->setFont(w.editor->font());
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (scrollBarsAlwaysOn) {
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    w.editor->hide();
    editor->show();
    editor->setFocus();
    return editor;
}

// The same key in a plain QPlainTextEdit placed, sized, set up and holding
// the text as the window's editor. Its scroll bars are always shown, as the
// window's are: with them Qt itself spends most of a keystroke finding the
// widest line again, which a QPlainTextEdit with scroll bars as needed does
// not (TypedCharacterInADefaultPlainEditor).
void typeInAPlainEditor(benchmark::State &state, bool scrollBarsAlwaysOn)
{
    EditorWindow w(programOf(1, 1));
    QPlainTextEdit *editor = plainEditorInPlaceOf(w, scrollBarsAlwaysOn);
    editor->setPlainText(documentText(programOf(Machine::kProgLines, 1)));
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(editor->document()->findBlockByNumber(Machine::kProgLines / 2).position() +
                       1);
    editor->setTextCursor(cursor);
    QCoreApplication::processEvents();
    timeKeys(state, editor);
}

void TypedCharacterInAPlainEditor(benchmark::State &state)
{
    typeInAPlainEditor(state, true);
}
BENCHMARK(TypedCharacterInAPlainEditor)->Unit(benchmark::kMicrosecond)->UseManualTime();

void TypedCharacterInADefaultPlainEditor(benchmark::State &state)
{
    typeInAPlainEditor(state, false);
}
BENCHMARK(TypedCharacterInADefaultPlainEditor)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The system sets the 10001-line text: every line is read into the cache.
void SetText10001(benchmark::State &state)
{
    EditorWindow w(programOf(1, 1));
    w.handleChanges();
    const Text program = programOf(Machine::kProgLines, 1);
    for (auto _ : state)
        w.editor->setText(program);
    if (w.machine->LineCount != Machine::kProgLines)
        state.SkipWithError("the editor does not hold 10001 lines");
}
BENCHMARK(SetText10001)->Unit(benchmark::kMicrosecond);

// The same text set by setPlainText in a plain QPlainTextEdit set up as the
// window's editor, with none of the editor's own handlers.
void SetPlainText10001(benchmark::State &state)
{
    EditorWindow w(programOf(1, 1));
    QPlainTextEdit *editor = plainEditorInPlaceOf(w, true);
    QCoreApplication::processEvents();
    const QString text = documentText(programOf(Machine::kProgLines, 1));
    for (auto _ : state)
        editor->setPlainText(text);
}
BENCHMARK(SetPlainText10001)->Unit(benchmark::kMicrosecond);

std::map<std::pair<int, int>, double> keystrokeMilliseconds;

// One keystroke in the middle of the program, a character typed or taken
// back by Backspace in turn, with the Change handler and the repaint that
// follows. Arguments: lines, characters a line.
void Keystroke(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    EditorWindow w(programOf(lines, width));
    w.handleChanges();
    const int middle = lines / 2;
    w.editor->fSetSel(w.editor->fLineIndex(middle) + width);

    bool typing = true;
    std::int64_t keystrokes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (typing)
            sendKey(w.editor, Qt::Key_X, QStringLiteral("x"));
        else
            sendKey(w.editor, Qt::Key_Backspace, QStringLiteral("\b"));
        typing = !typing;
        QCoreApplication::processEvents();
        ++keystrokes;
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    keystrokeMilliseconds[{lines, width}] = spent.count() / static_cast<double>(keystrokes);

    if (w.machine->LineCount != lines || w.machine->ProgLines[0] != editorLine(Text(width, '1')))
        state.SkipWithError("the Change handler did not refresh the cache");
}
BENCHMARK(Keystroke)
    ->Args({Machine::kProgLines, 1})
    ->Args({16000, 0})
    ->Unit(benchmark::kMillisecond);

// Prints each keystroke figure against a display frame; false when one is
// over.
bool printKeystrokes()
{
    bool allWithin = true;
    std::printf("\n%-58s %10s %8s\n", "keystroke with the Change handler", "ms", "limit");
    for (const auto &[size, ms] : keystrokeMilliseconds) {
        const bool within = ms <= kFrameMilliseconds;
        allWithin = allWithin && within;
        std::printf("%-58s %10s %8s %s\n",
                    (std::to_string(size.first) + " lines of " + std::to_string(size.second) +
                     " characters")
                        .c_str(),
                    zam::bench::fixed(ms, 3).c_str(),
                    zam::bench::fixed(kFrameMilliseconds, 1).c_str(), within ? "ok" : "OVER");
    }
    return allWithin;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char name[] = "zam_bench_window_editor";
    char *qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);

    const int ratios = zam::bench::runWithRatios(
        argc, argv,
        {{"TypedCharacterInTheWindow", "TypedCharacterInAPlainEditor", 2},
         {"TypedCharacterInTheWindow", "TypedCharacterInADefaultPlainEditor", 10},
         {"SetText10001", "SetPlainText10001", 3}});
    const bool keystrokesWithin = printKeystrokes();
    return ratios == 0 && keystrokesWithin ? 0 : 1;
}
