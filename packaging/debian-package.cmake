# The Debian package: `cpack -G DEB` in the build folder makes fukami_<version>_<arch>.deb from the
# install rules, installed under /usr. Included at the end of the top-level CMakeLists.txt.

set(FUKAMI_MAINTAINER "The fukami developers <maintainers@users.noreply.c-seed-dcb3424a.example>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")
set(FUKAMI_COPYRIGHT "2026 The fukami developers")
set(FUKAMI_FONT_FILE /usr/${FUKAMI_RES_DIR}/font/Migu-1M-bold.ttf)

# The copyright file carries the font's licence word for word from the file shipped beside the font.
file(READ ${CMAKE_SOURCE_DIR}/res/font/LICENSE-VL-Gothic.txt FUKAMI_FONT_LICENCE)
string(STRIP "${FUKAMI_FONT_LICENCE}" FUKAMI_FONT_LICENCE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)

# The changelog's date is the release date in the form Debian's changelogs use; as seconds since
# 1970 it dates the package's files (debian-cpack-config.cmake).
execute_process(COMMAND date -u -R -d "${FUKAMI_RELEASE_DATE} 00:00"
  OUTPUT_VARIABLE FUKAMI_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u +%s -d "${FUKAMI_RELEASE_DATE} 00:00"
  OUTPUT_VARIABLE CPACK_FUKAMI_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
# Compressed without a name or a time stamp in the header, so the same sources give the same bytes.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(fukami_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fukami)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${FUKAMI_MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "haunted-house arcade shooter in ten floors")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Fukami no Yakata (ふかみのやかた) is a small arcade game for one player in a
640 x 480 window. You walk the rooms of a haunted house seen from above and
shoot the monsters that live there, floor by floor down to the tenth, where
the boss waits. Pickups give points, lives and shirataki, the ammunition of
a special attack.
.
An easy mode gives slower monsters; a game cleared in normal mode unlocks an
endless mode whose floors beyond the tenth are made up at random. It is
played with the keyboard and the mouse; the texts of the game are Japanese.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from the libraries the program links (SDL 1.2 and its add-ons, SQLite, GL),
# through dpkg-shlibdeps, so it follows whatever the build really uses. The one library it cannot
# see is OpenGL's GLX library, which SDL opens itself at run time when the window is made.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libgl1)
# Debian's own places and forms for what the install rules put in the package.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian-staging.cmake)
set(CPACK_FUKAMI_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/debian-cpack-config.cmake)
include(CPack)
