#pragma once
// Model colours as Qt colours, in the normal look or the night look. The normal look shows the
// model's colours; the desktop scheme's colours come from the application's palette, and the
// desktop's own background, which Qt does not know, keeps the classic scheme's value. The night
// look keeps observers' eyes dark-adapted: dim red on black, nothing green or blue; captions,
// display fields and lamps are told apart by brightness and shape. The model's colours never
// change: they are mapped here, at the renderer.

#include "toolkit/Types.h"

#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace vantiro::qt {

// What a colour paints: a control's text, or a form's background.
enum class ColorUse { Text, Background };

bool nightLook();
// Switches the look of the whole program: the application's palette (menus, boxes, the input
// box, tool tips, popups) and every form window, re-drawn from its model.
void setNightLook(bool on);
void toggleNightLook();
// F9 in `window` toggles the look. Every form window has it, and so has every message and input
// box: a modal box blocks the keys of the windows beneath it.
void addNightKey(QWidget* window);

// The colour shown for a model colour in the current look.
QColor toQColor(tk::Color c, ColorUse use = ColorUse::Text);
// The night look's colour for a model colour.
QColor nightColor(tk::Color c, ColorUse use);
// The night look's palette for every widget Qt draws itself.
QPalette nightPalette();

// How a lamp is drawn: its fill, its ring, and a bar across it (the night look's "off").
struct LampLook {
    QColor fill;
    QColor ring;
    bool bar = false;
};
LampLook lampLook(tk::Color fill);

// The icon of an error or information box in the night look.
QPixmap nightBoxIcon(bool error, int size);
// An arrow to the left or right in the night look (the style's arrows are green).
QPixmap nightArrow(bool left, int size);

} // namespace vantiro::qt
