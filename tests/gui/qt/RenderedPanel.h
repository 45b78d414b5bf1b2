#pragma once
// The whole panel program rendered with the Qt platform, in a fresh working directory, with a
// scripted port.

#include "TestForms.h"
#include "control/Programm.h"
#include "link/ScriptedPort.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

namespace vantiro::qt::testing {

class RenderedPanel : public QtFixture {
protected:
    RenderedPanel()
        : programm(port, QDir::toNativeSeparators(dir.path()).toStdString()),
          windows(renderForms(programm.forms(), &platform)) {}

    QLabel* label(const char* name) const {
        auto* w = windows.front()->findChild<QLabel*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QTemporaryDir dir;
    ScriptedPort port;
    Programm programm;
    std::vector<std::unique_ptr<FormWindow>> windows;
};

} // namespace vantiro::qt::testing
