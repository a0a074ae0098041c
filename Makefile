# Set-up, build, play and test on Debian 12. `make run` plays, `make test` tests.
BUILD ?= build
JOBS ?= $(shell nproc)
# Many tests mostly wait (the two-second pauses, a private X server, a killed
# child): at least four run at once, so that two cores stay busy.
TEST_JOBS ?= $(shell n=$$(nproc); [ "$$n" -ge 4 ] || n=4; echo $$n)

RUN_PACKAGES = cmake make g++ pkg-config qt6-base-dev libxkbcommon-dev libgl-dev \
	fonts-liberation fonts-urw-base35 qt6-translations-l10n libpulse-dev libsndfile1-dev
TEST_PACKAGES = $(RUN_PACKAGES) libgtest-dev libbenchmark-dev pulseaudio pulseaudio-utils sox \
	desktop-file-utils appstream clang clang-format libclang-rt-14-dev \
	xvfb xauth dbus time
# The Wayland platform plugin: the game runs natively in a Wayland session.
RUN_PACKAGES += qt6-wayland
# X's events and requests: a window destroyed or unmapped from outside is noticed.
RUN_PACKAGES += libxcb1-dev
# The manual pages', the package's and the Wayland tests.
TEST_PACKAGES += man-db groff-base xdotool weston
# The window tests under a window manager on Xvfb, and its root window read.
TEST_PACKAGES += openbox x11-utils
# A second window manager for those tests, GNOME's, which places differently.
TEST_PACKAGES += metacity
# Two monitors on one X screen, and one taken away, for the screens' test.
TEST_PACKAGES += x11-xserver-utils
# Screenshots of the Wayland compositor's output, where the title bar is found.
TEST_PACKAGES += imagemagick
# A wall clock set while the game runs, for the test of its steady clock.
TEST_PACKAGES += faketime
# Saves killed or stopped at a chosen system call, for the tests that nothing
# saved is lost part way.
TEST_PACKAGES += strace
# lld links the test programs several times faster than ld.
TEST_PACKAGES += lld
# The screen readers' view: AT-SPI and its Python bindings, keyboard layouts.
TEST_PACKAGES += at-spi2-core python3-pyatspi x11-xkb-utils
# localedef's sources, for the tests of dead keys and help pages in other locales.
TEST_PACKAGES += locales
# The condensed faces the windows fall back on without Liberation, for its test.
TEST_PACKAGES += fonts-dejavu-extra
# An input method and its Python bindings, for the test typing through one.
TEST_PACKAGES += ibus gir1.2-ibus-1.0
# GNOME's Qt style, whose padded text boxes the colour window is tested under.
TEST_PACKAGES += adwaita-qt6
DEB_PACKAGES = $(RUN_PACKAGES) build-essential debhelper dpkg-dev lintian
# The tests that the package build runs.
DEB_PACKAGES += libgtest-dev
# The package's own tests, as Debian runs them (make deb-test).
DEB_PACKAGES += autopkgtest
DEB_BUILD ?= build-deb

# What playing needs: the game, the files of its game folder, the word tool.
PLAY_TARGETS = quintelle quintelle_data quintelle-mots

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test build deps-run deps-test benchmark
.PHONY: build-game deb deb-test deps-deb

run: deps-run build-game
	./tools/quintelle-launcher $(BUILD)/quintelle $(BUILD)/data

test: deps-test build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(TEST_JOBS)

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINTELLE_TESTS=ON \
		-DQUINTELLE_LINKER=lld
	cmake --build $(BUILD) -j $(JOBS)

# A first configuration leaves the tests out, since the run packages hold no
# GoogleTest; a build folder configured with them keeps them.
build-game:
	[ -f $(BUILD)/CMakeCache.txt ] || \
		cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINTELLE_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target $(PLAY_TARGETS)

benchmark: deps-test build
	./bench/run-benchmarks.sh $(BUILD)

deps-run:
	@./tools/install-packages $(RUN_PACKAGES)

deps-test:
	@./tools/install-packages $(TEST_PACKAGES)

deps-deb:
	@./tools/install-packages $(DEB_PACKAGES)

# The source package and the package, built from a copy of the sources in
# $(DEB_BUILD), where dpkg-buildpackage leaves the .dsc, the .deb and the
# .changes; lintian checks them all. The build runs the rules' and the
# windows' tests unless DEB_BUILD_OPTIONS=nocheck.
deb: deps-deb
	./tools/build-deb $(DEB_BUILD) $(JOBS)

# Installs the package into this system, plays it and purges it, then runs
# its autopkgtest here (as root).
deb-test: deps-test deb build
	cd $(BUILD) && QUINTELLE_PACKAGE_FOLDER=$(abspath $(DEB_BUILD)) \
		ctest --output-on-failure -L '^package$$'
