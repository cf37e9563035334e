#pragma once
#include "core/services/Service.h"
#include "engine/core/Math.h"

#include <vector>

namespace Engine {
class GameObject;
class Transform;
class WorldText;
} // namespace Engine
namespace Zalt::InGame {
class WeldDirection;
}

namespace Zalt::Core {

class GameManager;
class PoolManager;
class RemoteConfigManager;
class UpgradeManager;
class WeldBarDiamond;
class WeldBarDiamondPool;

// The weld bar beside the road: every centre weld of a weld section adds a share of a diamond,
// sized so that a section welded perfectly from end to end fills the bar with about _capacity
// diamonds whatever the weld rate. When the money phase opens the diamonds jump to _tempHand2
// and vanish, and the bar's figure (diamonds × 2.1) is added to AllPercent. The remote switch
// "EnableWeldBar" turns all of it off.
//
// Cost: a weld allocates nothing once the list and the pool have grown to a section's diamonds.
class WeldBarManager : public Service {
public:
    ZALT_CLASS_NAME(WeldBarManager)

    static constexpr float cCapacity = 50.0f; // diamonds of a full bar
    static constexpr float cPercentPerDiamond = 2.1f;
    static constexpr int cFullFigure = 96; // figures from here up read 100

    // Takes the services and the pool, reads the welding forward speed, remembers _tempHand's
    // world position, then waits for the end of the frame.
    Engine::Routine Initialize() override;

    // A weld section opens; dir is the weld gate's, null for the final. When enabled: empty text,
    // the area shown, the section sized (CheckValues).
    void OpenWeldBar(const InGame::WeldDirection* dir);
    // Sizes the section from the in-run weld rate, its band's base length and dir's Size.
    void CheckValues(const InGame::WeldDirection* dir);
    // A centre weld: adds _ratio diamonds' worth; whole diamonds appear at _createPos, the rest
    // carries over to the next weld (and the next section).
    void FillDiamond();
    // "% N", N = index (96 and up read 100).
    void SetText(int index);
    // The money phase opens: the newest diamond jumps first; after the oldest has shrunk the
    // bar's figure is added to AllPercent and the bar hides. Nothing with no diamond listed.
    void MoveUIDiamond();
    void CloseWeldBar(); // hides _generalArea
    void Restart();      // _tempHand back at its start position
    Engine::Transform* GetTempHand() const { return _tempHand; }

    // Read-only views, for tests.
    int DiamondCount() const { return static_cast<int>(_diamondList.size()); }
    // creation order; newest first once MoveUIDiamond has run
    const std::vector<WeldBarDiamond*>& Diamonds() const { return _diamondList; }
    bool IsEnabled() const;
    float Ratio() const { return _ratio; }           // diamonds per centre weld
    float MaxWeldNum() const { return _maxWeldNum; } // welds expected in the section
    float WeldRate() const { return _weldRate; }     // seconds between welds used for sizing
    float Owed() const { return _numOfWeld; }        // share of a diamond carried to the next weld

    // Editor data.
    Engine::Transform* _createPos = nullptr;     // where new diamonds appear
    Engine::WorldText* _weldRatioText = nullptr; // the percentage on the bar
    Engine::GameObject* _generalArea = nullptr;  // the bar's scenery, shown while a section is welded
    Engine::Transform* _tempHand = nullptr;      // where the bar meets the weld hand
    Engine::Transform* _tempHand2 = nullptr;     // where the diamonds jump to

    // Sum of the bar figures of every finished section since the app started; never reset.
    float AllPercent = 0.0f;

protected:
    void Awake() override; // adds the "weldBar" state-dump section
    void OnDestroy() override;

private:
    void AddList(WeldBarDiamond* diamond);
    void ClearList();
    void Final();
    // Base length of a section at a weld interval (seconds): 18, 27, 23 or 28.
    static int BaseLength(float weldRate);

    std::vector<WeldBarDiamond*> _diamondList;
    UpgradeManager* _upgradeManager = nullptr;
    WeldBarDiamondPool* _weldBarDiamondPool = nullptr;
    RemoteConfigManager* _remoteConfigManager = nullptr;
    PoolManager* _poolManager = nullptr;
    GameManager* _gameManager = nullptr;
    Engine::GameObject* _weldBarCamera = nullptr;
    float _capacity = cCapacity;
    float _maxWeldNum = 0.0f;
    float _ratio = 0.0f;
    float _numOfWeld = 0.0f;
    float _weldRate = 0.0f;
    float _weldVelocity = 0.0f;
    float _fraction = 0.0f;
    Engine::Vec3 _tempPositoin{0.0f};
    bool _createPosReported = false; // a missing _createPos is reported once
};

} // namespace Zalt::Core
