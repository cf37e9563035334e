#pragma once
#include "core/services/Service.h"
#include "engine/routine/RoutineHandle.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Zalt::Core {

// The loading screen that covers start-up and every level load: "Loading" with one to four dots.
class LoadingManager : public Service {
public:
    ZALT_CLASS_NAME(LoadingManager)

    static constexpr float _loadingAnimationTime = 0.1f; // seconds per dot

    Engine::Routine Initialize() override;
    // Shows the screen and starts its animation; ignored while the animation runs.
    void OpenLoadingUI();
    // Hides the screen and stops the animation.
    void CloseLoadingScene();
    bool IsOpen() const;

    Engine::GameObject* _canvas = nullptr; // editor data: the screen's root (not this object)
    Engine::Text* _loadingText = nullptr;  // editor data

protected:
    void Awake() override;

private:
    Engine::Routine LoadingAnimation();

    Engine::RoutineHandle _cor;
    Engine::WaitForSeconds _waitForSecond{_loadingAnimationTime};
};

} // namespace Zalt::Core
