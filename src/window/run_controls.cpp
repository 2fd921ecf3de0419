// The run and its controls: Start/Stop, Clear Type, the two speeds and End.

#include "window/zam.h"

#include "charset/qt_charset.h"
#include "window/tape_view.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zam {

void Zam::START()
{
    runInProgress_ = true;
    // The cells follow every step; the screen catches up once a display
    // frame, or at every step at the slow speed.
    cells_->setDeferred(true);
    const std::int16_t steps =
        zam::runMachine(*machine_, toBytes(Text2->text()), toBytes(Text3->text()), *this);
    runInProgress_ = false;
    if (ending_)
        return;
    cells_->setDeferred(false);
    cells_->present(true);
    Label5->setText(Label5->text() + QLatin1Char(' ') + QString::number(steps));
}

void Zam::handlePendingEvents()
{
    QCoreApplication::processEvents();
}

void Zam::showTape()
{
    redrawCells();
    cells_->present(machine_->StepDelay >= kSlowDelay);
}

void Zam::invertRunFlags()
{
    machine_->Running = !machine_->Running;
    machine_->RunToggle = machine_->RunToggle == kFalse16 ? kTrue16 : kFalse16;
}

void Zam::Command2_Click()
{
    invertRunFlags();
    Command2->setText(machine_->RunToggle != kFalse16 ? QStringLiteral("Stop")
                                                      : QStringLiteral("Start"));
    // A press during a run only changes the flags: the running loop sees them
    // at its next check.
    if (!runInProgress_)
        START();
}

void Zam::Command4_Click()
{
    invertRunFlags();
    PULISCICELLE();
    PULISCINASTRO(*machine_);
    machine_->TapeInput.clear();
    // Without the blank of the start-up caption "N° Transizioni:": the
    // system writes it so, and a run after Clear Type appends its blank and
    // count to this text.
    Label5->setText(QStringLiteral("N°Transizioni:"));
}

void Zam::Lento_Click()
{
    machine_->StepDelay = kSlowDelay;
}

void Zam::Veloce_Click()
{
    machine_->StepDelay = kFastDelay;
}

void Zam::End_Click()
{
    if (ending_)
        return;
    // A run in progress sees this at its next event point and stops there,
    // drawing nothing more.
    ending_ = true;
    hide();
    quit_();
}

} // namespace zam
