/*
 * Wraps a mark-up colour as ready-made text, with named factories for common ones:
 * ColorForDebug2::Red() yields "#FF0000", which Debug2 pastes into its colour tag.
 */
#pragma once
#include <string>

// A colour for Debug2's mark-up: "#RRGGBB".
struct ColorForDebug2 {
    // Nothing checks the format; the text enters the tag exactly as given.
    std::string Value;

    // Implicit, so a colour fits wherever a const std::string& is expected. The reference lives
    // only as long as the colour object, so do not keep one taken from a temporary.
    operator const std::string&() const { return Value; }
    const std::string& ToString() const { return Value; }

    static ColorForDebug2 Aqua() { return {"#00FFFF"}; }
    static ColorForDebug2 Black() { return {"#000000"}; }
    static ColorForDebug2 Blue() { return {"#0000FF"}; }
    static ColorForDebug2 DarkBlue() { return {"#00008B"}; }
    static ColorForDebug2 DarkGray() { return {"#A9A9A9"}; }
    static ColorForDebug2 DarkMagenta() { return {"#8B008B"}; }
    static ColorForDebug2 DarkOrange() { return {"#FF8C00"}; }
    static ColorForDebug2 DarkPink() { return {"#FF1493"}; }
    static ColorForDebug2 DarkRed() { return {"#8B0000"}; }
    static ColorForDebug2 Gold() { return {"#FFD700"}; }
    static ColorForDebug2 Gray() { return {"#808080"}; }
    static ColorForDebug2 Green() { return {"#008000"}; }
    static ColorForDebug2 Grey() { return {"#808080"}; }
    static ColorForDebug2 Orange() { return {"#FFA500"}; }
    static ColorForDebug2 Pink() { return {"#FF69B4"}; }
    static ColorForDebug2 Red() { return {"#FF0000"}; }
    static ColorForDebug2 White() { return {"#FFFFFF"}; }
    static ColorForDebug2 Yellow() { return {"#FFFF00"}; }
};
