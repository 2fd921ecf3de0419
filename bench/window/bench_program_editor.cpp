// The program editor's costs on a long program. The window's Change handler
// fetches every line again after each keystroke, one focus request and one
// line request per line.

#include "window/program_editor.h"

#include "common/ratio_report.h"
#include "machine/editor_access.h"
#include "machine/editor_line.h"
#include "machine/machine.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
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
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSizeF(8.25);
        font.setBold(true);
        editor->setFont(font);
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

// What refreshing is compared with: the document's 10001 lines read into
// 10001 strings.
void ReadDocumentLines10001(benchmark::State &state)
{
    EditorWindow w(programOf(Machine::kProgLines, 1));
    std::vector<QString> lines(Machine::kProgLines);
    for (auto _ : state) {
        std::size_t i = 0;
        for (QTextBlock b = w.editor->document()->begin(); b.isValid() && i < lines.size();
             b = b.next())
            lines[i++] = b.text();
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(ReadDocumentLines10001)->Unit(benchmark::kMicrosecond);

// The Change handler's work on a 10001-line text, without a change.
void RefreshLineCache10001(benchmark::State &state)
{
    EditorWindow w(programOf(Machine::kProgLines, 1));
    for (auto _ : state)
        refreshLineCache(*w.machine, *w.editor);
    if (w.machine->LineCount != Machine::kProgLines)
        state.SkipWithError("the editor does not hold 10001 lines");
}
BENCHMARK(RefreshLineCache10001)->Unit(benchmark::kMicrosecond);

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
        std::printf("%-58s %10.3f %8.1f %s\n",
                    (std::to_string(size.first) + " lines of " + std::to_string(size.second) +
                     " characters")
                        .c_str(),
                    ms, kFrameMilliseconds, within ? "ok" : "OVER");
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
        argc, argv, {{"RefreshLineCache10001", "ReadDocumentLines10001", 10}});
    const bool keystrokesWithin = printKeystrokes();
    return ratios == 0 && keystrokesWithin ? 0 : 1;
}
