/*
 * Draws a bundle from two editor lists: the skin at the index SpecialOfferManager gives, plus two
 * different upgrades. The returned pointers lead into those lists, so resizing a list invalidates
 * them.
 */
#include "liveops/offers/OfferGenerateManager.h"

#include "core/services/MainServices.h"
#include "liveops/offers/SpecialOfferManager.h"

#include <algorithm>

namespace Zalt::Core {

Engine::Routine OfferGenerateManager::Initialize() { co_await _waitForEndOfFrame; }

int OfferGenerateManager::GenerateUpgradeBundle(UpgradeFeatures*& mainOffer, UpgradeFeatures*& upgrade1,
                                                UpgradeFeatures*& upgrade2) {
    _skinIndex = Services(*this).SpecialOffer.GetSkinOfferIndex();
    mainOffer = upgrade1 = upgrade2 = nullptr;
    // Past the end of the skin list (or before it) there is no bundle, and two distinct upgrades
    // need two entries to draw from.
    const bool haveSkin = _skinIndex >= 0 && static_cast<size_t>(_skinIndex) < _skinFeatures.size();
    if (haveSkin && _upgradeFeatures.size() >= 2) {
        mainOffer = &_skinFeatures[static_cast<size_t>(_skinIndex)];
        upgrade1 = RandomUpgrade();
        upgrade2 = RandomUpgrade();
    }
    // Cleared on every path, so the ban on repeats lasts for one bundle only.
    _usedUpgrade.clear();
    return _skinIndex;
}

UpgradeFeatures* OfferGenerateManager::RandomUpgrade() {
    // Needs a non-empty list, as size() - 1 would wrap on an empty one; the caller has checked for
    // two.
    std::uniform_int_distribution<size_t> pick(0, _upgradeFeatures.size() - 1);
    UpgradeFeatures* drawn = nullptr;
    // Redraws until the entry is unused, which ends only while an unused entry remains.
    do {
        drawn = &_upgradeFeatures[pick(_random)];
    } while (std::find(_usedUpgrade.begin(), _usedUpgrade.end(), drawn) != _usedUpgrade.end());
    drawn->SetUpgradeAmount(static_cast<float>(std::uniform_int_distribution<int>(1, 4)(_random)));
    _usedUpgrade.push_back(drawn);
    return drawn;
}

} // namespace Zalt::Core
