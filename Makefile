# The README's two commands: `make play` and `make test`. Plain `make` builds the game.
# `make web` builds it for a phone's browser into build-web/, `make web-test` tests that
# in Chromium with touch, `make web-serve` serves it on this machine.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

PREFIX ?= /usr/local

.PHONY: all deps configure game play install deb deb-test test bench sanitize clean crashtest

all: deps configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@scripts/install-deps

configure:
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(CMAKE_FLAGS); fi

# Only what playing needs: the game, its pictures and sounds, res/.
game: deps configure
	cmake --build $(BUILD) --target billiards -j $(JOBS)

play: game
	$(BUILD)/billiards

# Installs into $(PREFIX) (DESTDIR is honoured): bin/billiards, share/billiards,
# the desktop entry, icons, metainfo and man page.
install: game
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the game in $(BUILD)/.
deb: game
	cd $(BUILD) && cpack -G DEB

# The package installed with apt-get, the installed game run from another
# folder through a short script, and the package removed again (needs root).
deb-test: deb
	scripts/deb-roundtrip $(BUILD)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

bench: all
	$(BUILD)/bench/billiards_bench

# The crash test's long form: 1,000 SIGKILLs of the game while it saves.
crashtest: all
	cd $(BUILD) && BILLIARDS_CRASH_KILLS=$${BILLIARDS_CRASH_KILLS:-1000} tests/crash_tests

# ASan + UBSan build in its own folder.
sanitize: deps
	@if [ ! -f build-asan/CMakeCache.txt ]; then cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBILLIARDS_SANITIZE=ON; fi
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

clean:
	rm -rf $(BUILD) build-asan build-asan-clang build-fuzz build-web

# The web build (scripts/make-web; the libraries are cached in ~/.cache/billiards-web).
.PHONY: web web-test web-serve
web:
	BUILD=$(BUILD) scripts/make-web $(JOBS)

web-test: web
	NATIVE_GAME=$(BUILD)/billiards scripts/web-test

web-serve: web
	@echo "open http://127.0.0.1:8080/ (Ctrl-C ends)"
	python3 -m http.server -d build-web --bind 127.0.0.1 8080

# The long self-play soak (scripts/soak): 300 matches a mode with the game
# binary; soak-asan: 20 a mode with the ASan + UBSan binary of build-asan.
.PHONY: soak soak-asan
soak: all
	scripts/soak --build $(BUILD)

soak-asan: deps
	@if [ ! -f build-asan/CMakeCache.txt ]; then cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBILLIARDS_SANITIZE=ON; fi
	cmake --build build-asan --target billiards -j $(JOBS)
	scripts/soak --asan

# The same ASan + UBSan suite built with clang (float-cast-overflow included),
# in build-asan-clang/. scripts/install-deps --clang installs clang first.
.PHONY: sanitize-clang fuzz
CLANG_FLAGS = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
sanitize-clang: deps
	@scripts/install-deps --clang
	@if [ ! -f build-asan-clang/CMakeCache.txt ]; then cmake -S . -B build-asan-clang -DCMAKE_BUILD_TYPE=Debug -DBILLIARDS_SANITIZE=ON -DBILLIARDS_BENCH=OFF $(CLANG_FLAGS); fi
	cmake --build build-asan-clang -j $(JOBS)
	cd build-asan-clang && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

# libFuzzer on each fuzz target of tests/fuzz for FUZZ_SECONDS (3 minutes by
# default), built with clang in build-fuzz/. Each starts from the seed corpus
# of tests/fuzz/corpus/NAME and keeps what it finds in build-fuzz/corpus/NAME;
# a crash leaves its input in build-fuzz/findings/NAME. FUZZ_TARGETS picks some.
FUZZ_SECONDS ?= 180
FUZZ_TARGETS ?= store layout record level
fuzz: deps
	@scripts/install-deps --clang
	@if [ ! -f build-fuzz/CMakeCache.txt ]; then cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBILLIARDS_FUZZ=ON -DBILLIARDS_TESTS=OFF -DBILLIARDS_BENCH=OFF $(CLANG_FLAGS); fi
	cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t build-fuzz/findings/$$t; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  build-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/findings/$$t/ build-fuzz/corpus/$$t tests/fuzz/corpus/$$t; \
	done
