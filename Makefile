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
        fuzz-check fuzz-run demo bench bench-windows package clean

setup:
	bash scripts/setup.sh

build: setup
	cmake --preset native
	cmake --build --preset native

# Both CI trees run even when the first fails; make still exits non-zero.
test: setup
	$(MAKE) --no-print-directory -k ci-native-asan ci-windows fuzz-check

ci-native-asan:
	$(call preset_test,ci-native-asan)

ci-windows:
	$(call preset_test,ci-windows)

test-native: setup
	$(call preset_test,native)

test-windows: setup
	$(call preset_test,windows)

# Hook for a short fuzz pass in `make test`; nothing yet.
fuzz-check:
	@:

# Runs every fuzz_* program that the fuzz tree builds, FUZZ_SECONDS each.
fuzz-run: setup
	cmake --preset fuzz
	cmake --build --preset fuzz
	@found=0; \
	for f in build/fuzz/bin/fuzz_*; do \
	  [ -x "$$f" ] || continue; found=1; \
	  echo "== $$f ($(FUZZ_SECONDS) s)"; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 || exit 1; \
	done; \
	[ $$found = 1 ] || echo "fuzz-run: no fuzz_* programs in build/fuzz/bin"

# The walk of tools/demo.pnl: pictures, a scenario and the contact sheet.
demo: build
	build/native/bin/proxa_panel --dir $(DEMO_OUT) tools/demo.pnl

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
