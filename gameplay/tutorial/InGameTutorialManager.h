#pragma once
#include "core/level/InGameService.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zalt::Core {
class TutorialManager;
}

namespace Zalt::InGame {

class Tutorial;

// The level's tutorial steps, run one after another on the tutorial panel. A step ends when
// something calls Finish; after the last one the list is emptied and later calls do nothing.
class InGameTutorialManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameTutorialManager)

    // Indexes the steps by key, hides every step text and starts the first step (so a level with
    // steps opens the tutorial panel at once). A key used twice is logged; the first step keeps it.
    Engine::Routine Initialize() override;
    // Starts the current step and opens the panel; nothing when the list is empty.
    void StartTutorial();
    // Ends the current step and moves to the next. keys == nullptr finishes whatever step is
    // current; a key list finishes it only when it holds the current step's key (an empty list
    // does nothing). wait == true leaves the next step for an explicit StartTutorial().
    void Finish(bool wait, const std::vector<std::string>* keys = nullptr);
    // The list is not empty, the current step has this key, and no finish asked to wait.
    bool IsActiveTutorial(const std::string& key) const;
    // The current step; null when the list is empty.
    Tutorial* GetCurrentTutorial() const;
    // The step with this key, or null (the steps are indexed by Initialize).
    Tutorial* FindTutorial(const std::string& key) const;
    int GetTutorialCounter() const { return _tutorialCounter; }

    std::vector<Tutorial*> _tutorialList; // editor data: the steps in order

protected:
    // A level that goes away in the middle of a step takes its text and mask off the screen.
    void OnDestroy() override;

private:
    std::unordered_map<std::string, Tutorial*> _tutorialDictionary;
    int32_t _tutorialCounter = 0;
    Core::TutorialManager* _tutorialManager = nullptr;
    bool _wait = false;
};

} // namespace Zalt::InGame
