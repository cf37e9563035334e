/*
 * Runs a reaction bound in the level data by operation name; an unset binding is skipped silently,
 * a half-set one is logged.
 */
#include "gameplay/tutorial/TutorialCallback.h"

#include "engine/core/Log.h"
#include "ui/framework/ButtonClick.h"

namespace Zalt::InGame {

void TutorialCallback::Invoke(std::string_view owner, std::string_view which) const {
    if (!IsSet()) return;
    // The null test comes first because the call dereferences the target.
    if (!target || !Core::ClickMethods::Invoke(*target, method))
        Engine::Log::Error("Tutorial '{}': {} has no target or no operation named '{}'", owner, which, method);
}

} // namespace Zalt::InGame
