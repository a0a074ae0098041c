# Set-up, build, play and test on Debian 12. `make run` plays, `make test` tests.
BUILD ?= build
JOBS ?= $(shell nproc)

RUN_PACKAGES = cmake make g++ pkg-config qt6-base-dev libxkbcommon-dev libgl-dev \
	fonts-liberation fonts-urw-base35 qt6-translations-l10n libpulse-dev libsndfile1-dev
TEST_PACKAGES = $(RUN_PACKAGES) libgtest-dev libbenchmark-dev pulseaudio pulseaudio-utils sox \
	desktop-file-utils appstream clang libclang-rt-14-dev \
	xvfb xauth dbus time

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test build deps-run deps-test benchmark

run: deps-run build
	./tools/quintelle-launcher $(BUILD)/quintelle $(BUILD)/data

test: deps-test build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

benchmark: deps-test build
	./bench/run-benchmarks.sh $(BUILD)

deps-run:
	@./tools/install-packages $(RUN_PACKAGES)

deps-test:
	@./tools/install-packages $(TEST_PACKAGES)
