#pragma once
#include "engine/scene/Component.h"

namespace Zalt::InGame {

// A group of note spots in a level (a line, a zigzag, an arc): every child object of the
// pattern's object is one note's world position; a pattern without children is one note at its
// own position. InGameMoneyManager lays the notes at level start; the spots themselves stay empty.
class MoneyPattern : public Engine::Component {};

} // namespace Zalt::InGame
