# The two entry points of the README. Each installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: deps build run test bench screenshots clean

deps:
	scripts/install-deps

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS)

run: build
	./build/tarvolin

test: deps
	scripts/run-tests

bench: build
	scripts/run-benchmarks

screenshots: build
	scripts/make-screenshots

clean:
	rm -rf build build-asan build-fuzz
