/*
 * Turns a tracked event into one analytics log line; it passes no level, so the line holds
 * "level":null.
 */
#include "publisher/AdjustAttribution.h"

#include "publisher/AnalyticsLog.h"

namespace AdjustSdk {

void Adjust::trackEvent(const AdjustEvent& adjustEvent) {
    Pelinor::AnalyticsLog::Instance().Write(Pelinor::AnalyticsService::Adjust, "event", adjustEvent.EventToken(),
                                            std::nullopt, {{"callbackId", adjustEvent.CallbackId()}});
}

} // namespace AdjustSdk
