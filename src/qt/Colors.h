#pragma once
// Model colours as Qt colours. The desktop scheme's colours come from the application's palette;
// the desktop's own background, which Qt does not know, keeps the classic scheme's value.

#include "toolkit/Types.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace vantiro::qt {

inline QColor toQColor(tk::Color c) {
    switch (c.system) {
    case tk::SystemColor::ButtonFace:
        return QApplication::palette().color(QPalette::Active, QPalette::Window);
    case tk::SystemColor::WindowText:
        return QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    case tk::SystemColor::Desktop:
    case tk::SystemColor::None:
        break;
    }
    return {c.r, c.g, c.b};
}

} // namespace vantiro::qt
