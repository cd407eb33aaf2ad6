#!/usr/bin/env bash
# Builds the production profile: the pages talk to the maker's servers at one host
# (REST https://<host>, agent https://<host>:8328, push wss://<host>:8327).
#   scripts/build-prod.sh <host>        or   HV_SERVER_HOST=<host> scripts/build-prod.sh
# The program goes to build-prod/halvoran-work; build/ (the local profile) is left alone.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
host="${1:-${HV_SERVER_HOST:-}}"
if [ -z "$host" ]; then
  echo "usage: scripts/build-prod.sh <server host>   (or set HV_SERVER_HOST)" >&2
  exit 2
fi
bash "$here/scripts/setup.sh"
cd "$here"
cmake -S . -B build-prod -G Ninja -DCMAKE_BUILD_TYPE=Release -DHV_SERVER_HOST="$host" >/dev/null
cmake --build build-prod -j"$(nproc)" --target halvoran-work
echo "[build-prod] build-prod/halvoran-work talks to $host"
