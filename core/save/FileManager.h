#pragma once
#include <filesystem>
#include <string>

// Whole-file text reads and writes in the game's data folder.
class FileManager {
public:
    // The data folder; set once at start-up by the game's set-up (the world's data folder).
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();

    // Writes the whole text to <data folder>/a_FileName, replacing the file. False (with an
    // error line) on failure.
    static bool WriteToFile(const std::string& a_FileName, const std::string& a_FileContents);
    // Reads the whole text; on failure result is empty, an error line is written and it returns false.
    [[nodiscard]] static bool LoadFromFile(const std::string& a_FileName, std::string& result);
};
