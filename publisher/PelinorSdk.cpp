/*
 * Ties the publisher services to a scene's lifetime: Awake loads the settings and opens the
 * analytics log, Update delivers posted work once a frame, and OnDestroy undoes the setup. The
 * dispatcher and the log are process-wide, so Awake also clears what an earlier scene left.
 */
#include "publisher/PelinorSdk.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/FirebaseAnalytics.h"
#include "publisher/MainThreadDispatcher.h"

#include <algorithm>

namespace Pelinor {

PelinorSdk* PelinorSdk::Instance = nullptr;

void PelinorSdk::Awake() {
    if (Instance && Instance != this)
        Engine::Log::Error("publisher SDK: a second PelinorSdk on '{}' takes over", GetGameObject().Name());
    Instance = this;
    Engine::World& world = GetWorld();
    // A damaged file is logged by Load, and the built-in values stand in for what it lacks.
    static_cast<void>(PublisherSettings::Load(world.Desc().contentFolder / settingsFile, mSettings));

    MainThreadDispatcher::Clear();
    Firebase::FirebaseAnalytics::ResetLocalState();
    AnalyticsLog& log = AnalyticsLog::Instance();
    log.SetEnabled(AnalyticsService::Pelinor, mSettings.Analytics.Pelinor);
    log.SetEnabled(AnalyticsService::Firebase, mSettings.Analytics.Firebase);
    log.SetEnabled(AnalyticsService::Adjust, mSettings.Analytics.Adjust);
    // Set before Open, which compares the existing file with this limit. A negative setting
    // becomes 0 first, since a direct cast would wrap to a huge count; SetKeptReports then raises
    // it to 10.
    log.SetKeptReports(static_cast<size_t>(std::max(mSettings.Analytics.KeptReports, 0)));
    log.Open(world.Desc().dataFolder / AnalyticsLog::cFileName, &world.GetClock());
    world.Dump().AddSection("analytics", [] { return AnalyticsLog::Instance().DumpState(); });
}

void PelinorSdk::Update() { MainThreadDispatcher::Pump(GetWorld().GetClock().FrameCount()); }

void PelinorSdk::OnDestroy() {
    // A component that was replaced must not close the log its successor is using.
    if (Instance != this) return;
    Instance = nullptr;
    MainThreadDispatcher::Clear();
    AnalyticsLog::Instance().Close();
    GetWorld().Dump().RemoveSection("analytics");
}

} // namespace Pelinor
