/*
 * Draws one stat as a page of bars that fill as notes are counted, and animates the indicator.
 * Count passes a note to the gate manager, which calls SetSprite back on the gates' indicators;
 * these read the level, counter and step from the manager and hold no progress of their own. A
 * level splits into a page (level / cPage) and a bar on it (level % cPage). Initialize must record
 * the rest positions and sizes before bars are moved or labels scaled, so the drawing methods call
 * it first.
 */
#include "gameplay/gates/SpriteScaler.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/WorldText.h"

#include <string>

namespace Zalt::InGame {

void SpriteScaler::Initialize() {
    // A second pass would record moved bars and enlarged labels as the rest state.
    if (_initialized) return;
    _initialized = true;
    _initPositionList.clear();
    _initPositionList.reserve(_spriteList.size());
    // An empty bar still gets an entry, which keeps the indices of both lists matched.
    for (Engine::Transform* bar : _spriteList)
        _initPositionList.push_back(bar ? bar->LocalPosition().y : 0.0f);
    _labelSizes.clear();
    _labelSizes.reserve(_tmpList.size());
    for (Engine::WorldText* label : _tmpList) _labelSizes.push_back(label ? label->fontSize : 0.0f);
    _restScale = GetTransform().LocalScale();
}

void SpriteScaler::Pop(GateStat stat, bool levelUp) {
    Initialize();
    Engine::TweenManager& tweens = GetWorld().Tweens();
    Engine::Transform& self = GetTransform();
    // A pop may start while the last one runs. The old tween is stopped and the scale set from
    // _restScale, not from the current scale, so quick notes don't add up to an ever larger
    // indicator.
    tweens.Kill(&self);
    self.SetLocalScale(_restScale * (levelUp ? 1.25f : 1.1f));
    tweens.Scale(self, _restScale, levelUp ? 0.35f : 0.18f).SetEase(Engine::Ease::OutBack);
    InGameGateManager* gates = Gates();
    if (!levelUp || !gates) return;
    // The label of the bar just filled names the level reached; a new page has no such bar.
    const int level = gates->LevelOf(stat);
    if (level % cPage == 0) return;
    // The level has already risen, so the bar just filled is one behind: with five bars to a page,
    // level 7 fills bar (7 - 1) % 5 = 1.
    const size_t filled = static_cast<size_t>((level - 1) % cPage);
    if (filled >= _tmpList.size() || !_tmpList[filled] || filled >= _labelSizes.size()) return;
    Engine::WorldText& label = *_tmpList[filled];
    // The font size's address identifies this tween; SetTarget below registers the same address so
    // the next pop can find and stop it.
    tweens.Kill(&label.fontSize);
    label.fontSize = _labelSizes[filled] * 1.8f;
    tweens.Value(label.fontSize, _labelSizes[filled], 0.45f)
        .SetEase(Engine::Ease::OutBack)
        .SetTarget(&label.fontSize, &label.GetGameObject());
}

// Null until the level's services exist, and looked up again on each call until then. Callers skip
// their work on null.
InGameGateManager* SpriteScaler::Gates() {
    if (!_gateManager)
        if (const LevelServices* level = Core::Services(*this).Game.Services()) _gateManager = &level->Gates;
    return _gateManager;
}

bool& SpriteScaler::ModControl(GateStat stat) {
    switch (stat) {
    case GateStat::Power:
        return _powerModControl;
    case GateStat::Rate:
        return _rateModControl;
    case GateStat::Income:
        return _incomeModControl;
    case GateStat::Size:
        return _sizeModControl;
    case GateStat::Accuracy:
        break;
    }
    return _accuracyModControl;
}

void SpriteScaler::Count(GateStat stat, bool c) {
    InGameGateManager* gates = Gates();
    if (!gates) return;
    gates->IncreaseCounter(stat, c);
    gates->GatesWork(stat);
}

void SpriteScaler::Power(bool c) { Count(GateStat::Power, c); }
void SpriteScaler::Rate() { Count(GateStat::Rate, false); }
void SpriteScaler::Income() { Count(GateStat::Income, false); }
void SpriteScaler::Size() { Count(GateStat::Size, false); }
void SpriteScaler::Accuracy() { Count(GateStat::Accuracy, false); }

// The flag remembers that the page's first level has been prepared. Several notes can be counted
// at that level, and without it each would clear and relabel the page again; leaving the level
// resets it for the next page.
void SpriteScaler::SetSprite(GateStat stat) {
    InGameGateManager* gates = Gates();
    if (!gates) return;
    Initialize();
    const int level = gates->LevelOf(stat);
    bool& page = ModControl(stat);
    if (level % cPage != 0) {
        page = false;
    } else if (!page) {
        page = true;
        Clear();
        SetLevelLabels(level);
    }
    HandleSprite(level, gates->CounterOf(stat), gates->StepOf(stat, level));
}

// Clears and relabels whatever the flag says, then sets the flag to match the level so that the
// next SetSprite doesn't prepare the same page twice.
void SpriteScaler::RedrawPage(GateStat stat) {
    InGameGateManager* gates = Gates();
    if (!gates) return;
    Initialize();
    const int level = gates->LevelOf(stat);
    Clear();
    SetLevelLabels(level);
    ModControl(stat) = level % cPage == 0;
    HandleSprite(level, gates->CounterOf(stat), gates->StepOf(stat, level));
}

void SpriteScaler::Clear() {
    for (size_t i = 0; i < _spriteList.size(); ++i) {
        Engine::Transform* bar = _spriteList[i];
        if (!bar) continue;
        bar->SetLocalScale(Engine::Vec3(1.0f, 0.0f, 0.0f));
        Engine::Vec3 position = bar->LocalPosition();
        position.y = i < _initPositionList.size() ? _initPositionList[i] : position.y;
        bar->SetLocalPosition(position);
    }
}

void SpriteScaler::SetLevelLabels(int data) {
    // Integer division gives the page's first level. Levels count from 0 but are shown from 1, and
    // a label names the level reached once its bar is full, hence + 2: with five bars to a page,
    // level 7 gives labels 7, 8, 9 and so on.
    for (size_t i = 0; i < _tmpList.size(); ++i)
        if (_tmpList[i]) _tmpList[i]->text = std::to_string(data / cPage * cPage + static_cast<int>(i) + 2);
}

// Sets the bars of completed levels to full height at their rest position, because a jump may have
// passed them without growing them.
void SpriteScaler::AllCheck(int data) {
    const int passed = data % cPage;
    for (int i = 0; i < passed && i < static_cast<int>(_spriteList.size()); ++i) {
        Engine::Transform* bar = _spriteList[static_cast<size_t>(i)];
        if (!bar) continue;
        Engine::Vec3 scale = bar->LocalScale();
        scale.y = cFullHeight;
        bar->SetLocalScale(scale);
        Engine::Vec3 position = bar->LocalPosition();
        position.y = _initPositionList[static_cast<size_t>(i)];
        bar->SetLocalPosition(position);
    }
}

void SpriteScaler::HandleSprite(int upgradeData, int upgradeCounter, int upgradeStep) {
    AllCheck(upgradeData);
    const size_t b = static_cast<size_t>(upgradeData % cPage);
    // The step is a divisor below, so a step of zero or less leaves the growing bar alone.
    if (b >= _spriteList.size() || !_spriteList[b] || upgradeStep <= 0) return;
    Engine::Transform& bar = *_spriteList[b];
    const float k = static_cast<float>(upgradeCounter);
    const float s = static_cast<float>(upgradeStep);
    bar.SetLocalScale(Engine::Vec3(bar.LocalScale().x, cGrowHeight * k / s, cGrowDepth));
    Engine::Vec3 position = bar.LocalPosition();
    // The bar starts half of cFullHeight below its rest position and rises to it as the counter
    // nears the step. For 2 of 8 notes the offset is 6 / 16, or 0.375 of cFullHeight, downwards.
    position.y = _initPositionList[b] + (s - k) * (-cFullHeight) / (2.0f * s);
    bar.SetLocalPosition(position);
}

} // namespace Zalt::InGame
