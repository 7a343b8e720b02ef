# Run by CPack on its staging folder before it builds the Debian package: the changes Debian asks of a
# game that the plain install (cmake --install) has no reason to make.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")

# A game's commands belong in /usr/games. The launcher finds the program and the resources relative
# to its own folder, and games/ sits beside bin/, so it works from there unchanged.
file(GLOB commands "${usr}/bin/*")
file(MAKE_DIRECTORY "${usr}/games")
foreach(command IN LISTS commands)
  get_filename_component(name "${command}" NAME)
  file(RENAME "${command}" "${usr}/games/${name}")
endforeach()
file(REMOVE_RECURSE "${usr}/bin")

# Manual pages compressed with gzip at its best, without a name or a time stamp in the header.
file(GLOB_RECURSE pages LIST_DIRECTORIES false "${usr}/share/man/*")
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

# Where lintian's conclusions are wrong about this package, the reasons are in the overrides file.
file(MAKE_DIRECTORY "${usr}/share/lintian/overrides")
file(COPY_FILE "${CPACK_FUKAMI_SOURCE_DIR}/packaging/lintian-overrides" "${usr}/share/lintian/overrides/fukami")
