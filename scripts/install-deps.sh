#!/usr/bin/env bash
# The single list of system packages the project needs. Idempotent: installs only what is missing.
# With --fuzz it also installs what the fuzzing build needs; with --window-check, a virtual
# X display and a key and pointer driver for checking the program in a window by hand.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # engine foundation and resources
  zlib1g-dev libminizip-dev libtinyxml2-dev libjsoncpp-dev uthash-dev
  # images and text
  libpng-dev libjpeg-dev libtiff-dev libwebp-dev
  libfreetype-dev libfontconfig-dev libharfbuzz-dev fonts-wqy-microhei fonts-dejavu-core
  # GL, window and input
  libegl-dev libgles-dev libgl1-mesa-dri libsdl2-dev
  # the window road test: a virtual X display, and pointer and key events sent to it
  xvfb libx11-dev libxtst-dev
  # audio
  libopenal-dev libsndfile1-dev
  # network
  libcurl4-openssl-dev libwebsockets-dev libssl-dev
  # the local server stand-in
  libcpp-httplib-dev
  # protocol messages
  libprotobuf-dev protobuf-compiler
  # scripting
  liblua5.1-0-dev libtolua++5.1-dev
  # armature collision shapes
  libchipmunk-dev
)

# Only for scripts/fuzz.sh: clang with its fuzzing and sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
WINDOW_CHECK_PACKAGES=(xvfb xdotool)
case "${1:-}" in
  --fuzz) PACKAGES+=("${FUZZ_PACKAGES[@]}") ;;
  --window-check) PACKAGES+=("${WINDOW_CHECK_PACKAGES[@]}") ;;
esac

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
