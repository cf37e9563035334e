# Install rules and the Debian package. `cmake --install` lays out a prefix the game runs from:
# the binary in games/ (where Debian keeps games), its data in share/weldrun/ (found as
# ../share/weldrun beside the binary), the menu entry, icons, AppStream metainfo, man page,
# copyright and changelog where the desktop and the distribution look for them.
include(GNUInstallDirs)

set(WELDRUN_APP_ID org.weldrun.WeldRun)
set(WELDRUN_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(WELDRUN_INSTALL_GAMESDIR games CACHE STRING "Where the game's binary is installed, under the prefix")

install(TARGETS weldrun RUNTIME DESTINATION ${WELDRUN_INSTALL_GAMESDIR})
# A release ships no compiler notes: .comment only names the compilers used.
install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${WELDRUN_INSTALL_GAMESDIR}/weldrun\"
                              COMMAND_ERROR_IS_FATAL ANY)")
# The content's notes for designers (README.md) stay in the source tree.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/weldrun PATTERN "*.md" EXCLUDE)
install(FILES ${WELDRUN_PACKAGING}/${WELDRUN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 128 256)
  install(FILES ${WELDRUN_PACKAGING}/icons/${WELDRUN_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${WELDRUN_APP_ID}.png)
endforeach()
install(FILES ${WELDRUN_PACKAGING}/icons/${WELDRUN_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The metainfo, the man page and the changelog carry the build's version and date (BuildInfo.cmake);
# the man page is installed compressed.
install(FILES ${WELDRUN_GENERATED}/${WELDRUN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
add_custom_command(OUTPUT ${WELDRUN_GENERATED}/weldrun.6.gz
                   COMMAND gzip -9 -n -k -f ${WELDRUN_GENERATED}/weldrun.6
                   DEPENDS ${WELDRUN_GENERATED}/weldrun.6 weldrun_build_info VERBATIM)
add_custom_target(weldrun_manpage ALL DEPENDS ${WELDRUN_GENERATED}/weldrun.6.gz)
install(FILES ${WELDRUN_GENERATED}/weldrun.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${WELDRUN_GENERATED}/copyright ${WELDRUN_GENERATED}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/weldrun)

# ---- Debian package (cpack, see scripts/package.sh) ------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME weldrun)
# The version is the build's (generated/version.cmake, written at build time), read when cpack runs.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_WELDRUN_VERSION_FILE ${WELDRUN_GENERATED}/version.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/CPackVersion.cmake)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "Weld Run")
set(CPACK_PACKAGE_CONTACT "${WELDRUN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${WELDRUN_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D runner: steer, stack money, weld the seams")
set(CPACK_PACKAGE_DESCRIPTION
    "Drag to steer your character down the road, grab money notes into a stack and
throw them into the stat gates, weld the seams at the weld gates to earn gems,
and finish each level in a final run that pays out, opens chests and spins the
multiplier needle. Between levels buy upgrades, take offers and pick weld-ball
skins. Progress is saved in the player's data folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries' packages come from dpkg-shlibdeps; the font is read as a file, and the
# OpenGL libraries are opened by libepoxy at run time (GLX on X11, EGL on Wayland).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
# The debug symbols go to weldrun-dbgsym, so players' crash reports can be symbolised: CPack
# moves them out of the unstripped binary, and strips it.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
include(CPack)
