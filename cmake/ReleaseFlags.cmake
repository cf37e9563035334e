# The hardening of every optimised native build (Release, the package's, and the developers'
# RelWithDebInfo, so the tests play and check what ships): Debian's hardening flags from
# dpkg-buildflags (stack protector, _FORTIFY_SOURCE, format checks, read-only relocations bound at
# start-up), stack clash and control-flow protection. A build that leaves the studio (Release, the
# package's) also maps the checkout's paths away, so the binary names no folder of the machine it
# was built on (__FILE__, the debug information).
set(WELDRUN_BUILD_ROOT "/usr/src/weldrun" CACHE STRING "Where the sources appear to be, in a release's paths")
if(WELDRUN_SANITIZE OR WELDRUN_FUZZ OR EMSCRIPTEN)
  return() # the sanitizers bring their own checks, _FORTIFY_SOURCE gets in their way; no ELF in a browser
endif()

find_program(WELDRUN_DPKG_BUILDFLAGS dpkg-buildflags)
if(WELDRUN_DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${WELDRUN_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    # Its own -ffile-prefix-map names the folder cmake ran in; ours below names the source tree.
    string(REGEX REPLACE "-ffile-prefix-map=[^ ]*" "" flags "${flags}")
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(WELDRUN_${kind} ${flags})
  endforeach()
  # The optimisation level stays the build type's (-O3 in Release).
  list(FILTER WELDRUN_CFLAGS EXCLUDE REGEX "^-O")
  list(FILTER WELDRUN_CXXFLAGS EXCLUDE REGEX "^-O")
  add_compile_options("$<$<COMPILE_LANGUAGE:C>:${WELDRUN_CFLAGS}>" "$<$<COMPILE_LANGUAGE:CXX>:${WELDRUN_CXXFLAGS}>"
                      ${WELDRUN_CPPFLAGS})
  add_link_options(${WELDRUN_LDFLAGS})
  message(STATUS "Hardening flags from dpkg-buildflags: ${WELDRUN_CPPFLAGS} ${WELDRUN_CXXFLAGS} ${WELDRUN_LDFLAGS}")
else()
  message(WARNING "dpkg-buildflags not found (package dpkg-dev): building without Debian's hardening flags")
endif()
# What Debian 13's dpkg-buildflags adds on top, and hardening-check asks for: stack clash
# protection, and control-flow protection where the target has it (x86).
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "WELDRUN_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    add_compile_options(${flag})
  endif()
endforeach()
if(CMAKE_BUILD_TYPE STREQUAL "Release" OR WELDRUN_PACKAGE)
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=${WELDRUN_BUILD_ROOT}
                      -ffile-prefix-map=${CMAKE_BINARY_DIR}=${WELDRUN_BUILD_ROOT}/build)
endif()
