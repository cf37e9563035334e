#include "publisher/AnalyticsLog.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/PrivateFile.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Pelinor {
namespace {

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

AnalyticsLog::~AnalyticsLog() { Close(); }

bool AnalyticsLog::Open(const std::filesystem::path& file, const Engine::Clock* clock) {
    Close();
    mClock = clock;
    mPath = file;
    mWritten = 0;
    mRecent.clear();
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    mFile = Engine::PrivateFile::Open(file, O_WRONLY | O_APPEND);
    if (mFile < 0) {
        Engine::Log::Error("analytics: cannot open '{}' for writing: {}; reports are not recorded", file.string(),
                           std::strerror(errno));
        return false;
    }
    return true;
}

void AnalyticsLog::Close() {
    if (mFile >= 0) ::close(mFile);
    mFile = -1;
    mClock = nullptr;
}

void AnalyticsLog::SetEnabled(AnalyticsService service, bool enabled) { mEnabled[static_cast<int>(service)] = enabled; }

bool AnalyticsLog::IsEnabled(AnalyticsService service) const { return mEnabled[static_cast<int>(service)]; }

void AnalyticsLog::Write(AnalyticsService service, std::string_view kind, std::string_view name,
                         std::optional<int> level, const std::vector<ReportParameter>& parameters) {
    if (!IsEnabled(service)) return;
    nlohmann::ordered_json line;
    line["service"] = ServiceName(service);
    line["kind"] = kind;
    line["name"] = name;
    line["level"] = level ? nlohmann::ordered_json(*level) : nlohmann::ordered_json();
    nlohmann::ordered_json& params = line["params"] = nlohmann::ordered_json::array();
    for (const ReportParameter& parameter : parameters) {
        nlohmann::ordered_json entry;
        entry["key"] = parameter.key;
        std::visit([&](const auto& value) { entry[TypeName(parameter.value)] = value; }, parameter.value);
        params.push_back(std::move(entry));
    }
    // Game time to a tenth of a millisecond: enough to order reports, without float noise.
    line["time"] = mClock ? std::round(mClock->Time() * 1e4) / 1e4 : 0.0;

    if (mFile >= 0) AppendLine(line.dump() + '\n');
    ++mWritten;
    mRecent.push_back(std::move(line));
    if (mRecent.size() > cRecentCount) mRecent.pop_front();
}

void AnalyticsLog::AppendLine(const std::string& text) {
    const off_t end = ::lseek(mFile, 0, SEEK_END);
    std::string failure;
    if (Engine::PrivateFile::WriteAll(mFile, text, failure)) return;
    // Cut a partly written line back off, so the log ends with a whole line.
    const bool cut = end >= 0 && ::ftruncate(mFile, end) == 0;
    Engine::Log::Error("analytics: cannot write to '{}': {}; {}", mPath.string(), failure,
                       cut ? "the report is not recorded" : "the last line may be partial");
}

nlohmann::json AnalyticsLog::DumpState() const {
    nlohmann::json state;
    state["file"] = mPath.string();
    state["open"] = IsOpen();
    state["written"] = mWritten;
    for (AnalyticsService service : {AnalyticsService::Pelinor, AnalyticsService::Firebase, AnalyticsService::Adjust})
        state["sinks"][ServiceName(service)] = IsEnabled(service);
    nlohmann::json& last = state["last"] = nlohmann::json::array();
    for (const nlohmann::ordered_json& report : mRecent)
        last.push_back(nlohmann::json::parse(report.dump()));
    return state;
}

} // namespace Pelinor
