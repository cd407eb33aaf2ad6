#!/usr/bin/env bash
# Runs every browser-mode and real-app flow and prints "N passed, N failed[, N skipped]".
#   HV_APP_BINARY  the program to drive (default build/halvoran-work, relative to the repo)
#   HV_WEB_DIST    the built pages for browser mode (default web/dist)
# Without DISPLAY it starts its own Xvfb; without a D-Bus session it starts one
# with an unlocked keyring (the credential store needs both).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
self="$here/$(basename "$0")"
cd "$here"

if [ -z "${HV_E2E_INNER:-}" ]; then
  xvfb_pid=""
  cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; }
  trap cleanup EXIT
  if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp >"$here/.xvfb-display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$here/.xvfb-display" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$here/.xvfb-display")"
    rm -f "$here/.xvfb-display"
  fi
  export HV_E2E_INNER=1
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    dbus-run-session -- bash "$self" "$@"
  else
    bash "$self" "$@"
  fi
  exit $?
fi

# Inside the session: make sure a Secret Service is there and unlocked.
if ! dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
     string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; then
  # A keyring of this run's own: an existing one under the user's data folder may
  # have another password, and a locked keyring would make every credential call wait.
  keyring_home=$(mktemp -d /tmp/hv-e2e-keyring.XXXXXX)
  trap 'rm -rf "$keyring_home"' EXIT
  head -c 24 /dev/urandom | base64 | XDG_DATA_HOME="$keyring_home" \
    gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
fi

# Flow files given as arguments (relative to tests/e2e) run alone; none runs them all.
if [ "$#" -gt 0 ]; then files=("$@"); else mapfile -t files < <(find flows -name '*.test.ts' | sort); fi
report=$(mktemp)
# One file at a time: the real-app flows share the display, and some drive the real
# pointer (title-bar moves, drags), which another file's windows would catch.
node --import tsx --test --test-concurrency=1 --test-reporter=spec --test-reporter-destination=stdout \
     --test-reporter=tap --test-reporter-destination="$report" "${files[@]}"
rc=$?
pass=$(grep -E '^# pass ' "$report" | awk '{print $3}')
fail=$(grep -E '^# fail ' "$report" | awk '{print $3}')
skip=$(grep -E '^# skipped ' "$report" | awk '{print $3}')
rm -f "$report"
echo "${pass:-0} passed, ${fail:-0} failed, ${skip:-0} skipped"
[ "$rc" -eq 0 ] && [ "${fail:-0}" -eq 0 ] && [ "${pass:-0}" -gt 0 ]
