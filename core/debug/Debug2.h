#pragma once
#include "core/debug/ColorForDebug2.h"

#include <fmt/core.h>

#include <iterator>
#include <string>
#include <string_view>

// Log lines with size and colour mark-up: "<size=S><color=#RRGGBB>a b c</color></size>", as an
// information line (pink unless a colour is given). The editor-only lines are written only while
// EditorLogging is on (a developer's run), like lines that a release build leaves out.
class Debug2 {
public:
    static inline bool EditorLogging = false;

    template <class A> static void Log(const A& a, int size) { Colored(ColorForDebug2::Pink(), size, a); }
    template <class A, class B> static void Log(const A& a, const B& b, int size) {
        Colored(ColorForDebug2::Pink(), size, a, b);
    }
    template <class A, class B, class C> static void Log(const A& a, const B& b, const C& c, int size) {
        Colored(ColorForDebug2::Pink(), size, a, b, c);
    }
    template <class A> static void Log(const A& a, const ColorForDebug2& color, int size) { Colored(color, size, a); }
    template <class A, class B> static void Log(const A& a, const B& b, const ColorForDebug2& color, int size) {
        Colored(color, size, a, b);
    }
    template <class A, class B, class C>
    static void Log(const A& a, const B& b, const C& c, const ColorForDebug2& color, int size) {
        Colored(color, size, a, b, c);
    }

    // The same argument lists as Log; written only while EditorLogging is on.
    template <class... Values> static void LogEditor(const Values&... values) {
        if (EditorLogging) Log(values...);
    }

    // "<size=S>" and text, to the log as an information line.
    static void Handle(std::string_view text, int size);

    // The text the last Log built (without the size tag), for tests.
    static const std::string& LastText() { return Buffer(); }

private:
    template <class... Values> static void Colored(const ColorForDebug2& color, int size, const Values&... values) {
        std::string& text = Buffer();
        text.clear();
        auto out = std::back_inserter(text);
        fmt::format_to(out, "<color={}>", color.Value);
        bool first = true;
        const auto put = [&](const auto& value) {
            if (!first) text += ' ';
            first = false;
            fmt::format_to(out, "{}", value);
        };
        (put(values), ...);
        text += "</color></size>";
        Handle(text, size);
    }
    static std::string& Buffer();
};
