#pragma once
#include "core/services/Service.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "gameplay/weld/WeldBallType.h"
#include "liveops/ads/IAd.h"
#include "liveops/shop/SkinData.h"
#include "liveops/shop/WeldSkinType.h"
#include "liveops/shop/WelderSkinData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Zalt::Core {

class DataManager;
class ShopPanel;
class UIManager;
class UpgradeUIPanelForBegining;
class WeldBallManager;

// The shop of weld-ball skins. Keeps two records for the whole run: which weld-ball materials are
// unlocked ("SkinData") and which skin each welder machine wears ("WelderSkinData"). Both stay
// in memory as their defaults until the first change, and every change saves the whole record.
// The equipped material is the save-store integer "MainOfferType", read by the weld balls.
class ShopManager : public Service, public IAd {
public:
    ZALT_CLASS_NAME(ShopManager)

    static constexpr std::string_view SkinDataKey = "SkinData";
    static constexpr std::string_view WelderSkinDataKey = "WelderSkinData";
    static constexpr std::string_view MainOfferTypeKey = "MainOfferType";
    static constexpr int cWelderCount = 18; // welders in the default welder record

    // One showcase object on the platform and the material it shows.
    struct SkinShopPlatformItemInfo {
        Engine::GameObject* Obj = nullptr;
        ::Zalt::Core::WeldBallType WeldBallType = ::Zalt::Core::WeldBallType::Normal;
    };

    // Waits for the end of the frame, takes the services, then loads both records.
    Engine::Routine Initialize() override;

    // Bound to the shop button and the shop's close button. Opening hides the shop button and
    // the start-of-level panel (the showcase view draws beneath every canvas), opens the shop
    // panel and turns the showcase camera on; closing undoes all of it.
    void OpenShop();
    void CloseShop();
    bool IsShopOpen() const { return _shopOpen; }

    // The showcase object of the first platform entry of that material, or null.
    Engine::GameObject* GetSkinPlatformObj(WeldBallType type) const;
    // Shows the showcase objects of that material only.
    void OpenSkinObj(WeldBallType type);

    // Equips: saves "MainOfferType" = t and has the weld balls take it at once. Empty or a value
    // outside the table is refused with an error line.
    void SetWeldSkin(WeldBallType t);
    // t is the equipped material.
    bool CheckSkin(WeldBallType t) const;
    WeldBallType GetEquippedSkin() const;

    // Unlocks every entry of that material and saves the skin record.
    void UpdateSkinData(WeldBallType type);
    const ::Zalt::Core::SkinData& GetSkinData() const { return SkinData; }
    // Bought of the first entry of that material; a material the record does not list (Normal
    // among them) counts as unlocked.
    bool IsSkinBought(WeldBallType t) const;

    // gunIndex is the 1-based welder number: sets the skin of every entry of that number, saves
    // the welder record and logs the saved text.
    void UpdateWelderSkinData(int gunIndex, WeldSkinType welderSkin);
    // gunIndex is the 0-based welder index: the skin of welder number gunIndex + 1, Empty when
    // the record has no such welder.
    WeldSkinType GetWelderSkinType(int gunIndex) const;
    const ::Zalt::Core::WelderSkinData& GetWelderSkinData() const { return WelderSkinData; }

    // Build the default record, make it current and return its JSON; nothing is saved.
    std::string CreateSkinData();
    std::string CreateWelderSkinData();

    template <class T> static std::string GetStr(const T& record) { return Engine::ToJson(record); }
    // The record read from text; members the text lacks (or cannot give) keep their defaults and
    // a problem is logged.
    template <class T> static T GetObject(const std::string& text) {
        T record{};
        std::string error;
        if (!Engine::FromJson(text, record, error)) Engine::Log::Error("ShopManager: cannot read record: {}", error);
        return record;
    }

    // The shop's unlocks need no video; nothing to do with a result.
    void RewardedResult(VQRewardedAdResult result) override;

    // Editor data.
    Engine::GameObject* _shopCamera = nullptr; // the showcase view; on while the shop is open
    Engine::GameObject* _shopButton = nullptr; // opens the shop from the start-of-level panel
    ShopPanel* _shopPanel = nullptr;
    std::vector<SkinShopPlatformItemInfo> SkinShopPlatformItems;
    std::vector<Engine::GameObject*> WelderShopPlatformItems;
    std::vector<Engine::GameObject*> CharmShopPlatformItems;

    ::Zalt::Core::SkinData SkinData;             // the current skin record
    ::Zalt::Core::WelderSkinData WelderSkinData; // the current welder skin record

protected:
    void Awake() override; // adds the "shop" state-dump section
    void OnDestroy() override;

private:
    static constexpr size_t cRecordRoom = 4096;
    std::string _recordText; // the skin record's text being saved, reused

    // The record saved under key, or the default when nothing is saved yet or the text is damaged.
    template <class T> [[nodiscard]] bool LoadRecord(std::string_view key, T& record);
    void SaveSkinData();
    void SaveWelderSkinData();

    DataManager* _dataManager = nullptr;
    WeldBallManager* _weldBallManager = nullptr;
    UIManager* _uiManager = nullptr;
    bool _shopOpen = false;
    bool _startPanelWasOpen = false; // the start-of-level panel was showing when the shop opened
};

} // namespace Zalt::Core
