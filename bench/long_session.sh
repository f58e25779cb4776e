#!/bin/sh
# Resident memory over a long session: plays LEVELS levels headless in one process (pinned to one
# core), reads the game's resident size (VmRSS) as each level's line is printed, and prints the
# samples and the growth in KB a level over the whole run and over its second half.
# Usage: bench/long_session.sh [levels=200] [seed=7] [core=0] [every=10]
# (build first: cmake --preset release && cmake --build --preset release --target plinkoroll;
# GAME=path picks another build of the game, GAME_ARGS adds options, e.g. "--assets-dir DIR".)
set -eu
LEVELS=${1:-200}
SEED=${2:-7}
CORE=${3:-0}
EVERY=${4:-10}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
GAME=${GAME:-$ROOT/build/release/app/plinkoroll}
[ -x "$GAME" ] || { echo "long_session: no game at $GAME (build the release preset first)" >&2; exit 2; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkfifo "$WORK/out"
mkdir "$WORK/data"
SDL_AUDIODRIVER=dummy taskset -c "$CORE" "$GAME" --headless --levels "$LEVELS" --seed "$SEED" \
	--data-dir "$WORK/data" ${GAME_ARGS:-} >"$WORK/out" &
PID=$!
# One sample per finished level ("level N (index I): ..."), taken while the game plays on.
while IFS= read -r line; do
	case $line in
	"level "*)
		n=${line#level }
		n=${n%% *}
		# VmRSS, and its parts: the heap and other private memory, and the program's own pages.
		rss=$(awk '/^(VmHWM|VmRSS|RssAnon|RssFile):/ {printf "%s ", $2}' "/proc/$PID/status" 2>/dev/null || echo "0 0 0 0")
		echo "$n $rss" >>"$WORK/samples"
		;;
	"plinkoroll: "*" of "*) echo "$line" ;;
	esac
done <"$WORK/out"
wait "$PID" || echo "long_session: the game exited with $?" >&2
[ -s "$WORK/samples" ] || { echo "long_session: no level finished" >&2; exit 1; }
awk -v every="$EVERY" '
	{ level[NR] = $1; hwm[NR] = $2; rss[NR] = $3; anon[NR] = $4; file[NR] = $5 }
	END {
		n = NR
		for (i = 1; i <= n; i++) if (i == 1 || i == n || level[i] % every == 0) printf "level %4d  VmRSS %7d KB  (anonymous %7d, file %6d)  peak so far %7d KB\n", level[i], rss[i], anon[i], file[i], hwm[i]
		if (n < 2) exit
		printf "over levels %d..%d: %.1f KB a level (%+d KB; anonymous %+d, file %+d)\n", level[1], level[n], (rss[n] - rss[1]) / (level[n] - level[1]), rss[n] - rss[1], anon[n] - anon[1], file[n] - file[1]
		h = int((n + 1) / 2)
		if (n - h >= 1) printf "over levels %d..%d: %.1f KB a level (%+d KB)\n", level[h], level[n], (rss[n] - rss[h]) / (level[n] - level[h]), rss[n] - rss[h]
		# The last sample is read while the game ends (its world is taken down then).
		m = n - 1
		if (m - h >= 1) printf "over levels %d..%d, before the game ends: %.1f KB a level (%+d KB)\n", level[h], level[m], (rss[m] - rss[h]) / (level[m] - level[h]), rss[m] - rss[h]
	}' "$WORK/samples"
