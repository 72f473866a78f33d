# Quick start: `make demo` builds the tool chain and runs the examples;
# `make test` builds with sanitizers, runs the README's install recipe
# without GoogleTest (`make install-check`) and every fuzz target for a few
# seconds (`make fuzz-check`), and then every test; `make bench` times the
# front end and the whole chain on generated programs in the release build;
# `make bench-run` times generated programs against hand-written C
# (`make bench-run ORVOCFLAGS='-cflags -O2'` builds them with those options).
JOBS ?= $(shell nproc)

FUZZ_TIME ?= 600
FUZZ_TARGETS = front_end option_pragma oam orvocrc parlo poamc analysis oam2c
# libFuzzer runs every seed once before it looks at the clock, so the short
# check seeds the analysis target with fewer generated programs.
ANALYSIS_SEEDS ?= 300
# Generated programs built every way and compared after the fuzz targets
# (scripts/differential, in the release build), of seed DIFFERENTIAL_SEED.
DIFFERENTIAL_PROGRAMS ?= 3000
DIFFERENTIAL_SEED ?= 1

.PHONY: demo test bench bench-run fuzz fuzz-check deps build build-san install-check clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_TESTS=OFF
	cmake --build build -j $(JOBS)

# Line tables are all the sanitizers' reports need; full debug information
# would take gigabytes.
build-san: deps
	cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVO_SANITIZE=ON -DORVO_TESTS=ON \
	  -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
	cmake --build build-san -j $(JOBS)

demo: build
	scripts/demo build

install-check: deps
	JOBS=$(JOBS) scripts/install-check

bench: build
	scripts/bench build

bench-run: build
	scripts/bench-run build $(ORVOCFLAGS)

# Every fuzz target builds with the packaged clang and runs a few seconds, so
# that a break shows at once.
fuzz-check:
	$(MAKE) fuzz FUZZ_TIME=5 ANALYSIS_SEEDS=20 DIFFERENTIAL_PROGRAMS=4

# The install and fuzz checks first, so that the tests' summary closes the
# output.
test: build-san install-check fuzz-check
	cd build-san && ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_TIME seconds, from its seed corpus and with its
# dictionary; new inputs go to build-fuzz/corpus/<target>. The whole-program
# targets poamc, analysis and oam2c take inputs of up to 64 KB and are
# seeded with the sources and OAM texts of the examples and the end-to-end
# fixtures too; analysis, which shares poamc's dictionary, also with
# ANALYSIS_SEEDS well-typed programs of the generator typed_source, since
# few mutated texts get through the checker. Then DIFFERENTIAL_PROGRAMS
# generated programs are built every way and their runs compared.
fuzz: build
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVO_FUZZ=ON -DORVO_TESTS=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzz) typed_source
	for t in $(FUZZ_TARGETS); do \
	  seeds=build-fuzz/seeds/$$t && rm -rf $$seeds && mkdir -p build-fuzz/corpus/$$t $$seeds && \
	  if [ -d fuzz/corpus/$$t ]; then cp -r fuzz/corpus/$$t/. $$seeds; fi && \
	  case $$t in \
	    poamc|analysis) find examples tests/e2e/fixtures -name '*.orvo' -size -65k -exec cp --backup=numbered -t $$seeds {} + ;; \
	    oam2c) find tests/e2e/fixtures -name '*.oam' -size -65k -exec cp --backup=numbered -t $$seeds {} + ;; \
	  esac && \
	  if [ $$t = analysis ]; then build-fuzz/bench/typed_source 1 $(ANALYSIS_SEEDS) $$seeds; fi && \
	  case $$t in poamc|analysis|oam2c) len=-max_len=65536 ;; *) len= ;; esac && \
	  case $$t in analysis) dict=poamc ;; *) dict=$$t ;; esac && \
	  build-fuzz/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_TIME) -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 $$len \
	    -dict=fuzz/$$dict.dict build-fuzz/corpus/$$t $$seeds || exit 1; \
	done
	scripts/differential build $(DIFFERENTIAL_SEED) 1 $(DIFFERENTIAL_PROGRAMS) $(JOBS)

clean:
	rm -rf build build-san build-fuzz
