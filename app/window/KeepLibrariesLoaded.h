#pragma once

namespace WeldRun {

// Marks every shared library loaded so far as never to be unloaded (RTLD_NODELETE).
//
// Why: the GL driver, libxcb extensions and libdbus that SDL and Mesa load at run time keep
// one-time allocations in their own static data and are unloaded again when the window closes,
// which turns that memory into "leaks" in the sanitizer build's report at exit. Kept loaded,
// the memory stays reachable, and the report shows only our own mistakes. The libraries would
// stay mapped until the process ends anyway. (libdbus's own leak is suppressed for the sanitizer
// in KeepLibrariesLoaded.cpp.)
void KeepLoadedLibrariesLoaded();

} // namespace WeldRun
