#pragma once
// Reading JSON text, from memory or from a file, with errors a designer can act on:
// they give the line and column, and (for files) the file.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Parses standard JSON (no comments). On failure leaves out unchanged and sets error to
// "line L, column C: <what went wrong>".
[[nodiscard]] bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);

// Reads a whole file into text. On failure sets error to "cannot read '<file>': <reason>".
[[nodiscard]] bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error);

// Reads and parses a whole file. Errors name the file: "cannot read '<file>': <reason>" or
// "<file>: line L, column C: <what went wrong>".
[[nodiscard]] bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

} // namespace Engine
