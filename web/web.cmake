# The browser build (emcmake): the libraries web/libraries.sh compiled from Debian's sources, the
# program for the page (fukami.js, .wasm, .data beside web/index.html) and for node (fukami-node.js,
# which reads and writes the machine's files: --verify and the benchmarks).
set(QUILLON_WEB_PREFIX ${CMAKE_BINARY_DIR}/deps/prefix CACHE PATH "Where web/libraries.sh installed the libraries")
if(NOT EXISTS ${QUILLON_WEB_PREFIX}/.complete)
  message(FATAL_ERROR "no libraries in ${QUILLON_WEB_PREFIX}: scripts/web.sh builds them first")
endif()
set(prefix ${QUILLON_WEB_PREFIX})
enable_language(C)

# The names the desktop's find_package and pkg-config give, on the libraries compiled here.
add_library(fukami_web_platform STATIC ${CMAKE_SOURCE_DIR}/web/platform/gl.c ${CMAKE_SOURCE_DIR}/web/platform/rename.c)
# The calls of glibc the program makes that the browser's C library lacks, declared in every file.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/web/platform/rename.h")
add_library(PkgConfig::SDL INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL INTERFACE ${prefix}/include)
target_link_libraries(PkgConfig::SDL INTERFACE ${prefix}/lib/libSDL_ttf.a ${prefix}/lib/libSDL_image.a
  ${prefix}/lib/libSDL_mixer.a ${prefix}/lib/libvorbis.a ${prefix}/lib/libogg.a ${prefix}/lib/libfreetype.a
  ${prefix}/lib/libSDL.a)
add_library(PkgConfig::SQLITE INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SQLITE INTERFACE ${prefix}/lib/libsqlite3.a)
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
target_link_libraries(ZLIB::ZLIB INTERFACE ${prefix}/lib/libz.a)
add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_libraries(OpenGL::GL INTERFACE fukami_web_platform)
add_library(OpenGL::GLU INTERFACE IMPORTED)
# The page has no X display: the window's legacy name is the desktop's alone (quillon/windowname).
add_library(X11::X11 INTERFACE IMPORTED)

# Errors are exceptions: the browser build catches them as the desktop's does.
# The browser build reads a texture back through a framebuffer, an extension of desktop GL 1.
add_compile_definitions(GL_GLEXT_PROTOTYPES)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(fukami_web_program target)
  # Linked whole: nothing calls it, it runs before main.
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/web/platform/umask.c)
  target_link_options(${target} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXIT_RUNTIME=1 -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 ${ARGN})
  # The JavaScript layer and the resources are linked in: a change to them links again.
  file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/*)
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/sdlbrowser.js;${resources}"
    # Emscripten's optimizer runs on Debian's node modules, whichever node comes first.
    RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
endfunction()

function(fukami_web_targets)
  # The page's program: the player's folder /fukami/bin in IndexedDB (web/page.js), the resources
  # beside it, the catalogues where an installed tree has them.
  fukami_web_program(fukami -sLEGACY_GL_EMULATION=1 -sGL_FFP_ONLY=0 -sENVIRONMENT=web -lidbfs.js
    -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=[FS,callMain,ENV] -sINVOKE_RUN=0
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/sdlbrowser.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/res@/fukami/res"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/locale@/fukami/share/locale")
  add_executable(fukami-node ${CMAKE_SOURCE_DIR}/src/main.cpp)
  target_link_libraries(fukami-node PRIVATE fukami_app)
  # The same compiled code as the page's, linked with the optimizer's first level only (-O1 after the
  # build type's -O3): it verifies recordings under node, and links in a sixth of the time. The page
  # verifies the golden recordings with its own fully optimised program (web/test/pagetest.js).
  fukami_web_program(fukami-node -O1 -sLEGACY_GL_EMULATION=1 -sENVIRONMENT=node -sNODERAWFS=1
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/sdlbrowser.js")
  add_dependencies(fukami-node fukami_catalogues)
  # The page and its layer beside the program.
  foreach(file index.html page.js)
    configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
  endforeach()
endfunction()
