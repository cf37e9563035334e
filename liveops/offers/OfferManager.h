#pragma once
#include "core/services/Service.h"
#include "liveops/offers/OfferTypes.h"

#include <climits>
#include <vector>

namespace Zalt::Core {

class ClaimManager;
class DataManager;
class GameManager;
class ShopManager;
class WinPanel;
class OfferDataSetManager;
class UIManager;

// Puts offers in front of the player at fixed moments of a level, from the remote offer list,
// and computes the two welder offers from the character's current welder.
class OfferManager : public Service {
public:
    ZALT_CLASS_NAME(OfferManager)

    Engine::Routine Initialize() override;

    // Each returns true when it displayed an offer.
    bool CallGameStart();
    bool CallGameStartMini();
    bool CallStartWithBetterWelder();
    bool CallRareWelder();
    bool CallGameEnd();
    bool CallGameEndMini();
    bool CallClaim();
    // Gives the win panel the prize picture of the next claim offer at or after this level.
    void CheckAllOffers();

    // The first entry of the list for a level number and moment; none when there is none.
    const OfferHelper* GetOfferHelper(int levelNo, OfferType currentType) const;

    // The welder a better-welder offer names for a current welder index; Empty when none.
    static WelderType BetterWelderFor(int currentWelderIndex);
    // The rare welder an offer names for a current welder index, given which rare welders are
    // already owned in their special skin (owned(n) for welder number n); Empty when none.
    template <class Owned> static WelderType RareWelderFor(int currentWelderIndex, Owned owned);

    int CurrentOfferIndex() const { return _currentOfferIndex; }

    // The remote configuration's offer list, shared, not copied; set when it is read.
    std::vector<OfferHelper>* AllOfferList = nullptr;

protected:
    void Awake() override; // adds the "offers" state-dump section
    void OnDestroy() override;

private:
    bool CallListedOffer(OfferType moment);
    int CurrentLevel() const;
    int CurrentWelderIndex() const;
    bool OwnsRareWelder(int welderNumber) const;
    // The prize is a weld-ball skin the player has unlocked already.
    bool OwnsPrize(MainOfferType prize) const;

    int _currentOfferIndex = INT_MIN;
    DataManager* _dataManager = nullptr;
    ClaimManager* _claimManager = nullptr;
    UIManager* _uiManager = nullptr;
    OfferDataSetManager* _offerDataSetManager = nullptr;
    WinPanel* _winPanel = nullptr;
    GameManager* _gameManager = nullptr;
    ShopManager* _shopManager = nullptr;
};

template <class Owned> WelderType OfferManager::RareWelderFor(int c, Owned owned) {
    const int a = c < 4 ? 3 : (c / 3) * 3 + 3;
    if (c + 1 == a) return WelderType::Empty;
    int w = a == 3 ? 4 : a;
    // Beyond the last rare welder (a current index of 18 or more) there is nothing to offer.
    if (w > 18) return WelderType::Empty;
    while (owned(w)) {
        w = w == 4 ? 6 : w + 3;
        if (w > 18) return WelderType::Empty;
    }
    return static_cast<WelderType>(w);
}

} // namespace Zalt::Core
