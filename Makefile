# A front for the presets in CMakePresets.json. Each goal first installs the Debian packages that it lacks.
#
#   make           build/libkxstack.so
#   make test      runs the tests; with PRESET=asan or PRESET=tsan under a sanitizer
#   make demo      runs the example host against a scripted door unit
#   make bench     measures speed and memory
#   make windows   build-windows/kxstack.dll; runs the tests and the demo under Wine
#   make format    formats the sources
#   make clean     removes the presets' build folders

PRESET = default
BUILD = cmake --build --preset $(PRESET)

.PHONY: all test demo bench windows format clean configure
.NOTPARALLEL:

all: configure
	$(BUILD) --target kxstack

test: configure
	$(BUILD)
	ctest --preset $(PRESET)

demo bench: configure
	$(BUILD) --target $@

windows:
	@scripts/install-packages.sh build windows
	@$(MAKE) --no-print-directory PRESET=windows test demo

format:
	@scripts/install-packages.sh lint
	scripts/format.sh

clean:
	rm -rf build build-asan build-tsan build-windows

configure:
	@scripts/install-packages.sh build
	@cmake --preset $(PRESET) --log-level=WARNING >/dev/null
