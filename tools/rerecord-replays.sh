#!/usr/bin/env bash
# Records the runs under app/testdata/replays again. `make test` replays them and fails when the
# game no longer plays them the same (or its content changed): after a change that alters the
# game's behaviour on purpose, run `make rerecord` (this script) and commit the new files.
# Usage: tools/rerecord-replays.sh [path/to/plinkoroll]   (default: the debug build's)
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/debug/app/plinkoroll}")
out=app/testdata/replays
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
mkdir -p "$out"
rm -f "$out"/*.plkr

echo "== the first level, autoplayed from a fresh save"
"$game" --headless --levels 1 --seed 1 --data-dir "$work/fresh" --record "$out/level1-fresh-save.plkr"

echo "== the second level, from the save the first one left (money, sacks, progression)"
"$game" --headless --levels 1 --seed 2 --data-dir "$work/saved" >/dev/null
"$game" --headless --levels 1 --seed 7 --data-dir "$work/saved" --record "$out/level2-from-a-save.plkr"

echo "== the first level in a window on the real clock (frames of uneven length); headless without GL"
SDL_VIDEODRIVER=offscreen "$game" --autoplay --levels 1 --seed 3 --mute --data-dir "$work/window" \
  --record "$out/level1-window-clock.plkr"

echo "== each plays back"
for f in "$out"/*.plkr; do
  "$game" --headless --replay "$f" | tail -n 1
done
