#include "files/loaded_printer.h"

#include "files/printing_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace zam {
namespace {

constexpr char kModuleName[] = "zam-printing.so";

// What stands for the printer when the module cannot be had.
class UnavailablePrinter : public Printer {
public:
    explicit UnavailablePrinter(QString reason) : reason_(std::move(reason)) {}

    Start beginJob() override { return Start::Unavailable; }
    bool printLine(const Text &) override { return false; }
    bool endDoc() override { return false; }
    void abortJob() override {}
    QString unavailableReason() const override { return reason_; }

private:
    QString reason_;
};

} // namespace

QString installedPrintingModule()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral(ZAM_MODULES_FROM_BINARY "/") + QLatin1String(kModuleName));
}

std::unique_ptr<Printer> newPrinterFrom(const QString &modulePath, const QString &pdfPath)
{
    // Never unloaded: the printers it makes run its code. Loading the same
    // file again only finds it loaded.
    QLibrary module(modulePath);
    const auto newPrinter = reinterpret_cast<NewPrinterFunction>(module.resolve(kNewPrinterEntry));
    if (newPrinter == nullptr)
        return std::make_unique<UnavailablePrinter>(
            QStringLiteral("il modulo di stampa %1 non si carica (%2).")
                .arg(QDir::toNativeSeparators(modulePath), module.errorString()));
    return std::unique_ptr<Printer>(newPrinter(pdfPath.isEmpty() ? nullptr : &pdfPath));
}

} // namespace zam
