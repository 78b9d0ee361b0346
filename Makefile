# The README's two commands: `make play` and `make test`. Plain `make` builds the game.
# `make web` builds it for a phone's browser into build-web/, `make web-test` tests that
# in Chromium with touch, `make web-serve` serves it on this machine.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure play test bench sanitize clean

all: deps configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@scripts/install-deps

configure:
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(CMAKE_FLAGS); fi

play: all
	$(BUILD)/billiards

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

bench: all
	$(BUILD)/bench/billiards_bench

# ASan + UBSan build in its own folder.
sanitize: deps
	@if [ ! -f build-asan/CMakeCache.txt ]; then cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBILLIARDS_SANITIZE=ON; fi
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

clean:
	rm -rf $(BUILD) build-asan build-web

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
