/*
 * Keeps one component as the link between the ads mediation and the analytics service. Awake
 * claims Instance, starts an asynchronous dependency check that later fills _app, and subscribes
 * to impression data; an impression is then logged under two event names with the same parameters.
 * OnDestroy gives up the claim and the subscription, but just for the object that holds Instance.
 */
#include "liveops/analytics/ControllerFirebase.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "publisher/FirebaseAnalytics.h"
#include "publisher/IronSourceImpressions.h"

namespace Zalt::Core {

ControllerFirebase* ControllerFirebase::Instance = nullptr;

void ControllerFirebase::Awake() {
    // A duplicate leaves before it subscribes, so an impression is not reported once per copy.
    if (Instance) {
        GetGameObject().SetActive(false);
        GetScene().Destroy(GetGameObject());
        return;
    }
    Instance = this;

    // The continuation runs on the main thread in a later frame; Instance lives for the run.
    Firebase::FirebaseApp::CheckAndFixDependenciesAsync(GetWorld().GetClock().FrameCount())
        .ContinueWithOnMainThread([](Firebase::DependencyStatus status) {
            // Collection is switched on whatever the outcome of the check; only _app depends on
            // the status.
            Firebase::FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
            if (status == Firebase::DependencyStatus::Available) {
                // Goes through Instance instead of a captured this: if the object is destroyed
                // before the check finishes, OnDestroy has set Instance to null and nothing is
                // written.
                if (Instance) Instance->_app = &Firebase::FirebaseApp::DefaultInstance();
            } else {
                Engine::Log::Error("Could not resolve all Firebase dependencies: {}", Firebase::ToString(status));
            }
        });

    // The handler captures this, so the subscription is kept for OnDestroy to remove before the
    // object is gone.
    _impressionSubscription = IronSource::IronSourceEvents::onImpressionDataReadyEvent().Add(
        [this](const IronSource::ImpressionData& data) { ImpressionDataReadyEvent(data); });
}

void ControllerFirebase::OnDestroy() {
    // A duplicate never subscribed and must not clear the Instance of the one that did.
    if (Instance != this) return;
    Instance = nullptr;
    IronSource::IronSourceEvents::onImpressionDataReadyEvent().Remove(_impressionSubscription);
}

void ControllerFirebase::ImpressionDataReadyEvent(const IronSource::ImpressionData& impressionData) {
    const double value = impressionData.revenue.value_or(0.0);
    for (const char* name : {"ad_impression", "custom_ad_impression"})
        Firebase::FirebaseAnalytics::LogEvent(name, {{"ad_platform", "ironSource"},
                                                     {"ad_source", impressionData.adNetwork},
                                                     {"ad_unit_name", impressionData.instanceName},
                                                     {"ad_format", impressionData.adUnit},
                                                     {"value", value},
                                                     {"currency", "USD"}});
}

} // namespace Zalt::Core
