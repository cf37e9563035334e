#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// The JSON summary a headless run writes at its end (--dump-state). Each subsystem adds a
// section under its own name; the runner adds the frame count and game time.
class StateDump {
public:
    using Section = std::function<nlohmann::json()>;

    // A second section under the same name replaces the first.
    void AddSection(std::string name, Section section);
    void RemoveSection(const std::string& name);
    nlohmann::json Build() const;

private:
    std::vector<std::pair<std::string, Section>> mSections;
};

} // namespace Engine
