#include "engine/debug/StateDump.h"

#include <algorithm>

namespace Engine {

void StateDump::AddSection(std::string name, Section section) {
    auto existing = std::find_if(mSections.begin(), mSections.end(), [&](const auto& s) { return s.first == name; });
    if (existing != mSections.end())
        existing->second = std::move(section);
    else
        mSections.emplace_back(std::move(name), std::move(section));
}

void StateDump::RemoveSection(const std::string& name) {
    std::erase_if(mSections, [&](const auto& s) { return s.first == name; });
}

nlohmann::json StateDump::Build() const {
    nlohmann::json dump = nlohmann::json::object();
    for (const auto& [name, section] : mSections) dump[name] = section();
    return dump;
}

} // namespace Engine
