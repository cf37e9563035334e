#pragma once
#include "app/RunOptions.h"

#include <string>

namespace WeldRun {

// A run the player watches, as from the desktop's menu: no set end (--frames, --screenshot) and
// no input script. Only such a run may wait for a click on a message box.
bool IsInteractive(const RunOptions& options);

// Tells the player that the display gives no usable OpenGL: an error in the log (and on standard
// error), and, in an interactive run, a message box through SDL (which needs no OpenGL), since a
// game started from a menu has nobody reading its standard error. Returns when the box is closed.
void ReportNoOpenGl(const std::string& why, bool interactive);

} // namespace WeldRun
