#!/usr/bin/env bash
# The kill test reports what a faulty saver leaves: a figure that fell, a temporary file the next start
# did not remove, a file that does not decode, a set-aside copy; and it fails.
# Usage: reports_test.sh KILL_TEST
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
"$1" --game "$here/fake_game.sh" --kills 3 --series-length 3 --seed 1 --work "$work/run" >"$work/out" || status=$?
cat "$work/out"
fail() {
  echo "reports_test: $1"
  exit 1
}
[ "$status" -eq 1 ] || fail "the kill test ended with $status, not 1"
grep -q "FAILED at kill 0" "$work/out" && fail "the sound record of run 1 was reported"
grep -q "ProgressData.MaxScore fell from 40 to 0" "$work/out" || fail "the fallen figure was not reported"
grep -q "ProgressData.sav.tmp is still there after the next start" "$work/out" || fail "the leftover was not reported"
grep -q "ProgressData.sav does not decode" "$work/out" || fail "the cut-off file was not reported"
grep -q "PlayerData.sav.corrupt appeared" "$work/out" || fail "the set-aside copy was not reported"
echo "reports_test: every fault was reported"
