#pragma once
// Qt's own texts in German, whatever the locale: the context menu of an edit field, the buttons
// of standard boxes. The panel's texts are German throughout, and Qt's should not be English
// beside them. Texts the program sets itself (the input box's "OK" and "Cancel") stay as set.

class QCoreApplication;

namespace vantiro::qt {

// Loads Qt's German catalogue (qtbase_de.qm from Qt's translations folder) and installs it on
// `app`, which keeps it. False when the catalogue is not there: Qt's texts stay English.
bool installQtGerman(QCoreApplication& app);

} // namespace vantiro::qt
