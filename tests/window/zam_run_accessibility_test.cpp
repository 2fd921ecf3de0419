// What assistive technology hears of the tape cells during a run in the
// window: a cell's new name at most once a display frame, the last one when
// the run ends, and the name read at any moment is what the cell shows.

#include "support/zam_window_test.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QElapsedTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <map>
#include <vector>

using namespace zam;
using namespace zam::testing_support;

namespace {

// A counter of nine binary digits left of the start, counting from zero until
// the carry reaches the X: about 3000 steps, and the head moves at every one,
// so every step changes the cells.
const QStringList kCounterToOverflow = {
    QStringLiteral("001 X 001 X R"), QStringLiteral("001 0 001 0 R"),
    QStringLiteral("001 - 002 - L"), QStringLiteral("002 1 002 0 L"),
    QStringLiteral("002 0 003 1 R"), QStringLiteral("002 X 000 X N"),
    QStringLiteral("003 0 003 0 R"), QStringLiteral("003 1 003 1 R"),
    QStringLiteral("003 - 002 - L"),
};
const QString kCounterTape = QStringLiteral("X000000000");

// Long enough for a run of a few thousand steps to last several frames, far
// below the slow speed, at which the cells follow every step.
constexpr std::int32_t kStepDelay = 500;
constexpr qint64 kFrameNs = 16'000'000;

struct Announcement {
    qint64 atNs;
    QString name; // as read when told
};

std::map<const QObject *, std::vector<Announcement>> *announcements = nullptr;
QElapsedTimer *runClockNow = nullptr;

void recordNameChange(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::NameChanged || !announcements)
        return;
    const QObject *object = event->object();
    if (!object || !object->inherits("zam::TapeCell"))
        return;
    QAccessibleInterface *face = event->accessibleInterface();
    (*announcements)[object].push_back(
        {runClockNow->nsecsElapsed(), face ? face->text(QAccessible::Name) : QString()});
}

// As when a screen reader is running: the offscreen platform has no bridge
// that would turn assistive technology on.
void setAccessibilityActive(bool active)
{
    if (QPlatformAccessibility *platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(active);
}

using Told = std::map<const QObject *, std::vector<Announcement>>;

// The name changes the cells announce while click runs; how long it ran in
// runNs.
Told announcedDuring(const std::function<void()> &click, qint64 &runNs)
{
    Told told;
    QElapsedTimer runClock;
    announcements = &told;
    runClockNow = &runClock;
    runClock.start();
    click();
    runNs = runClock.nsecsElapsed();
    announcements = nullptr;
    return told;
}

QString accessibleName(TapeCell *cell)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(cell);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

} // namespace

class ZamRunAccessibilityTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        setAccessibilityActive(true);
        QVERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(recordNameChange);
    }
    void cleanupTestCase()
    {
        QAccessible::installUpdateHandler(nullptr);
        setAccessibilityActive(false);
    }

    void namesToldAtMostOnceAFrameAndAtTheEnd()
    {
        z->loadProgramAndTape(kCounterToOverflow, kCounterTape);
        QCoreApplication::processEvents();
        z->machine().StepDelay = kStepDelay;

        // At event points spread over the run, the name each cell gives is
        // the character it shows.
        int namesRead = 0;
        QString namesWrong;
        for (int point : {1, 501, 2001, 4001})
            z->atEventPoint(point, [&] {
                for (int i = 0; i < TapeView::kCells; ++i)
                    if (accessibleName(z->cell(i)) != z->cellText(i))
                        namesWrong += QStringLiteral(" %1").arg(i);
                ++namesRead;
            });

        qint64 runNs = 0;
        Told told = announcedDuring([this] { z->click("Command2"); }, runNs);

        QCOMPARE(z->machine().CurState, Text("000"));
        const int steps = z->machine().StepCount;
        QVERIFY2(steps > 2000 && steps < 5000, qPrintable(QString::number(steps)));
        QCOMPARE(namesRead, 4);
        QCOMPARE(namesWrong, QString());

        int total = 0;
        const qint64 frames = runNs / kFrameNs + 1;
        for (int i = 0; i < TapeView::kCells; ++i) {
            const std::vector<Announcement> &cell = told[z->cell(i)];
            total += static_cast<int>(cell.size());
            // Once a frame at most; the end of the run may follow the last
            // frame at once.
            QVERIFY2(static_cast<qint64>(cell.size()) <= frames + 1,
                     qPrintable(QStringLiteral("cell %1: %2 in %3 frames")
                                    .arg(i)
                                    .arg(cell.size())
                                    .arg(frames)));
            for (std::size_t k = 1; k + 1 < cell.size(); ++k)
                QVERIFY2(cell[k].atNs - cell[k - 1].atNs >= kFrameNs - 1'000'000,
                         qPrintable(QStringLiteral("cell %1 told twice in %2 ns")
                                        .arg(i)
                                        .arg(cell[k].atNs - cell[k - 1].atNs)));
            // Told by the time the run returns: the name it ends with.
            if (!cell.empty())
                QCOMPARE(cell.back().name, z->cellText(i));
        }
        // The cells around the head change at every step: they were told.
        QVERIFY(!told[z->cell(TapeView::kHeadCell)].empty());
        QVERIFY2(total < steps, qPrintable(QString::number(total)));
    }

    // A cell whose character the run left as it was is not told again.
    void unchangedCellsNotTold()
    {
        z->loadProgramAndTape(kUnaryAdder, QStringLiteral("11+1"));
        QCoreApplication::processEvents();
        qint64 runNs = 0;
        Told told = announcedDuring([this] { z->click("Command2"); }, runNs);
        QCOMPARE(z->cellsShown(16, 21), QStringLiteral("-111--"));
        QVERIFY(told[z->cell(0)].empty());
        QVERIFY(told[z->cell(40)].empty());
        QCOMPARE(told[z->cell(18)].size(), std::size_t{1});
        QCOMPARE(told[z->cell(18)].back().name, QStringLiteral("1"));
    }
};

QTEST_MAIN(ZamRunAccessibilityTest)
#include "zam_run_accessibility_test.moc"
