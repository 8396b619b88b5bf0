#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. With "web", those of the
# browser build (scripts/web.sh) and of its test in Chromium.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config clang-format
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev libstb-dev nlohmann-json3-dev libcurl4-openssl-dev
  libcpp-httplib-dev libsqlite3-dev libpq-dev postgresql libfreetype-dev fonts-noto-color-emoji
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  fonts-dejavu-core python3 time
  clang libclang-rt-14-dev
)
if [ "${1:-}" = "web" ]; then
  packages=(cmake ninja-build pkg-config ccache emscripten dpkg-dev libsdl2-dev libglm-dev libstb-dev
    nlohmann-json3-dev chromium)
  # Node.js and npm may come from elsewhere than Debian (emscripten needs node, the test needs npm).
  command -v npm >/dev/null || packages+=(nodejs npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
