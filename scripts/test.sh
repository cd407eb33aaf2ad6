#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the native tests (ctest),
# the page unit tests (Vitest) and the end-to-end flows, inside a private X display
# and D-Bus session. Ends with one line "N passed, N failed".
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/setup.sh || exit 1
bash scripts/build.sh || exit 1
exec bash scripts/with-desktop.sh bash scripts/test-all.sh
