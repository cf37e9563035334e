/*
 * Turns files and text into JSON values in two stages, read then parse, reporting failure through
 * a bool and an error string; ReadJsonFile chains both.
 */
#include "engine/json/JsonParse.h"

#include "engine/core/ErrorText.h"
#include "engine/platform/PrivateFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        // A parse error throws before the assignment, so out keeps its old value.
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& exception) {
        // nlohmann's text is "[json.exception.parse_error.101] parse error at line 2, column 5: ...";
        // keep the part from "line" on.
        std::string_view what = exception.what();
        constexpr std::string_view cMarker = "parse error at ";
        // A message without the marker is kept whole.
        if (const size_t at = what.find(cMarker); at != std::string_view::npos) what.remove_prefix(at + cMarker.size());
        // Copies the text, since the view points into the exception, which ends with this handler.
        error.assign(what);
        return false;
    }
}

bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = "cannot read '" + file.string() + "': " + ErrorText(errno);
        return false;
    }
    std::string text;
    // The result is held in a flag so the descriptor is closed on success and failure alike.
    const bool read = PrivateFile::ReadDescriptor(descriptor, file, std::numeric_limits<size_t>::max(), text, error) ==
                      PrivateFile::ReadResult::Read;
    ::close(descriptor);
    if (!read) return false;
    out = std::move(text);
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::string text;
    if (!ReadTextFile(file, text, error)) return false;
    if (!ParseJson(text, out, error)) {
        // Only parse errors need the file name added here; ReadTextFile's open error already
        // carries it.
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

} // namespace Engine
