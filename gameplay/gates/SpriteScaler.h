#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/gates/InGameGateManager.h"

#include <array>
#include <vector>

namespace Engine {
class Transform;
class WorldText;
} // namespace Engine

namespace Zalt::InGame {

// The level indicator of one sub-gate: six bars that fill as notes arrive, one page of six levels
// at a time, with labels naming the level each bar leads to. Bars are unit boxes in a column;
// a full bar has local scale y 0.12, the bar in progress grows from its cell's bottom.
class SpriteScaler : public Engine::Component {
public:
    static constexpr int cPage = 6;
    static constexpr float cFullHeight = 0.12f; // local scale y of a passed level's bar
    static constexpr float cGrowHeight = 0.1f;  // local scale y of the bar in progress when complete
    static constexpr float cGrowDepth = 0.01f;  // local scale z of the bar in progress

    // Records each bar's local y (once; later calls do nothing).
    void Initialize();

    // Count one note into the stat and redraw it on all gates.
    void Power(bool c);
    void Rate();
    void Income();
    void Size();
    void Accuracy();
    void Count(GateStat stat, bool c);

    // Draw this indicator for the stat: a new page is cleared and relabelled once, then the bars.
    void SetPowerSprite() { SetSprite(GateStat::Power); }
    void SetRateSprite() { SetSprite(GateStat::Rate); }
    void SetIncomeSprite() { SetSprite(GateStat::Income); }
    void SetSizeSprite() { SetSprite(GateStat::Size); }
    void SetAccuracySprite() { SetSprite(GateStat::Accuracy); }
    void SetSprite(GateStat stat);
    // Draws the stat's page afresh (cleared, relabelled, then the bars): what drawing every level
    // on the way would have left, after the level jumped.
    void RedrawPage(GateStat stat);

    // The indicator swells and settles back as a note goes in, farther when the stat gains a
    // level, and that level's label pops. Only the indicator's own scale and the label's font
    // size move: the bars keep the values drawn above.
    void Pop(GateStat stat, bool levelUp);

    void Clear();                  // every bar: scale (1, 0, 0) at its recorded y
    void SetLevelLabels(int data); // label i: (data div 6) × 6 + i + 2
    void HandleSprite(int upgradeData, int upgradeCounter, int upgradeStep);
    void AllCheck(int data); // bars of the passed levels of this page: full

    // Editor data.
    std::vector<Engine::Transform*> _spriteList; // the six bars, in display order
    std::vector<Engine::WorldText*> _tmpList;    // their level labels

    // Per stat: whether the current page has been cleared and labelled.
    bool _powerModControl = false;
    bool _rateModControl = false;
    bool _incomeModControl = false;
    bool _sizeModControl = false;
    bool _accuracyModControl = false;

    const std::vector<float>& InitPositions() const { return _initPositionList; }

protected:
    void Awake() override { Initialize(); }

private:
    bool& ModControl(GateStat stat);
    InGameGateManager* Gates();

    std::vector<float> _initPositionList;
    std::vector<float> _labelSizes; // the labels' resting font sizes, read once
    Engine::Vec3 _restScale{1.0f};  // the indicator's resting scale, read once
    bool _initialized = false;
    InGameGateManager* _gateManager = nullptr;
};

} // namespace Zalt::InGame
