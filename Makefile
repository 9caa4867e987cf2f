# Everything a fresh Debian 12 machine needs is installed by `make run` or `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
WINDOWS_BUILD_DIR ?= build-windows

.PHONY: deps build windows run test test-windows bench fuzz clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/kelvarin $(ARGS)

# The core and kelvarin-cli.exe for 64-bit Windows, cross-built with mingw-w64.
windows: deps
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)

test: build test-windows
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The Windows build's tests under Wine, in the build tree's own prefix.
test-windows: windows
	cd $(WINDOWS_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	./scripts/install-deps.sh --bench
	./bench/run.sh $(BUILD_DIR)

fuzz:
	./scripts/install-deps.sh --fuzz
	./fuzz/run.sh

clean:
	rm -rf $(BUILD_DIR) $(WINDOWS_BUILD_DIR)
