/*
 * Writes a number as "x" plus its digits, so 3 shows as "x3", through one string buffer kept
 * between calls; without a text nothing is shown.
 */
#include "gameplay/feedback/ScoreBoard.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/WorldText.h"

#include <fmt/format.h>

namespace Zalt::InGame {

void ScoreBoard::Create() {
    if (!_text) _text = GetGameObject().GetComponentInChildren<Engine::WorldText>(true);
    _stringBuilder.reserve(8);
}

void ScoreBoard::SetScoreText(int i) {
    _stringBuilder.clear();
    fmt::format_to(std::back_inserter(_stringBuilder), "x{}", i);
    if (_text) _text->text = _stringBuilder;
}

} // namespace Zalt::InGame
