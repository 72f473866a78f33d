# Quick start: `make demo` builds the tool chain and runs the examples;
# `make test` builds with sanitizers and runs every test; `make bench` times
# the front end and the whole chain on generated programs in the release
# build; `make bench-run` times generated programs against hand-written C.
JOBS ?= $(shell nproc)

FUZZ_TIME ?= 600
FUZZ_TARGETS = front_end option_pragma oam orvocrc parlo

.PHONY: demo test bench bench-run fuzz deps build build-san clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_TESTS=OFF
	cmake --build build -j $(JOBS)

# Line tables are all the sanitizers' reports need; full debug information
# would take gigabytes.
build-san: deps
	cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVO_SANITIZE=ON \
	  -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
	cmake --build build-san -j $(JOBS)

demo: build
	scripts/demo build

bench: build
	scripts/bench build

bench-run: build
	scripts/bench-run build

test: build-san
	cd build-san && ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_TIME seconds, from its seed corpus and with its
# dictionary; new inputs go to build-fuzz/corpus/<target>.
fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVO_FUZZ=ON -DORVO_TESTS=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzz)
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t && \
	  build-fuzz/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_TIME) -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
	    -dict=fuzz/$$t.dict build-fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf build build-san build-fuzz
