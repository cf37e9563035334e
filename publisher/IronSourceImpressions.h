#pragma once
#include "publisher/Delegate.h"

#include <optional>
#include <string>

// The ads mediation's (ironSource) impression feed: one report per advertisement shown.
namespace IronSource {

struct ImpressionData {
    std::string adNetwork;         // the network that served the advertisement
    std::string instanceName;      // the mediation instance
    std::string adUnit;            // "banner", "interstitial" or "rewarded_video"
    std::optional<double> revenue; // USD; absent when the network gives none
};

class IronSourceEvents {
public:
    // Raised on the main thread for every impression. Subscribers must remove themselves
    // (Remove with their subscription) before they go away.
    static Pelinor::Delegate<const ImpressionData&>& onImpressionDataReadyEvent();
};

} // namespace IronSource
