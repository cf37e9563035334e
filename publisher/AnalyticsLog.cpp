/*
 * Turns each analytics report into one line of JSON, keeps it in an in-memory ring and appends it
 * to a file. Write does the formatting and then hands the line to AppendLine, and StartNewFile
 * swaps files once the line count reaches the kept number. Open counts the lines already on disk,
 * so that limit carries on across restarts. Without an open file the ring and the written count
 * still advance. No lock guards the shared line buffer, so calls must not overlap between threads.
 */
#include "publisher/AnalyticsLog.h"

#include "engine/core/Clock.h"
#include "engine/core/ErrorText.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecordWriter.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/platform/PrivateFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace Pelinor {
namespace {

// The result becomes the JSON key of the value, as in "long":120. The cases follow the order of
// the alternatives in ReportParameter::Value, so reordering that variant means reordering these
// too.
const char* TypeName(const ReportParameter::Value& value) {
    switch (value.index()) {
    case 0:
        return "int";
    case 1:
        return "long";
    case 2:
        return "double";
    case 3:
        return "string";
    default:
        return "bool";
    }
}

} // namespace

const char* ServiceName(AnalyticsService service) {
    switch (service) {
    case AnalyticsService::Pelinor:
        return "Pelinor";
    case AnalyticsService::Firebase:
        return "Firebase";
    case AnalyticsService::Adjust:
        return "Adjust";
    }
    return "?";
}

AnalyticsLog& AnalyticsLog::Instance() {
    static AnalyticsLog log;
    return log;
}

AnalyticsLog::AnalyticsLog() {
    mLine.reserve(cLineRoom);
    for (std::string& line : mRecent) line.reserve(cLineRoom);
}

AnalyticsLog::~AnalyticsLog() { Close(); }

bool AnalyticsLog::Open(const std::filesystem::path& file, const Engine::Clock* clock) {
    // Open may be called again, so the earlier descriptor is released first. Close also clears
    // mClock, which is why the new clock is stored after it.
    Close();
    mClock = clock;
    mPath = file;
    mWritten = 0;
    mRecentCount = 0;
    mRecentNext = 0;
    std::error_code ignored;
    // A failure to create the folder is not reported here, because opening the file below then
    // fails and logs the error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    mFile = Engine::PrivateFile::Open(file, O_WRONLY | O_APPEND);
    if (mFile < 0) {
        Engine::Log::Error("analytics: {}; reports are not recorded", Engine::PrivateFile::OpenFailure(file));
        return false;
    }
    // The reports already there count toward the kept number (start-up: no frame waits on this).
    mFileLines = 0;
    if (std::FILE* existing = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, existing)) > 0;)
            mFileLines += static_cast<size_t>(std::count(buffer, buffer + read, '\n'));
        std::fclose(existing);
    }
    if (mFileLines >= mKeptReports) StartNewFile();
    return true;
}

// Only stores the limit. A lower one takes effect when the next Write or Open compares the line
// count with it.
void AnalyticsLog::SetKeptReports(size_t count) { mKeptReports = std::clamp<size_t>(count, 10, 1000000); }

// Needs an open descriptor. If the reopen fails, mFile stays negative and later reports go to the
// ring only.
void AnalyticsLog::StartNewFile() {
    ::close(mFile);
    std::filesystem::path older = mPath;
    older += cOlderSuffix;
    std::error_code error;
    std::filesystem::rename(mPath, older, error);
    if (error)
        Engine::Log::Error("analytics: cannot move '{}' aside: {}; it is started again", mPath.string(),
                           error.message());
    // After a failed rename the full file is still at mPath, so it is emptied to match the line
    // count of 0 set below.
    mFile = Engine::PrivateFile::Open(mPath, O_WRONLY | O_APPEND | (error ? O_TRUNC : 0));
    mFileLines = 0;
    if (mFile < 0)
        Engine::Log::Error("analytics: cannot open '{}' for writing: {}; reports are not recorded", mPath.string(),
                           Engine::ErrorText(errno));
}

void AnalyticsLog::Close() {
    if (mFile >= 0) ::close(mFile);
    mFile = -1;
    mClock = nullptr;
}

// The enum's value is the index into mEnabled, so a new service needs a larger array there.
void AnalyticsLog::SetEnabled(AnalyticsService service, bool enabled) { mEnabled[static_cast<int>(service)] = enabled; }

bool AnalyticsLog::IsEnabled(AnalyticsService service) const { return mEnabled[static_cast<int>(service)]; }

// The line as the JSON library writes the report's object (compact, members in this order).
void AnalyticsLog::Write(AnalyticsService service, std::string_view kind, std::string_view name,
                         std::optional<int> level, std::span<const ReportParameter> parameters) {
    if (!IsEnabled(service)) return;
    using Engine::AppendJsonString;
    std::string& line = mLine;
    line.clear();
    line += "{\"service\":";
    AppendJsonString(line, ServiceName(service));
    line += ",\"kind\":";
    AppendJsonString(line, kind);
    line += ",\"name\":";
    AppendJsonString(line, name);
    line += ",\"level\":";
    if (level)
        Engine::AppendJson(line, *level);
    else
        line += "null";
    line += ",\"params\":[";
    for (size_t i = 0; i < parameters.size(); ++i) {
        const ReportParameter& parameter = parameters[i];
        if (i > 0) line += ',';
        line += "{\"key\":";
        AppendJsonString(line, parameter.key);
        line += ',';
        AppendJsonString(line, TypeName(parameter.value));
        line += ':';
        // Text goes through the JSON string writer, while numbers and bools are written bare.
        std::visit(
            [&line](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string_view>)
                    AppendJsonString(line, value);
                else
                    Engine::AppendJson(line, value);
            },
            parameter.value);
        line += '}';
    }
    // Game time to a tenth of a millisecond: enough to order reports, without float noise.
    line += "],\"time\":";
    // For example 12.34567 becomes 123456.7, rounds to 123457 and is written as 12.3457. Without a
    // clock the time is 0.
    Engine::AppendJson(line, mClock ? std::round(mClock->Time() * 1e4) / 1e4 : 0.0);
    line += '}';

    // Copied before the newline is added, so the ring holds bare JSON objects that DumpState can
    // parse.
    mRecent[mRecentNext] = line;
    mRecentNext = (mRecentNext + 1) % cRecentCount;
    mRecentCount = std::min(mRecentCount + 1, cRecentCount);
    ++mWritten;
    if (mFile >= 0) {
        line += '\n';
        AppendLine(line);
        if (++mFileLines >= mKeptReports) StartNewFile();
    }
}

void AnalyticsLog::AppendLine(std::string_view text) {
    // O_APPEND already puts writes at the end. The offset is taken only to know where to cut if
    // the write fails partway.
    const off_t end = ::lseek(mFile, 0, SEEK_END);
    std::string failure;
    if (Engine::PrivateFile::WriteAll(mFile, text, failure)) {
        if (mWriteErrors.Active()) mWriteErrors.Settle();
        return;
    }
    // Cut a partly written line back off, so the log ends with a whole line.
    const bool cut = end >= 0 && ::ftruncate(mFile, end) == 0;
    mWriteErrors.Report(fmt::format("analytics: cannot write to '{}': {}; {}", mPath.string(), failure,
                                    cut ? "the report is not recorded" : "the last line may be partial"));
}

nlohmann::json AnalyticsLog::DumpState() const {
    nlohmann::json state;
    state["file"] = mPath.string();
    state["open"] = IsOpen();
    state["written"] = mWritten;
    for (AnalyticsService service : {AnalyticsService::Pelinor, AnalyticsService::Firebase, AnalyticsService::Adjust})
        state["sinks"][ServiceName(service)] = IsEnabled(service);
    nlohmann::json& last = state["last"] = nlohmann::json::array();
    // Index of the oldest line. After 25 reports mRecentNext is 5 and the ring is full, so (5 + 20
    // - 20) % 20 = 5; after 3 reports it is (3 + 20 - 3) % 20 = 0. Adding cRecentCount first keeps
    // the unsigned subtraction from wrapping.
    const size_t first = (mRecentNext + cRecentCount - mRecentCount) % cRecentCount;
    for (size_t i = 0; i < mRecentCount; ++i)
        last.push_back(nlohmann::json::parse(mRecent[(first + i) % cRecentCount]));
    return state;
}

} // namespace Pelinor
