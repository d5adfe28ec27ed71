# Entry points for developers and CI. The build trees are in build/<preset>.
SHELL := bash
.DEFAULT_GOAL := build
# One preset at a time; each one's build and ctest run in parallel already.
.NOTPARALLEL:

DEMO_OUT ?= build/demo
FUZZ_SECONDS ?= 20

# configure, build and test one preset
define preset_test
	cmake --preset $(1)
	cmake --build --preset $(1)
	ctest --preset $(1)
endef

.PHONY: setup build test test-native test-windows test-msvc ci-native-asan ci-windows \
        ci-msvc fuzz-check fuzz-long format-check format demo bench bench-windows package clean

setup:
	bash scripts/setup.sh

build: setup
	cmake --preset native
	cmake --build --preset native

# Every part runs even when one fails, and one line at the end counts what
# ran and what failed; make still exits non-zero on a failure.
TEST_PARTS := format-check ci-native-asan ci-windows ci-msvc fuzz-check package

test: setup
	bash scripts/run-tests.sh $(TEST_PARTS)

ci-native-asan:
	$(call preset_test,ci-native-asan)

ci-windows:
	$(call preset_test,ci-windows)

# The shipped DLLs, Microsoft ABI, 32- and 64-bit, each checked by the
# conformance host under Wine.
ci-msvc:
	$(call preset_test,ci-msvc-x86)
	$(call preset_test,ci-msvc-x64)

test-native: setup
	$(call preset_test,native)

test-windows: setup
	$(call preset_test,windows)

test-msvc: setup
	$(call preset_test,msvc-x86)
	$(call preset_test,msvc-x64)

# The fuzz targets side by side for FUZZ_SECONDS each, from their seeds and
# dictionaries; the first finding fails. Only the fuzzers are built in this
# tree: the suite runs in the other two. fuzz-long runs them as long as asked
# and merges what reaches new code into the seeds.
FUZZ_TARGETS := fuzz_scenario_load fuzz_scene_file fuzz_scenario_file fuzz_panel_script fuzz_mirror_steps

fuzz-check: setup
	cmake --preset fuzz -DPROXA_FUZZ_SECONDS=$(FUZZ_SECONDS) -DPROXA_FUZZ_MERGE=OFF
	cmake --build --preset fuzz --target $(FUZZ_TARGETS)
	ctest --preset fuzz -L fuzz -j4

fuzz-long: setup
	cmake --preset fuzz -DPROXA_FUZZ_SECONDS=$(or $(LONG_SECONDS),600) -DPROXA_FUZZ_MERGE=ON
	cmake --build --preset fuzz --target $(FUZZ_TARGETS)
	ctest --preset fuzz -L fuzz -j4

# The layout of every C++ file, as .clang-format says; format lays them out.
format-check:
	bash scripts/check-format.sh

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i --style=file

# The walk of tools/demo.pnl: pictures, a scenario and the contact sheet.
# With SCENARIO=FILE the walk starts from that scenario file instead.
demo: build
ifeq ($(SCENARIO),)
	build/native/bin/proxa_panel --dir $(DEMO_OUT) tools/demo.pnl
else
	build/native/bin/proxa_panel --dir $(DEMO_OUT) --load $(SCENARIO) tools/scenario_demo.pnl
endif

# Ratios measured side by side in one run: natively with Google Benchmark,
# and under Wine with the real DLL and GDI by our own timing program.
bench: build
	build/native/bin/proxa_benchmark

bench-windows: setup
	cmake --preset windows
	cmake --build --preset windows
	bash cmake/wine-run.sh build/windows/bin/proxa_timing.exe

# dist/ProxaMFD-<version>-x86.zip and -x64.zip from the Microsoft-ABI
# builds, each checked once written, its DLL loaded by the conformance host.
package: setup
	bash scripts/package.sh

clean:
	rm -rf build
