#!/usr/bin/env bash
# Runs a window test program under a virtual X server with software OpenGL.
# Listing the tests needs no display. Without xvfb-run the program still runs, told to skip.
if [[ "${2:-}" == --gtest_list_tests* ]]; then exec "$@"; fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  export WELDRUN_TEST_NO_XVFB=1
  exec "$@"
fi
export LIBGL_ALWAYS_SOFTWARE=1
# OpenAL's null output: the audio backend runs for real, silently, with or without a sound card.
export ALSOFT_DRIVERS=null
exec xvfb-run -a -s "-screen 0 1280x2600x24 -nolisten tcp" "$@"
