#pragma once
#include "gameplay/tutorial/TutorialCallback.h"

#include "engine/scene/Component.h"

#include <string>

namespace Zalt::Core {
class TutorialManager;
}

namespace Zalt::InGame {

// One tutorial step of a level: its explanation text, an optional mask over a world point, and
// the reactions bound in the level data around its start and its end.
class Tutorial : public Engine::Component {
public:
    // Before-start callback, mask, the text of item `tutorialCounter`, after-start callback.
    void StartTutorial(int tutorialCounter);
    // Closes the mask (when the step has one), then the after-finish callback.
    void FinishTutorial();

    std::string UniqueKey;                                // editor data: unique within the level
    std::string _explain;                                 // editor data: the explanation text
    bool EnableMask = false;                              // editor data
    Engine::Transform* _worldPositionForUiMask = nullptr; // editor data: the point the mask highlights
    TutorialCallback _callbackAfterStartTutorial;         // editor data
    TutorialCallback _callbackBeforeStartTutorial;        // editor data
    TutorialCallback _callbackAfterFinish;                // editor data

protected:
    void OnDestroy() override;

private:
    Core::TutorialManager& TakeTutorialManager();

    Core::TutorialManager* _tutorialManager = nullptr; // taken when the step starts
};

} // namespace Zalt::InGame
