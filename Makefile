# Everything a fresh Debian 12 machine needs is installed by `make run` or `make test`.
BUILD_DIR ?= build
PACKAGE_DIR ?= $(BUILD_DIR)-package
JOBS ?= $(shell nproc)
WINDOWS_BUILD_DIR ?= build-windows
# make check's sanitizer and fuzzing builds, each in a directory of its own.
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# Warnings as errors: ON for everything `make check` builds (its prerequisites included).
WERROR ?= OFF

.PHONY: deps configure build windows windows-package run test test-windows check bench package fuzz clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DKELVARIN_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the two programs: the tests and benchmarks of the same tree wait for `make test`.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kelvarin kelvarin-cli
	$(BUILD_DIR)/kelvarin $(ARGS)

# The core, kelvarin.exe and kelvarin-cli.exe for 64-bit Windows, cross-built with mingw-w64.
windows: deps
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DKELVARIN_WERROR=$(WERROR) \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)

# The Windows installer kelvarin-<version>.msi and kelvarin-<version>-portable.zip
# in $(WINDOWS_BUILD_DIR).
windows-package: windows
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS) --target windows-package
	@ls $(WINDOWS_BUILD_DIR)/kelvarin-*.msi $(WINDOWS_BUILD_DIR)/kelvarin-*-portable.zip

test: build test-windows
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The Windows build's tests under Wine, in the build tree's own prefix.
test-windows: windows
	cd $(WINDOWS_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The start-up figures are those of a kelvarin-cli with libstdc++ linked in.
bench: deps
	./scripts/install-deps.sh --bench
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DKELVARIN_STATIC_CLI=ON \
	  -DKELVARIN_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	./bench/run.sh $(BUILD_DIR)

# kelvarin-cli_<version>_<arch>.deb and kelvarin_<version>_<arch>.deb in
# $(PACKAGE_DIR), built without tests for /usr with Debian's hardening flags
# (all of them: PIE, fortify, stack protector, relro and bind-now), then
# checked by lintian.
package: deps
	./scripts/install-deps.sh --package
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all && \
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DBUILD_TESTING=OFF -DKELVARIN_STATIC_CLI=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	./scripts/build-debs.sh $(PACKAGE_DIR) $(PACKAGE_DIR)
	./scripts/check-debs.sh --hardened $(PACKAGE_DIR)/kelvarin-cli_*.deb $(PACKAGE_DIR)/kelvarin_*.deb

# The full run: the tests again under AddressSanitizer and UBSan (leaks
# included), then each fuzzer for 30 seconds from its seeds; every build
# with warnings as errors.
check: WERROR = ON
check: test
	./scripts/install-deps.sh --check
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	  -DCMAKE_CXX_COMPILER=clang++ -DKELVARIN_SANITIZE=ON -DKELVARIN_BENCH=OFF -DKELVARIN_WERROR=$(WERROR)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	JOBS=$(JOBS) KELVARIN_WERROR=$(WERROR) ./fuzz/run.sh $(FUZZ_DIR) 30

fuzz:
	./scripts/install-deps.sh --fuzz
	JOBS=$(JOBS) ./fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(PACKAGE_DIR) $(WINDOWS_BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
