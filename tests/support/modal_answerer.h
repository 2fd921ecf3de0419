#pragma once

// Answers the next modal window from the event loop, so that no test waits
// on a person: it looks for QApplication::activeModalWidget() every few
// milliseconds and hands the first one of type W to answer, which must close
// it. Whatever is still open when the time is up is rejected, so that a test
// that goes wrong fails instead of hanging.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace zam::testing_support {

// Returns the timer that looks, to stop it early; it deletes itself once done.
template <typename W>
QPointer<QTimer> answerNextModal(std::function<void(W *)> answer, int timeoutMs = 10000)
{
    auto timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, answer, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        if (W *w = qobject_cast<W *>(modal)) {
            timer->stop();
            timer->deleteLater();
            answer(w);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            if (auto dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        }
    });
    timer->start();
    return timer;
}

} // namespace zam::testing_support
