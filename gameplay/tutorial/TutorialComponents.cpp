/*
 * Ties the tutorial's classes and their editor fields to the names that level data uses, then
 * registers the operations such data may call. The strings are the contract with that data: a C++
 * member can be renamed freely as long as its string stays the same. Callback fields go through a
 * helper because each one is stored as two plain fields.
 */
#include "gameplay/tutorial/TutorialComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "gameplay/tutorial/InGameTutorialManager.h"
#include "gameplay/tutorial/TestTutorial.h"
#include "gameplay/tutorial/Tutorial.h"
#include "gameplay/tutorial/TutorialFinishOnSteer.h"
#include "gameplay/tutorial/TutorialFinishZone.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialMaskUIItem.h"
#include "gameplay/tutorial/TutorialPanel.h"
#include "gameplay/tutorial/TutorialTextUIItem.h"
#include "gameplay/tutorial/TutorialUI.h"
#include "ui/framework/ButtonClick.h"
#include "ui/framework/PanelRegistration.h"

namespace Zalt {

namespace {

// A callback is written as two fields: "<name>" the target component, "<name>Method" the
// operation's registered name.
template <class Member> void CallbackFields(Engine::ComponentBinder<InGame::Tutorial>& binder, const char* name,
                                            Member member) {
    // The member pointer is captured by value, so the accessors work for whichever step they are
    // given. The explicit reference return types matter: a plain lambda would return a copy, and
    // writing to it would not reach the step. For example, "_callbackAfterFinish" yields the
    // fields "_callbackAfterFinish" and "_callbackAfterFinishMethod".
    binder.Field(name, [member](InGame::Tutorial& step) -> Engine::Component*& { return (step.*member).target; })
        .Field(std::string(name) + "Method",
               [member](InGame::Tutorial& step) -> std::string& { return (step.*member).method; });
}

} // namespace

void RegisterTutorialComponents(Engine::ComponentRegistry& registry) {
    using namespace Core;
    registry.Register<TutorialManager>("TutorialManager");
    RegisterPanel<TutorialPanel>(registry, "TutorialPanel");
    RegisterItem<TutorialTextUIItem>(registry, "TutorialTextUIItem").Field("_tutorialUi", &TutorialTextUIItem::_tutorialUi);
    RegisterItem<TutorialMaskUIItem>(registry, "TutorialMaskUIItem");
    registry.Register<TutorialUI>("TutorialUI").Field("_text", &TutorialUI::_text);

    using namespace InGame;
    registry.Register<InGameTutorialManager>("InGameTutorialManager")
        .Field("_tutorialList", &InGameTutorialManager::_tutorialList);
    // Kept in a variable so that the callback fields below are added to the same class binding.
    auto step = registry.Register<Tutorial>("Tutorial")
                    .Field("UniqueKey", &Tutorial::UniqueKey)
                    .Field("_explain", &Tutorial::_explain)
                    .Field("EnableMask", &Tutorial::EnableMask)
                    .Field("_worldPositionForUiMask", &Tutorial::_worldPositionForUiMask);
    // Name and member are paired by hand. All three callbacks share one type, so a mix-up would
    // still compile and run a reaction at the wrong moment.
    CallbackFields(step, "_callbackAfterStartTutorial", &Tutorial::_callbackAfterStartTutorial);
    CallbackFields(step, "_callbackBeforeStartTutorial", &Tutorial::_callbackBeforeStartTutorial);
    CallbackFields(step, "_callbackAfterFinish", &Tutorial::_callbackAfterFinish);
    // No fields to bind: its delay and its keys are fixed in code.
    registry.Register<TestTutorial>("TestTutorial");
    registry.Register<TutorialFinishZone>("TutorialFinishZone").Field("Key", &TutorialFinishZone::Key);
    registry.Register<TutorialFinishOnSteer>("TutorialFinishOnSteer")
        .Field("Key", &TutorialFinishOnSteer::Key)
        .Field("Distance", &TutorialFinishOnSteer::Distance);

    // TutorialCallback::Invoke finds operations by these names, and a binding to any other name on
    // these classes ends in its error log unless registered elsewhere.
    ClickMethods::Register<InGameTutorialManager>("StartTutorial", &InGameTutorialManager::StartTutorial);
    ClickMethods::Register<TestTutorial>("SecondTutorialStart", &TestTutorial::SecondTutorialStart);
    ClickMethods::Register<TutorialFinishZone>("FinishStep", &TutorialFinishZone::FinishStep);
}

} // namespace Zalt
