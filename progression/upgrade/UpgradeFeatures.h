#pragma once
#include <string>

namespace Zalt::Core {

// One stat offer that the offer generator hands out: which stat, by how many levels, and the
// sprite its offer card shows.
struct UpgradeFeatures {
    std::string UpgradeName;
    std::string Sprite; // sprite name, as the window draws it

    float GetUpgradeAmount() const { return _upgradeAmount; }
    void SetUpgradeAmount(float amount) { _upgradeAmount = amount; }

private:
    float _upgradeAmount = 0.0f;
};

} // namespace Zalt::Core
