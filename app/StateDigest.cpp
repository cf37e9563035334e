/*
 * Boils a run's state down to one line of text, so that two runs can be compared as strings. The
 * overload taking a world reads the stored save, builds the dump, adds the frame count under
 * "frame" and hands both to the other overload, which needs no world. That one formats the line
 * from helpers that look up their own part of the dump and answer "-" when it is missing or of
 * another type, so an incomplete dump still gives a full line.
 */
#include "app/StateDigest.h"

#include "core/save/DataManager.h"
#include "engine/World.h"
#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>
#include <fmt/format.h>

#include <cmath>

namespace WeldRun {
namespace {

// The number at dump[section][key], as text with `decimals` places, or "-".
std::string Number(const nlohmann::json& dump, const char* section, const char* key, int decimals) {
    const auto part = dump.find(section);
    if (part == dump.end() || !part->is_object()) return "-";
    const auto value = part->find(key);
    if (value == part->end() || !value->is_number()) return "-";
    return fmt::format("{:.{}f}", value->get<double>(), decimals);
}

std::string Position(const nlohmann::json& dump) {
    const auto character = dump.find("character");
    if (character == dump.end() || !character->is_object()) return "-";
    const auto position = character->find("position");
    if (position == character->end() || !position->is_array() || position->size() != 3) return "-";
    std::string text;
    for (const nlohmann::json& axis : *position) {
        if (!axis.is_number()) return "-";
        // Rounded to centimetres; -0.00 and 0.00 are one place.
        double rounded = std::round(axis.get<double>() * 100.0) / 100.0;
        // -0.0 compares equal to 0.0, so this assignment drops the sign: -0.004 rounds to negative
        // zero and would otherwise print as "-0.00".
        if (rounded == 0.0) rounded = 0.0;
        text += fmt::format("{}{:.2f}", text.empty() ? "" : ",", rounded);
    }
    return text;
}

// The open panels' names joined by "+", "none" when none is open, "-" without a UI.
std::string Panels(const nlohmann::json& dump) {
    const auto panels = dump.find("panels");
    if (panels == dump.end() || !panels->is_array()) return "-";
    std::string text;
    for (const nlohmann::json& name : *panels) {
        // Entries that are not strings are skipped, so an array holding only such entries reads as
        // "none", like an empty one.
        if (!name.is_string()) continue;
        if (!text.empty()) text += '+';
        text += name.get_ref<const std::string&>();
    }
    return text.empty() ? "none" : text;
}

std::string Steps(const nlohmann::json& dump) {
    const auto frame = dump.find("frame");
    return frame != dump.end() && frame->is_number_integer() ? std::to_string(frame->get<int64_t>()) : "-";
}

} // namespace

uint64_t TextHash(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would flip the hash's upper bits and make the result depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string TextHashHex(std::string_view text) { return fmt::format("{:016x}", TextHash(text)); }

std::string StateDigest(const nlohmann::json& dump, std::string_view saveText) {
    return fmt::format("level {} money {} gems {} at {} save {} panels {} notes {} step {}",
                       Number(dump, "level", "level", 0), Number(dump, "upgrades", "money", 0),
                       Number(dump, "weld", "gems", 2), Position(dump),
                       saveText.empty() ? std::string("-") : TextHashHex(saveText), Panels(dump),
                       Number(dump, "money", "stackCount", 0), Steps(dump));
}

std::string StateDigest(Engine::World& world) {
    const std::string save = world.Prefs().GetString(Zalt::Core::DataManager::SaveKey);
    nlohmann::json dump = world.Dump().Build();
    // Steps reads the step count from this key, so it must be set before the dump is formatted.
    dump["frame"] = world.GetClock().FrameCount();
    return StateDigest(dump, save);
}

} // namespace WeldRun
