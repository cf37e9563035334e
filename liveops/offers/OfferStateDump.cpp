/*
 * Builds a JSON snapshot of the offer state through const accessors, without changing it. The six
 * top-level keys are written on every call, so a reader can rely on them. Without a data set
 * manager, shown and openPanels stay empty and lastGrant stays null.
 */
#include "liveops/offers/OfferStateDump.h"

#include "engine/scene/GameObject.h"
#include "liveops/offers/OfferDataSetManager.h"
#include "liveops/offers/OfferManager.h"
#include "liveops/offers/SpecialOfferPanel.h"

#include <nlohmann/json.hpp>

#include <climits>

namespace Zalt::Core {

namespace {

// Empty is left out because Display never shows an offer for it. A new moment has to be added here
// to appear in the dump.
constexpr OfferType cMoments[] = {OfferType::Claim,     OfferType::Start,   OfferType::End,
                                  OfferType::StartMini, OfferType::EndMini, OfferType::StartWithBetterWelder,
                                  OfferType::RareWelder};

nlohmann::json Stat(MiniOfferType type, float steps) {
    return nlohmann::json{{"type", MiniOfferTypeName(type)}, {"value", steps}};
}

} // namespace

nlohmann::json OfferStateDump(const OfferManager& offers, const OfferDataSetManager* dataSets) {
    nlohmann::json dump;
    const int index = offers.CurrentOfferIndex();
    // INT_MIN is the starting value, meaning that CheckAllOffers has not picked a claim offer yet;
    // it is written as null.
    dump["currentOfferIndex"] = index == INT_MIN ? nlohmann::json() : nlohmann::json(index);
    dump["offers"] = offers.AllOfferList ? offers.AllOfferList->size() : 0;
    // Created as an object and an array so that they come out as {} and [] when nothing is added;
    // a default json value, like grant, would be null.
    nlohmann::json shown = nlohmann::json::object();
    nlohmann::json open = nlohmann::json::array();
    nlohmann::json grant;
    if (dataSets) {
        for (OfferType moment : cMoments) {
            const ShownOffer& entry = dataSets->LastShown(moment);
            if (!entry.Shown) continue;
            nlohmann::json item{{"uniqueId", entry.UniqueId}, {"level", entry.LevelIndex}};
            // Welder offers are told apart by their recorded welder. For a tool pack, the prize
            // written is the list entry's, although its panel shows none.
            if (entry.Welder != WelderType::Empty)
                item["welder"] = WelderTypeName(entry.Welder);
            else
                item["prize"] = MainOfferTypeName(entry.Prize);
            shown[OfferTypeName(moment)] = std::move(item);
        }
        // Matched by index with Panels(), so both must keep the same order and length.
        const char* const names[] = {"SpecialOfferPanel", "ClaimOfferPanel", "SpecialOfferPanelWithOutMainOffer",
                                     "StartWithBetterWelderPanel", "StartWithRareWelderPanel"};
        const auto panels = dataSets->Panels();
        for (size_t i = 0; i < panels.size(); ++i) {
            const SpecialOfferPanel* panel = panels[i];
            if (!panel || !panel->IsShowing()) continue;
            open.push_back(
                {{"panel", names[i]}, {"moment", OfferTypeName(panel->Moment())}, {"loseIt", panel->IsLoseItShown()}});
        }
        const OfferGrant& last = dataSets->LastGrant();
        if (last.Granted) {
            grant = {{"moment", OfferTypeName(last.Moment)},
                     {"level", last.LevelIndex},
                     {"prize", MainOfferTypeName(last.Prize)},
                     {"welder", WelderTypeName(last.Welder)},
                     {"first", Stat(last.FirstType, last.FirstSteps)},
                     {"second", Stat(last.SecondType, last.SecondSteps)},
                     {"fromVideo", last.FromVideo}};
        }
    }
    dump["shown"] = std::move(shown);
    dump["openPanels"] = std::move(open);
    dump["lastGrant"] = std::move(grant);
    return dump;
}

} // namespace Zalt::Core
