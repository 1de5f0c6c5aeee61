#!/usr/bin/env bash
# Mutation check of the game's numbers (see scripts/mutants.py for what it changes and how
# it judges). Not part of `make test`: a sample of 60 takes 30 to 60 minutes.
#   scripts/mutants.sh --seed 7 --sample 60
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 scripts/mutants.py "$@"
