#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// The JSON summary a headless run writes at its end (--dump-state). Each subsystem adds a
// section under its own name; the runner adds the frame count and game time.
class StateDump {
public:
    using Section = std::function<nlohmann::json()>;

    // A second section under the same name replaces the first. owner (optional) marks who added
    // it, for RemoveSection.
    void AddSection(std::string name, Section section, const void* owner = nullptr);
    // With an owner: removes the section only while that owner's is the one in place (a new level
    // adds its sections before the old level is destroyed). Without: removes it whoever added it.
    void RemoveSection(const std::string& name, const void* owner = nullptr);
    nlohmann::json Build() const;

private:
    struct Entry {
        std::string name;
        Section section;
        const void* owner = nullptr;
    };
    std::vector<Entry> mSections;
};

} // namespace Engine
