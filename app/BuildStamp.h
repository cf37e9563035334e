#pragma once
#include <filesystem>
#include <string>

namespace WeldRun {

// What made a session: the game's version, the build's git revision and a hash of the content
// folder. A recording carries it, so a replay on another build or other content can say so.
struct BuildStamp {
    std::string version;  // empty: not known
    std::string revision; // empty: not known
    std::string content;  // hash of every file's relative path and bytes; empty: not known

    // This build's stamp (its version and revision as --version says them), hashing the content
    // folder it plays.
    static BuildStamp Here(std::string_view version, std::string_view revision,
                           const std::filesystem::path& contentFolder);
    bool Known() const { return !version.empty() || !revision.empty() || !content.empty(); }
    // What of `other` differs from this one, as "version 1.2 (here 1.3), content ..."; empty when
    // nothing known to both differs.
    std::string DifferencesFrom(const BuildStamp& other) const;
};

// A hash of a folder's files (their relative paths, in order, and their bytes).
std::string FolderHash(const std::filesystem::path& folder);

} // namespace WeldRun
