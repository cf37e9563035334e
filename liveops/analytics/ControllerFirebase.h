#pragma once
#include "engine/scene/Component.h"
#include "publisher/Delegate.h"

namespace Firebase {
class FirebaseApp;
}
namespace IronSource {
struct ImpressionData;
}

namespace Zalt::Core {

// Starts the analytics service and forwards every advertisement impression of the ads
// mediation to it, as "ad_impression" and then "custom_ad_impression". The first one created
// becomes Instance and lives for the whole run; any later one deactivates and destroys itself.
class ControllerFirebase : public Engine::Component {
public:
    static ControllerFirebase* Instance;

    // The analytics app, once the dependency check has found it available (else null).
    Firebase::FirebaseApp* App() const { return _app; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // An impression without a revenue figure reports "value" 0.
    void ImpressionDataReadyEvent(const IronSource::ImpressionData& impressionData);

    Firebase::FirebaseApp* _app = nullptr;
    Pelinor::Delegate<const IronSource::ImpressionData&>::Subscription _impressionSubscription = 0;
};

} // namespace Zalt::Core
