# The two commands of the README. Everything else is CMake's job.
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
