#pragma once
#include <filesystem>

namespace Engine {

// Placeholder: filled in by its own change.
class Preferences {
public:
    static constexpr const char* cFileName = "preferences.json";
    explicit Preferences(std::filesystem::path file) : mFile(std::move(file)) {}
private:
    std::filesystem::path mFile;
};

} // namespace Engine
