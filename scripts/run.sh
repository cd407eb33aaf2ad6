#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Where the desktop has no
# D-Bus session (and so no keyring), one is started for the program's lifetime.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  HV_USE_DISPLAY=1 exec bash "$here/scripts/with-desktop.sh" "$here/build/halvoran-work"
fi
exec "$here/build/halvoran-work"
