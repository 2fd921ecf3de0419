// The run and its controls: Start/Stop, Clear Type, the two speeds and End.

#include "window/zam.h"

#include "charset/qt_charset.h"
#include "frontend_rules/run_controls.h"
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
    Label5->setText(toQString(counterAfterRun(toBytes(Label5->text()), steps)));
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

void Zam::Command2_Click()
{
    const bool starts = pressStartStop(*machine_, runInProgress_);
    Command2->setText(toQString(startStopCaption(*machine_)));
    if (starts)
        START();
}

void Zam::Command4_Click()
{
    PULISCICELLE();
    clearType(*machine_);
    Label5->setText(toQString(kCounterAfterClear));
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
