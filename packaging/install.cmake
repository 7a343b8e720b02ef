# Installing the game with `cmake --install`, from a build configured with -DQUILLON_INSTALL_LAYOUT=ON
# (debian/rules makes the Debian packages from such an install). That build reads its resources from
# the absolute folder they are installed in and keeps the player's files in the XDG folders; a
# development build reads ../res and keeps them in the working directory, so it installs nothing.
# Included at the end of the top-level CMakeLists.txt.
include(GNUInstallDirs)

if(NOT QUILLON_INSTALL_LAYOUT)
  install(CODE "message(FATAL_ERROR \"This build reads its resources from ../res beside the folder it runs in; \"
    \"to install the game, configure a build with -DQUILLON_INSTALL_LAYOUT=ON and the CMAKE_INSTALL_PREFIX to install to.\")")
  return()
endif()

set(FUKAMI_INSTALL_RESDIR ${CMAKE_INSTALL_DATADIR}/fukami
    CACHE STRING "Folder the resources (res/) are installed in, under the prefix unless absolute")
set(FUKAMI_SYSTEM_FONT ""
    CACHE FILEPATH "A copy of res/font/Migu-1M-bold.ttf on the system (it is VL Gothic) that the installed resources link to instead of holding the font")
# The project's web page is named once, in debian/control beside the package's maintainer.
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/control homepage REGEX "^Homepage:")
string(REGEX REPLACE "^Homepage: *" "" homepage "${homepage}")
set(FUKAMI_HOMEPAGE "${homepage}"
    CACHE STRING "The project's web page (https): the catalogue's homepage; its bug tracker is <page>/issues and its id the page's host reversed followed by its path")

if(IS_ABSOLUTE "${FUKAMI_INSTALL_RESDIR}")
  set(FUKAMI_RES_DIR ${FUKAMI_INSTALL_RESDIR})
else()
  set(FUKAMI_RES_DIR ${CMAKE_INSTALL_PREFIX}/${FUKAMI_INSTALL_RESDIR})
endif()
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/quillon/resourcefolder.cpp
  APPEND PROPERTY COMPILE_DEFINITIONS FUKAMI_RES_DIR="${FUKAMI_RES_DIR}")
target_compile_definitions(fukami_app PRIVATE FUKAMI_XDG_PLAYER_FILES)

# The catalogue id: the web page's host in reverse followed by its path, each part made a valid id
# part (https://fukami.example.org gives org.example.fukami, https://owner.github.io/fukami gives
# io.github.owner.fukami); the desktop entry is named after it.
string(REGEX REPLACE "/+$" "" FUKAMI_HOMEPAGE_BASE "${FUKAMI_HOMEPAGE}")
if(NOT FUKAMI_HOMEPAGE_BASE MATCHES "^https://([A-Za-z0-9.-]+)(/[A-Za-z0-9/_-]*)?$")
  message(FATAL_ERROR "FUKAMI_HOMEPAGE \"${FUKAMI_HOMEPAGE}\" is not an https address of letters, digits, dots, dashes and slashes")
endif()
string(REPLACE "." ";" parts "${CMAKE_MATCH_1}")
list(REVERSE parts)
string(REPLACE "/" ";" path "${CMAKE_MATCH_2}")
list(APPEND parts ${path})
list(TRANSFORM parts TOLOWER)
list(TRANSFORM parts REPLACE "-" "_")
list(TRANSFORM parts REPLACE "^([0-9])" "_\\1")
list(JOIN parts "." FUKAMI_APP_ID)
set(FUKAMI_BUGTRACKER ${FUKAMI_HOMEPAGE_BASE}/issues)
# docs/screenshots/ is published under the web page, so every build of the same sources names the
# same pictures in its catalogue entry.
set(FUKAMI_SCREENSHOT_URL ${FUKAMI_HOMEPAGE_BASE}/screenshots
    CACHE STRING "Address (https) where docs/screenshots/ is published, for the catalogue entry")

# The compiled-in folder holds only for the prefix configured; DESTDIR stages the same tree elsewhere.
install(CODE "if(NOT CMAKE_INSTALL_PREFIX STREQUAL \"${CMAKE_INSTALL_PREFIX}\")
  message(FATAL_ERROR \"This build reads its resources from ${FUKAMI_RES_DIR}: configure it with \"
    \"-DCMAKE_INSTALL_PREFIX=\${CMAKE_INSTALL_PREFIX} to install under \${CMAKE_INSTALL_PREFIX} (DESTDIR stages an install).\")
endif()")
# Folders readable by all whatever the umask of the one who installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS fukami RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(mo ${FUKAMI_COMPILED_CATALOGUES})
  get_filename_component(folder ${mo} DIRECTORY)
  get_filename_component(folder ${folder} DIRECTORY)
  get_filename_component(language ${folder} NAME)
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
if(FUKAMI_SYSTEM_FONT)
  install(DIRECTORY res/ DESTINATION ${FUKAMI_INSTALL_RESDIR} PATTERN font EXCLUDE)
  install(CODE "set(link \"\$ENV{DESTDIR}${FUKAMI_RES_DIR}/font/Migu-1M-bold.ttf\")
message(STATUS \"Installing: \${link} -> ${FUKAMI_SYSTEM_FONT}\")
get_filename_component(folder \"\${link}\" DIRECTORY)
file(MAKE_DIRECTORY \"\${folder}\")
file(CREATE_LINK \"${FUKAMI_SYSTEM_FONT}\" \"\${link}\" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")")
else()
  install(DIRECTORY res/ DESTINATION ${FUKAMI_INSTALL_RESDIR})
endif()

install(FILES packaging/fukami.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  RENAME ${FUKAMI_APP_ID}.desktop)
# The theme's sizes from the smallest a desktop asks for (16, 22, 24, 32, 48) up to 256.
install(FILES packaging/fukami.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
foreach(size 16 22 24 48 64 128 256)
  install(FILES packaging/fukami-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME fukami.png)
endforeach()

# The software centres' entry.
string(REGEX REPLACE "/+$" "" FUKAMI_SCREENSHOT_URL "${FUKAMI_SCREENSHOT_URL}")
if(NOT FUKAMI_SCREENSHOT_URL MATCHES "^https://[^ ]+$")
  message(FATAL_ERROR "FUKAMI_SCREENSHOT_URL \"${FUKAMI_SCREENSHOT_URL}\" is not an https address")
endif()
configure_file(packaging/screenshots.xml.in ${CMAKE_BINARY_DIR}/packaging/screenshots.xml @ONLY)
file(READ ${CMAKE_BINARY_DIR}/packaging/screenshots.xml FUKAMI_SCREENSHOTS)
# What the install holds, as debian/copyright licenses it: the game's own work is MIT (Expat); the font
# adds VL Gothic's licences only where it is installed rather than linked to the system's copy.
set(FUKAMI_LICENSES "MIT")
if(NOT FUKAMI_SYSTEM_FONT)
  string(APPEND FUKAMI_LICENSES " AND mplus AND BSD-3-Clause AND LicenseRef-SazanamiFont")
endif()
configure_file(packaging/fukami.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${FUKAMI_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${FUKAMI_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES packaging/fukami.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
