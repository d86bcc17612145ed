# Installation in the standard places and a Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(SK1_APP_ID io.github.sk1.SK1)

install(TARGETS sk1 sk1check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/${SK1_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${SK1_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/icons/sk1.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${SK1_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/icons/sk1.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${SK1_APP_ID}.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sk1)
set(CPACK_PACKAGE_VENDOR "SK1")
set(CPACK_PACKAGE_CONTACT "SK1 <sk1@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Building-confirmation checks for small timber houses")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries come from dpkg-shlibdeps; Qt's Japanese texts and the
# stand-ins for the forms' font (IPAex for the signs the other lacks) are needed at run time but linked by nobody.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-ipafont-gothic, fonts-ipaexfont-gothic")
include(CPack)
