#pragma once
// Model fonts as Qt fonts. The forms name Windows fonts; where the machine lacks one, the
// closest installed font of the same kind (sans serif, serif, monospace) stands in.

#include "toolkit/Types.h"

#include <QFont>
#include <QString>

namespace vantiro::qt {

QFont toQFont(const tk::Font& font);

// The installed family used for a model family name.
QString resolveFamily(const QString& family);

} // namespace vantiro::qt
