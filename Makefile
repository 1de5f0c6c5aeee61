# The two commands of the README. Everything else is CMake's job.
# `test` runs the sanitized suites, then the game's suites whole again in a build without
# sanitizers, where freed memory is reused at once (a test that tells objects apart by their
# address fails there).
JOBS ?= $(shell nproc)

.PHONY: run test

run:
	scripts/install-deps.sh
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/stompolis

test:
	scripts/install-deps.sh
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)
	cmake --preset plain
	cmake --build --preset plain -j $(JOBS)
	ctest --preset plain -j $(JOBS)
