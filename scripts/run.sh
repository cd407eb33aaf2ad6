#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests and benchmarks:
# scripts/build.sh builds those), and starts it.
# - No server host configured (HV_SERVER_HOST unset, see scripts/build-prod.sh):
#   the bundle talks to the stand-in servers on loopback, so the stand-in
#   (tests/standin) is started beside the program and stopped with it. Demo
#   account: alice / alice-pass.
# - Where the desktop has no D-Bus session (and so no keyring), one is started for
#   the program's lifetime; the program's data (settings, web storage) is kept in
#   ${XDG_STATE_HOME:-~/.local/state}/halvoran-work/run between runs.
# - While the program runs, a second start only brings its window to the front;
#   this script then says so and builds nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# The program holds this lock beside its settings file for as long as it runs.
lock="$here/build/data/halvoran-work.lock"
if [ -x "$here/build/halvoran-work" ] && [ -e "$lock" ] && ! flock -n "$lock" true 2>/dev/null; then
  echo "[run] 衡岫 Zuzu is already running: its window is brought to the front (nothing is built)"
else
  bash "$here/scripts/setup.sh"
  HV_BUILD_TARGET=halvoran-work bash "$here/scripts/build.sh"
fi

standin_pid=
stop_standin() { [ -n "$standin_pid" ] && kill "$standin_pid" 2>/dev/null || true; }
trap stop_standin EXIT

if [ -z "${HV_SERVER_HOST:-}" ]; then
  if (exec 3<>/dev/tcp/127.0.0.1/18380) 2>/dev/null; then
    echo "[run] a server answers on 127.0.0.1:18380 already; using it"
  else
    # node itself (not npm), so that its id is the one to stop.
    (cd "$here/tests/standin" && exec node --import tsx src/main.ts) &
    standin_pid=$!
    for _ in $(seq 1 200); do
      (exec 3<>/dev/tcp/127.0.0.1/18380) 2>/dev/null && break
      kill -0 "$standin_pid" 2>/dev/null || { echo "[run] the stand-in did not start" >&2; exit 1; }
      sleep 0.05
    done
    echo "[run] stand-in servers on loopback; demo account: alice / alice-pass"
  fi
fi

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  data="${XDG_STATE_HOME:-$HOME/.local/state}/halvoran-work/run"
  mkdir -p "$data"
  chmod 700 "$data"
  HV_USE_DISPLAY=1 HV_DATA_HOME="$data" bash "$here/scripts/with-desktop.sh" "$here/build/halvoran-work"
else
  "$here/build/halvoran-work"
fi
