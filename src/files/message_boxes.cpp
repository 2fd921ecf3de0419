/*
 * Builds each box afresh on the stack and runs it modally, so a call returns only after the
 * answer. The warnings differ just in title and text and share warn; the overwrite question has
 * its own box because its answer matters.
 */
#include "files/message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace zam {
namespace {

QString applicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

} // namespace

bool QtMessageBoxes::confirmOverwrite()
{
    QMessageBox box(QMessageBox::Question, applicationTitle(), kOverwriteQuestion,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::No);
    // Escape or closing the window counts as No, so only an explicit Yes returns true.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtMessageBoxes::saveFailed()
{
    warn(applicationTitle(), kFileErrorText);
}

void QtMessageBoxes::loadFailed()
{
    warn(kLoadFailureTitle, kFileErrorText);
}

void QtMessageBoxes::noPrinter()
{
    warn(applicationTitle(), kNoPrinterText);
}

void QtMessageBoxes::printFailed()
{
    warn(applicationTitle(), kPrintFailureText);
}

void QtMessageBoxes::printingUnavailable(const QString &reason)
{
    warn(applicationTitle(), kPrintingUnavailableText.arg(reason));
}

void QtMessageBoxes::warn(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent_);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

} // namespace zam
