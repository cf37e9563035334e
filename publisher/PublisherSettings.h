#pragma once
#include "engine/json/JsonRecord.h"

#include <filesystem>
#include <string>

namespace Pelinor {

// Which local analytics sinks write to analytics.jsonl (a sink that is off drops its reports),
// and how many of the last reports the log keeps at least (it holds fewer than twice as many).
struct AnalyticsSinkSettings {
    bool Pelinor = true;  // the publisher's level reports, events and transactions
    bool Firebase = true; // the analytics service's events
    bool Adjust = true;   // the attribution service's events
    int KeptReports = 1000; // 10 to 1000000
};
ENGINE_JSON_RECORD(AnalyticsSinkSettings, Pelinor, Firebase, Adjust, KeptReports)

// What the mediation reports for each advertisement shown (the impression feed).
struct ImpressionSettings {
    std::string AdNetwork = "LocalAdPlayer";
    std::string BannerInstance = "Banner";
    std::string InterstitialInstance = "Interstitial";
    std::string RewardedInstance = "Rewarded Video";
    double BannerRevenue = 0.0;       // USD per impression
    double InterstitialRevenue = 0.0; // USD per impression
    double RewardedRevenue = 0.0;     // USD per impression
};
ENGINE_JSON_RECORD(ImpressionSettings, AdNetwork, BannerInstance, InterstitialInstance, RewardedInstance, BannerRevenue,
                   InterstitialRevenue, RewardedRevenue)

// The local ad player. Times are seconds of real (unscaled) time.
struct AdPlayerSettings {
    bool InterstitialAvailable = true;    // false: no interstitial ever loads
    bool RewardedAvailable = true;        // false: no rewarded video ever loads
    float InitializeSeconds = 0.5f;       // from init to the initialised event
    float BannerLoadSeconds = 1.0f;       // from loadBanner to the banner-loaded event
    float InterstitialLoadSeconds = 2.0f; // after initialisation, and after each one closes
    float RewardedLoadSeconds = 2.0f;     // after initialisation, and after each one closes
    float InterstitialSeconds = 5.0f;     // how long an interstitial runs when no one closes it
    float RewardedSeconds = 10.0f;        // how long a rewarded video runs to its reward
    ImpressionSettings Impressions;
};
ENGINE_JSON_RECORD(AdPlayerSettings, InterstitialAvailable, RewardedAvailable, InitializeSeconds, BannerLoadSeconds,
                   InterstitialLoadSeconds, RewardedLoadSeconds, InterstitialSeconds, RewardedSeconds, Impressions)

// The publisher layer's part of content/settings/Publisher.json (the game's own members of the
// same file, such as the mediation application key, are read by the game).
struct PublisherSettings {
    AnalyticsSinkSettings Analytics;
    AdPlayerSettings AdPlayer;

    // Reads the file into `settings`. A missing or unreadable file, or a member of the wrong
    // type, logs an error naming the file (and the member) and keeps the initial values there.
    [[nodiscard]] static bool Load(const std::filesystem::path& file, PublisherSettings& settings);
};
ENGINE_JSON_RECORD(PublisherSettings, Analytics, AdPlayer)

} // namespace Pelinor
