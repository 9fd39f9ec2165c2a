# Kirameth for Linux: the two commands are `make run` and `make test`.

BUILD_RUN  := build/run
BUILD_TEST := build/test
BUILD_FUZZ := build/fuzz
JOBS       ?= $(shell nproc)
GENERATOR  := -G Ninja
DATA       ?=

.PHONY: all deps deps-ok deps-fuzz deps-bench run test bench fuzz build-run build-test clean

all: build-run

deps:
	@./scripts/deps.sh

# Installs the packages only when one is missing.
deps-ok:
	@./scripts/deps.sh --check || ./scripts/deps.sh

$(BUILD_RUN)/build.ninja: | deps-ok
	cmake -S . -B $(BUILD_RUN) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRAMETH_SANITIZE=OFF

$(BUILD_TEST)/build.ninja: | deps-ok
	cmake -S . -B $(BUILD_TEST) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DKIRAMETH_SANITIZE=ON

build-run: deps-ok $(BUILD_RUN)/build.ninja
	cmake --build $(BUILD_RUN) -j $(JOBS)

build-test: deps-ok $(BUILD_TEST)/build.ninja
	cmake --build $(BUILD_TEST) -j $(JOBS)

# Builds only the game and its fixture data (not the tests and benchmarks), then
# starts it. `make run DATA=/path/to/dat` links a real data folder beside the
# executable (before the build, which then leaves it alone); without one the build's
# fixture data folder is used, laid only when it is missing or older than its builder,
# and in place of a link that leads to no folder (scripts/data_folder.sh).
run: deps-ok $(BUILD_RUN)/build.ninja
	@./scripts/data_folder.sh "$(BUILD_RUN)" "$(if $(DATA),$(abspath $(DATA)))"
	cmake --build $(BUILD_RUN) -j $(JOBS) --target kirameth fixture_data
	$(BUILD_RUN)/kirameth

# The tests of the game's windows on a desktop (an X server, a window manager, the game)
# run after the rest, two at a time: they time what a window manager does, which a
# machine busy with every other test at once makes late.
DESKTOP_TESTS := Desktop

test: build-test
	cd $(BUILD_TEST) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
	  ctest --output-on-failure -j $(JOBS) -E '$(DESKTOP_TESTS)' && \
	  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
	  ctest --output-on-failure -j 2 -R '$(DESKTOP_TESTS)'

# The game's packages (the desktop of the tests and benchmarks, Xvfb and openbox, among
# them) and the benchmarks' own, each installed only when missing.
deps-bench:
	@./scripts/deps.sh --bench --check || ./scripts/deps.sh --bench

# Every benchmark program on one fixture data folder laid for them (never a real data
# folder linked in), each printing the machine (processor, OpenGL renderer, load) in
# its header.
bench: deps-bench build-run
	@rm -rf $(BUILD_RUN)/bench-data && $(BUILD_RUN)/kirameth-fixtures $(BUILD_RUN)/bench-data
	@for b in $(BUILD_RUN)/bench/bench_*; do \
	  [ -x "$$b" ] && KIRAMETH_BENCH_DATA=$(abspath $(BUILD_RUN))/bench-data "$$b"; done

# The game's packages and clang with its sanitizer and fuzzer runtime, each installed
# only when missing.
deps-fuzz:
	@./scripts/deps.sh --fuzz --check || ./scripts/deps.sh --fuzz

# The libFuzzer harnesses of fuzz/ (clang, sanitizers on), a check that each harness's
# seeds are of the format it reads, then one short run of each over its seeds
# (build/fuzz/seeds/<harness>, laid by the build) and what it found before
# (build/fuzz/corpus/<harness>). Inputs stay within 256 KiB; the stream pair harness's
# within 4 KiB: its run grows faster than its input (64 KiB take seconds). An input
# that crashes, or runs a second or more, is kept in build/fuzz/artifacts/<harness>.
# Not part of `make test`.
FUZZ_SECONDS ?= 30
fuzz: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKIRAMETH_SANITIZE=ON -DKIRAMETH_FUZZ=ON
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzzers
	$(BUILD_FUZZ)/kirameth-fuzz-seeds-test
	@for f in $(BUILD_FUZZ)/fuzz/fuzz_*; do \
	  n=$$(basename $$f); mkdir -p $(BUILD_FUZZ)/corpus/$$n $(BUILD_FUZZ)/artifacts/$$n; \
	  case $$n in fuzz_net_stream_pair) len=4096;; *) len=262144;; esac; \
	  echo "== $$n"; $$f -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -max_len=$$len \
	    -report_slow_units=1 -artifact_prefix=$(BUILD_FUZZ)/artifacts/$$n/ \
	    $(BUILD_FUZZ)/corpus/$$n $(BUILD_FUZZ)/seeds/$$n || exit 1; \
	done

clean:
	rm -rf build
