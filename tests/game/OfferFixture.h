/*
 * Builds a remote offer list and a stored save, boots the game on them and hands tests references
 * into the running services. OfferEntry makes one entry of the list, BootAt takes an array of them
 * with the level, and the lookups fetch services, panels and in-game managers afresh on each call.
 * Since nothing is cached here, a test that changes a panel pointer in the data set sees the
 * change at the next lookup. The reference lookups dereference without a null check, so BootAt
 * comes first.
 */
#pragma once
// The real game started at a chosen level with an offer list of the test's own, plus the
// lookups the offer tests share.
#include "support/GameFixture.h"

#include "engine/scene/GameObject.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/gates/InGameGateManager.h"
#include "liveops/offers/OfferDataSetManager.h"
#include "liveops/offers/OfferManager.h"
#include "liveops/offers/SpecialOfferPanel.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "publisher/AnalyticsLog.h"
#include "ui/framework/UIManager.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

// One entry of the remote offer list, as the remote configuration writes it.
inline nlohmann::json OfferEntry(int id, Zalt::Core::OfferType moment, int level,
                                 Zalt::Core::MainOfferType prize = Zalt::Core::MainOfferType::Empty,
                                 Zalt::Core::MiniOfferType first = Zalt::Core::MiniOfferType::Empty,
                                 float firstValue = 0.0f,
                                 Zalt::Core::MiniOfferType second = Zalt::Core::MiniOfferType::Empty,
                                 float secondValue = 0.0f) {
    // Enums are stored as their integers. Both mini offers are written even when left out:
    // OfferEntry(10, End, 3, Ruby) gives LevelIndex 3 and two Empty minis with value 0.
    return {{"UniqueId", id},
            {"OfferType", static_cast<int>(moment)},
            {"MainOfferType", static_cast<int>(prize)},
            {"LevelIndex", level},
            {"FirstOffer", {{"MiniOfferType", static_cast<int>(first)}, {"UpgradeValue", firstValue}}},
            {"SecondOffer", {{"MiniOfferType", static_cast<int>(second)}, {"UpgradeValue", secondValue}}}};
}

class OfferFixture : public GameFixture {
protected:
    // Starts at `level` with that offer list (and any other saved ints) and waits until it plays.
    void BootAt(int level, const nlohmann::json& offers, const nlohmann::json& savedInts = nlohmann::json::array()) {
        // The offer list is JSON inside JSON: the OfferHelper object is dumped to text and stored
        // as the string value of OfferOptions. Configuration and save are both written before Boot
        // so that start-up can read them.
        WriteRemoteConfig({{"OfferOptions", nlohmann::json{{"OfferHelper", offers}}.dump()}});
        // Extra entries need the same K and V shape, because they are appended to this list
        // unchanged.
        nlohmann::json ints = nlohmann::json::array({{{"K", "Level"}, {"V", level}}});
        for (const nlohmann::json& entry : savedInts)
            ints.push_back(entry);
        // Only the ID list carries values; the other lists are present but empty.
        WriteStoredSave(nlohmann::json{{"SD", nlohmann::json::array()},
                                       {"FD", nlohmann::json::array()},
                                       {"ID", ints},
                                       {"BD", nlohmann::json::array()},
                                       {"V3D", nlohmann::json::array()},
                                       {"V2D", nlohmann::json::array()}}
                            .dump());
        Boot();
        // A fatal assertion needs a function returning void and leaves only that function, so a
        // test body carries on after a failed boot.
        ASSERT_TRUE(StepUntilPlaying());
    }

    Zalt::Core::OfferManager& Offers() { return *Service<Zalt::Core::OfferManager>(); }
    Zalt::Core::OfferDataSetManager& DataSets() { return *Service<Zalt::Core::OfferDataSetManager>(); }
    // These five panels are plain pointers in the data set. After a test sets one to null, the
    // matching lookup must not be called.
    Zalt::Core::SpecialOfferPanel& BigPanel() { return *DataSets().SpecialOfferPanel; }
    Zalt::Core::SpecialOfferPanel& ClaimPanel() { return *DataSets().ClaimOfferPanel; }
    Zalt::Core::SpecialOfferPanel& ToolPackPanel() { return *DataSets().SpecialOfferPanelWithOutMainOffer; }
    Zalt::Core::SpecialOfferPanel& BetterWelderPanel() { return *DataSets().StartWithBetterWelderPanel; }
    Zalt::Core::SpecialOfferPanel& RareWelderPanel() { return *DataSets().StartWithRareWelderPanel; }

    Zalt::InGame::InGameCharacterManager& Character() {
        return *Game().GetInGameManager<Zalt::InGame::InGameCharacterManager>();
    }
    Zalt::InGame::InGameGateManager& Gates() { return *Game().GetInGameManager<Zalt::InGame::InGameGateManager>(); }
    bool StartPanelOpen() {
        return Service<Zalt::Core::UIManager>()->FindPanel<Zalt::Core::UpgradeUIPanelForBegining>()->IsPanelOpen();
    }
    // The start panel in its ending role: what the chest opens after a level without a box hit.
    bool EndingViewOpen() {
        // This is the same panel object that StartPanelOpen asks about, so that lookup is true in
        // both roles; the active end button tells them apart.
        auto* panel = Service<Zalt::Core::UIManager>()->FindPanel<Zalt::Core::UpgradeUIPanelForBegining>();
        return panel->IsPanelOpen() && panel->_endNextButton && panel->_endNextButton->ActiveSelf();
    }
    // The names of the panels that show an offer now.
    std::vector<Zalt::Core::SpecialOfferPanel*> ShowingPanels() {
        // Holds borrowed pointers in the order of Panels(); null entries are skipped.
        std::vector<Zalt::Core::SpecialOfferPanel*> showing;
        for (Zalt::Core::SpecialOfferPanel* panel : DataSets().Panels())
            if (panel && panel->IsShowing()) showing.push_back(panel);
        return showing;
    }

    // The analytics event names written so far.
    std::vector<std::string> EventNames() {
        // Reads the whole log again on each call, one JSON object per line. A missing file gives
        // an empty list, while a line that is not JSON makes parse throw.
        std::vector<std::string> names;
        std::ifstream in(DataPath() / Pelinor::AnalyticsLog::cFileName);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json report = nlohmann::json::parse(line);
            if (report.value("kind", "") == "event") names.push_back(report.value("name", ""));
        }
        return names;
    }
    bool Reported(const std::string& name) {
        const std::vector<std::string> names = EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

} // namespace TestSupport
