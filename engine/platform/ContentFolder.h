#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Where the game's data (content/) is found at run time. A runner builds its list of candidates
// once at start-up and hands the one found to WorldDesc::contentFolder.
namespace Engine::ContentFolder {

// The game's own names for its places, given at start-up.
struct Places {
    std::string_view environmentVariable; // names the content folder, as --content-dir does
    std::filesystem::path besideExecutable; // where an installed build keeps its data, relative to the executable's folder
};

struct Candidate {
    std::filesystem::path folder;
    std::string origin; // how it was chosen, for the log and the error: "--content-dir", ...
};

// The usual places, in order: an override (the command line's --content-dir, else the environment
// variable) alone when one is set, since a wrong override must not quietly fall back to another
// folder; otherwise beside the executable (places.besideExecutable), then the source tree of a
// developer build. Empty arguments are skipped.
std::vector<Candidate> StandardCandidates(const std::filesystem::path& commandLine, std::string_view environment,
                                          const std::filesystem::path& executable, const Places& places);

// The first candidate that holds `marker` (a file path relative to the folder). When none does,
// returns nothing and sets error to one line naming every place tried and the two overrides.
std::optional<Candidate> Find(std::span<const Candidate> candidates, const std::filesystem::path& marker,
                              const Places& places, std::string& error);

// This process's executable (/proc/self/exe), or empty where the platform does not say.
std::filesystem::path RunningExecutable();

// The content/ folder of the source tree this engine was built from; empty in a build for
// installing (a package), which must not fall back to the builder's checkout.
std::filesystem::path SourceTree();

} // namespace Engine::ContentFolder
