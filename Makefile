# A front for the presets in CMakePresets.json. Each goal first installs the Debian packages that it lacks.
#
#   make           build/libkxstack.so
#   make test      runs the tests; with PRESET=asan or PRESET=tsan under a sanitizer
#   make demo      runs the example host against a scripted door unit
#   make bench     measures speed and memory
#   make fuzz      feeds the library hostile input briefly; with FUZZ_SECONDS=N that long, on all cores
#   make windows   build-windows/kxstack.dll; runs the tests and the demo under Wine
#   make format    formats the sources
#   make clean     removes the presets' build folders

PRESET = default
BUILD = cmake --build --preset $(PRESET)

.PHONY: all test demo bench fuzz windows format clean configure
.NOTPARALLEL:

all: configure
	$(BUILD) --target kxstack

test: configure
	$(BUILD)
	ctest --preset $(PRESET)

demo bench: configure
	$(BUILD) --target $@

fuzz:
	@scripts/install-packages.sh build fuzz
	@$(MAKE) --no-print-directory PRESET=fuzz configure
	cmake --build --preset fuzz
	scripts/fuzz.sh $(FUZZ_SECONDS)

windows:
	@scripts/install-packages.sh build windows
	@$(MAKE) --no-print-directory PRESET=windows test demo

format:
	@scripts/install-packages.sh lint
	scripts/format.sh

clean:
	rm -rf build build-asan build-tsan build-fuzz build-windows

configure:
	@scripts/install-packages.sh build
	@cmake --preset $(PRESET) --log-level=WARNING >/dev/null
