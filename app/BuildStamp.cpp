/*
 * Hashes the content folder into one text, packs it with version and revision, and words the
 * differences between two such stamps.
 */
#include "app/BuildStamp.h"

#include "app/StateDigest.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace WeldRun {

std::string FolderHash(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The error-code overloads keep a missing or unreadable folder from throwing; the walk stops
    // and the result is the empty "not known" hash. Paths are stored relative, so moving the
    // folder leaves the hash unchanged.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path().lexically_relative(folder));
    if (error) return {};
    // Directory iteration has no specified order, so without sorting equal folders could hash
    // differently.
    std::sort(files.begin(), files.end());
    std::string all;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(folder / file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        all += file.generic_string();
        // A file name cannot contain a zero byte, so it marks clearly where the path ends and the
        // hash begins.
        all += '\0';
        all += TextHashHex(bytes);
        all += '\n';
    }
    return TextHashHex(all);
}

BuildStamp BuildStamp::Here(std::string_view version, std::string_view revision,
                            const std::filesystem::path& contentFolder) {
    return {std::string(version), std::string(revision), FolderHash(contentFolder)};
}

std::string BuildStamp::DifferencesFrom(const BuildStamp& other) const {
    std::string text;
    const auto compare = [&text](const char* what, const std::string& mine, const std::string& theirs) {
        // An empty field on either side is unknown, not different, and is passed over.
        if (mine.empty() || theirs.empty() || mine == theirs) return;
        text += (text.empty() ? "" : ", ") + std::string(what) + " " + theirs + " (here " + mine + ")";
    };
    compare("version", version, other.version);
    compare("revision", revision, other.revision);
    compare("content", content, other.content);
    return text;
}

} // namespace WeldRun
