# Entry points for developers and CI. The build trees are in build/<preset>.
SHELL := bash
.DEFAULT_GOAL := build
# One preset at a time; each one's build and ctest run in parallel already.
.NOTPARALLEL:

DEMO_OUT ?= build/demo
FUZZ_SECONDS ?= 60

# configure, build and test one preset
define preset_test
	cmake --preset $(1)
	cmake --build --preset $(1)
	ctest --preset $(1)
endef

.PHONY: setup build test test-native test-windows ci-native-asan ci-windows \
        fuzz-check demo bench bench-windows package clean

setup:
	bash scripts/setup.sh

build: setup
	cmake --preset native
	cmake --build --preset native

# Every part runs even when one fails; make still exits non-zero.
test: setup
	$(MAKE) --no-print-directory -k ci-native-asan ci-windows fuzz-check package

ci-native-asan:
	$(call preset_test,ci-native-asan)

ci-windows:
	$(call preset_test,ci-windows)

test-native: setup
	$(call preset_test,native)

test-windows: setup
	$(call preset_test,windows)

# The fuzz targets for FUZZ_SECONDS each, with their seeds and dictionaries;
# any finding fails. Only the fuzzers are built in this tree: the suite runs
# in the other two.
fuzz-check: setup
	cmake --preset fuzz -DPROXA_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build --preset fuzz --target fuzz_scenario_load
	ctest --preset fuzz -L fuzz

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

# dist/ProxaMFD-<version>.zip from the Windows build, checked once written.
package: setup
	bash scripts/package.sh

clean:
	rm -rf build
