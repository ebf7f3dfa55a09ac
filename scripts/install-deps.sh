#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent and quick when everything is present: apt-get runs only for what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libjsoncpp-dev libsqlite3-dev sqlite3
  libcurl4-openssl-dev libssl-dev openssl libcrypto++-dev libcpp-httplib-dev
  libpcre2-dev
  libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev libjpeg62-turbo-dev fontconfig fonts-noto-cjk fonts-dejavu-core fonts-liberation2
  liblitehtml-dev libgumbo-dev
  libsdl2-dev libx11-dev libxext-dev xvfb xauth x11-utils imagemagick
  # The desktop tests: XTEST input, the screen saver's state, a small window manager and a
  # stand-alone system tray.
  libxtst-dev libxss-dev openbox trayer xdotool
  # Typing Chinese as the users do: the input methods with their pinyin, each run by the tests on a
  # D-Bus session of its own (readied through GIO), and another program's selections (xclip).
  fcitx5 fcitx5-chinese-addons ibus ibus-libpinyin dbus-daemon libglib2.0-dev xclip
  # The program opens web pages (the about dialog's links) with the desktop's opener, xdg-open.
  xdg-utils
  # libFuzzer from clang's runtime, linked to the g++ fuzz build.
  libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
