# The two commands a newcomer runs: `make play` and `make test`. Both install what is missing first.
.PHONY: play test asan bench fuzz crash-test setup clean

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

# Kills a seeded headless run at every commit of its save (a new save and a 30-level one), relaunches
# it and checks the save: "N of N write points clean". About half a minute on 2 cores after the build.
crash-test: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target plinkoroll
	python3 tools/crash_test.py --exe build/release/app/plinkoroll --jobs $(JOBS)

clean:
	rm -rf build
