# The two set-up commands: `make run` (build and play) and `make test` (build and test everything).
JOBS ?= $(shell nproc)
BUILD ?= build
SAN_BUILD ?= build-san
FUZZ_BUILD ?= build-fuzz

.PHONY: run test build bench clean

# The builds run make under make: without this each of its levels names the folder it enters.
MAKEFLAGS += --no-print-directory

# Only the game and what it links, with the compiler's warnings left as warnings: a newer
# compiler must not keep a player from playing. A tree that `make test` configured keeps its
# own settings, so switching between the two commands does not rebuild everything.
run:
	@bash scripts/install-deps.sh run
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target morlavix
	@$(BUILD)/morlavix

build:
	bash scripts/install-deps.sh test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORLAVIX_WERROR=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build
	bash scripts/test.sh $(BUILD) $(SAN_BUILD) $(JOBS) $(FUZZ_BUILD)

bench: build
	bash scripts/bench.sh $(BUILD)

# Everything the builds made, but never the player's high score.
clean:
	bash scripts/clean.sh $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
