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
# A test may take 5 minutes unless it says otherwise, and each file runs under a
# time limit: a test the runner gave up on can leave its programs and servers
# alive, and the file would never end. `timeout` ends the file's whole process
# group (the runner, its child and the programs it started).
limit=${HV_E2E_FILE_SECONDS:-900}
rc=0
for f in "${files[@]}"; do
  one=$(mktemp)
  timeout -k 20 "$limit" node --import tsx --test --test-timeout=300000 --test-reporter=spec --test-reporter-destination=stdout \
     --test-reporter=tap --test-reporter-destination="$one" "$f"
  code=$?
  if [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
    echo "✖ $f did not end within $limit s: stopped"
    echo "# fail 1" >>"$one"
  fi
  [ "$code" -ne 0 ] && rc=1
  cat "$one" >>"$report"
  rm -f "$one"
done
sum() { grep -E "^# $1 " "$report" | awk '{n += $3} END {print n + 0}'; }
pass=$(sum pass) fail=$(sum fail) skip=$(sum skipped)
rm -f "$report"
echo "$pass passed, $fail failed, $skip skipped"
[ "$rc" -eq 0 ] && [ "$fail" -eq 0 ] && [ "$pass" -gt 0 ]
