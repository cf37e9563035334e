# What makes a cold build cheaper, target by target (weldrun_build_speed below):
# - Precompiled headers: the standard and third-party headers that most of our files include
#   (nlohmann/json alone is 130 thousand lines after the preprocessor) are parsed once per target
#   instead of once per file. Only headers from outside the tree go in, so a change to our own
#   headers never rebuilds one, and the engine's never sees a game header.
# - Unity builds: a target's files are compiled a batch at a time, one file including the
#   batch's sources, so the headers they share and the inline code and templates they use are
#   compiled once per batch. Names private to a source (an unnamed namespace, static) must
#   therefore differ between the sources of one target.
# scripts/check.sh builds with neither: every file compiles on its own, with its own includes,
# and the lint sees every file's own command.
option(WELDRUN_PCH "Precompile the standard and third-party headers most files include" ON)
option(WELDRUN_UNITY "Compile each target's sources in batches (unity build)" ON)
set(WELDRUN_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")

set(WELDRUN_PCH_HEADERS
    <algorithm> <array> <atomic> <cmath> <cstddef> <cstdint> <filesystem> <fstream> <functional>
    <limits> <map> <memory> <optional> <random> <sstream> <string> <string_view> <unordered_map>
    <utility> <vector>
    <fmt/core.h> <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtx/quaternion.hpp>)
# The test programs add the test framework and the full fmt their checks format with.
set(WELDRUN_TEST_PCH_HEADERS ${WELDRUN_PCH_HEADERS} <gtest/gtest.h> <fmt/format.h>)

# weldrun_build_speed(TARGET [TESTS] [REUSE_PCH_FROM OTHER]): TARGET is built in batches, its
# files starting from the precompiled headers (TESTS: the test programs' set), or from OTHER's,
# which must be compiled with the same flags and definitions (the compiler refuses one that
# differs: -Winvalid-pch).
function(weldrun_build_speed target)
  cmake_parse_arguments(SPEED "TESTS" "REUSE_PCH_FROM" "" ${ARGN})
  if(WELDRUN_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${WELDRUN_UNITY_BATCH})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC's check that a header's type has no member of a source's private type: in a batch
      # every source is included, so it would fire on each source's own private types.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(NOT WELDRUN_PCH)
    return()
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # No timestamp in clang's precompiled header, so ccache can cache the files built on it.
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  if(SPEED_REUSE_PCH_FROM)
    target_precompile_headers(${target} REUSE_FROM ${SPEED_REUSE_PCH_FROM})
  elseif(SPEED_TESTS)
    target_precompile_headers(${target} PRIVATE ${WELDRUN_TEST_PCH_HEADERS})
  else()
    target_precompile_headers(${target} PRIVATE ${WELDRUN_PCH_HEADERS})
  endif()
endfunction()
