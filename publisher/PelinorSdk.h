#pragma once
#include "engine/scene/Component.h"
#include "publisher/PublisherSettings.h"

#include <string>

namespace Pelinor {

// The publisher SDK's presence in the main scene (the first object of content/props/Liveops.json).
// On creation it reads the publisher settings, opens the analytics log (analytics.jsonl in the
// data folder) with each sink switched as the settings say, and adds the "analytics" section of
// the state dump. Every frame it delivers the asynchronous answers of the SDK stand-ins
// (MainThreadDispatcher). One per scene, reached through Instance.
class PelinorSdk : public Engine::Component {
public:
    static PelinorSdk* Instance;

    const PublisherSettings& Settings() const { return mSettings; }

    // Editor data: the settings file, relative to the content folder.
    std::string settingsFile = "settings/Publisher.json";

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    PublisherSettings mSettings;
};

} // namespace Pelinor
