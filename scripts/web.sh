#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site/ (index.html and what it loads) with
# Debian's emscripten. SDL2 is built once from Debian's own source package of the version the desktop
# build uses, into build/web/sdl2/ (kept between runs). Nothing else is downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web
export NODE_PATH=/usr/share/nodejs

web=$PWD/build/web
sdl_version=$(dpkg-query -W -f='${Version}' libsdl2-dev)
sdl_prefix=$web/sdl2/prefix
if [ "$(cat "$sdl_prefix/VERSION" 2>/dev/null)" != "$sdl_version" ]; then
  # The source package comes through apt from the machine's own Debian sources, read as deb-src into
  # a private list folder, so the system's apt configuration is left untouched.
  apt_dir=$web/sdl2/apt
  rm -rf "$web/sdl2"
  mkdir -p "$apt_dir/lists/partial" "$web/sdl2/source"
  {
    [ -f /etc/apt/sources.list ] && sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" && echo
    done
  } >"$apt_dir/sources.sources"
  apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/parts"
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1)
  mkdir -p "$apt_dir/parts" "$apt_dir/cache/archives/partial"
  mv "$apt_dir/sources.sources" "$apt_dir/parts/debian.sources"
  apt-get "${apt_options[@]}" update -qq
  (cd "$web/sdl2/source" && apt-get "${apt_options[@]}" source -qq "libsdl2=$sdl_version" >/dev/null)
  sdl_source=$(find "$web/sdl2/source" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n1)
  # Only what the game uses: video (WebGL), audio (Web Audio), events, timers.
  emcmake cmake -S "$sdl_source" -B "$web/sdl2/build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$sdl_prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF \
    -DSDL_MISC=OFF >"$web/sdl2/configure.log"
  cmake --build "$web/sdl2/build" -j"${WEB_JOBS:-8}" >"$web/sdl2/build.log"
  cmake --install "$web/sdl2/build" >/dev/null
  echo "$sdl_version" >"$sdl_prefix/VERSION"
  rm -rf "$apt_dir" "$web/sdl2/source" "$web/sdl2/build"
fi

emcmake cmake --preset web -DORCHARDINE_SDL2_PREFIX="$sdl_prefix" >/dev/null
cmake --build --preset web -j"${WEB_JOBS:-8}"
ls -l build/web/site
