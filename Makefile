# The commands of the README. Everything else is CMake's job.
# `test` runs the sanitized suites (the browser tests among them, on the page `web` builds),
# then the game's suites whole again in a build without sanitizers, where freed memory is
# reused at once (a test that tells objects apart by their address fails there).
JOBS ?= $(shell nproc)

.PHONY: run test web

run:
	scripts/install-deps.sh
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/stompolis

test: web
	scripts/install-deps.sh
	tests/web/install.sh
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)
	cmake --preset plain
	cmake --build --preset plain -j $(JOBS)
	ctest --preset plain -j $(JOBS)

# The browser build, into build/web (serve that folder). The content is baked by the
# desktop build's tools, then packed for the page.
web:
	scripts/install-deps.sh
	scripts/web/install-toolchain.sh
	JOBS=$(JOBS) scripts/web/build-deps.sh
	cmake --preset release
	cmake --build --preset release --target content -j $(JOBS)
	cmake --preset web
	cmake --build --preset web -j $(JOBS)
