/*
 * Runs one tutorial step through the tutorial service: mask and text go up between two callbacks,
 * and the mask comes down before the last one.
 */
#include "gameplay/tutorial/Tutorial.h"

#include "core/services/MainServices.h"
#include "engine/scene/GameObject.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace Zalt::InGame {

Core::TutorialManager& Tutorial::TakeTutorialManager() {
    if (!_tutorialManager) _tutorialManager = &Core::Services(*this).Tutorial;
    return *_tutorialManager;
}

void Tutorial::StartTutorial(int tutorialCounter) {
    const std::string& owner = GetGameObject().Name();
    _callbackBeforeStartTutorial.Invoke(owner, "_callbackBeforeStartTutorial");
    // Forces a fresh lookup of the service on every start.
    _tutorialManager = nullptr;
    Core::TutorialManager& manager = TakeTutorialManager();
    if (EnableMask) manager.OpenMask(_worldPositionForUiMask);
    manager.SetTutorialText(_explain, tutorialCounter);
    _callbackAfterStartTutorial.Invoke(owner, "_callbackAfterStartTutorial");
}

void Tutorial::FinishTutorial() {
    if (EnableMask) TakeTutorialManager().CloseMask();
    _callbackAfterFinish.Invoke(GetGameObject().Name(), "_callbackAfterFinish");
}

void Tutorial::OnDestroy() {
    // The service keeps a plain pointer to the mask point and reads it in its LateUpdate, so it
    // has to let go before the point disappears. A null service here means that this step has
    // opened no mask.
    if (_tutorialManager && _worldPositionForUiMask) _tutorialManager->ReleaseMaskTarget(_worldPositionForUiMask);
}

} // namespace Zalt::InGame
