/*
 * Loads Qt's German catalogue into a translator owned by the application, and deletes it again if
 * loading or installing fails.
 */
#include "qt/QtGerman.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vantiro::qt {

bool installQtGerman(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace vantiro::qt
