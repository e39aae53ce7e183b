#!/usr/bin/env bash
# Stands in for the game in the kill test's own test: each run leaves the data folder as a faulty saver
# would, then waits to be killed. Run 1 saves a sound record, run 2 one whose figures fell and a temporary
# file, run 3 a cut-off record and a
# set-aside copy. A start that only loads (--frames 1) does nothing.
set -euo pipefail
corpus="$(dirname "$0")/../../fuzz/corpus"
folder=""
frames=""
while [ $# -gt 0 ]; do
  case "$1" in
    --data-dir) folder="$2"; shift ;;
    --frames) frames="$2"; shift ;;
  esac
  shift
done
[ "$frames" = 1 ] && exit 0
count="$folder/../fake-runs"
runs=$(($(cat "$count" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$count"
case "$runs" in
  1) cp "$corpus/ours-progress-played.sav" "$folder/ProgressData.sav" ;;
  2)
    cp "$corpus/ours-progress-empty.sav" "$folder/ProgressData.sav"
    echo partial >"$folder/ProgressData.sav.tmp"
    ;;
  *)
    head -c 100 "$corpus/ours-progress-played.sav" >"$folder/ProgressData.sav"
    echo damaged >"$folder/PlayerData.sav.corrupt"
    ;;
esac
exec sleep 60
