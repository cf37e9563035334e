/*
 * Finds the character prefab's feedback parts by searching down from the root of a level service's
 * hierarchy.
 */
#include "gameplay/feedback/FeedbackSetup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Zalt::InGame {

const FeedbackSetup* FindFeedbackSetup(const Engine::Component& levelService) {
    return levelService.GetTransform().Root().GetGameObject().GetComponentInChildren<FeedbackSetup>(true);
}

} // namespace Zalt::InGame
