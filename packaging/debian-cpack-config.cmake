# Read by cpack when it runs: the same sources give the same package, byte for byte, because every
# file in it carries the release date as its time, as Debian's reproducible builds do. A
# SOURCE_DATE_EPOCH already in the environment wins.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_FUKAMI_RELEASE_EPOCH})
endif()
