// ConvertiP and Convertib in the shown window, triggered from the Tool menu's
// items on an editor filled to its 32000 characters, against one change of
// the same editor to the same program (the Change handler included), in the
// same run. Each is timed up to the end of the events it leaves pending, so
// that the layout and the repaint of the result count as a user waits for
// them.

#include "common/ratio_report.h"
#include "machine/editor_access.h"
#include "window/program_editor.h"
#include "window/zam.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// 2133 lines of 15 characters, states 990 to 999, whose runs of "S" fill the
// editor after either conversion.
zam::Text fullEditorProgram()
{
    zam::Text text;
    for (int i = 0; text.size() + 15 <= zam::kEditorCapacity; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%03d 1 %03d 0 R\r\n", 990 + i % 10, 990 + (i + 1) % 10);
        text += line;
    }
    return text;
}

struct ShownWindow {
    std::unique_ptr<zam::Zam> window = std::make_unique<zam::Zam>();
    zam::ProgramEditor *editor = nullptr;
    const zam::Text program = fullEditorProgram();

    bool show()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        editor = window->findChild<zam::ProgramEditor *>(QStringLiteral("Text1"));
        return editor != nullptr;
    }
    QAction *item(const char *name) const
    {
        return window->findChild<QAction *>(QLatin1String(name));
    }
    void fill()
    {
        editor->setText(program);
        QCoreApplication::processEvents();
    }
};

void MenuItemOnFullEditor(benchmark::State &state, const char *itemName)
{
    ShownWindow w;
    if (!w.show()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    QAction *item = w.item(itemName);
    for (auto _ : state) {
        state.PauseTiming();
        w.fill();
        state.ResumeTiming();
        item->trigger();
        QCoreApplication::processEvents();
    }
    if (w.editor->toPlainText().size() < 30000)
        state.SkipWithError("the conversion did not fill the editor");
}
BENCHMARK_CAPTURE(MenuItemOnFullEditor, convertiP, "convertiP")
    ->Name("ConvertiP_FromTheMenu")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(MenuItemOnFullEditor, convertib, "convertib")
    ->Name("Convertib_FromTheMenu")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void ChangeOfFullEditor(benchmark::State &state)
{
    ShownWindow w;
    if (!w.show()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        w.editor->setText({});
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.fill();
    }
}
BENCHMARK(ChangeOfFullEditor)
    ->Name("Change_FullEditor")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Convertib changes the editor twice: one Change more than ConvertiP.
    return zam::bench::runWithRatios(argc, argv,
                                     {{"ConvertiP_FromTheMenu", "Change_FullEditor", 20},
                                      {"Convertib_FromTheMenu", "Change_FullEditor", 21}});
}
