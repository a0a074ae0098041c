/*
 * Loads Qt's own French catalogue and installs it on the application, which must already exist.
 */
#include "platform/QtFrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

void UseQtInFrench() {
    // Lives as long as the application; without the translation, English.
    static QPointer<QTranslator> qtFrench;
    if (qtFrench) {
        return;
    }
    // Kept even when the load fails, so later calls return early without trying again.
    qtFrench = new QTranslator(QCoreApplication::instance());
    if (qtFrench->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtFrench);
    }
}
