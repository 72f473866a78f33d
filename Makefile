# Quick start: `make demo` builds the tool chain and runs the examples;
# `make test` builds with sanitizers and runs every test; `make bench` times
# the front end on generated programs in the release build.
JOBS ?= $(shell nproc)

.PHONY: demo test bench deps build build-san clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_TESTS=OFF
	cmake --build build -j $(JOBS)

build-san: deps
	cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVO_SANITIZE=ON
	cmake --build build-san -j $(JOBS)

demo: build
	scripts/demo build

bench: build
	scripts/bench build

test: build-san
	cd build-san && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build build-san
