#pragma once
#include "core/services/Service.h"
#include "progression/upgrade/UpgradeFeatures.h"

#include <random>
#include <vector>

namespace Zalt::Core {

class SpecialOfferManager;

// Builds an offer bundle: the next skin offer and two distinct random stat upgrades. Not part
// of the start-up order; nothing in the game calls it yet.
class OfferGenerateManager : public Service {
public:
    ZALT_CLASS_NAME(OfferGenerateManager)

    Engine::Routine Initialize() override;

    // Returns the skin offer index; all three outputs are none once every skin was offered.
    // The upgrades point into _upgradeFeatures, whose amounts are set to 1..4.
    int GenerateUpgradeBundle(UpgradeFeatures*& mainOffer, UpgradeFeatures*& upgrade1, UpgradeFeatures*& upgrade2);

    // Editor data.
    std::vector<UpgradeFeatures> _upgradeFeatures; // at least two
    std::vector<UpgradeFeatures> _skinFeatures;

private:
    UpgradeFeatures* RandomUpgrade();

    int _skinIndex = 0;
    std::vector<UpgradeFeatures*> _usedUpgrade;
    std::mt19937 _random{std::random_device{}()};
};

} // namespace Zalt::Core
