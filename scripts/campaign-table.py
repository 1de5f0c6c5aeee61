#!/usr/bin/env python3
"""The designer's table of the campaign: the fair bot plays it from a first start on many
seeds, in parallel, each run pinned to its own cores, and the runs are summed up per city.

  scripts/campaign-table.py --seeds 1-200 [--levels N] [--jobs 4] [--cores-per-job 2] [--cores 8-11]
                            [--bench build/release/bench/bench_campaign] [--logs DIR] [--expert]
                            [--reaction-frames N]

Each city's row: the first attempts played there (one a seed that reached it), the share of
them won, the attempts it took to win it (over the seeds that did), the simulated minutes of
all its attempts, the hit points left after the win, and the gold earned in it and spent in
the shops before it. The campaign line after the table: the seeds that won every city played.
"""

import argparse
import os
import re
import subprocess
import sys
import threading
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor

FIELD = re.compile(r"(\w+)=(\S+)")


def seed_list(text):
    seeds = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        seeds.extend(range(int(low), int(high or low) + 1))
    return seeds


def core_sets(jobs, per_job, allowed):
    """Disjoint sets of the cores allowed (by default all this process may use), one a job slot."""
    cores = seed_list(allowed) if allowed else sorted(os.sched_getaffinity(0))
    if len(cores) < jobs * per_job:
        sys.exit(f"campaign-table: {jobs} jobs of {per_job} cores need {jobs * per_job}, have {len(cores)}")
    return [cores[i * per_job:(i + 1) * per_job] for i in range(jobs)]


def parse_runs(output):
    """The catalogue cities of one campaign's output, in order, as dictionaries of fields."""
    runs = []
    for line in output.splitlines():
        if not line.startswith("level=") or line.startswith("level=endless"):
            continue
        runs.append(dict(FIELD.findall(line)))
    return runs


def play(bench, seed, arguments, slots, log_dir):
    cores = slots.get()
    try:
        command = ["taskset", "-c", ",".join(map(str, cores)), bench, "--seed", str(seed)] + arguments
        done = subprocess.run(command, capture_output=True, text=True, check=False)
    finally:
        slots.put(cores)
    if log_dir:
        with open(os.path.join(log_dir, f"seed-{seed}.log"), "w", encoding="utf-8") as log:
            log.write(done.stdout)
    if done.returncode not in (0, 1) or "wall_seconds=" not in done.stdout:
        raise RuntimeError(f"seed {seed}: bench_campaign failed ({done.returncode}): {done.stderr[-400:]}")
    return seed, parse_runs(done.stdout)


class Slots:
    """The core sets free for the next run."""

    def __init__(self, sets):
        self.free = list(sets)
        self.lock = threading.Condition()

    def get(self):
        with self.lock:
            while not self.free:
                self.lock.wait()
            return self.free.pop()

    def put(self, cores):
        with self.lock:
            self.free.append(cores)
            self.lock.notify()


def mean(values):
    return sum(values) / len(values) if values else float("nan")


def table(results, levels_asked):
    cities = defaultdict(list)
    for _, runs in results:
        for run in runs:
            cities[int(run["level"])].append(run)
    lines = ["city mode      first_attempts first_win%  attempts_to_win  minutes  hp_left  gold_earned  gold_spent"]
    for city in sorted(cities):
        runs = cities[city]
        won = [run for run in runs if run["result"] == "win"]
        first = sum(run["first"] == "win" for run in runs)
        lines.append(
            f"{city:4d} {runs[0]['mode']:9s} {len(runs):14d} {100.0 * first / len(runs):10.1f} "
            f"{mean([int(run['attempts']) for run in won]):16.2f} "
            f"{mean([float(run['total_seconds']) / 60 for run in runs]):8.1f} "
            f"{mean([int(run['hp_left']) for run in won]):8.0f} "
            f"{mean([int(run['gold_earned']) for run in runs]):12.0f} "
            f"{mean([int(run['gold_spent']) for run in runs]):11.0f}"
        )
    whole = [seed for seed, runs in results if runs and all(run["result"] == "win" for run in runs)
             and (levels_asked is None or len(runs) >= levels_asked)]
    minutes = [sum(float(run["total_seconds"]) for run in runs) / 60 for _, runs in results]
    lines.append(f"campaigns won: {len(whole)} of {len(results)} seeds; "
                 f"simulated minutes a campaign: {mean(minutes):.1f}")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seeds", default="1-200")
    parser.add_argument("--levels", type=int)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--cores-per-job", type=int, default=2)
    parser.add_argument("--cores", help="the cores to pin the runs to, as 8-11 or 2,3,6,7 (default: all)")
    parser.add_argument("--bench", default="build/release/bench/bench_campaign")
    parser.add_argument("--logs", help="folder for each seed's output")
    parser.add_argument("--reaction-frames", type=int, help="another reaction time for the bot, in frames")
    parser.add_argument("--expert", action="store_true", help="the all-knowing bot instead of the fair one")
    options = parser.parse_args()

    arguments = [] if options.expert else ["--fair"]
    if options.reaction_frames is not None:
        arguments += ["--reaction-frames", str(options.reaction_frames)]
    if options.levels:
        arguments += ["--levels", str(options.levels)]
    if options.logs:
        os.makedirs(options.logs, exist_ok=True)
    slots = Slots(core_sets(options.jobs, options.cores_per_job, options.cores))
    seeds = seed_list(options.seeds)
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        results = list(pool.map(lambda seed: play(options.bench, seed, arguments, slots, options.logs), seeds))
    print(table(results, options.levels))


if __name__ == "__main__":
    main()
