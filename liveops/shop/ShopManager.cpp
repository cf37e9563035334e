/*
 * Runs the shop's state: it opens and closes the shop, remembers which weld-ball skins are
 * unlocked and what each welder wears, and equips a material. Initialize fetches the services and
 * fills both records from the save store or from defaults, so it must finish before the shop is
 * opened or a skin is equipped. After that, queries read the records in memory and each update
 * writes its whole record back. The equipped material is held in the save store, not in a member.
 */
#include "liveops/shop/ShopManager.h"

#include "core/save/DataManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/json/JsonRecordWriter.h"
#include "engine/scene/GameObject.h"
#include "gameplay/weld/WeldBallManager.h"
#include "liveops/shop/ShopPanel.h"
#include "liveops/shop/ShopStateDump.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "ui/framework/UIManager.h"

namespace Zalt::Core {
namespace {

// The materials the shop sells, in the order of the default record.
constexpr WeldBallType cDefaultSkins[] = {WeldBallType::Bronz,   WeldBallType::Cobalt, WeldBallType::Gem,
                                          WeldBallType::Gin,     WeldBallType::Golden, WeldBallType::Pearl,
                                          WeldBallType::Rainbow, WeldBallType::Ruby};

} // namespace

void ShopManager::Awake() {
    Service::Awake();
    // The section's callback captures this, so OnDestroy has to remove it; otherwise a later dump
    // would call into a destroyed object.
    GetWorld().Dump().AddSection(
        "shop", [this] { return ShopStateDump(*this); }, this);
}

void ShopManager::OnDestroy() { GetWorld().Dump().RemoveSection("shop", this); }

Engine::Routine ShopManager::Initialize() {
    co_await _waitForEndOfFrame;
    _recordText.reserve(cRecordRoom);
    const MainServices& services = Services(*this);
    _dataManager = &services.Data;
    _weldBallManager = &services.WeldBalls;
    _uiManager = &services.UI;
    // Defaults built here exist in memory only: the returned JSON is dropped and the store is left
    // alone.
    if (!LoadRecord(SkinDataKey, SkinData)) CreateSkinData();
    if (!LoadRecord(WelderSkinDataKey, WelderSkinData)) CreateWelderSkinData();
}

template <class T> bool ShopManager::LoadRecord(std::string_view key, T& record) {
    const std::string text = _dataManager->GetValue<std::string>(key);
    if (text.empty()) return false;
    // Parsed into a local first, so a text that fails halfway cannot leave the live record partly
    // overwritten.
    T loaded{};
    std::string error;
    if (!Engine::FromJson(text, loaded, error)) {
        // A damaged record is not overwritten here: it stays in the store until the next change.
        Engine::Log::Error("ShopManager: save key \"{}\" cannot be read ({}); using the defaults", key, error);
        return false;
    }
    record = std::move(loaded);
    return true;
}

std::string ShopManager::CreateSkinData() {
    SkinData.SkinDataList.clear();
    // Each sold material starts locked. Normal is left out, and IsSkinBought treats a material
    // without an entry as unlocked.
    for (WeldBallType type : cDefaultSkins)
        SkinData.SkinDataList.push_back({type, false});
    return GetStr(SkinData);
}

std::string ShopManager::CreateWelderSkinData() {
    WelderSkinData.WelderSkinDataList.clear();
    // Welder numbers start at 1 and the bound is inclusive, so the record holds welders 1 to 18.
    for (int number = 1; number <= cWelderCount; ++number)
        WelderSkinData.WelderSkinDataList.push_back({static_cast<WelderType>(number), WeldSkinType::Standard});
    return GetStr(WelderSkinData);
}

void ShopManager::SaveSkinData() {
    // Clearing keeps the room reserved in Initialize, so the same buffer serves one save after
    // another.
    _recordText.clear();
    Engine::AppendJson(_recordText, SkinData);
    if (_dataManager) _dataManager->SetText(SkinDataKey, _recordText);
}

void ShopManager::SaveWelderSkinData() {
    const std::string text = GetStr(WelderSkinData);
    if (_dataManager) _dataManager->SetValue<std::string>(WelderSkinDataKey, text);
    Engine::Log::Info("WelderSkinData: {}", text);
}

void ShopManager::OpenShop() {
    if (!_shopOpen) {
        // The showcase view is drawn beneath every canvas, so the start panel must not cover it.
        auto* startPanel = _uiManager->FindPanel<UpgradeUIPanelForBegining>();
        // Recorded only on the step from closed to open: a repeated OpenShop would find the start
        // panel already closed and lose the fact that CloseShop must bring it back.
        _startPanelWasOpen = startPanel && startPanel->IsPanelOpen();
        if (_startPanelWasOpen) startPanel->ClosePanel();
    }
    _shopOpen = true;
    if (_shopButton) _shopButton->SetActive(false);
    if (_shopPanel) _shopPanel->OpenPanel();
    if (_shopCamera) _shopCamera->SetActive(true);
}

void ShopManager::CloseShop() {
    _shopOpen = false;
    if (_shopButton) _shopButton->SetActive(true);
    if (_shopPanel) {
        _shopPanel->ClosePanel();
        _shopPanel->CloseShop();
    }
    if (_shopCamera) _shopCamera->SetActive(false);
    if (_startPanelWasOpen)
        if (auto* startPanel = _uiManager->FindPanel<UpgradeUIPanelForBegining>()) startPanel->OpenPanel();
    // Reset so that a second CloseShop does not open the start panel again.
    _startPanelWasOpen = false;
}

Engine::GameObject* ShopManager::GetSkinPlatformObj(WeldBallType type) const {
    for (const SkinShopPlatformItemInfo& item : SkinShopPlatformItems)
        if (item.WeldBallType == type) return item.Obj;
    return nullptr;
}

// A material with no entry hides the whole showcase, while several entries of one material are
// shown together.
void ShopManager::OpenSkinObj(WeldBallType type) {
    for (const SkinShopPlatformItemInfo& item : SkinShopPlatformItems)
        if (item.Obj) item.Obj->SetActive(item.WeldBallType == type);
}

void ShopManager::SetWeldSkin(WeldBallType t) {
    // The weld step needs a ball of the saved material: Empty (or a value outside the table) would
    // leave every later weld without one.
    if (static_cast<int>(t) < 0 || static_cast<int>(t) >= static_cast<int>(WeldBallType::Empty)) {
        Engine::Log::Error("ShopManager: {} is not a weld-ball material; the equipped skin stays", static_cast<int>(t));
        return;
    }
    // Saved before the refresh, because InGameInitializeSet gets no argument and the weld balls
    // read the material from the store.
    _dataManager->SetValue<int>(MainOfferTypeKey, static_cast<int>(t));
    _weldBallManager->InGameInitializeSet();
}

// Until Initialize has set the data manager, Normal is reported.
WeldBallType ShopManager::GetEquippedSkin() const {
    return _dataManager ? static_cast<WeldBallType>(_dataManager->GetValue<int>(MainOfferTypeKey))
                        : WeldBallType::Normal;
}

bool ShopManager::CheckSkin(WeldBallType t) const { return t == GetEquippedSkin(); }

void ShopManager::UpdateSkinData(WeldBallType type) {
    for (SkinDataInfo& info : SkinData.SkinDataList)
        if (info.SkinType == type) info.Bought = true;
    SaveSkinData();
}

bool ShopManager::IsSkinBought(WeldBallType t) const {
    for (const SkinDataInfo& info : SkinData.SkinDataList)
        if (info.SkinType == t) return info.Bought;
    return true;
}

// Numbering differs by one between setter and getter: UpdateWelderSkinData(3, s) changes welder
// number 3, which GetWelderSkinType(2) then returns. An unknown number logs an error, and the
// unchanged record is still saved.
void ShopManager::UpdateWelderSkinData(int gunIndex, WeldSkinType welderSkin) {
    bool found = false;
    for (WelderSkinDataInfo& info : WelderSkinData.WelderSkinDataList) {
        if (static_cast<int>(info.WelderType) != gunIndex) continue;
        info.WelderSkinType = welderSkin;
        found = true;
    }
    if (!found) Engine::Log::Error("ShopManager: no welder number {} in the welder skin record", gunIndex);
    SaveWelderSkinData();
}

WeldSkinType ShopManager::GetWelderSkinType(int gunIndex) const {
    for (const WelderSkinDataInfo& info : WelderSkinData.WelderSkinDataList)
        if (static_cast<int>(info.WelderType) == gunIndex + 1) return info.WelderSkinType;
    return WeldSkinType::Empty;
}

void ShopManager::RewardedResult(VQRewardedAdResult) {}

} // namespace Zalt::Core
