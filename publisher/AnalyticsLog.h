#pragma once
#include "engine/core/RepeatedError.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {
class Clock;
}

namespace Pelinor {

// The outside services whose local stand-ins write to the analytics log.
enum class AnalyticsService { Pelinor, Firebase, Adjust };
const char* ServiceName(AnalyticsService service);

// One typed report parameter. The type is written with the value: int (32-bit), long (64-bit),
// double, string or bool. The key and a string value are views: the texts they show must live
// until the report is written (Write copies nothing it does not write).
struct ReportParameter {
    using Value = std::variant<int32_t, int64_t, double, std::string_view, bool>;
    std::string_view key;
    Value value;
};

// The local record of every analytics report: one JSON line per report, appended to
// analytics.jsonl in the data folder (mode 0600) with one write, so a killed process loses at
// most the line being written; a write that fails (a full disk) is cut back to the last whole
// line, so the log never holds a torn one:
//
//   {"service":"Pelinor","kind":"transaction","name":"level_completed","level":7,
//    "params":[{"key":"type","string":"gem"},{"key":"amount","long":120},{"key":"finalAmount","long":880}],
//    "time":12.5}
//
// "kind" is the kind of report (level, event, transaction, setting), "name" the level report,
// event, transaction source or event token, "level" the level number the caller passed (null
// for services that take none) and "time" the game time in seconds. Each service's sink can be
// switched off; its reports are then dropped. The last reports stay in memory for the state dump.
//
// The log keeps the last reports, not all of them: when analytics.jsonl holds the kept number it
// becomes analytics.jsonl.1 (replacing the one before) and a new analytics.jsonl begins, so the
// two hold at least the last KeptReports reports and fewer than twice as many.
//
// One log per process, opened by the scene's PelinorSdk. Writing a report formats its line into a
// reused buffer and keeps it in a ring of reused lines for the state dump, so once the buffers
// have grown to the longest line a report allocates nothing. Reports come on events.
class AnalyticsLog {
public:
    static constexpr const char* cFileName = "analytics.jsonl";
    static constexpr size_t cRecentCount = 20; // reports kept for the state dump
    static constexpr size_t cLineRoom = 512;   // bytes each line buffer starts with (longer lines grow it)
    static constexpr size_t cDefaultKeptReports = 1000;
    static constexpr const char* cOlderSuffix = ".1"; // the file of the reports before

    static AnalyticsLog& Instance();

    // Appends to `file` from now on (creating it); game time comes from `clock` (may be null).
    // Returns false (an error line names the file) when it cannot be opened: reports are then
    // only kept in memory.
    bool Open(const std::filesystem::path& file, const Engine::Clock* clock);
    void Close();
    bool IsOpen() const { return mFile >= 0; }
    const std::filesystem::path& File() const { return mPath; }

    // At least this many of the last reports are kept (clamped to 10 to 1000000); from the next
    // Open, and for the file open now.
    void SetKeptReports(size_t count);
    size_t KeptReports() const { return mKeptReports; }

    void SetEnabled(AnalyticsService service, bool enabled);
    bool IsEnabled(AnalyticsService service) const;

    // Writes one report (nothing when the service's sink is off).
    void Write(AnalyticsService service, std::string_view kind, std::string_view name, std::optional<int> level,
               std::span<const ReportParameter> parameters);
    void Write(AnalyticsService service, std::string_view kind, std::string_view name, std::optional<int> level,
               std::initializer_list<ReportParameter> parameters) {
        Write(service, kind, name, level, std::span<const ReportParameter>(parameters.begin(), parameters.size()));
    }

    // Reports written since the log was opened (or created); the state dump also lists the last
    // cRecentCount of them.
    uint64_t WrittenCount() const { return mWritten; }
    nlohmann::json DumpState() const;

private:
    AnalyticsLog();
    ~AnalyticsLog();
    void AppendLine(std::string_view text);
    void StartNewFile(); // the full file becomes the older one


    int mFile = -1; // descriptor, opened for appending
    Engine::Log::RepeatedError mWriteErrors; // a full disk is one line and a count, not one per report
    std::filesystem::path mPath;
    const Engine::Clock* mClock = nullptr;
    bool mEnabled[3] = {true, true, true};
    uint64_t mWritten = 0;
    size_t mKeptReports = cDefaultKeptReports;
    size_t mFileLines = 0; // reports in the file now
    std::string mLine;                              // the line being written, reused
    std::array<std::string, cRecentCount> mRecent;  // the last reports' lines (no newline), a ring
    size_t mRecentCount = 0;                        // lines in the ring
    size_t mRecentNext = 0;                         // where the next line goes
};

} // namespace Pelinor
