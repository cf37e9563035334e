# Install rules and the Debian package. `cmake --install` lays out a prefix the game runs from:
# the binary in bin/, its data in share/weldrun/ (found as ../share/weldrun beside the binary),
# the menu entry, icons, AppStream metainfo and the man page where the desktop looks for them.
include(GNUInstallDirs)

set(WELDRUN_APP_ID org.weldrun.WeldRun)
set(WELDRUN_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(WELDRUN_GENERATED ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS weldrun RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/weldrun)
install(FILES ${WELDRUN_PACKAGING}/${WELDRUN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 128 256)
  install(FILES ${WELDRUN_PACKAGING}/icons/${WELDRUN_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${WELDRUN_APP_ID}.png)
endforeach()
install(FILES ${WELDRUN_PACKAGING}/icons/${WELDRUN_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The metainfo and the man page carry the version; the man page is installed compressed.
configure_file(${WELDRUN_PACKAGING}/${WELDRUN_APP_ID}.metainfo.xml ${WELDRUN_GENERATED}/${WELDRUN_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${WELDRUN_GENERATED}/${WELDRUN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${WELDRUN_PACKAGING}/weldrun.6 ${WELDRUN_GENERATED}/weldrun.6 @ONLY)
add_custom_command(OUTPUT ${WELDRUN_GENERATED}/weldrun.6.gz
                   COMMAND gzip -9 -n -k -f ${WELDRUN_GENERATED}/weldrun.6
                   DEPENDS ${WELDRUN_GENERATED}/weldrun.6 VERBATIM)
add_custom_target(weldrun_manpage ALL DEPENDS ${WELDRUN_GENERATED}/weldrun.6.gz)
install(FILES ${WELDRUN_GENERATED}/weldrun.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# ---- Debian package (cpack, see scripts/package.sh) ------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME weldrun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Weld Run")
set(CPACK_PACKAGE_CONTACT "Weld Run developers <weldrun@localhost>")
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
# The shared libraries' packages come from dpkg-shlibdeps; the font is read as a file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
