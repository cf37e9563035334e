#pragma once
#include "core/services/Service.h"
#include "engine/routine/RoutineHandle.h"

#include <string_view>

namespace Zalt::Core {

class DataManager;
class UIItem;
class UIPanel;

// A small offer panel of its own with a late lose-it item, and the stored skin offer index.
class SpecialOfferManager : public Service {
public:
    ZALT_CLASS_NAME(SpecialOfferManager)

    static constexpr std::string_view SkinOfferIndex = "SkinOfferIndex"; // int

    Engine::Routine Initialize() override;

    // Opens the panel, and after _loseItButtonTimer seconds its lose-it item.
    void ShowOffer();
    void RejectOffer();
    void AcceptOffer() {}
    void AfterRewarded() {}

    void SetSkinOfferIndex(int f);
    int GetSkinOfferIndex() const;

    // Editor data.
    UIPanel* _specialOfferPanel = nullptr;
    UIItem* _loseItButton = nullptr;
    float _loseItButtonTimer = 3.0f; // seconds

private:
    Engine::Routine OpenLoseItButton();

    DataManager* _dataManager = nullptr;
    Engine::RoutineHandle _loseItCor;
};

} // namespace Zalt::Core
