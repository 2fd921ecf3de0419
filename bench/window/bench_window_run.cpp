// A full run in the shown window at no delay, against its floor in the same
// run: the 65534 event-processing calls a run of 32767 transitions must make,
// the engine, and one repaint of the cells a display frame. The program is a
// binary counter, so that the view changes at every step. Also the start-up
// of the program, from process start to its first painted frame, against a
// Qt hello-world window, both started as processes here.

#include "common/ratio_report.h"
#include "machine/run.h"
#include "window/program_editor.h"
#include "window/tape_view.h"
#include "window/zam.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr double kRunLimitSeconds = 1.0;
constexpr qint64 kFrameMs = 16;
// A binary counter, its lowest digit at the head: 001 adds one, carrying to
// the left; 002 goes back right to the lowest digit. The head moves at every
// step, so every step rolls the whole view.
const char *const kProgram = "001 1 001 0 L\r\n"
                             "001 0 002 1 R\r\n"
                             "001 - 002 1 R\r\n"
                             "002 0 002 0 R\r\n"
                             "002 1 002 1 R\r\n"
                             "002 - 001 - L";

template <class T> T *control(zam::Zam &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

// The window shown, the counter loaded and a tape of blanks built.
std::unique_ptr<zam::Zam> windowWithTheCounter()
{
    auto window = std::make_unique<zam::Zam>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    control<zam::ProgramEditor>(*window, "Text1")->setText(kProgram);
    control<QPushButton>(*window, "Command1")->click();
    return window;
}

// True when the cells show the 41 positions around the head.
bool cellsShowTheTape(zam::Zam &window)
{
    const zam::Machine &m = window.record();
    auto *cells = window.findChild<zam::TapeView *>();
    for (int i = 0; i < zam::TapeView::kCells; ++i) {
        const auto shown = cells->shownText(i).toStdString();
        if (shown != m.Tape.charAt(static_cast<std::size_t>(m.HeadPos - 20 + i)))
            return false;
    }
    return true;
}

double slowestRun = 0;

void FullRunInTheWindow(benchmark::State &state)
{
    auto window = windowWithTheCounter();
    if (!window) {
        state.SkipWithError("the window was not shown");
        return;
    }
    auto *loadType = control<QPushButton>(*window, "Command5");
    auto *startStop = control<QPushButton>(*window, "Command2");
    for (auto _ : state) {
        state.PauseTiming();
        loadType->click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer wall;
        wall.start();
        startStop->click();
        slowestRun = std::max(slowestRun, wall.nsecsElapsed() / 1e9);
        state.PauseTiming();
        if (window->record().StepCount != zam::kMaxSteps || !cellsShowTheTape(*window)) {
            state.SkipWithError("the run did not make every step or show its tape");
            break;
        }
        state.ResumeTiming();
    }
}
// Both runs in repetitions of a few iterations, interleaved at random with
// the floor's, so that a change of the machine's load meets both alike.
void runInRepetitions(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->Repetitions(10)
        ->ReportAggregatesOnly(true)
        ->UseRealTime();
}
BENCHMARK(FullRunInTheWindow)->Apply(runInRepetitions);

// What a run cannot do without: both event points of every step, the
// engine, and the cells repainted once a display frame.
class FloorHost : public zam::RunHost {
public:
    explicit FloorHost(QWidget &cells) : cells_(cells) { sinceRepaint_.start(); }
    void handlePendingEvents() override { QCoreApplication::processEvents(); }
    void showTape() override
    {
        if (sinceRepaint_.elapsed() < kFrameMs)
            return;
        cells_.repaint();
        sinceRepaint_.start();
    }

private:
    QWidget &cells_;
    QElapsedTimer sinceRepaint_;
};

void RunFloor(benchmark::State &state)
{
    auto window = windowWithTheCounter();
    if (!window) {
        state.SkipWithError("the window was not shown");
        return;
    }
    auto *loadType = control<QPushButton>(*window, "Command5");
    const std::string qinit = control<QLineEdit>(*window, "Text2")->text().toStdString();
    const std::string qend = control<QLineEdit>(*window, "Text3")->text().toStdString();
    zam::Machine &m = window->record();
    for (auto _ : state) {
        state.PauseTiming();
        loadType->click();
        QCoreApplication::processEvents();
        m.Running = true;
        FloorHost host(*window->findChild<zam::TapeView *>());
        state.ResumeTiming();
        zam::runMachine(m, qinit, qend, host);
        window->findChild<zam::TapeView *>()->repaint();
    }
    if (m.StepCount != zam::kMaxSteps)
        state.SkipWithError("the floor did not make every step");
}
BENCHMARK(RunFloor)->Apply(runInRepetitions);

// Milliseconds from starting this executable as `role` to its first
// painted frame.
double startUpMilliseconds(const char *role)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(role)});
    if (!child.waitForReadyRead(10000))
        return -1;
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    child.waitForFinished(10000);
    return ms;
}

template <const char *role> void StartUpToFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        const double ms = startUpMilliseconds(role);
        if (ms < 0) {
            state.SkipWithError("the child did not paint");
            return;
        }
        state.SetIterationTime(ms / 1e3);
    }
}
constexpr char kZamRole[] = "--first-frame=zam";
constexpr char kHelloRole[] = "--first-frame=hello";
BENCHMARK(StartUpToFirstFrame<kZamRole>)
    ->Name("StartUpZam")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
BENCHMARK(StartUpToFirstFrame<kHelloRole>)
    ->Name("StartUpHelloWorld")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();

// Ends the process as soon as the watched window has painted once.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::fputs("painted\n", stdout);
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        return false;
    }
};

// The child of the start-up benchmark: the program's window as its main
// starts it, or a hello-world window.
int firstFrame(int argc, char **argv, bool zamWindow)
{
    QApplication app(argc, argv);
    FirstPaint watch;
    if (!zamWindow) {
        QLabel hello(QStringLiteral("Hello, world"));
        hello.installEventFilter(&watch);
        hello.show();
        return QApplication::exec();
    }
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    zam::Zam window;
    window.installEventFilter(&watch);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], kZamRole) == 0)
        return firstFrame(argc, argv, true);
    if (argc == 2 && std::strcmp(argv[1], kHelloRole) == 0)
        return firstFrame(argc, argv, false);

    QApplication app(argc, argv);
    std::vector<char *> arguments(argv, argv + argc);
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaved);
    const int ratios = zam::bench::runWithRatios(
        static_cast<int>(arguments.size()), arguments.data(),
        {{"FullRunInTheWindow", "RunFloor", 1.2}, {"StartUpZam", "StartUpHelloWorld", 3}});
    if (slowestRun == 0)
        return ratios;
    const bool within = slowestRun <= kRunLimitSeconds;
    std::printf("slowest full run of %d transitions: %s s (limit %s s) %s\n", zam::kMaxSteps,
                zam::bench::fixed(slowestRun, 3).c_str(),
                zam::bench::fixed(kRunLimitSeconds, 1).c_str(), within ? "ok" : "OVER");
    return ratios == 0 && within ? 0 : 1;
}
