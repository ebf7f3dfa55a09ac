# make run   : installs what is missing, builds the program folder and starts the program
#              (without a display: a few seconds on Xvfb with a window manager and a tray, then a
#              screenshot of the screen in build/screenshot.png; scripts/run-app.sh).
# make test  : installs what is missing, builds everything with AddressSanitizer and
#              UndefinedBehaviorSanitizer, and runs every test. To stay well inside half an hour on
#              two cores from a clean clone, everything is compiled without optimisation (-O0:
#              a quarter less compile time; the tests run about a quarter longer), test programs
#              in batches of sources (ALMANAC_UNITY), line tables only (-g1). Then the suites whose
#              faults the sanitizers can hide (RELEASE_SUITES: a freed item's address is never
#              reused under AddressSanitizer) run again in an optimised build of just what they
#              need (about six minutes more on two cores from a clean clone).
# make bench : builds the optimised benchmarks and runs them.
# make fuzz  : builds the fuzz targets (tests/fuzz) with libFuzzer and runs each for FUZZ_SECONDS
#              (default 60); FUZZ_TARGETS="ini json" picks some, FUZZ_JOBS=2 runs two at once.
# make skin-sheet : draws the skin and writes build/skin-sheet.png, every picture with its name.
JOBS ?= $(shell nproc)
RELEASE_DIR := build
TEST_DIR := build/test
RELEASE_TEST_DIR := build/test-release
RELEASE_SUITES := controls
CMAKE_COMMON := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

.PHONY: deps run test bench tsan fuzz app skin-sheet clean

deps:
	@scripts/install-deps.sh

$(RELEASE_DIR)/build.ninja: | deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DALMANAC_TESTS=OFF -DALMANAC_BENCH=ON

app: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) --target app -j $(JOBS)

run: app
	scripts/run-app.sh $(RELEASE_DIR)/app

test: deps
	cmake -S . -B $(TEST_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O0 -g1" \
	  -DALMANAC_TEST_CODE_FLAGS=-O0 -DALMANAC_UNITY=ON -DALMANAC_SANITIZE=ON -DALMANAC_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(RELEASE_TEST_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DALMANAC_UNITY=ON \
	  -DALMANAC_BENCH=OFF
	cmake --build $(RELEASE_TEST_DIR) --target $(addsuffix _tests,$(RELEASE_SUITES)) -j $(JOBS)
	cd $(RELEASE_TEST_DIR) && $(foreach suite,$(RELEASE_SUITES),ctest --output-on-failure -j $(JOBS) -L '^$(suite)$$' &&) true

# ThreadSanitizer build of the tests (make tsan LABEL=platform runs one folder's tests).
tsan: deps
	cmake -S . -B build/tsan $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g" \
	  -DALMANAC_TSAN=ON -DALMANAC_BENCH=OFF
	cmake --build build/tsan -j $(JOBS)
	cd build/tsan && ctest --output-on-failure -j $(JOBS) $(if $(LABEL),-L $(LABEL))

bench: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) --target benchmarks -j $(JOBS)
	@for b in $(RELEASE_DIR)/benchmarks/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

skin-sheet: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) --target skin-contact-sheet -j $(JOBS)

FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S . -B build/fuzz $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g" \
	  -DALMANAC_SANITIZE=ON -DALMANAC_FUZZ=ON -DALMANAC_TESTS=OFF -DALMANAC_BENCH=OFF
	cmake --build build/fuzz --target fuzz_targets -j $(JOBS)
	tests/fuzz/run-fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf build
