#!/usr/bin/env bash
# Runs a command inside a private desktop: an Xvfb display (unless HV_USE_DISPLAY=1
# and DISPLAY is set) and a D-Bus session with an unlocked Secret Service keyring
# (unless one is reachable already). Everything it starts is stopped by its id, and
# the folders it makes are removed. The keyring is always a throwaway one; with
# HV_DATA_HOME set, CMD's XDG data folder is that folder instead, so the program's
# data outlives the run.
set -euo pipefail

pids=()
own_runtime=""
cleanup() {
  for p in "${pids[@]:-}"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
  # The runtime folder made here goes with the session that used it.
  [ -n "$own_runtime" ] && rm -rf "$own_runtime"
  return 0
}
trap cleanup EXIT

if [ "${HV_USE_DISPLAY:-0}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    # -noreset: the server would otherwise reset (and refuse clients) whenever its
    # last client disconnects, which tests running one after another hit.
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    pids+=("$!")
    for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
    if [ -e "/tmp/.X11-unix/X$n" ]; then export DISPLAY=":$n"; break; fi
  done
  [ -n "${DISPLAY:-}" ] || { echo "with-desktop: no free X display" >&2; exit 1; }
fi

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  own_runtime=$(mktemp -d /tmp/hv-runtime.XXXXXX)
  export XDG_RUNTIME_DIR="$own_runtime"
fi
chmod 700 "$XDG_RUNTIME_DIR"

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ "${HV_PRIVATE_DBUS:-0}" = 1 ]; then
  # A throwaway keyring whose password is known only to this session. Not exec'd:
  # the display started above is stopped when this script ends.
  dbus-run-session -- bash -c '
    kr=$(mktemp -d /tmp/hv-keyring.XXXXXX)
    export XDG_DATA_HOME="$kr"
    head -c 24 /dev/urandom | base64 | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
    [ -n "${HV_DATA_HOME:-}" ] && export XDG_DATA_HOME="$HV_DATA_HOME"
    "$@"; rc=$?
    rm -rf "$kr"
    exit $rc' bash "$@"
  exit $?
fi
"$@"
