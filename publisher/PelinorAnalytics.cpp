#include "publisher/PelinorAnalytics.h"

#include "engine/core/Log.h"
#include "publisher/AnalyticsLog.h"

#include <vector>

namespace Pelinor {
namespace {

std::vector<ReportParameter> ToParameters(const Params* parameters) {
    std::vector<ReportParameter> list;
    if (!parameters) return list;
    for (const auto& [key, value] : parameters->intVals)
        list.push_back({key, static_cast<int32_t>(value)});
    for (const auto& [key, value] : parameters->doubleVals)
        list.push_back({key, value});
    return list;
}

void Report(std::string_view kind, std::string_view name, int level, const Params* parameters) {
    AnalyticsLog::Instance().Write(AnalyticsService::Pelinor, kind, name, level, ToParameters(parameters));
}

} // namespace

void LevelStarted(int level, const Params* parameters) { Report("level", "LevelStarted", level, parameters); }
void LevelCompleted(int level, const Params* parameters) { Report("level", "LevelCompleted", level, parameters); }
void LevelFailed(int level, const Params* parameters) { Report("level", "LevelFailed", level, parameters); }
void Event(std::string_view name, int level, const Params* parameters) { Report("event", name, level, parameters); }

void Transaction(std::string_view type, int level, int64_t amount, int64_t finalAmount, std::string_view source) {
    AnalyticsLog::Instance().Write(AnalyticsService::Pelinor, "transaction", source, level,
                                   {{"type", std::string(type)}, {"amount", amount}, {"finalAmount", finalAmount}});
}

void ShowSettingsView() { Engine::Log::Info("publisher SDK: the settings view is not part of this build"); }

} // namespace Pelinor
