#pragma once
#include "core/level/InGameService.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
class WorldText;
} // namespace Engine
namespace Zalt::Core {
class WeldBarManager;
}

namespace Zalt::InGame {

class Character;
class InGameCharacterManager;
class InGameGateManager;

// The in-level indicators: "$" and the value of the carried notes over the money hand, the gems
// earned over the weld hand, and the trail of the hand in use.
class InGameUIManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameUIManager)

    static constexpr int _moneyIncreaseRatio = 10; // the value of one note on the indicator
    static constexpr float cCounterPopSeconds = 0.5f;

    Engine::Routine Initialize() override;
    void OpenMoneyStackUIForFirstClick();
    void IncreaseHandMoneyIndicator() { HandMoneyIndicator(1); }
    void DecreaseHandMoneyIndicator() { HandMoneyIndicator(-1); }
    void HandMoneyIndicator(int multiplier);
    void IncreaseEarnGemkUI();          // the character's gems, whole part
    void DecreaseEarnGemkUI(float gem); // the whole part of max(gem, 0)
    // Puts the gem counter at the anchor of the in-run Power level and pops it in.
    void ChangeWeldCanvasPos();
    void OpenMoneyStackUIAndCloseWeldGem();
    void OpenWeldGemAndCloseMoneyStackUI();
    Engine::Vec3 GetWeldHandGemUI() const; // the counter's position + _distance

    int StackMoney() const { return _stackMoney; }

    // Editor data; taken from the character's FeedbackSetup when the level leaves them empty.
    Engine::GameObject* _moneyHandStackUI = nullptr;
    Engine::WorldText* _moneyHandStackText = nullptr;
    Engine::WorldText* _weldHandGemText = nullptr;
    Engine::GameObject* _weldHandGemUI = nullptr;
    Engine::Transform* _weldHandGemUITransform = nullptr;
    Engine::GameObject* _moneyHandTrail = nullptr;
    Engine::GameObject* _weldHandTrail = nullptr;
    std::vector<Engine::Transform*> _weldCanvas; // one anchor per in-run Power level

    Engine::Vec3 _distance{0.0f};

private:
    void AdoptSetup();
    void SetText(Engine::WorldText* text, int value, const char* prefix);
    void PopStackText(); // the stack's "$" grows and settles back: a note came or went

    static constexpr float cStackPopGrowth = 1.35f; // font size at the top of the pop, × resting
    float _stackTextSize = 0.0f;                    // the resting font size (0: not yet read)

    Core::WeldBarManager* _weldBarManager = nullptr;
    std::string _stringBuilder;
    int _stackMoney = 0;
    InGameCharacterManager* _characterManager = nullptr;
    InGameGateManager* _gateManager = nullptr;
    Character* _character = nullptr;
    Engine::Vec3 _gemCounterScale{1.0f}; // the counter's resting scale, the end of every pop
};

} // namespace Zalt::InGame
