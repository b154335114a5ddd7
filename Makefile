# Front door: `make run` starts the window program, `make test` runs the tests.
BUILD      ?= build
WEB_BUILD  ?= build-web
WEB_SITE   := $(WEB_BUILD)/site
JOBS       ?= $(shell nproc)
BUILD_PKGS := cmake g++ make pkg-config libsdl2-dev libpng-dev
TEST_PKGS  := $(BUILD_PKGS) libx11-dev googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick \
              python3-numpy python3-scipy python3-scikit-rf

FUZZ_BUILD   ?= $(BUILD)-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PKGS    := cmake make clang libclang-rt-14-dev libpng-dev
SOAK_SEEDS   ?=
SOAK_SECONDS ?=
SOAK_KEYS    ?=

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

.PHONY: run test test-sanitize bench build deps test-deps clean golden web serve-web test-web fuzz soak

# Builds only the window program and the chart picture it reads beside
# itself, not the tests and benchmarks.
run: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target velmora chart_picture
	./$(BUILD)/velmora

build:
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@tools/install-packages.sh $(BUILD_PKGS)

test-deps:
	@tools/install-packages.sh $(TEST_PKGS)

test: test-deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests built with the address and undefined-behaviour sanitizers.
test-sanitize: test-deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON >/dev/null
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS) -LE window

# Every fuzz target of fuzz/ (clang's libFuzzer with the address and
# undefined-behaviour sanitizers) for FUZZ_SECONDS each.
fuzz:
	@tools/install-packages.sh $(FUZZ_PKGS)
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	tools/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The random-key soak over SOAK_SEEDS seeds or for SOAK_SECONDS (default:
# 1000 seeds), SOAK_KEYS keys a session (default 3000).
soak: test-deps build
	SOAK_SEEDS=$(SOAK_SEEDS) SOAK_SECONDS=$(SOAK_SECONDS) SOAK_KEYS=$(SOAK_KEYS) ./$(BUILD)/velmora_tests \
	  --gtest_also_run_disabled_tests --gtest_filter=Soak.DISABLED_Long

bench: test-deps build
	./$(BUILD)/velmora-bench

# Rewrites the golden pictures of the tests from the current program.
golden: test-deps build
	cd $(BUILD) && VELMORA_UPDATE_GOLDEN=1 ctest -j $(JOBS) -L golden

# The program on a web page, built with emscripten into $(WEB_BUILD)/; the
# page's own files (and only those) are in $(WEB_SITE)/, which is served.
# Emscripten's tools find Debian's JavaScript modules through NODE_PATH.
web:
	@tools/install-packages.sh emscripten
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	@echo "VELMORA: open http://localhost:8000/velmora.html (Ctrl-C stops the server)"
	python3 -m http.server 8000 --bind 127.0.0.1 --directory $(WEB_SITE)

# The web page in Chromium against the headless runner's screens.
test-web: web deps build
	@tools/install-packages.sh chromium
	@command -v npm >/dev/null || tools/install-packages.sh npm
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	cd tests/web && VELMORA_WEB_DIR=$(abspath $(WEB_SITE)) VELMORA_HEADLESS=$(abspath $(BUILD))/velmora-headless \
	  node --test browser.test.mjs

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(WEB_BUILD) $(FUZZ_BUILD)
