# Everything a fresh Debian 12 machine needs is installed by `make run` or `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test bench fuzz clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/kelvarin $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	./scripts/install-deps.sh --bench
	./bench/run.sh $(BUILD_DIR)

fuzz:
	./scripts/install-deps.sh --fuzz
	./fuzz/run.sh

clean:
	rm -rf $(BUILD_DIR)
