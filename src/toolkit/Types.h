#pragma once
// Small value types of the widget model.

#include <cstdint>
#include <string>

namespace vantiro::tk {

// The colours of the desktop's scheme, which a front end takes from its platform. r, g, b of such
// a colour are the classic scheme's value, for a front end that knows no scheme of its own.
enum class SystemColor : std::uint8_t {
    None,       // a fixed colour
    Desktop,    // the desktop's background
    ButtonFace, // the face of windows and buttons
    WindowText, // text on that face
};

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    SystemColor system = SystemColor::None;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 128, 0};
inline constexpr Color kLime{0, 255, 0};
inline constexpr Color kYellow{255, 255, 0};
inline constexpr Color kAqua{0, 255, 255};
inline constexpr Color kDesktop{0, 128, 128, SystemColor::Desktop};
inline constexpr Color kButtonFace{240, 240, 240, SystemColor::ButtonFace};
inline constexpr Color kWindowText{0, 0, 0, SystemColor::WindowText};

struct Font {
    std::string family = "MS Sans Serif";
    int pixelSize = 11;
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// Position and size in pixels, relative to the parent's client area.
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace vantiro::tk
