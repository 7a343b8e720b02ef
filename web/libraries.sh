#!/usr/bin/env bash
# Fetches Debian's sources of the libraries the browser build links and compiles them with emcc into
# <folder>/prefix (headers and static libraries); a second run finds them there and does nothing.
# The sources come through a private apt configuration with a deb-src entry: the system's own apt
# sources and lists stay as they are.
# Usage: web/libraries.sh [--sources] <folder>; --sources stops once the sources are there and ready
# to compile, which takes the network and one core (the test command has it done while its other
# stages run).
set -euo pipefail
web=$(cd "$(dirname "$0")" && pwd)
sources_only=0
if [ "${1:-}" = --sources ]; then sources_only=1; shift; fi
deps=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$deps/prefix
jobs=${QUILLON_WEB_JOBS:-$(nproc)}
[ -f "$prefix/.complete" ] && exit 0

# The private apt configuration: only Debian's source index, kept in this folder.
apt=$deps/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$deps/src"
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
echo "deb-src http://deb.debian.org/debian $suite main" >"$apt/sources.list"
cat >"$apt/apt.conf" <<CONF
Dir::Etc::sourcelist "$apt/sources.list";
Dir::Etc::sourceparts "/nonexistent";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
CONF
export APT_CONFIG=$apt/apt.conf
sources=(zlib sqlite3 freetype libogg libvorbis libsdl1.2 sdl-mixer1.2)
# A source is unpacked aside and moved in once whole: a fetch cut short leaves nothing that looks like
# a source.
fetch() {
  [ -f "$apt/lists/.updated" ] || { apt-get -q update >/dev/null && touch "$apt/lists/.updated"; }
  local partial=$deps/partial
  rm -rf "$partial" && mkdir -p "$partial"
  (cd "$partial" && apt-get -q source "$1" >/dev/null 2>"$deps/src/$1.log") ||
    { cat "$deps/src/$1.log" >&2; exit 1; }
  mv "$partial"/* "$deps/src/"
  rmdir "$partial"
}
for package in "${sources[@]}"; do
  ls -d "$deps/src/$package"-*/ >/dev/null 2>&1 || ls -d "$deps/src/"*/ 2>/dev/null | grep -q "/$package" || fetch "$package"
done
src() { # the unpacked source folder of a source package
  local folder
  folder=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1)
  [ -n "$folder" ] || { echo "web: the source of $1 is missing in $deps/src" >&2; exit 1; }
  echo "$folder"
}

# SQLite's one-file form, generated from its source tree by the native build's tools, on one core
# mostly.
s=$(src sqlite3)
if [ ! -f "$s/sqlite3.c" ]; then
  (cd "$s" && ./configure --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
fi
[ "$sources_only" = 0 ] || exit 0

mkdir -p "$prefix/include" "$prefix/lib" "$deps/obj"
cflags=(-O2 -fno-strict-aliasing -w)
# Compiles the given C files in parallel into one static library: compile LIBRARY FLAGS... -- FILES...
# emcc is a Python program that takes longer to start than most of these files take to compile: each
# core's emcc is given its share of the files at once, and writes NAME.o for each into a folder of its
# own (two files of one name go to different folders).
compile() {
  local name=$1; shift
  local flags=() files=()
  while [ "$1" != -- ]; do flags+=("$1"); shift; done; shift
  files=("$@")
  local obj=$deps/obj/$name
  rm -rf "$obj" && mkdir -p "$obj"
  local -A taken=()
  local i=0 file base batch
  for file in "${files[@]}"; do
    base=$(basename "$file" .c)
    batch=$((i % jobs))
    while [ -n "${taken[$batch/$base]:-}" ]; do batch=$((batch + jobs)); done
    taken[$batch/$base]=1
    mkdir -p "$obj/$batch"
    printf '%s\0' "$file" >>"$obj/$batch.list"
    i=$((i + 1))
  done
  local pids=() list
  for list in "$obj"/*.list; do
    (cd "${list%.list}" && xargs -0 emcc "${cflags[@]}" "${flags[@]}" -c <"$list") & pids+=($!)
  done
  local pid status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  [ "$status" = 0 ] || { echo "web: $name did not compile" >&2; exit 1; }
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "$obj"/*/*.o
}

# zlib
z=$(src zlib)
compile z -- "$z"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"

# One file that takes a core for twenty seconds: compiled beside the other libraries, waited for at the end.
compile sqlite3 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -- "$s/sqlite3.c" &
sqlite=$!
cp "$s/sqlite3.h" "$prefix/include/"

# FreeType, with the modules of its default configuration.
f=$(src freetype)
emcmake cmake -S "$f" -B "$deps/obj/freetype-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON 2> >(grep -v '^configure: ' >&2) >/dev/null
cmake --build "$deps/obj/freetype-build" -j"$jobs" >/dev/null
cmake --install "$deps/obj/freetype-build" >/dev/null

# Ogg and Vorbis (the decoder).
o=$(src libogg)
mkdir -p "$prefix/include/ogg"
cp "$o"/include/ogg/ogg.h "$o"/include/ogg/os_types.h "$prefix/include/ogg/"
cat >"$prefix/include/ogg/config_types.h" <<'CONF'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
CONF
compile ogg -I"$prefix/include" -- "$o"/src/{bitwise,framing}.c
v=$(src libvorbis)
mkdir -p "$prefix/include/vorbis"
cp "$v"/include/vorbis/{codec,vorbisfile}.h "$prefix/include/vorbis/"
compile vorbis -I"$prefix/include" -I"$v/lib" -- \
  "$v"/lib/{analysis,bitrate,block,codebook,envelope,floor0,floor1,info,lookup,lpc,lsp,mapping0,mdct,psy,registry,res0,sharedbook,smallft,synthesis,vorbisfile,window}.c

# SDL 1.2 with the browser's video, audio and joystick drivers of web/sdl in place of a system's.
d=$(src libsdl1.2)
if ! grep -q BROWSER_bootstrap "$d/src/video/SDL_video.c"; then
  sed -i 's|^#if SDL_VIDEO_DRIVER_DUMMY$|#if SDL_VIDEO_DRIVER_BROWSER\n\t\&BROWSER_bootstrap,\n#endif\n&|' "$d/src/video/SDL_video.c"
  sed -i 's|^extern VideoBootStrap DUMMY_bootstrap;|&\nextern VideoBootStrap BROWSER_bootstrap;|' "$d/src/video/SDL_sysvideo.h"
  sed -i 's|^#if SDL_AUDIO_DRIVER_DUMMY$|#if SDL_AUDIO_DRIVER_BROWSER\n\t\&BROWSERAUD_bootstrap,\n#endif\n&|' "$d/src/audio/SDL_audio.c"
  sed -i 's|^extern AudioBootStrap DUMMYAUD_bootstrap;|&\nextern AudioBootStrap BROWSERAUD_bootstrap;|' "$d/src/audio/SDL_sysaudio.h"
fi
mkdir -p "$prefix/include/SDL"
cp "$d"/include/*.h "$prefix/include/SDL/"
cp "$web/sdl/SDL_config.h" "$prefix/include/SDL/SDL_config.h"
compile SDL -I"$prefix/include/SDL" -I"$d/src" -I"$d/src/timer" -I"$d/src/video" -I"$d/src/events" -I"$d/src/audio" -I"$d/src/joystick" -- \
  "$d"/src/{SDL,SDL_error,SDL_fatal}.c "$d"/src/audio/{SDL_audio,SDL_audiocvt,SDL_mixer,SDL_wave}.c \
  "$d"/src/audio/dummy/SDL_dummyaudio.c "$d"/src/cdrom/{SDL_cdrom,dummy/SDL_syscdrom}.c "$d"/src/cpuinfo/SDL_cpuinfo.c \
  "$d"/src/events/*.c "$d"/src/file/SDL_rwops.c "$d"/src/joystick/SDL_joystick.c "$d"/src/loadso/dummy/SDL_sysloadso.c \
  "$d"/src/stdlib/*.c "$d"/src/thread/SDL_thread.c "$d"/src/thread/generic/*.c "$d"/src/timer/SDL_timer.c \
  "$d"/src/video/{SDL_RLEaccel,SDL_blit,SDL_blit_0,SDL_blit_1,SDL_blit_A,SDL_blit_N,SDL_bmp,SDL_cursor,SDL_gamma,SDL_pixels,SDL_stretch,SDL_surface,SDL_video,SDL_yuv,SDL_yuv_sw}.c \
  "$d"/src/video/dummy/*.c "$web"/sdl/SDL_browser*.c

# SDL_mixer 1.2 with WAVE and Ogg Vorbis, linked to the decoder (no loading at run time).
m=$(src sdl-mixer1.2)
cp "$m/SDL_mixer.h" "$prefix/include/SDL/"
compile SDL_mixer -I"$prefix/include" -I"$prefix/include/SDL" -DWAV_MUSIC -DOGG_MUSIC -- \
  "$m"/{mixer,music,effects_internal,effect_position,effect_stereoreverse,load_aiff,load_voc,load_ogg,music_ogg,dynamic_ogg,wavestream}.c

# SDL_image's and SDL_ttf's calls as the program makes them: stb_image and FreeType (web/sdl).
cp "$web/sdl/SDL_image.h" "$web/sdl/SDL_ttf.h" "$prefix/include/SDL/"
compile SDL_image -I"$prefix/include/SDL" -I/usr/include/stb -- "$web/sdl/image.c"
compile SDL_ttf -I"$prefix/include/SDL" -I"$prefix/include/freetype2" -- "$web/sdl/ttf.c"
wait "$sqlite" || { echo "web: SQLite did not compile" >&2; exit 1; }
touch "$prefix/.complete"
