# make run   - install what is missing, build, start the calculator window
# make test  - install what is missing, build, run every test
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build build-soft test run bench bench-batch clean

all: build

deps:
	@scripts/install-deps

SOFT_BUILD ?= $(BUILD)-soft

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The same sources with the software extended type forced.
build-soft: deps
	@cmake -S . -B $(SOFT_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSHIPMARK_SOFT_EXTENDED=ON >/dev/null
	@cmake --build $(SOFT_BUILD) -j $(JOBS)

# Every test in both builds, then the two builds' outputs compared.
test: build build-soft
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SOFT_BUILD) --output-on-failure -j $(JOBS)
	scripts/compare-builds $(BUILD) $(SOFT_BUILD)

run: build
	$(BUILD)/ui/shipmark

bench: build build-soft
	$(BUILD)/bench/number_text_bench
	$(BUILD)/bench/rules_bench
	@echo "== the same number-text benchmark with the software extended type =="
	$(SOFT_BUILD)/bench/number_text_bench


clean:
	rm -rf $(BUILD) $(SOFT_BUILD)

bench-batch: build
	bench/batch_bench.sh $(BUILD)/cli/shipmark-rate
