# Every target does its own set-up: missing Debian packages are installed
# first (through sudo when not root), then the project is configured and built.

BUILD       ?= build
ASAN_BUILD  ?= build-asan
FUZZ_BUILD  ?= build-fuzz
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 20
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)

PREFIX      ?= /usr/local
DESTDIR     ?=

.PHONY: all setup configure build run run-cfg test sanitize fuzz bench install uninstall package clean

all: build

setup:
	@tools/install-packages.sh tools/debian-packages.txt

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@tools/run-program.sh $(BUILD)/bin/orvatest

run-cfg: build
	@tools/run-program.sh $(BUILD)/bin/orvacfg

test: build
	cd $(BUILD) && ctest $(CTEST_FLAGS)
	$(MAKE) --no-print-directory sanitize
	$(MAKE) --no-print-directory fuzz

sanitize: setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORVA_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest $(CTEST_FLAGS) -L unit
	@# The toolkits keep allocations for the life of the process, so the GUI
	@# tests run without leak detection; they count live objects themselves.
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest $(CTEST_FLAGS) -L '^(gui|wm|wayland)$$' -E '^(install_tree|debian_package)$$'


fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@tools/run-fuzzers.sh $(FUZZ_BUILD)/bin $(FUZZ_SECONDS)

bench: build
	@tools/run-benchmarks.sh $(BUILD)/bin

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD)/install_manifest.txt -P packaging/uninstall.cmake

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
