# Every target does its own set-up: missing Debian packages are installed
# first (through sudo when not root), then the build tree is configured once;
# after that the generated build system reruns cmake itself when a
# CMakeLists.txt changes, so no target configures again.

BUILD       ?= build
ASAN_BUILD  ?= build-asan
TSAN_BUILD  ?= build-tsan
FUZZ_BUILD  ?= build-fuzz
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 20
BENCH_FLAGS ?= --benchmark_repetitions=5
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)
# Every label of tests that open windows; the sanitizer step runs them all.
GUI_LABELS  ?= gui|wm|wayland

# Sub-makes of the generated build system would name every folder they enter.
MAKEFLAGS   += --no-print-directory

PREFIX      ?= /usr/local
DESTDIR     ?=

.PHONY: all setup configure build run run-cfg test format-check sanitize tsan fuzz bench bench-quick \
        install uninstall package clean

all: build

setup:
	@tools/install-packages.sh tools/debian-packages.txt

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORVA_SANITIZE=ON

$(TSAN_BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_TSAN=ON

# Configured again when the registration of fuzzers changed, so that a tree
# generated before it knows the target orva_fuzzers.
$(FUZZ_BUILD)/CMakeCache.txt: cmake/OrvaTargets.cmake | setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_FUZZ=ON
	@touch $@

# Configures again on request, for new options or a changed package list.
configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and the libddraw.so and liborva-win32.so.1 it is linked
# against.
run: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target orvatest
	@tools/run-program.sh $(BUILD)/bin/orvatest

run-cfg: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target orvacfg
	@tools/run-program.sh $(BUILD)/bin/orvacfg

test: build
	cd $(BUILD) && ctest $(CTEST_FLAGS)
	$(MAKE) --no-print-directory sanitize
	$(MAKE) --no-print-directory tsan
	$(MAKE) --no-print-directory fuzz

format-check:
	@tools/check-format.sh

# Unit and GUI tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# leak detection on; tools/lsan-suppressions.txt names the toolkits'
# allocations that live as long as the process. The installation tests are
# left out: they check the release build's files.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 \
                LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan-suppressions.txt:print_suppressions=0
sanitize: setup $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest $(CTEST_FLAGS) -L unit
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest $(CTEST_FLAGS) -L '$(GUI_LABELS)' \
	  -E '^(install_tree|debian_package)$$'

# The tests of threads under ThreadSanitizer; only what they need is built.
TSAN_TESTS = ddraw_thread_test
tsan: setup $(TSAN_BUILD)/CMakeCache.txt
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ctest $(CTEST_FLAGS) -L threads

fuzz: setup $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target orva_fuzzers
	@tools/run-fuzzers.sh $(FUZZ_BUILD)/bin $(FUZZ_SECONDS)

bench: build
	@tools/run-benchmarks.sh $(BUILD)/bin $(BENCH_FLAGS)

# The same report from one short repetition of each case and one second of
# each real-program case: a first look, not figures to compare.
bench-quick: build
	@ORVA_BENCH_PROGRAM_SECONDS=1 tools/run-benchmarks.sh $(BUILD)/bin \
	  --benchmark_repetitions=1 --benchmark_min_time=0.05

# The user's own install keeps its manifest apart: cpack's staging install
# and the installation tests write $(BUILD)/install_manifest.txt too.
USER_INSTALL = $(BUILD)/user-install
install: build
	@# The programs are relinked with their installed run path first.
	cmake --build $(BUILD) -j $(JOBS) --target preinstall
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@mkdir -p $(USER_INSTALL)
	@cp $(BUILD)/install_manifest.txt $(BUILD)/install_folders.txt $(USER_INSTALL)/

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(USER_INSTALL)/install_manifest.txt -P packaging/uninstall.cmake

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
