# Wraps the CMake + Ninja build.
#   make run                  build the command and libraries, run the bundled example
#   make test                 build and run every test
#   make test SANITIZE=1      the same in an ASan + UBSan build
#   make test COMPILER=clang  the same built with clang (build-clang/)
#   make install PREFIX=/dir  install the command, headers and libraries
#   make bench                fgc, its peers and generated parsers in one table
#   make bench-stages         the per-stage benchmarks
#   make fuzz SECONDS=N       build the fuzz targets with clang (build-fuzz/)
#                             and run each for N seconds (default 60)
#   make clean
PREFIX ?= /usr/local
ifeq ($(COMPILER),clang)
CMAKE_FLAGS += -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
SUFFIX := -clang
endif
ifeq ($(SANITIZE),1)
BUILD ?= build-asan$(SUFFIX)
CMAKE_FLAGS += -DFGC_SANITIZE=ON
# Nothing is freed during a compiler run by design: leaks are not faults here.
export ASAN_OPTIONS := detect_leaks=0
export UBSAN_OPTIONS := halt_on_error=1:print_stacktrace=1
else
BUILD ?= build$(SUFFIX)
endif
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build run test install bench-build bench bench-stages fuzz clean

# One build folder; each target configures it for what it needs, so a first
# make run or make install builds only the command, the libraries and the
# example, and the tests and benchmarks are built by make test and make bench.
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

all: build

deps:
	@sh scripts/install-deps.sh build $(COMPILER)

build: deps
	$(CONFIGURE) -DFGC_TESTS=OFF -DFGC_BENCH=OFF
	cmake --build $(BUILD)

run: build
	@sh examples/run.sh $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

test:
	@sh scripts/install-deps.sh test $(COMPILER)
	$(CONFIGURE) -DFGC_TESTS=ON -DFGC_BENCH=OFF
	cmake --build $(BUILD)
	cd $(BUILD) && ctest --output-on-failure -j2

bench-build:
	@sh scripts/install-deps.sh bench $(COMPILER)
	$(CONFIGURE) -DFGC_TESTS=OFF -DFGC_BENCH=ON
	cmake --build $(BUILD)

bench: bench-build
	@$(BUILD)/bench/fgbench

bench-stages: bench-build
	@for b in $(BUILD)/bench/*_bench; do $$b || exit 1; done

FUZZ_BUILD ?= build-fuzz
SECONDS ?= 60
fuzz:
	@sh scripts/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DFGC_FUZZ=ON -DFGC_TESTS=OFF -DFGC_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD)
	sh fuzz/run.sh $(FUZZ_BUILD) $(SECONDS)

clean:
	rm -rf build build-asan build-clang build-asan-clang build-fuzz
