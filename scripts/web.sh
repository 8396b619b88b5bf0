#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site/ (index.html and what it loads) with
# Debian's emscripten. SDL2 is compiled with the game from Debian's own source package of the version
# the desktop build uses, fetched once into build/web/sdl2/ through apt. Nothing else is downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web
export NODE_PATH=/usr/share/nodejs

sdl=$PWD/build/web/sdl2
sdl_version=$(dpkg-query -W -f='${Version}' libsdl2-dev)
if [ "$(cat "$sdl/VERSION" 2>/dev/null)" != "$sdl_version" ]; then
  # The machine's own Debian sources, read as deb-src into a private list folder: the system's apt
  # configuration and lists stay as they are.
  rm -rf "$sdl"
  apt_dir=$sdl/apt
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$sdl/download"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/parts/debian.list"
  fi
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
  done
  apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/parts"
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1)
  apt-get "${apt_options[@]}" update -qq
  [ "$(id -u)" -eq 0 ] && apt_options+=(-o APT::Sandbox::User=root) # the private folders are root's
  (cd "$sdl/download" && apt-get "${apt_options[@]}" source -qq "libsdl2=$sdl_version" >/dev/null)
  mv "$(find "$sdl/download" -mindepth 1 -maxdepth 1 -type d | head -n1)" "$sdl/source"
  rm -rf "$apt_dir" "$sdl/download"
  echo "$sdl_version" >"$sdl/VERSION"
fi

# ccache keeps the compiled objects between builds, also for a fresh clone in another folder.
launchers=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$PWD
  launchers=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset web "${launchers[@]}" >/dev/null
jobs=$(nproc)
cmake --build --preset web -j"${WEB_JOBS:-$((jobs < 8 ? jobs : 8))}"
echo "build/web/site: $(du -cb build/web/site/index.wasm build/web/site/index.js build/web/site/index.data | tail -n1 | cut -f1) bytes to download (wasm, js, data)"
