/*
 * Shows a single offer panel, opens its lose-it item after a delay, and keeps the skin offer index
 * in the save data. Initialize waits one frame before it takes the data manager; until then the
 * getter returns 0 and the setter drops its value.
 */
#include "liveops/offers/SpecialOfferManager.h"

#include "core/save/DataManager.h"
#include "core/services/MainServices.h"
#include "ui/framework/UIItem.h"
#include "ui/framework/UIPanel.h"

namespace Zalt::Core {

Engine::Routine SpecialOfferManager::Initialize() {
    co_await Engine::NextFrame{};
    _dataManager = &Services(*this).Data;
}

void SpecialOfferManager::ShowOffer() {
    if (_specialOfferPanel) _specialOfferPanel->OpenPanel();
    // A second ShowOffer restarts the count; otherwise the earlier routine could open the item too
    // soon.
    StopRoutine(_loseItCor);
    _loseItCor = StartRoutine(OpenLoseItButton());
}

Engine::Routine SpecialOfferManager::OpenLoseItButton() {
    co_await Engine::WaitForSeconds{_loseItButtonTimer};
    if (_loseItButton) _loseItButton->OpenItem();
}

void SpecialOfferManager::RejectOffer() {
    StopRoutine(_loseItCor);
    if (_loseItButton) _loseItButton->CloseItem();
    if (_specialOfferPanel) _specialOfferPanel->ClosePanel();
}

void SpecialOfferManager::SetSkinOfferIndex(int f) {
    if (_dataManager) _dataManager->SetValue<int>(SkinOfferIndex, f);
}

int SpecialOfferManager::GetSkinOfferIndex() const {
    return _dataManager ? _dataManager->GetValue<int>(SkinOfferIndex) : 0;
}

} // namespace Zalt::Core
