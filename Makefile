# The README's entry points. Each installs what is missing first: `make run` only what the game
# needs, the others everything the tests, tools and package need too.
JOBS ?= $(shell nproc)
CONFIGURE := cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build run test bench screenshots package web windows clean

deps:
	scripts/install-deps

# The quick way to play: only the game is built. A first configure leaves the tests, tools and
# benchmarks out; the other targets add them to the same build folder.
run:
	scripts/install-deps game
	test -f build/CMakeCache.txt || $(CONFIGURE) -DTARVOLIN_TESTS=OFF -DTARVOLIN_BENCH=OFF \
		-DTARVOLIN_TOOLS=OFF
	cmake --build build -j $(JOBS) --target tarvolin
	./build/tarvolin

build: deps
	$(CONFIGURE) -DTARVOLIN_TESTS=ON -DTARVOLIN_BENCH=ON -DTARVOLIN_TOOLS=ON
	cmake --build build -j $(JOBS)

test: deps
	scripts/run-tests

bench: build
	scripts/run-benchmarks

screenshots: build
	scripts/make-screenshots

# A Debian package of an install build (installs into /usr), in build-package/.
package: deps
	scripts/configure-install build-package /usr
	cmake --build build-package -j $(JOBS) --target package

# The browser build: build-web/index.html with its .js, .wasm and .data.
web: deps
	scripts/build-web

# The Windows build: build-windows/Tarvolin-VERSION-windows-x86_64.zip and
# Tarvolin-VERSION-setup.exe, cross-compiled with mingw-w64.
windows: deps
	scripts/build-windows

clean:
	rm -rf build build-asan build-fuzz build-package build-install build-web build-windows
