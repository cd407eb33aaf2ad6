#!/usr/bin/env bash
# Installs what the build, the program and the tests need on Debian 12, when missing.
# Safe to run again: it only asks apt for packages that are not installed yet and
# runs `npm ci` only when web/node_modules is older than the lock file.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

DEB_PACKAGES=(
  # build
  cmake g++ ninja-build pkg-config git ca-certificates
  # shell
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev libqt6opengl6-dev libgl-dev
  qtkeychain-qt6-dev
  # native libraries
  nlohmann-json3-dev libspdlog-dev libcurl4-openssl-dev libbrotli-dev
  libpng-dev libspng-dev libdeflate-dev zlib1g-dev
  libtesseract-dev libleptonica-dev tesseract-ocr tesseract-ocr-eng tesseract-ocr-chi-sim
  libstb-dev
  libx11-dev libxext-dev libxtst-dev libxi-dev libxrandr-dev
  libxcb1-dev libxcb-shm0-dev libxcb-randr0-dev libxcb-xtest0-dev libxcb-xinput-dev libxcb-image0-dev
  # tests
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox xdotool x11-utils dbus dbus-x11 gnome-keyring libsecret-tools
  # fonts: Chinese text, and the emoji the pages use as icons
  fonts-noto-cjk fonts-noto-color-emoji chromium python3
)

missing=()
for p in "${DEB_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js: the machine's own (20, with npm) when there is one, else Debian's.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if ((${#missing[@]})); then
  echo "[setup] installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The machine's own Node.js (20) is newer than Debian's; use whichever is first on PATH.
# Front-end packages, for each package of the project that has a lock file.
for dir in web tests/standin tests/e2e; do
  [ -f "$here/$dir/package-lock.json" ] || continue
  cd "$here/$dir"
  if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    echo "[setup] npm ci in $dir"
    npm ci --no-audit --no-fund --loglevel=error
  fi
done
