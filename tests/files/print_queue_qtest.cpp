/*
 * Prints a short program through real CUPS queues and reads back from the server what arrived:
 * queue, title, priority and document. Tests add queues, then call print, which notes how many
 * jobs exist before it prints; newJobs afterwards returns those added since. The server and its
 * environment settings last for the whole run, while queues and client options are cleared after
 * each test. Reading the documents needs pdftotext, without which the listing comparisons fail.
 */
#include "files/loaded_printer.h"
#include "files/print_program.h"
#include "files/qt_printer.h"
#include "pdf_text.h"
#include "private_cupsd.h"
#include "recording_message_boxes.h"
#include "support/fake_editor.h"
#include "support/start_caption.h"

#include <QPrinterInfo>
#include <QtTest>

#include <memory>

namespace zam {

using testing_support::FakeEditor;
using testing_support::firstWordOf;
using testing_support::pagesOf;
using testing_support::PrivateCupsd;
using testing_support::QueuedJob;
using testing_support::RecordingMessageBoxes;
using Box = RecordingMessageBoxes::Box;

namespace {

const QString kLoadedCaption = QStringLiteral("File del programma: /home/anna/somma.zam");
const Text kProgram = "001 1 001 1 R\r\n001 - 000 - N\r\n";
// Both lines of kProgram print, since its final CR LF leaves an empty last line and that is the
// one dropped.
const QStringList kListing{"001 1 001 1 R", "001 - 000 - N"};

} // namespace

// PrintP against real print queues of a print server of the test's own.
class PrintQueueTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The constructor points CUPS_SERVER at the private socket, so it has to run before any
        // printer is looked up; otherwise the machine's own queues could be found.
        cupsd = std::make_unique<PrivateCupsd>();
        QVERIFY2(cupsd->isRunning(), qPrintable(cupsd->errorLog()));
    }
    void cleanupTestCase() { cupsd.reset(); }
    // Qt Test runs this after a failed test too, so the next one starts without queues. Instances
    // and the client's default are kept in lpoptions files, which removing a queue on the server
    // need not clear.
    void cleanup()
    {
        for (const QString &queue : queues)
            cupsd->removeQueue(queue);
        queues.clear();
        cupsd->forgetClientOptions();
    }

    void withoutQueuesItWarnsThatThereIsNoPrinter()
    {
        QVERIFY(QPrinterInfo::availablePrinters().isEmpty());
        QCOMPARE(print(testing_support::kStartCaption), std::vector<Box>{Box::NoPrinter});
        QVERIFY(m.PrintLine.empty());
    }

    // zam-b is added first, so the choice of zam-a shows that the order of names counts and not
    // the order of creation.
    void withoutADefaultTheFirstQueuePrints()
    {
        addQueue("zam-b");
        addQueue("zam-a");
        QVERIFY(QPrinterInfo::defaultPrinter().isNull());
        QCOMPARE(chosenPrinter().printerName(), QStringLiteral("zam-a"));

        QVERIFY(print(kLoadedCaption).empty());
        const std::vector<QueuedJob> jobs = newJobs();
        QCOMPARE(jobs.size(), 1u);
        QCOMPARE(jobs[0].queue, QStringLiteral("zam-a"));
        QCOMPARE(jobs[0].title, QStringLiteral("somma.zam"));
        QCOMPARE(pagesOf(cupsd->documentOf(jobs[0].id)), QList<QStringList>{kListing});
    }

    // The default is deliberately not the first name, so falling back to the first queue would
    // fail here.
    void theDefaultQueuePrintsUnderTheWindowsCaption()
    {
        addQueue("zam-a");
        addQueue("zam-b");
        QVERIFY(cupsd->makeDefault("zam-b"));

        QVERIFY(print(testing_support::kStartCaption).empty());
        const std::vector<QueuedJob> jobs = newJobs();
        QCOMPARE(jobs.size(), 1u);
        QCOMPARE(jobs[0].queue, QStringLiteral("zam-b"));
        QCOMPARE(jobs[0].title, testing_support::kStartCaption);
    }

    // The printer the window gets, from the printing module.
    void thePrintingModulesPrinterPrintsOnTheDefaultQueue()
    {
        addQueue("zam-a");
        QVERIFY(cupsd->makeDefault("zam-a"));

        QVERIFY(print(kLoadedCaption, QStringLiteral(ZAM_PRINTING_MODULE)).empty());
        const std::vector<QueuedJob> jobs = newJobs();
        QCOMPARE(jobs.size(), 1u);
        QCOMPARE(jobs[0].queue, QStringLiteral("zam-a"));
        QCOMPARE(jobs[0].title, QStringLiteral("somma.zam"));
        QCOMPARE(pagesOf(cupsd->documentOf(jobs[0].id)), QList<QStringList>{kListing});
    }

    // A queue that declares no margins (a raw queue) still gets the
    // listing about 15 mm from the paper's left and top edges.
    void aQueueWithoutMarginsGetsTheListingsOwn()
    {
        addQueue("zam-a");
        QVERIFY(print(kLoadedCaption).empty());
        const std::vector<QueuedJob> jobs = newJobs();
        QCOMPARE(jobs.size(), 1u);
        const QPointF first = firstWordOf(cupsd->documentOf(jobs[0].id));
        // 15 mm is about 42.5 points, so x may lie from about 41.5 to 45.5 and y from about 41.5
        // to 48.5. The (-1, -1) that firstWordOf returns when it finds no word fails both checks.
        const qreal fifteenMm = 15.0 * 72.0 / 25.4;
        QVERIFY2(first.x() >= fifteenMm - 1 && first.x() <= fifteenMm + 3,
                 qPrintable(QString::number(first.x())));
        QVERIFY2(first.y() >= fifteenMm - 1 && first.y() <= fifteenMm + 6,
                 qPrintable(QString::number(first.y())));
    }

    // The queue still exists and can be chosen, so the box is PrintFailed and not NoPrinter.
    void aQueueThatRefusesJobsWarns()
    {
        addQueue("zam-a");
        QVERIFY(cupsd->rejectJobs("zam-a"));
        QCOMPARE(print(kLoadedCaption), std::vector<Box>{Box::PrintFailed});
        QVERIFY(newJobs().empty());
    }

    // An instance is a set of client options on a queue: the printer's name includes "/urgente",
    // but the job lands in plain zam-a and carries the priority.
    void anInstancePrintsWithItsOptions()
    {
        addQueue("zam-a");
        QVERIFY(cupsd->addInstance("zam-a/urgente", "job-priority=77"));
        QVERIFY(cupsd->makeClientDefault("zam-a/urgente"));
        QCOMPARE(chosenPrinter().printerName(), QStringLiteral("zam-a/urgente"));

        QVERIFY(print(kLoadedCaption).empty());
        const std::vector<QueuedJob> jobs = newJobs();
        QCOMPARE(jobs.size(), 1u);
        QCOMPARE(jobs[0].queue, QStringLiteral("zam-a"));
        QCOMPARE(jobs[0].priority, 77);
    }

private:
    // A failed QVERIFY returns from this helper alone, before the name is listed, so cleanup
    // removes just the queues that were added.
    void addQueue(const QString &name)
    {
        QVERIFY(cupsd->addQueue(name));
        queues << name;
    }
    // PrintP with the given caption on a QtPrinter, or on the printer of
    // the printing module at modulePath.
    std::vector<Box> print(const QString &caption, const QString &modulePath = QString())
    {
        // Counted before printing, so that newJobs can tell this print's jobs from those of
        // earlier tests.
        jobsBefore = cupsd->jobs().size();
        m = Machine();
        FakeEditor editor(&m);
        editor.setText(kProgram);
        const std::unique_ptr<Printer> printer =
            modulePath.isEmpty() ? std::make_unique<QtPrinter>() : newPrinterFrom(modulePath);
        RecordingMessageBoxes boxes;
        printProgram(m, editor, *printer, boxes, caption);
        return boxes.shown;
    }
    std::vector<QueuedJob> newJobs() const
    {
        std::vector<QueuedJob> all = cupsd->jobs();
        // Relies on the server listing older jobs first and still listing the earlier ones: with 2
        // before and 3 now, the third is left.
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(jobsBefore));
        return all;
    }

    std::unique_ptr<PrivateCupsd> cupsd;
    QStringList queues;
    // A member, so that a test can still read PrintLine after print has returned.
    Machine m;
    std::size_t jobsBefore = 0;
};

} // namespace zam

QTEST_MAIN(zam::PrintQueueTest)
#include "print_queue_qtest.moc"
