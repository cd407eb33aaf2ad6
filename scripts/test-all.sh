#!/usr/bin/env bash
# The test stages, run by test.sh inside the private desktop. Each stage's counts
# are added up; the exit code is non-zero when anything failed or did not run.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
passed=0 failed=0 broken=0
log=$(mktemp)

echo "== native tests (ctest)"
ctest --test-dir build --output-on-failure -j"$(nproc)" 2>&1 | tee "$log"
if line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1); then
  f=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
  n=$(sed -E 's/.* tests failed out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + n - f)); failed=$((failed + f))
else
  broken=$((broken + 1))
fi

if [ -f web/package.json ] && grep -q '"test"' web/package.json; then
  echo "== page unit tests (vitest)"
  (cd web && NO_COLOR=1 FORCE_COLOR=0 npm test --silent 2>&1) | sed 's/\x1b\[[0-9;]*m//g' | tee "$log"
  rc=${PIPESTATUS[0]}
  p=$(grep -E '^\s*Tests\s' "$log" | grep -oE '[0-9]+ passed' | grep -oE '[0-9]+' | tail -1)
  f=$(grep -E '^\s*Tests\s' "$log" | grep -oE '[0-9]+ failed' | grep -oE '[0-9]+' | tail -1)
  passed=$((passed + ${p:-0})); failed=$((failed + ${f:-0}))
  [ "$rc" -ne 0 ] && [ -z "${f:-}" ] && broken=$((broken + 1))
fi

if [ -x tests/e2e/run.sh ]; then
  echo "== end-to-end flows"
  HV_APP_BINARY="$here/build/halvoran-work" NO_COLOR=1 tests/e2e/run.sh 2>&1 | sed 's/\x1b\[[0-9;]*m//g' | tee "$log"
  rc=${PIPESTATUS[0]}
  if line=$(grep -E '^[0-9]+ passed, [0-9]+ failed' "$log" | tail -1); then
    p=$(cut -d' ' -f1 <<<"$line"); f=$(cut -d' ' -f3 <<<"$line")
    passed=$((passed + p)); failed=$((failed + f))
  fi
  [ "$rc" -ne 0 ] && [ -z "${line:-}" ] && broken=$((broken + 1))
fi

rm -f "$log"
[ "$broken" -gt 0 ] && echo "$broken test stage(s) ended without results"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$broken" -eq 0 ]
