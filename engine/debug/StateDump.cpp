/*
 * Keeps a list of named callbacks and, in Build, calls each to assemble one JSON object keyed by
 * section name.
 */
#include "engine/debug/StateDump.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

void StateDump::AddSection(std::string name, Section section, const void* owner) {
    auto existing = std::find_if(mSections.begin(), mSections.end(), [&](const Entry& e) { return e.name == name; });
    if (existing != mSections.end()) {
        existing->section = std::move(section);
        existing->owner = owner;
    } else {
        mSections.push_back({std::move(name), std::move(section), owner});
    }
}

void StateDump::RemoveSection(const std::string& name, const void* owner) {
    std::erase_if(mSections, [&](const Entry& e) { return e.name == name && (!owner || e.owner == owner); });
}

nlohmann::json StateDump::Build() const {
    nlohmann::json dump = nlohmann::json::object();
    // The callbacks run here, not when they are added, so whatever they refer to must still be
    // alive or its section removed first.
    for (const Entry& entry : mSections)
        dump[entry.name] = entry.section();
    return dump;
}

} // namespace Engine
