/*
 * Passes named events and the collection setting on to the analytics log, and answers the
 * dependency check through the main thread dispatcher. The check's task carries only the frame it
 * started in; the status is worked out when the dispatcher runs the posted work. The collection
 * switch is one process-wide flag that LogEvent reads before it builds anything.
 */
#include "publisher/FirebaseAnalytics.h"

#include "engine/core/Log.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/MainThreadDispatcher.h"

#include <array>
#include <span>

namespace Firebase {
namespace {

bool gCollectionEnabled = true;

} // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "?";
}

void DependencyTask::ContinueWithOnMainThread(Continuation continuation) const {
    Pelinor::MainThreadDispatcher::Post(mStartedInFrame, [continuation = std::move(continuation)] {
        // Read when the work runs, not when it is posted, so a log opened in between still counts
        // as available.
        const bool writable = Pelinor::AnalyticsLog::Instance().IsOpen();
        continuation(writable ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    });
}

DependencyTask FirebaseApp::CheckAndFixDependenciesAsync(int64_t frame) { return DependencyTask(frame); }

FirebaseApp& FirebaseApp::DefaultInstance() {
    static FirebaseApp app;
    return app;
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    // The report below goes straight to the log and not through LogEvent, so switching collection
    // off is itself recorded.
    gCollectionEnabled = enabled;
    Pelinor::AnalyticsLog::Instance().Write(Pelinor::AnalyticsService::Firebase, "setting",
                                            "analytics_collection_enabled", std::nullopt, {{"enabled", enabled}});
}

bool FirebaseAnalytics::IsAnalyticsCollectionEnabled() { return gCollectionEnabled; }

// Sets the flag directly, so the return to the default leaves no "setting" line in the log.
void FirebaseAnalytics::ResetLocalState() { gCollectionEnabled = true; }

void FirebaseAnalytics::LogEvent(std::string_view name) { LogEvent(name, {}); }

void FirebaseAnalytics::LogEvent(std::string_view name, std::initializer_list<Parameter> parameters) {
    if (!gCollectionEnabled) return;
    std::array<Pelinor::ReportParameter, cMaxParameters> list;
    size_t count = 0;
    for (const Parameter& parameter : parameters) {
        // The event is still written with what fits: of 27 parameters the first 25 are kept, the
        // error names the 26th, and the last two are dropped.
        if (count == list.size()) {
            Engine::Log::Error("analytics: the event '{}' has more than {} parameters; '{}' and the rest are dropped",
                               name, cMaxParameters, parameter.name);
            break;
        }
        // The value keeps its type on the way into the report's wider variant. Parameter turns an
        // int into a 64-bit integer, so ("level", 7) is written as {"key":"level","long":7}.
        std::visit([&](const auto& value) { list[count++] = {parameter.name, value}; }, parameter.value);
    }
    Pelinor::AnalyticsLog::Instance().Write(Pelinor::AnalyticsService::Firebase, "event", name, std::nullopt,
                                            std::span<const Pelinor::ReportParameter>(list.data(), count));
}

} // namespace Firebase
