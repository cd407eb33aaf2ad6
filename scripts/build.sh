#!/usr/bin/env bash
# Configures and builds the program, the tests and the benchmarks into build/.
# HV_BUILD_TARGET=<target> builds that one alone (run.sh: halvoran-work).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${HV_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build build -j"$(nproc)" ${HV_BUILD_TARGET:+--target "$HV_BUILD_TARGET"}
