/*
 * Lists the places where the game's data may lie and picks the first that holds a marker file.
 * StandardCandidates sets the order, with SourceTree as the last resort, and Find walks the list
 * and gathers the failures into one message.
 */
#include "engine/platform/ContentFolder.h"

#include <fmt/format.h>

#include <system_error>

namespace Engine::ContentFolder {

std::vector<Candidate> StandardCandidates(const std::filesystem::path& commandLine, std::string_view environment,
                                          const std::filesystem::path& executable, const Places& places) {
    if (!commandLine.empty()) return {{commandLine, "--content-dir"}};
    if (!environment.empty()) return {{std::filesystem::path(environment), std::string(places.environmentVariable)}};
    std::vector<Candidate> candidates;
    // With /opt/game/bin/run and "../share" this gives /opt/game/share. The path is tidied as text
    // only, without looking at the disk or following links.
    if (!executable.empty())
        candidates.push_back({(executable.parent_path() / places.besideExecutable).lexically_normal(), "beside the executable"});
    if (std::filesystem::path source = SourceTree(); !source.empty()) candidates.push_back({source, "source tree"});
    return candidates;
}

std::optional<Candidate> Find(std::span<const Candidate> candidates, const std::filesystem::path& marker,
                              const Places& places, std::string& error) {
    std::string tried;
    for (const Candidate& candidate : candidates) {
        std::error_code failed;
        // The error_code form makes an unreadable or absent folder count as a miss, so the search
        // goes on instead of throwing.
        if (std::filesystem::is_regular_file(candidate.folder / marker, failed)) return candidate;
        // fmt, not operator+ chains: GCC 12 at -O3 reports false -Wrestrict overlaps in those.
        tried += fmt::format("{}'{}' ({})", tried.empty() ? "" : ", ", candidate.folder.string(), candidate.origin);
    }
    error = fmt::format("the game's content folder (with {}) was not found; tried {}; name it with --content-dir or {}",
                        marker.string(), tried.empty() ? "nowhere" : tried, places.environmentVariable);
    return std::nullopt;
}

std::filesystem::path RunningExecutable() {
    std::error_code error;
    // The link exists only where /proc does; elsewhere the error yields an empty path, which
    // StandardCandidates skips.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

std::filesystem::path SourceTree() {
#ifdef ENGINE_SOURCE_CONTENT_DIR
    return ENGINE_SOURCE_CONTENT_DIR;
#else
    return {}; // an installed build's content is only where it was installed
#endif
}

} // namespace Engine::ContentFolder
