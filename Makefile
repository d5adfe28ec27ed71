# Entry points for developers and CI. The build trees are in build/<preset>.
# `make help` lists the targets: each one's "## " line says what it does.
SHELL := bash
.DEFAULT_GOAL := build
# One preset at a time; each one's build and ctest run in parallel already.
.NOTPARALLEL:

FUZZ_SECONDS ?= 20
# The demo's pictures; a walk from a scenario file has a folder of its own.
# Blanks in the path are kept from make's splitting of words.
demo_blank := $(subst ,, )
ifeq ($(SCENARIO),)
DEMO_OUT ?= build/demo
else
DEMO_OUT ?= build/demo-$(subst |,$(demo_blank),$(basename $(notdir $(subst $(demo_blank),|,$(SCENARIO)))))
endif
# A value as one word of the shell, whatever it holds. A scenario's bare
# name is from here, not from the folder of pictures.
demo_word = '$(subst ','\'',$(1))'

# `sudo make ...`: only packages need root, and setup.sh asks sudo for them
# itself. So every recipe runs as the user who called sudo, and nothing in
# build/ or dist/ belongs to root; what an earlier run as root left there
# is given back to that user first (following no link: scripts/give-back.sh).
ifneq ($(and $(SUDO_USER),$(filter-out 0,$(SUDO_UID))),)
ifeq ($(shell id -u),0)
$(shell bash scripts/give-back.sh $(SUDO_UID) $(SUDO_GID) build dist 2>/dev/null)
SHELL := sudo
.SHELLFLAGS := -u $(SUDO_USER) -- bash -c
endif
endif

# configure, build and test one preset
define preset_test
	cmake --preset $(1)
	cmake --build --preset $(1)
	ctest --preset $(1)
endef

.PHONY: help setup setup-native build test test-native test-windows test-msvc ci-native-asan \
        ci-windows ci-msvc fuzz-check fuzz-long format-check format demo bench bench-windows guide-pictures \
        guide-commands package clean

## help: this list
help:
	@sed -n 's/^## \([^:]*\): /\1\t/p' $(firstword $(MAKEFILE_LIST)) | expand -t 16

# Stamps of packages checked: once there, they are checked again only when
# setup.sh changes (or build/ is gone, as on a fresh clone), so a warm build
# asks dpkg nothing. `make setup` and `make setup-native` check anew.
PACKAGES_ALL := build/packages-all.stamp
PACKAGES_NATIVE := build/packages-native.stamp
# The native tree is configured when it has no cache yet, or its packages
# or presets changed; the build step re-runs CMake itself when a
# CMakeLists.txt changes.
NATIVE_CACHE := build/native/CMakeCache.txt

## setup: install the packages of every build (Wine, mingw, LLVM 14 ...)
setup:
	bash scripts/setup.sh all
	@mkdir -p build && touch $(PACKAGES_ALL) $(PACKAGES_NATIVE)

## setup-native: install the packages of the native build only
setup-native:
	bash scripts/setup.sh native
	@mkdir -p build && touch $(PACKAGES_NATIVE)

$(PACKAGES_ALL): scripts/setup.sh
	bash scripts/setup.sh all
	@mkdir -p build && touch $@

$(PACKAGES_NATIVE): scripts/setup.sh
	bash scripts/setup.sh native
	@mkdir -p build && touch $@

$(NATIVE_CACHE): $(PACKAGES_NATIVE) CMakePresets.json
	cmake --preset native
	@touch $@

## build: build the native tree, build/native (the default)
build: $(NATIVE_CACHE)
	cmake --build --preset native

# Every part runs even when one fails, and one line at the end counts what
# ran and what failed; make still exits non-zero on a failure.
TEST_PARTS := format-check ci-native-asan ci-windows ci-msvc fuzz-check package

## test: the whole suite as CI runs it (format-check ci-native-asan ci-windows ci-msvc fuzz-check package)
test: $(PACKAGES_ALL)
	bash scripts/run-tests.sh $(TEST_PARTS)

## ci-native-asan: the native suite with AddressSanitizer, warnings as errors
ci-native-asan:
	$(call preset_test,ci-native-asan)

## ci-windows: the suite built with mingw, run under Wine
ci-windows:
	$(call preset_test,ci-windows)

# The shipped DLLs, Microsoft ABI, 32- and 64-bit, each checked by the
# conformance host under Wine.
## ci-msvc: the shipped DLLs, 32- and 64-bit, checked under Wine
ci-msvc:
	$(call preset_test,ci-msvc-x86)
	$(call preset_test,ci-msvc-x64)

## test-native: build and test the native tree
test-native: $(PACKAGES_NATIVE)
	$(call preset_test,native)

## test-windows: build and test the mingw tree under Wine
test-windows: $(PACKAGES_ALL)
	$(call preset_test,windows)

## test-msvc: build and check the shipped DLLs under Wine
test-msvc: $(PACKAGES_ALL)
	$(call preset_test,msvc-x86)
	$(call preset_test,msvc-x64)

# The fuzz targets side by side for FUZZ_SECONDS each, from their seeds and
# dictionaries; the first finding fails. Only the fuzzers are built in this
# tree: the suite runs in the other two. fuzz-long runs them as long as asked
# and merges what reaches new code into the seeds. The targets are those of
# fuzz/targets.txt, which fuzz/CMakeLists.txt reads too.
FUZZ_TARGETS := $(addprefix fuzz_,$(shell sed -n 's/^\([a-z0-9_]*\)$$/\1/p' fuzz/targets.txt))

## fuzz-check: every fuzzer for FUZZ_SECONDS (20) from its seeds
fuzz-check: setup
	cmake --preset fuzz -DPROXA_FUZZ_SECONDS=$(FUZZ_SECONDS) -DPROXA_FUZZ_MERGE=OFF
	cmake --build --preset fuzz --target $(FUZZ_TARGETS)
	ctest --preset fuzz -L fuzz -j4

## fuzz-long: every fuzzer for LONG_SECONDS (600), new finds merged into the seeds
fuzz-long: setup
	cmake --preset fuzz -DPROXA_FUZZ_SECONDS=$(or $(LONG_SECONDS),600) -DPROXA_FUZZ_MERGE=ON
	cmake --build --preset fuzz --target $(FUZZ_TARGETS)
	ctest --preset fuzz -L fuzz -j4

# The layout of every C++ file, as .clang-format says; format lays them out.
## format-check: check the layout of every C++ file (clang-format-14)
format-check:
	bash scripts/check-format.sh

## format: lay out every C++ file
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i --style=file

# The walk of tools/demo.pnl: pictures, a scenario and the contact sheet.
# With SCENARIO=FILE the walk starts from that scenario file instead. Only
# the bench tool is built, and the module it loads.
## demo: the bench tool's walk, pictures in build/demo (SCENARIO=FILE: from that file, in build/demo-NAME)
demo: $(NATIVE_CACHE)
	cmake --build --preset native --target proxa_panel
ifeq ($(SCENARIO),)
	build/native/bin/proxa_panel --dir $(call demo_word,$(DEMO_OUT)) tools/demo.pnl
else
	build/native/bin/proxa_panel --dir $(call demo_word,$(DEMO_OUT)) --load $(call demo_word,$(if $(findstring /,$(SCENARIO)),,./)$(SCENARIO)) \
	  tools/scenario_demo.pnl
endif

# Ratios measured side by side in one run: natively with Google Benchmark,
# and under Wine with the real DLL and GDI by our own timing program.
## bench: the benchmarks, native; fails when a goal is missed
bench: build
	build/native/bin/proxa_benchmark

## bench-windows: the timing program under Wine, with the real DLL and GDI
bench-windows: $(PACKAGES_ALL)
	cmake --preset windows
	cmake --build --preset windows
	bash scripts/wine-run.sh build/windows/bin/proxa_timing.exe

# The pilot's guide shows the bench's drawing of a cockpit MFD; a native
# test keeps doc/'s pictures as the tool draws them, so a change to what
# pilots see is drawn anew here, on purpose.
## guide-pictures: draw the pilot's guide's pictures into doc/ anew
guide-pictures: $(NATIVE_CACHE)
	cmake --build --preset native --target proxa_guide_pictures
	build/native/bin/proxa_guide_pictures doc

# The panel tool's guide lists the commands as the command table has them;
# a test keeps the two alike, so a command changed is written into the
# guide here.
## guide-commands: write the table of commands in doc/PANEL_TOOL.md anew from the command table
guide-commands: $(NATIVE_CACHE)
	cmake --build --preset native --target proxa_guide_commands
	build/native/bin/proxa_guide_commands doc/PANEL_TOOL.md

# dist/ProxaMFD-<version>-x86.zip and -x64.zip from the Microsoft-ABI
# builds, each checked once written, its DLL loaded by the conformance host.
## package: dist/ProxaMFD-<version>-x86.zip and -x64.zip, each checked
package: $(PACKAGES_ALL)
	bash scripts/package.sh

## clean: remove build/, every tree and the Wine prefixes
clean:
	rm -rf build
