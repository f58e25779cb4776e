#!/bin/sh
# The board side by side with the Godot 3 peer on its own scene: alternates the peer's plinko.gd
# (Debian's godot3-server) and our peer_board_bench, each pinned to the same core, N times, and
# prints every run's step figures. Usage: bench/peer_board.sh [runs=3] [core=0]
# (build first: cmake --preset release && cmake --build --preset release --target peer_board_bench)
set -eu
N=${1:-3}
CORE=${2:-0}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PEER=${PEER:-$ROOT/../shared/peers/godot}
[ -d "$PEER" ] || PEER=/work/shared/peers/godot
BENCH=$ROOT/build/release/bench/peer_board_bench
export XDG_DATA_HOME=${XDG_DATA_HOME:-${TMPDIR:-/tmp}/godotpeer/xdg}
mkdir -p "$XDG_DATA_HOME"
for i in $(seq "$N"); do
	echo "== run $i"
	(cd "$PEER" && taskset -c "$CORE" godot3-server --path . --no-window -s res://plinko.gd --fixed-fps 50 2>/dev/null) \
		| grep '^RESULT plinko' | sed 's/^/godot3: /'
	taskset -c "$CORE" "$BENCH" --benchmark_format=console 2>/dev/null | grep BM_PeerBoard | sed 's/^/ours:   /'
done
