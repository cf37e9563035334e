# Run at every build: writes OUTPUT, a header defining WELDRUN_GIT_REVISION, only when the
# revision changed, so an unchanged one rebuilds nothing. REVISION, when set, is used as it is
# (a packager building from a tarball); else `git describe` of SOURCE_DIR, else "unknown".
if(REVISION)
  set(revision "${REVISION}")
elseif(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  RESULT_VARIABLE failed)
  if(failed)
    set(revision "")
  endif()
endif()
if(NOT revision)
  set(revision "unknown")
endif()
set(text "#pragma once\n#define WELDRUN_GIT_REVISION \"${revision}\"\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
