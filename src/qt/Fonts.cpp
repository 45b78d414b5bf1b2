/*
 * Turns a model font into a QFont, preferring a family that is installed on the machine. Words in
 * the family name sort it into a kind, and the kind selects both the substitutes to try and the
 * style hint. The answer for each name is kept in a cache for the life of the process, so a font
 * installed later goes unnoticed for a name already looked up.
 */
#include "qt/Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace vantiro::qt {
namespace {

enum class Kind { Sans, Serif, Mono };

Kind kindOf(const QString& family) {
    const QString f = family.toLower();
    if (f.contains("courier") || f.contains("mono") || f.contains("consol")) {
        return Kind::Mono;
    }
    // Tested before the serif words because "MS Sans Serif" contains both and has to come out as
    // Sans. The monospace test comes earlier still, so "DejaVu Sans Mono" is Mono.
    if (f.contains("sans")) {
        return Kind::Sans;
    }
    if (f.contains("times") || f.contains("serif") || f.contains("roman") ||
        f.contains("georgia")) {
        return Kind::Serif;
    }
    return Kind::Sans;
}

// Metric-compatible stand-ins first (Liberation matches Arial / Times New Roman / Courier New).
QStringList standIns(Kind kind) {
    switch (kind) {
    case Kind::Serif:
        return {"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif", "FreeSerif"};
    case Kind::Mono:
        return {"Liberation Mono", "Cousine", "Nimbus Mono PS", "DejaVu Sans Mono"};
    case Kind::Sans:
        break;
    }
    return {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans", "FreeSans"};
}

QFont::StyleHint hintOf(Kind kind) {
    switch (kind) {
    case Kind::Serif:
        return QFont::Serif;
    case Kind::Mono:
        return QFont::Monospace;
    case Kind::Sans:
        break;
    }
    return QFont::SansSerif;
}

} // namespace

QString resolveFamily(const QString& family) {
    static QHash<QString, QString> cache;
    if (const auto it = cache.constFind(family); it != cache.constEnd()) {
        return *it;
    }
    QString found;
    if (QFontDatabase::hasFamily(family)) {
        found = family;
    } else {
        for (const QString& candidate : standIns(kindOf(family))) {
            if (QFontDatabase::hasFamily(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    // An empty result is stored as well, so a name without any installed substitute is not
    // searched for again.
    cache.insert(family, found);
    return found;
}

QFont toQFont(const tk::Font& font) {
    const QString family = QString::fromStdString(font.family);
    QFont f;
    const QString installed = resolveFamily(family);
    // With nothing of the kind installed, the style hint lets the font system choose.
    f.setFamily(installed.isEmpty() ? family : installed);
    f.setStyleHint(hintOf(kindOf(family)));
    // Qt accepts only pixel sizes above zero, so 0 or a negative size becomes 11.
    f.setPixelSize(font.pixelSize > 0 ? font.pixelSize : 11);
    f.setBold(font.bold);
    return f;
}

} // namespace vantiro::qt
