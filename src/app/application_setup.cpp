#include "app/application_setup.h"

#include "app/application_identity.h"
#include "app/application_style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QThreadPool>
#include <QTranslator>

namespace zam {

void prepareApplication()
{
    setApplicationIdentity();
    useApplicationStyle();
    // Qt's raster painting hands each fill of more than 96 lines to the
    // global pool in pieces, one thread a piece, and waits for them all:
    // for the window's fills, a few hundred pixels wide, starting and
    // waking the threads costs more than the fill itself (half a
    // millisecond of the start on an idle machine, several on a loaded
    // one). One thread takes the pieces in turn.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    auto *qtTexts = new QTranslator(qApp);
    if (qtTexts->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
}

} // namespace zam
