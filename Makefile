# make run   - install what is missing, build, start the calculator window
# make test  - install what is missing, build, run every test
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
SOFT_BUILD ?= $(BUILD)-soft
SANITIZE_BUILD ?= $(BUILD)-sanitize
FUZZ_BUILD ?= $(BUILD)-fuzz
WEB_BUILD ?= $(BUILD)-web
ARM64_BUILD ?= $(BUILD)-arm64
I386_BUILD ?= $(BUILD)-i386
WEB_PORT ?= 8080
# emcc's tools need Debian's JavaScript modules whatever node comes first.
export NODE_PATH := /usr/share/nodejs
FUZZ_SECONDS ?= 180

.PHONY: all deps configure build build-soft build-sanitize build-fuzz build-arm64 build-i386 test test-web run \
	fuzz bench bench-batch bench-startup bench-window bench-web package package-arm64 web serve-web node-modules clean

all: build

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The same sources with the software extended type forced (the library and
# the tool: the window's rules are the same code).
build-soft: deps
	@cmake -S . -B $(SOFT_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSHIPMARK_SOFT_EXTENDED=ON \
		-DSHIPMARK_BUILD_UI=OFF >/dev/null
	@cmake --build $(SOFT_BUILD) -j $(JOBS)

# The same sources under AddressSanitizer and UndefinedBehaviorSanitizer.
build-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSHIPMARK_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)

# The fuzz targets, built with clang.
build-fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DSHIPMARK_FUZZ=ON -DSHIPMARK_BUILD_UI=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

# The same sources for arm64 (Debian's cross compiler, multiarch libraries),
# the window included; programs and tests run under qemu-user.
build-arm64: deps
	@tools/install-cross-deps arm64
	@cmake -S . -B $(ARM64_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake -DSHIPMARK_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(ARM64_BUILD) -j $(JOBS)

# The library and the tool for i386: the x87 with a 12-byte long double, run
# under qemu-user.
build-i386: deps
	@tools/install-cross-deps i386
	@cmake -S . -B $(I386_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-linux-gnu.cmake -DSHIPMARK_BUILD_BENCH=OFF \
		-DSHIPMARK_BUILD_UI=OFF >/dev/null
	@cmake --build $(I386_BUILD) -j $(JOBS)

# Every test in the x87, software, sanitizer, arm64 and i386 builds, the
# outputs of the software, arm64 and i386 builds compared with the x87 one's,
# a short run of each fuzz target, and the web page's tests.
test: build build-soft build-sanitize build-fuzz build-arm64 build-i386
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SOFT_BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(ARM64_BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(I386_BUILD) --output-on-failure -j $(JOBS)
	tools/compare-builds $(BUILD) $(SOFT_BUILD)
	tools/compare-builds $(BUILD) $(ARM64_BUILD) qemu-aarch64
	tools/compare-builds $(BUILD) $(I386_BUILD) qemu-i386
	tools/run-fuzzers $(FUZZ_BUILD) 20
	$(MAKE) --no-print-directory test-web

# The web edition in Debian's Chromium: every cell against shipmark-rate's
# replay, the event rules, the separator's box, offline use, the layout
# against the Qt window's, the size budget.
WEB_TEST_ENV = PUPPETEER_SKIP_DOWNLOAD=1 SHIPMARK_WEB_SITE=$(abspath $(WEB_BUILD))/site \
	SHIPMARK_RATE=$(abspath $(BUILD))/cli/shipmark-rate SHIPMARK_WINDOW_GEOMETRY=$(abspath $(BUILD))/tests/window_geometry
test-web: web build node-modules
	cd web/tests && $(WEB_TEST_ENV) npm test

node-modules:
	@tools/install-node
	@cd web/tests && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error

bench-web: web node-modules
	cd web && $(WEB_TEST_ENV) node bench.mjs
	@cd web/bench && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
	cd web/bench && $(WEB_TEST_ENV) node lighthouse.mjs

# The web edition: the site in $(WEB_BUILD)/site. Optimised for speed, not
# size: a fleet of 100,000 ships opens in half the time, for 10 KB more.
web: deps
	@emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHIPMARK_WEB=ON \
		-DSHIPMARK_SOFT_EXTENDED=ON >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	@echo "serving the site at http://localhost:$(WEB_PORT)/"
	cd $(WEB_BUILD)/site && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

run: build
	$(BUILD)/ui/shipmark

# Each fuzz target for FUZZ_SECONDS on a working copy of its seed corpus.
fuzz: build-fuzz
	tools/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build build-soft
	$(BUILD)/bench/number_text_bench
	$(BUILD)/bench/rules_bench
	@echo "== the same number-text benchmark with the software extended type =="
	$(SOFT_BUILD)/bench/number_text_bench

# Speed and memory of the batch, then its speed against the first build
# (built once from its commit into $(BUILD)/first-build).
bench-batch: build
	@tools/install-deps packaging/debian-bench-tools.txt
	bench/batch_bench.sh $(BUILD)/cli/shipmark-rate
	bench/batch_vs_first.sh "$$(bench/first_build.sh $(BUILD)/first-build $(BUILD_TYPE))" $(BUILD)/cli/shipmark-rate

bench-startup: build
	@tools/install-deps packaging/debian-desktop-tools.txt
	bench/startup_bench.sh $(BUILD)

# The fleet window beside the tool on 100,000 and 1,000,000 ships (open,
# sort, memory), an 8 MiB paste, and every ship of a million removed and
# put back, on Qt's offscreen platform.
bench-window: build
	@python3 tools/make_ships_csv.py 100000 >$(BUILD)/bench/ships100k.csv
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/window_memory_bench $(BUILD)/bench/ships100k.csv
	@python3 tools/make_ships_csv.py 1000000 >$(BUILD)/bench/ships1m.csv
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/fleet_change_bench $(BUILD)/bench/ships1m.csv
	bench/window_vs_tool.sh $(BUILD)

package: build
	cd $(BUILD) && cpack -G DEB

package-arm64: build-arm64
	cd $(ARM64_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SOFT_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(ARM64_BUILD) $(I386_BUILD)
