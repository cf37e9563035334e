/*
 * Walks through a level's tutorial steps in list order. Initialize cleans and indexes the list and
 * starts the first step; Finish ends the step at _tutorialCounter and then starts the next, waits,
 * or empties the list after the last. An empty list stands for "no tutorial left", so the methods
 * test for it before they use the counter as an index. Texts and panel belong to the tutorial
 * service, which the steps write to as well.
 */
#include "gameplay/tutorial/InGameTutorialManager.h"

#include "core/services/MainServices.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "gameplay/tutorial/Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"

#include <algorithm>

namespace Zalt::InGame {

Engine::Routine InGameTutorialManager::Initialize() {
    _tutorialDictionary.clear();
    _tutorialCounter = 0;
    _wait = false;
    _tutorialManager = &Core::Services(*this).Tutorial;
    _tutorialManager->ResetCount();
    _tutorialManager->CloseList();

    const size_t listed = _tutorialList.size();
    // Removed before the counter is used, because it also selects the text item: {A, null, B}
    // leaves B at index 1 with text item 1.
    std::erase(_tutorialList, nullptr);
    if (_tutorialList.size() != listed)
        Engine::Log::Error("InGameTutorialManager on '{}': _tutorialList has {} empty entries; they are skipped",
                           GetGameObject().Name(), listed - _tutorialList.size());
    for (Tutorial* step : _tutorialList) {
        // emplace leaves an existing entry alone, so the first step keeps the key; the second
        // stays in the list and still runs in its turn.
        const auto [at, added] = _tutorialDictionary.emplace(step->UniqueKey, step);
        if (!added)
            Engine::Log::Error("InGameTutorialManager on '{}': _tutorialList: the steps '{}' and '{}' share the "
                               "UniqueKey '{}'; the key finds the first",
                               GetGameObject().Name(), at->second->GetGameObject().Name(),
                               step->GetGameObject().Name(), step->UniqueKey);
    }

    StartTutorial();
    co_await _waitForEndFrame;
}

void InGameTutorialManager::StartTutorial() {
    _wait = false;
    if (_tutorialList.empty()) return;
    // The step writes its text into the item first; then the panel opens and the item with the
    // same index is made the visible one.
    GetCurrentTutorial()->StartTutorial(_tutorialCounter);
    _tutorialManager->OpenTutorialPanel();
    _tutorialManager->OpenTutorialUIItem(_tutorialCounter);
}

void InGameTutorialManager::Finish(bool wait, const std::vector<std::string>* keys) {
    if (_tutorialList.empty()) return;
    Tutorial* current = GetCurrentTutorial();
    // With {"Tutorial2"} as keys and another step current, this returns before any state has
    // changed.
    if (keys && std::find(keys->begin(), keys->end(), current->UniqueKey) == keys->end()) return;

    // Set before the step's finish callback runs, so IsActiveTutorial already reflects the wait
    // inside it.
    _wait = wait;
    _tutorialManager->CloseTutorialPanel();
    current->FinishTutorial();

    ++_tutorialCounter;
    // With three steps, finishing index 2 brings the counter to 3 and ends the tutorial. The
    // dictionary is not cleared, so FindTutorial still finds the steps afterwards.
    if (_tutorialCounter == static_cast<int32_t>(_tutorialList.size())) {
        _tutorialCounter = 0;
        _tutorialList.clear();
    } else if (!wait) {
        StartTutorial();
    }
}

bool InGameTutorialManager::IsActiveTutorial(const std::string& key) const {
    // After Finish(true) the counter already points at the next step, which has not started; _wait
    // keeps that step from counting as active.
    return !_tutorialList.empty() && GetCurrentTutorial()->UniqueKey == key && !_wait;
}

Tutorial* InGameTutorialManager::GetCurrentTutorial() const {
    if (_tutorialList.empty()) return nullptr;
    return _tutorialList[static_cast<size_t>(_tutorialCounter)];
}

void InGameTutorialManager::OnDestroy() {
    if (_tutorialList.empty() || !_tutorialManager) return; // destroyed before its start-up
    _tutorialManager->CloseTutorialPanel();
    _tutorialManager->CloseMask();
    _tutorialManager->CloseList();
}

Tutorial* InGameTutorialManager::FindTutorial(const std::string& key) const {
    const auto found = _tutorialDictionary.find(key);
    return found == _tutorialDictionary.end() ? nullptr : found->second;
}

} // namespace Zalt::InGame
