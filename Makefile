# The two commands a newcomer runs: `make play` and `make test`. Both install what is missing first.
.PHONY: play test asan bench fuzz balance crash-test setup clean rerecord web serve web-test web-bench

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# ccache: share hits between checkouts in other folders, and cache precompiled headers.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
PLAY_ARGS ?=

setup:
	@tools/setup.sh

play: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target plinkoroll
	tools/play.sh build/release/app/plinkoroll $(PLAY_ARGS)

test: setup
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	SDL_AUDIODRIVER=dummy ctest --preset debug -j $(JOBS)

asan: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 ctest --preset asan -j $(JOBS)

bench: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

fuzz: setup
	@tools/setup.sh tools/packages-fuzz.txt
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@echo "fuzzers: $$(ls build/fuzz/fuzz/*_fuzz)"

# The balance report: every profile of player through the levels, its JSON/CSV and charts in
# build/balance, and the money chart in docs/. BALANCE_ARGS ?= --levels 30 --players 16.
BALANCE_ARGS ?= --levels 30 --players 16
balance: setup
	@tools/setup.sh tools/packages-balance.txt
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target plinkoroll
	SDL_AUDIODRIVER=dummy build/release/app/plinkoroll --report build/balance $(BALANCE_ARGS)
	/usr/bin/python3 tools/balance_charts.py build/balance --docs docs

# Records the replays `make test` plays again (after a change to the game's behaviour or content).
rerecord: setup
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS) --target plinkoroll
	tools/rerecord-replays.sh build/debug/app/plinkoroll

# Kills a seeded headless run at every commit of its save (a new save and a 30-level one), relaunches
# it and checks the save: "N of N write points clean". It plays the debug build `make test` made.
crash-test: setup
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS) --target plinkoroll
	python3 tools/crash_test.py --exe build/debug/app/plinkoroll --jobs $(JOBS)

# The browser build: build/web/ (page, script, wasm, packed content). The wasm libraries are built
# once into a cache outside the work tree (tools/web-deps.sh); `make serve` shows it on loopback.
WEB_PORT ?= 8017
web: setup
	@tools/setup.sh tools/packages-web.txt
	@PLINKOROLL_WEB_PREFIX=$$(JOBS=$(JOBS) tools/web-deps.sh | tail -n 1) && \
	  PLINKOROLL_WEB_PREFIX=$$PLINKOROLL_WEB_PREFIX cmake --preset web -DPLINKOROLL_WEB_PREFIX=$$PLINKOROLL_WEB_PREFIX
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)
	@ls -l build/web

serve: web
	@echo "plinkoroll: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops it)"
	cd build/web && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# Plays the page in Chromium as a phone (touch, 390 x 844 at pixel ratio 3); screenshots in
# build/web-test/, and with DOCS=1 the README's phone pictures in docs/.
web-test: web
	@cd web/test && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; }
	node --no-experimental-fetch build/web-cmake/web/charconv_test.js
	node web/test/phone_test.mjs build/web build/web-test $(if $(DOCS),docs)

# Sizes, time to the first frame, and the game's work per frame in the browser (a measured run),
# beside the same run of the desktop game.
WEB_BENCH_FRAMES ?= 1800
web-bench: web
	@cd web/test && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; }
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target plinkoroll
	node web/test/frame_bench.mjs build/web $(WEB_BENCH_FRAMES) 1 build/release/app/plinkoroll

clean:
	rm -rf build
