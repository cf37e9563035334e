#pragma once
#include <cstdint>

namespace Engine {

// Why the game should stand still now. The platform runners set the first three (the window
// lost focus or was minimised or hidden, the browser page is hidden), the game its own menus,
// and a platform's pause screen its own; the game holds its run still while any is set and goes
// on where it stopped once none is.
enum class PauseReason : uint8_t {
    Unfocused = 0,   // another window has the focus (or the browser tab lost it)
    Minimised = 1,   // the window is minimised or hidden
    HiddenPage = 2,  // the browser page is hidden (another tab, the phone locked)
    Menu = 3,        // a menu of the game is open over the run
    PauseScreen = 4, // a platform's pause screen waits for the player
};

inline constexpr uint8_t cPauseReasonCount = 5;

// The reason's name, as the state dump gives it ("Unfocused", "HiddenPage", ...).
constexpr const char* PauseReasonName(PauseReason reason) {
    constexpr const char* names[cPauseReasonCount] = {"Unfocused", "Minimised", "HiddenPage", "Menu", "PauseScreen"};
    const auto index = static_cast<uint8_t>(reason);
    return index < cPauseReasonCount ? names[index] : "?";
}

class PauseRequests {
public:
    void Set(PauseReason reason, bool on) {
        const uint32_t bit = 1u << static_cast<uint32_t>(reason);
        mBits = on ? (mBits | bit) : (mBits & ~bit);
    }
    bool Has(PauseReason reason) const { return (mBits & (1u << static_cast<uint32_t>(reason))) != 0; }
    bool Any() const { return mBits != 0; }
    // True while the game is out of the player's view or hands (any reason but its own menus).
    bool OutOfView() const { return (mBits & ~(1u << static_cast<uint32_t>(PauseReason::Menu))) != 0; }
    uint32_t Bits() const { return mBits; }

private:
    uint32_t mBits = 0;
};

} // namespace Engine
