#pragma once
// Model texts are CP1252 byte strings; Qt speaks QString. These two are the only crossing.

#include "text/Cp1252.h"

#include <QString>
#include <string>
#include <string_view>

namespace vantiro::qt {

inline QString toQString(std::string_view cp1252) {
    return QString::fromStdString(text::toUtf8(cp1252));
}

// A character CP1252 cannot hold becomes "?".
inline std::string fromQString(const QString& s) {
    return text::toCp1252(s.toStdString());
}

} // namespace vantiro::qt
