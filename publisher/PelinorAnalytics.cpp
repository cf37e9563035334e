/*
 * Turns level reports, named events and transactions into analytics log lines for the Pelinor
 * service. The level and event calls share Report, which flattens a parameter set into one list;
 * Transaction builds its three parameters itself.
 */
#include "publisher/PelinorAnalytics.h"

#include "engine/core/Log.h"
#include "publisher/AnalyticsLog.h"

#include <array>
#include <span>

namespace Pelinor {
namespace {

void Report(std::string_view kind, std::string_view name, int level, const Params* parameters) {
    // Views of the set's own names, which outlive the write.
    std::array<ReportParameter, 2 * ParamList<int>::cCapacity> list;
    // The list has room for both sets when full, 2 * 16 = 32 entries, so the loops need no bounds
    // check. With a null set the count stays 0 and the report has empty "params".
    size_t count = 0;
    if (parameters) {
        for (const auto& [key, value] : parameters->intVals) list[count++] = {key, static_cast<int32_t>(value)};
        for (const auto& [key, value] : parameters->doubleVals) list[count++] = {key, value};
    }
    AnalyticsLog::Instance().Write(AnalyticsService::Pelinor, kind, name, level,
                                   std::span<const ReportParameter>(list.data(), count));
}

} // namespace

void LevelStarted(int level, const Params* parameters) { Report("level", "LevelStarted", level, parameters); }
void LevelCompleted(int level, const Params* parameters) { Report("level", "LevelCompleted", level, parameters); }
void LevelFailed(int level, const Params* parameters) { Report("level", "LevelFailed", level, parameters); }
void Event(std::string_view name, int level, const Params* parameters) { Report("event", name, level, parameters); }

// The source becomes the report's name, while the type travels as a parameter. Both amounts stay
// 64-bit and are written as "long".
void Transaction(std::string_view type, int level, int64_t amount, int64_t finalAmount, std::string_view source) {
    AnalyticsLog::Instance().Write(AnalyticsService::Pelinor, "transaction", source, level,
                                   {{"type", type}, {"amount", amount}, {"finalAmount", finalAmount}});
}

void ShowSettingsView() { Engine::Log::Info("publisher SDK: the settings view is not part of this build"); }

} // namespace Pelinor
