/*
 * Decides which offer, if any, the player gets at a moment of the current level, and leaves the
 * showing to OfferDataSetManager. The Call methods look up the list entry for level and moment and
 * return false when there is none, when the prize is already owned, or when no panel could show
 * it. For the two welder moments the entry only says when to offer; the machine is worked out from
 * the current welder. Until Initialize has stored the services, the Call methods display nothing.
 */
#include "liveops/offers/OfferManager.h"

#include "core/level/GameManager.h"
#include "core/save/DataManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "liveops/offers/OfferDataSetManager.h"
#include "liveops/offers/OfferStateDump.h"
#include "liveops/shop/ShopManager.h"
#include "progression/win/ClaimManager.h"
#include "progression/win/WinPanel.h"
#include "ui/framework/UIManager.h"

namespace Zalt::Core {

void OfferManager::Awake() {
    Service::Awake();
    // The lambda reads _offerDataSetManager when the dump runs, not now, so it picks up the
    // pointer that Initialize sets later.
    GetWorld().Dump().AddSection(
        "offers", [this] { return OfferStateDump(*this, _offerDataSetManager); }, this);
}

// The section's callback holds this, so it must go before the object does.
void OfferManager::OnDestroy() { GetWorld().Dump().RemoveSection("offers", this); }

Engine::Routine OfferManager::Initialize() {
    co_await Engine::NextFrame{};
    const MainServices& services = Services(*this);
    _dataManager = &services.Data;
    _claimManager = &services.Claim;
    _uiManager = &services.UI;
    _winPanel = _uiManager->FindPanel<WinPanel>();
    _offerDataSetManager = &services.OfferDataSet;
    _gameManager = &services.Game;
    _shopManager = &services.Shop;
}

const OfferHelper* OfferManager::GetOfferHelper(int levelNo, OfferType currentType) const {
    // The result points into the shared list and is good only while that list is left unchanged.
    if (!AllOfferList) return nullptr;
    for (const OfferHelper& entry : *AllOfferList)
        if (entry.LevelIndex == levelNo && entry.OfferType == currentType) return &entry;
    return nullptr;
}

bool OfferManager::CallGameStart() { return CallListedOffer(OfferType::Start); }
bool OfferManager::CallGameStartMini() { return CallListedOffer(OfferType::StartMini); }
bool OfferManager::CallGameEnd() { return CallListedOffer(OfferType::End); }
bool OfferManager::CallGameEndMini() { return CallListedOffer(OfferType::EndMini); }
bool OfferManager::CallClaim() { return CallListedOffer(OfferType::Claim); }

bool OfferManager::CallListedOffer(OfferType moment) {
    const OfferHelper* entry = GetOfferHelper(CurrentLevel(), moment);
    if (!entry || !_offerDataSetManager) return false;
    const OfferDataSetManager& sets = *_offerDataSetManager;
    // A tool pack has no main prize to picture.
    const bool toolPack = moment == OfferType::StartMini || moment == OfferType::EndMini;
    // A skin the player has already is no prize: the offer is skipped and the level goes on.
    if (!toolPack && OwnsPrize(entry->MainOfferType)) return false;
    // Only an offer that is on screen holds the level back from its next step.
    return _offerDataSetManager->Display(toolPack ? nullptr : sets.GetDataSet(entry->MainOfferType),
                                         sets.GetMiniDataSet(entry->FirstOffer.MiniOfferType), moment,
                                         sets.GetMiniDataSet(entry->SecondOffer.MiniOfferType), *entry);
}

WelderType OfferManager::BetterWelderFor(int currentWelderIndex) {
    // Indexes start at 0 and machine numbers at 1, so six machines up is index + 7: index 3 (WM4)
    // gives 10, WM10. Index 11 gives WM18, the last one offered; index 12 would give 19 and yields
    // Empty.
    const int offered = currentWelderIndex + 7;
    if (currentWelderIndex < 0 || offered > 18) return WelderType::Empty;
    return static_cast<WelderType>(offered);
}

bool OfferManager::CallStartWithBetterWelder() {
    const OfferHelper* entry = GetOfferHelper(CurrentLevel(), OfferType::StartWithBetterWelder);
    if (!entry || !_offerDataSetManager) return false;
    const int current = CurrentWelderIndex();
    const WelderType offered = BetterWelderFor(current);
    if (offered == WelderType::Empty) return false;
    // The current welder travels as an index in a WelderType, the way the panel reads it.
    return _offerDataSetManager->Display(_offerDataSetManager->GetBetterWelderDataSet(offered), offered, *entry,
                                         static_cast<WelderType>(current));
}

bool OfferManager::OwnsPrize(MainOfferType prize) const {
    // Without a shop manager the prize counts as not owned. MainOfferType is an alias of
    // WeldBallType, so the cast changes nothing.
    return _shopManager && prize != MainOfferType::Empty && _shopManager->IsSkinBought(static_cast<WeldBallType>(prize));
}

bool OfferManager::OwnsRareWelder(int welderNumber) const {
    // The shop counts from 0, so WM4 is looked up as 3. Only the Animal skin counts as owned; a
    // welder in another skin can still be offered.
    return _shopManager && _shopManager->GetWelderSkinType(welderNumber - 1) == WeldSkinType::Animal;
}

bool OfferManager::CallRareWelder() {
    const OfferHelper* entry = GetOfferHelper(CurrentLevel(), OfferType::RareWelder);
    if (!entry || !_offerDataSetManager) return false;
    const int current = CurrentWelderIndex();
    // Candidates are WM4, WM6 and then every third machine up to WM18. Index 4 (WM5) gives WM6, or
    // WM9 if WM6 is owned; index 5 is WM6 itself and gives Empty.
    const WelderType offered = RareWelderFor(current, [this](int number) { return OwnsRareWelder(number); });
    if (offered == WelderType::Empty) return false;
    const OfferDataSetManager& sets = *_offerDataSetManager;
    return _offerDataSetManager->Display(
        sets.GetRareWelderDataSet(offered), offered, *entry, static_cast<WelderType>(current), WeldSkinType::Animal,
        sets.GetMiniDataSet(entry->FirstOffer.MiniOfferType), sets.GetMiniDataSet(entry->SecondOffer.MiniOfferType));
}

void OfferManager::CheckAllOffers() {
    if (!AllOfferList) return;
    const int level = CurrentLevel();
    for (const OfferHelper& entry : *AllOfferList) {
        // _currentOfferIndex holds a level number, not a list position. With claims at levels 3, 8
        // and 12 and the player at 5, 3 is passed over, 8 is taken and the loop stops before 12.
        // Later calls stop at once until level 9. The first match in list order wins, so the claim
        // entries have to be sorted by level for this to be the nearest one.
        if (_currentOfferIndex >= level) break;
        if (entry.LevelIndex < level || entry.OfferType != OfferType::Claim) continue;
        if (OwnsPrize(entry.MainOfferType)) continue; // its claim is skipped: the next prize is the goal
        _currentOfferIndex = entry.LevelIndex;
        const ::Zalt::Core::OfferDataSet* dataSet =
            _offerDataSetManager ? _offerDataSetManager->GetDataSet(entry.MainOfferType) : nullptr;
        if (_winPanel && dataSet) _winPanel->SetFillImage(dataSet->MainSprite, dataSet->Color);
    }
    // Past the last claim prize the picture would fill toward a prize already given.
    if (_currentOfferIndex < level && _winPanel) _winPanel->HideFillImage();
}

int OfferManager::CurrentLevel() const { return _dataManager ? _dataManager->GetLevel() : 0; }

// With no level loaded, the player counts as holding the first welder, index 0.
int OfferManager::CurrentWelderIndex() const {
    const InGame::LevelServices* level = Services(*this).Game.Services();
    return level ? level->Character.GetTempIndex() : 0;
}

} // namespace Zalt::Core
