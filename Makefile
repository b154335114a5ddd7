# Front door: `make run` starts the window program, `make test` runs the tests.
BUILD      ?= build
JOBS       ?= $(shell nproc)
BUILD_PKGS := cmake g++ make pkg-config libsdl2-dev libpng-dev
TEST_PKGS  := $(BUILD_PKGS) googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick

.PHONY: run test test-sanitize bench build deps test-deps clean golden

run: deps build
	./$(BUILD)/velmora

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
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

bench: test-deps build
	./$(BUILD)/velmora-bench

# Rewrites the golden pictures of the tests from the current program.
golden: test-deps build
	cd $(BUILD) && VELMORA_UPDATE_GOLDEN=1 ctest -j $(JOBS) -L golden

clean:
	rm -rf $(BUILD) $(BUILD)-asan
