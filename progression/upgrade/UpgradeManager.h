#pragma once
#include "core/services/Service.h"
#include "progression/upgrade/UpgradeData.h"

#include <vector>

namespace Zalt::Core {

// The money balance and the five saved stat levels, with their price tables.
class UpgradeManager : public Service {
public:
    ZALT_CLASS_NAME(UpgradeManager)

    Engine::Routine Initialize() override;
    void Check();

    // The remote configuration's price tables, shared, not copied; set when they are read.
    std::vector<UpgradeData>* WeldRateList = nullptr;
    std::vector<UpgradeData>* PowerList = nullptr;
    std::vector<UpgradeData>* IncomeList = nullptr;
    std::vector<UpgradeData>* SizeList = nullptr;
    std::vector<UpgradeData>* AccuracyList = nullptr;
};

} // namespace Zalt::Core
