#pragma once

namespace Zalt::Core {

// The sounds the game asks SoundManager for.
enum class Sounds { Empty = 0, FailWeld = 1, SuccessWeld = 2, Money = 3, Gate = 4, Finish = 5 };

const char* SoundsName(Sounds sound); // "Empty", "FailWeld", ...

} // namespace Zalt::Core
