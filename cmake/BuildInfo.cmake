# What a build says about itself, refreshed at every build by packaging/build-info.sh: the
# version (--version, the package) that grows with every commit, the git revision, the Debian
# changelog, the man page and the AppStream metainfo. Only main.cpp includes the header.
# The settings below are the studio's: its address, its name and its pages.
set(WELDRUN_MAINTAINER "Weld Run developers <weldrun@example.org>" CACHE STRING
    "The package's maintainer, name <address>")
set(WELDRUN_DEVELOPER "Weld Run developers" CACHE STRING "The developer's name a software centre shows")
set(WELDRUN_HOMEPAGE "https://weldrun.example.org/" CACHE STRING "The game's home page")
set(WELDRUN_BUGTRACKER "https://weldrun.example.org/issues" CACHE STRING "Where players report bugs")
set(WELDRUN_SCREENSHOTS_URL "https://weldrun.example.org/screenshots" CACHE STRING
    "Where packaging/screenshots/ is published, for the metainfo")
set(WELDRUN_GIT_REVISION "" CACHE STRING "Revision --version names (default: git describe of the source tree)")
set(WELDRUN_BUILD_VERSION "" CACHE STRING "The build's version, for a build outside git (default: from the commit)")

set(WELDRUN_GENERATED ${CMAKE_BINARY_DIR}/generated)
set(WELDRUN_BUILD_INFO_FILES
    ${WELDRUN_GENERATED}/WeldRunRevision.h ${WELDRUN_GENERATED}/version.cmake
    ${WELDRUN_GENERATED}/changelog.Debian.gz ${WELDRUN_GENERATED}/weldrun.6
    ${WELDRUN_GENERATED}/org.weldrun.WeldRun.metainfo.xml ${WELDRUN_GENERATED}/copyright)
add_custom_target(weldrun_build_info
  COMMAND ${CMAKE_COMMAND} -E env "WELDRUN_MAINTAINER=${WELDRUN_MAINTAINER}" "WELDRUN_DEVELOPER=${WELDRUN_DEVELOPER}"
          "WELDRUN_HOMEPAGE=${WELDRUN_HOMEPAGE}" "WELDRUN_BUGTRACKER=${WELDRUN_BUGTRACKER}"
          "WELDRUN_SCREENSHOTS_URL=${WELDRUN_SCREENSHOTS_URL}" "WELDRUN_GIT_REVISION=${WELDRUN_GIT_REVISION}"
          "WELDRUN_BUILD_VERSION=${WELDRUN_BUILD_VERSION}"
          bash ${CMAKE_SOURCE_DIR}/packaging/build-info.sh ${CMAKE_SOURCE_DIR} ${WELDRUN_GENERATED} ${WELDRUN_VERSION}
  BYPRODUCTS ${WELDRUN_BUILD_INFO_FILES}
  COMMENT "Build info: version, changelog, man page, metainfo" VERBATIM)
