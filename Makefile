# The README's two commands: `make play` and `make test`. Plain `make` builds the game.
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
	rm -rf $(BUILD) build-asan

# The long self-play soak (scripts/soak): 300 matches a mode with the game
# binary; soak-asan: 20 a mode with the ASan + UBSan binary of build-asan.
.PHONY: soak soak-asan
soak: all
	scripts/soak --build $(BUILD)

soak-asan: deps
	@if [ ! -f build-asan/CMakeCache.txt ]; then cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBILLIARDS_SANITIZE=ON; fi
	cmake --build build-asan --target billiards -j $(JOBS)
	scripts/soak --asan
