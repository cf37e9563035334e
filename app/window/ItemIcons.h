#pragma once
#include "app/window/IconFrame.h"

#include <imgui.h>

#include <string_view>

namespace WeldRun {

// Pictures of the things the game sells and gives, drawn in a square in the image colour (the
// material and stat pictures add fixed accents of their own):
//   weld-ball materials: ball-classic, ball-golden, ball-rainbow, ball-ruby, ball-gem,
//     ball-bronze, ball-gin, ball-pearl, ball-cobalt;
//   stats: stat-power (a lightning bolt), stat-rate (a stopwatch), stat-income (a coin going
//     up), stat-size (a ball growing), stat-accuracy (a target);
//   coins (a stack of coins: money);
//   welders: welder-N (a welding machine; its dials and tier pips grow with N, 1..20) and
//     welder-rare-N (the same machine in its animal skin: ears and a heart badge).
// Returns false for any other name.
bool DrawItemIcon(ImDrawList& list, std::string_view name, const IconFrame& frame, ImU32 color);

} // namespace WeldRun
