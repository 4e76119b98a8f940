# make run   - install what is missing, build, start the calculator window
# make test  - install what is missing, build, run every test
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run bench bench-batch clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/ui/shipmark

bench: build
	$(BUILD)/bench/number_text_bench
	$(BUILD)/bench/rules_bench


clean:
	rm -rf $(BUILD)

bench-batch: build
	bench/batch_bench.sh $(BUILD)/cli/shipmark-rate
