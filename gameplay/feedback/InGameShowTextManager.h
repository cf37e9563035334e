#pragma once
#include "core/level/InGameService.h"

#include <string>
#include <string_view>

namespace Engine {
class Transform;
class WorldText;
} // namespace Engine
namespace Zalt::Core {
class RemoteConfigManager;
}

namespace Zalt::InGame {

class InGameCharacterManager;

// The praise or miss text that pops up above a weld: at most one a second of weld time, never in
// the final, and only while the remote switch WeldReaction is on. Good welds in a row climb
// "GOOD", "EXCELLENT", "KEEP GOING!", "PERFECT!".
class InGameShowTextManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameShowTextManager)

    static constexpr float cCooldown = 1.0f;     // seconds of weld time between two texts
    static constexpr float cRise = 2.0f;         // metres a text rises
    static constexpr float cRiseSeconds = 0.75f; //

    Engine::Routine Initialize() override;
    // Every frame of a weld state: runs the cooldown of the text showing.
    void ShowTextCounter();
    void GoodWeld();
    void MediumWeld();
    void BadWeld();
    // 0 good, 1 medium, any other value bad.
    void OpenSatisfyingText(int i);
    void SetWeldText(Engine::WorldText* weldText, std::string_view s);
    // Shows the text object, raises it by cRise over cRiseSeconds, then drops it back and hides it.
    void TextMovement(Engine::Transform& t);

    int GoodWeldCounter() const { return _goodWeldCounter; }
    bool IsShowingText() const { return _showWeldText; }
    const std::string& LastText() const { return _lastText; }
    int TextsShown() const { return _textsShown; }

    // Editor data; taken from the character's FeedbackSetup when the level leaves them empty.
    Engine::WorldText* _goodText = nullptr;
    Engine::WorldText* _mediumText = nullptr;
    Engine::WorldText* _badText = nullptr;

private:
    bool MayShow() const;

    float _weldTextTime = cCooldown;
    int _goodWeldCounter = 0;
    bool _showWeldText = false;
    Core::RemoteConfigManager* _remoteConfigManager = nullptr;
    InGameCharacterManager* _inGameCharacterManager = nullptr;
    std::string _lastText; // the last text shown, for the state dump
    int _textsShown = 0;
};

} // namespace Zalt::InGame
