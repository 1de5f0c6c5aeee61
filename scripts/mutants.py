#!/usr/bin/env python3
"""Mutation check of the game's numbers: do the tests notice when one of them changes?

The script finds the mutation sites itself, in the source files of the forces, the skills,
the sidekicks, the pickups and the money rules:

  * every numeric literal of a named constant or table (`constexpr … kName = …;`,
    `const Profile kName{…};`), and every numeric literal in the rules' functions, each
    halved and doubled (a zero is left out: halved or doubled it stays zero);
  * every comparison in the rules' functions (`a < b` with spaces around the operator),
    moved across its boundary (< ↔ <=, > ↔ >=) and turned round (< ↔ >, <= ↔ >=);
  * the prices of the catalogue's plists (the "price" of a dinosaur, the "Prices" of an
    upgrade track), halved and doubled.

It copies the worktree into a scratch tree (build/mutants/src; only changed files are
copied, so the scratch build stays warm), builds it once without sanitizers
(build/mutants/build), runs the suites once unchanged to learn which tests already fail
there, then applies a seeded sample of the mutants one at a time to the scratch tree,
rebuilds the test binaries of the mutant's group, runs their suites and restores the file.
A test that fails only with the mutant kills it; each failure is confirmed by running that
test again alone, so a test that fails only when run after others cannot claim a kill.

Every sampled mutant gets a row: KILLED (and by which tests), SURVIVED, BUILD-FAIL or
TIMEOUT. A survivor listed in scripts/mutants-survivors.txt is still a survivor; the row
adds the reason given there (it cannot change what the game does, or no test can see it). Lines that only place or colour a
picture are not mutation sites; the summary counts them by reason.

  scripts/mutants.sh [--seed N] [--sample N] [--group forces,skills,…] [--list]
                     [--only FILE:LINE:KIND …] [--jobs N]
"""

import argparse
import dataclasses
import hashlib
import os
import re
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Which source files belong to which group, and which suites judge them. A suite is a test
# binary and a gtest filter.
GROUPS = {
    "forces": {
        "files": ["game/forces/*.cpp", "game/play/RocketStorm.cpp"],
        "suites": [
            ("game_forces_tests", "*"),
            ("game_dinosaurs_tests", "*"),
            ("game_play_tests", "*"),
            ("game_play_scripted_tests", "ForcesPlayTest.*:ForcesWaveCityTest.*:SkillsAndSidekicksPlayTest.*"),
        ],
    },
    "skills": {
        "files": ["game/dinosaurs/DinoSkill*.cpp", "game/dinosaurs/Egg.cpp"],
        "suites": [
            ("game_dinosaurs_tests", "*"),
            ("game_play_tests", "*"),
            ("game_play_scripted_tests", "SkillsAndSidekicksPlayTest.*"),
        ],
    },
    "sidekicks": {
        "files": [
            "game/dinosaurs/BabyDino.cpp",
            "game/dinosaurs/BabyFlyer.cpp",
            "game/dinosaurs/DinoAnkylosaurus.cpp",
            "game/dinosaurs/DinoDimorphodon.cpp",
            "game/dinosaurs/DinoPteranodon.cpp",
            "game/dinosaurs/DinoStegosaurus.cpp",
            "game/dinosaurs/DinoTriceratops.cpp",
            "game/dinosaurs/DinoVelociraptor.cpp",
            "game/dinosaurs/SidekickFactory.cpp",
        ],
        "suites": [
            ("game_dinosaurs_tests", "*"),
            ("game_play_tests", "*"),
            ("game_play_scripted_tests", "SkillsAndSidekicksPlayTest.*"),
        ],
    },
    "pickups": {
        "files": ["game/world/Item.cpp", "game/world/ItemFactory.cpp", "game/world/BoxItem.cpp"],
        "suites": [
            ("game_world_tests", "*"),
            ("game_play_tests", "*"),
            ("game_play_scripted_tests", "PickupsPlayTest.*:SkillsAndSidekicksPlayTest.*"),
        ],
    },
    "money": {
        "files": [
            "game/play/LevelReward.h",
            "game/play/LevelReward.cpp",
            "assets/content/listDino.plist",
            "assets/content/listMainDino.plist",
            "assets/content/listUpgradeInfo.plist",
        ],
        "suites": [
            ("game_data_tests", "*"),
            ("game_play_tests", "*"),
            ("game_menus_tests", "*"),
            ("game_play_scripted_tests", "ScriptedMoneyLoopTest.*:CampaignScriptedTest.*"),
            ("game_minigame_tests", "*"),
            ("game_menus_scripted_tests", "GS_DinoSelectTest.*"),
        ],
    },
}

# Lines whose numbers only place, order or colour a picture, or name a resource: no rule
# of the game reads them, so they are no mutation sites. Counted in the summary.
PRESENTATION = [
    (re.compile(r"setAnchorPoint|Vec2\(0\.5f?, [01]f?\)|Vec2\([01], 0\.5f?\)"), "anchor of a picture"),
    (re.compile(r"setCameraMask|CameraMask"), "camera mask"),
    (re.compile(r"Depth|LocalZOrder|addChild\([^;]*,\s*-?\d+\)"), "drawing order"),
    (re.compile(r"Color3B|Color4B|Color4F|setColor|setOpacity|Tint"), "colour"),
    (re.compile(r"format\(|%d|%0\dd|\.png|\.plist"), "name of a resource"),
]

NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*|\.\d+|\d+)([fF]?)(?![\w.])")
COMPARISON = re.compile(r"(?<=[\w)\]] )(<=|>=|<|>)(?= [\w(!-])")
CONSTANT_START = re.compile(r"^\s*(?:static\s+)?(?:inline\s+)?(?:constexpr|const)\b[^=({;]*\bk[A-Z]\w*")
PLIST_PRICE_KEY = re.compile(r"<key>(price|Prices)</key>")
PLIST_INTEGER = re.compile(r"<integer>(\d+)</integer>")
FLIPS = {"<": ["<=", ">"], "<=": ["<", ">="], ">": [">=", "<"], ">=": [">", "<="]}


@dataclasses.dataclass
class Mutant:
    group: str
    path: str  # relative to the repository
    line: int  # 1-based
    column: int  # 0-based, in the line
    original: str
    replacement: str
    kind: str  # "half", "double", "flip"
    text: str  # the original line, stripped
    line_indent: int = 0  # the original line's leading whitespace

    @property
    def ident(self):
        return f"{self.path}:{self.line}:{self.column}:{self.kind}"

    def rank(self, seed):
        """The mutant's place in the seeded draw. It hangs on the mutated line's text, not
        on its number, so edits elsewhere in a file leave the draw of its other lines alone."""
        where = self.column - self.line_indent
        key = f"{seed}|{self.path}|{self.text}|{where}|{self.kind}|{self.replacement}"
        return hashlib.sha1(key.encode()).hexdigest()

    def describe(self):
        return f"{self.original} → {self.replacement}"


def indent(line):
    return len(line) - len(line.lstrip())


def blank_comments_and_strings(source):
    """The source with comments, strings and character literals blanked out (same length)."""
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            j = source.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", source[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and source[j] != c:
                j += 2 if source[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else " " * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def scaled(literal, suffix, factor, real):
    """The literal times factor, written as C++ of the same kind: an integer stays one unless
    it stands for a real number (on a float or double line)."""
    if "." not in literal and not real:
        value = int(literal)
        result = value // 2 if factor < 1 else value * 2
        return str(result)
    value = float(literal) * factor
    text = f"{value:.10g}"
    if "." not in text and "e" not in text:
        text += ".0"
    return text + suffix


def cpp_sites(group, rel, source, skipped):
    code = blank_comments_and_strings(source)
    lines = code.split("\n")
    originals = source.split("\n")
    mutants = []
    in_constant = False
    for index, line in enumerate(lines):
        stripped = line.strip()
        if stripped.startswith("#"):
            continue
        starts_constant = bool(CONSTANT_START.match(line))
        constant_line = in_constant or starts_constant
        if starts_constant and ";" not in line:
            in_constant = True
        elif in_constant and ";" in line:
            in_constant = False
        reason = next((why for pattern, why in PRESENTATION if pattern.search(originals[index])), None)
        numbers = list(NUMBER.finditer(line))
        if reason:
            skipped[reason] = skipped.get(reason, 0) + len(numbers)
            continue
        for match in numbers:
            literal, suffix = match.group(1), match.group(2)
            if float(literal) == 0:
                skipped["zero (halved or doubled it stays zero)"] = skipped.get(
                    "zero (halved or doubled it stays zero)", 0) + 1
                continue
            real = bool(re.search(r"\b(float|double)\b", line))
            for kind, factor in (("half", 0.5), ("double", 2.0)):
                mutants.append(Mutant(group, rel, index + 1, match.start(), literal + suffix,
                                      scaled(literal, suffix, factor, real), kind, originals[index].strip(),
                                      indent(originals[index])))
        if constant_line:
            continue
        for match in COMPARISON.finditer(line):
            op = match.group(1)
            for position, replacement in enumerate(FLIPS[op]):
                kind = "edge" if position == 0 else "turn"
                mutants.append(Mutant(group, rel, index + 1, match.start(), op, replacement, kind,
                                      originals[index].strip(), indent(originals[index])))
    return mutants


def plist_sites(group, rel, source):
    mutants = []
    lines = source.split("\n")
    in_prices = False
    after_price_key = False
    for index, line in enumerate(lines):
        key = PLIST_PRICE_KEY.search(line)
        if key:
            after_price_key = key.group(1) == "price"
            in_prices = key.group(1) == "Prices"
            continue
        if in_prices and "</array>" in line:
            in_prices = False
            continue
        match = PLIST_INTEGER.search(line)
        if match and (after_price_key or in_prices):
            after_price_key = False
            value = int(match.group(1))
            if value == 0:
                continue
            for kind, result in (("half", value // 2), ("double", value * 2)):
                mutants.append(Mutant(group, rel, index + 1, match.start(1), str(value), str(result), kind,
                                      line.strip(), indent(line)))
        elif "<key>" in line:
            after_price_key = False
    return mutants


def find_mutants(tree, groups):
    mutants, skipped = [], {}
    for group in groups:
        for pattern in GROUPS[group]["files"]:
            for path in sorted(tree.glob(pattern)):
                rel = str(path.relative_to(tree))
                source = path.read_text()
                if rel.endswith(".plist"):
                    mutants += plist_sites(group, rel, source)
                else:
                    mutants += cpp_sites(group, rel, source, skipped)
    return mutants, skipped


def apply(tree, mutant):
    path = tree / mutant.path
    lines = path.read_text().split("\n")
    line = lines[mutant.line - 1]
    assert line[mutant.column:mutant.column + len(mutant.original)] == mutant.original, mutant.ident
    lines[mutant.line - 1] = line[:mutant.column] + mutant.replacement + line[mutant.column + len(mutant.original):]
    path.write_text("\n".join(lines))


def read_equivalents():
    """scripts/mutants-survivors.txt: `path | original line | original → mutant | why`."""
    table = {}
    listing = ROOT / "scripts" / "mutants-survivors.txt"
    if not listing.exists():
        return table
    for raw in listing.read_text().splitlines():
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        parts = [part.strip() for part in raw.split(" | ")]
        if len(parts) == 4:
            table[(parts[0], parts[1], parts[2])] = parts[3]
    return table


def sync_tree(source, target):
    """Makes target a copy of source's files (build output and git left out), copying only
    the files that differ so that the scratch build rebuilds only what changed."""
    skip = {"build", ".git", ".cache"}
    seen = set()
    for directory, subdirs, files in os.walk(source):
        subdirs[:] = [d for d in subdirs if not (Path(directory) == source and d in skip)]
        for name in files:
            origin = Path(directory) / name
            rel = origin.relative_to(source)
            seen.add(rel)
            copy = target / rel
            if copy.exists() and copy.read_bytes() == origin.read_bytes():
                continue
            copy.parent.mkdir(parents=True, exist_ok=True)
            # Stamped now, not with the original's time: a file edited while an earlier
            # scratch build ran can be older than its object there, and would not rebuild.
            shutil.copy(origin, copy)
    for directory, _, files in os.walk(target):
        for name in files:
            rel = (Path(directory) / name).relative_to(target)
            if rel not in seen:
                (target / rel).unlink()


def run(command, cwd, timeout=None, env=None):
    try:
        done = subprocess.run(command, cwd=cwd, env=env, timeout=timeout, capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr
    except subprocess.TimeoutExpired as expired:
        output = (expired.stdout or b"") + (expired.stderr or b"")
        return None, output.decode(errors="replace") if isinstance(output, bytes) else output


class Bench:
    def __init__(self, scratch, jobs):
        self.tree = scratch / "src"
        self.build = scratch / "build"
        self.jobs = jobs
        self.env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        self.binaries = {}
        self.baseline_failures = set()
        self.baseline_seconds = {}

    def configure(self):
        if (self.build / "CMakeCache.txt").exists():
            return True
        code, output = run(["cmake", "-S", str(self.tree), "-B", str(self.build), "-G", "Ninja",
                            # Lightly optimised, assertions kept, linked by lld: the
                            # scripted-play suites run several times faster than at -O0.
                            "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1",
                            "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1", "-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld",
                            "-DSTOMPOLIS_BUILD_TESTS=ON",
                            "-DSTOMPOLIS_BUILD_BENCH=OFF", "-DSTOMPOLIS_SANITIZE=OFF",
                            "-DSTOMPOLIS_WERROR=OFF"], ROOT)
        if code != 0:
            print(output)
        return code == 0

    def build_targets(self, targets):
        code, output = run(["cmake", "--build", str(self.build), "-j", str(self.jobs), "--target", *targets], ROOT)
        return code == 0, output

    def binary(self, target):
        if target not in self.binaries:
            found = sorted(self.build.glob(f"tests/**/{target}"))
            self.binaries[target] = found[0] if found else None
        return self.binaries[target]

    def run_suite(self, target, gtest_filter, timeout):
        """The tests that failed, or None when the binary ran out of time."""
        code, output = run([str(self.binary(target)), f"--gtest_filter={gtest_filter}"], self.build, timeout,
                           self.env)
        if code is None:
            return None, output
        # "[  FAILED  ] Suite.Case (5 ms)", or "…/Case/Param, where GetParam() = … (5 ms)".
        failed = set(re.findall(r"^\[  FAILED  \] ([^\s,]+\.[^\s,]+)(?:,| \()", output, re.M))
        if code != 0 and not failed:
            # A crash: the test that was running when it stopped.
            started = re.findall(r"^\[ RUN      \] (\S+)", output, re.M)
            failed = {started[-1]} if started else {f"{target} (crashed)"}
        return failed, output

    def fails_alone(self, target, test, timeout):
        code, _ = run([str(self.binary(target)), f"--gtest_filter={test}"], self.build, timeout, self.env)
        return code != 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, default=None, help="seed of the sample (printed; default: the clock)")
    parser.add_argument("--sample", type=int, default=60, help="how many mutants to try (default 60)")
    parser.add_argument("--group", default=",".join(GROUPS), help="groups to draw from, comma separated")
    parser.add_argument("--list", action="store_true", help="list every mutation site and stop")
    parser.add_argument("--only", nargs="*", default=None, help="try these mutants (FILE:LINE:COLUMN:KIND)")
    parser.add_argument("--jobs", type=int, default=6, help="build jobs (default 6)")
    parser.add_argument("--scratch", default=str(ROOT / "build" / "mutants"), help="scratch folder")
    parser.add_argument("--report", default=None, help="also write the table to this markdown file")
    args = parser.parse_args()

    groups = [g for g in args.group.split(",") if g]
    for group in groups:
        if group not in GROUPS:
            sys.exit(f"unknown group {group}; the groups are {', '.join(GROUPS)}")
    seed = args.seed if args.seed is not None else int(time.time()) % 100000
    scratch = Path(args.scratch).resolve()
    bench = Bench(scratch, args.jobs)

    print(f"mutants: copying the worktree into {bench.tree}", flush=True)
    bench.tree.mkdir(parents=True, exist_ok=True)
    sync_tree(ROOT, bench.tree)

    population, skipped = find_mutants(bench.tree, groups)
    if args.list:
        for mutant in population:
            print(f"{mutant.ident}\t{mutant.describe()}\t{mutant.text}")
        print(f"{len(population)} mutants", file=sys.stderr)
        return 0
    if args.only is not None:
        wanted = set(args.only)
        sample = [m for m in population if m.ident in wanted]
        missing = wanted - {m.ident for m in sample}
        if missing:
            sys.exit(f"no such mutants: {' '.join(sorted(missing))}")
    else:
        drawn = sorted(population, key=lambda m: m.rank(seed))[:args.sample]
        sample = sorted(drawn, key=lambda m: (m.path, m.line, m.column, m.kind))
    print(f"mutants: seed {seed}, {len(sample)} of {len(population)} mutants "
          f"({', '.join(f'{g} {sum(m.group == g for m in population)}' for g in groups)})", flush=True)
    for why, count in sorted(skipped.items()):
        print(f"mutants: not mutated: {count} numbers, {why}")

    if not bench.configure():
        return 2
    groups_used = sorted({m.group for m in sample})
    targets = sorted({t for g in groups_used for t, _ in GROUPS[g]["suites"]})
    print(f"mutants: building {' '.join(targets)}", flush=True)
    ok, output = bench.build_targets(targets)
    if not ok:
        print(output[-4000:])
        sys.exit("mutants: the unchanged tree does not build")
    suites = sorted({s for g in groups_used for s in GROUPS[g]["suites"]})
    for target, gtest_filter in suites:
        started = time.time()
        failed, _ = bench.run_suite(target, gtest_filter, 900)
        bench.baseline_seconds[(target, gtest_filter)] = time.time() - started
        for test in failed or []:
            # A test that fails unchanged cannot kill a mutant; one that fails only after others
            # (an order fault) still counts when it fails alone with the mutant.
            if bench.fails_alone(target, test, 300):
                bench.baseline_failures.add(test)
            else:
                print(f"mutants: {test} fails in the whole run of {target} but passes alone; "
                      f"its failures are confirmed alone")
    for test in sorted(bench.baseline_failures):
        print(f"mutants: {test} fails without any mutant: it kills nothing")

    equivalents = read_equivalents()
    rows = []
    interrupted = []

    def stop(signum, _frame):
        interrupted.append(signum)
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, stop)
    for number, mutant in enumerate(sample, 1):
        path = bench.tree / mutant.path
        original = path.read_bytes()
        try:
            apply(bench.tree, mutant)
            targets = sorted({t for t, _ in GROUPS[mutant.group]["suites"]})
            ok, _ = bench.build_targets(targets)
            if not ok:
                result, detail = "BUILD-FAIL", "the mutant does not compile"
            else:
                killers, timed_out = [], []
                for target, gtest_filter in GROUPS[mutant.group]["suites"]:
                    limit = 60 + 5 * bench.baseline_seconds.get((target, gtest_filter), 60)
                    failed, _ = bench.run_suite(target, gtest_filter, limit)
                    if failed is None:
                        timed_out.append(target)
                        continue
                    for test in sorted(failed - bench.baseline_failures):
                        if len(killers) < 3 and bench.fails_alone(target, test, limit):
                            killers.append(test)
                    if len(killers) >= 3:
                        break
                if killers:
                    result, detail = "KILLED", ", ".join(killers)
                elif timed_out:
                    result, detail = "TIMEOUT", "ran out of time in " + ", ".join(timed_out)
                else:
                    why = equivalents.get((mutant.path, mutant.text, mutant.describe()))
                    result = "SURVIVED"
                    detail = f"explained: {why}" if why else "no test noticed"
        except KeyboardInterrupt:
            path.write_bytes(original)
            print("mutants: interrupted; the scratch file is restored", file=sys.stderr)
            break
        finally:
            path.write_bytes(original)
        row = (f"{mutant.path}:{mutant.line}", mutant.describe(), result, detail, mutant.text)
        rows.append(row)
        print(f"[{number}/{len(sample)}] {row[0]}  {row[1]}  {row[2]}  {row[3]}    | {row[4]}", flush=True)

    counts = {}
    for row in rows:
        counts[row[2]] = counts.get(row[2], 0) + 1
    summary = ", ".join(f"{count} {result}" for result, count in sorted(counts.items()))
    print(f"\nmutants: seed {seed}, {len(rows)} tried: {summary}")
    for row in rows:
        if row[2] == "SURVIVED":
            print(f"SURVIVOR {row[0]}  {row[1]}  ({row[3]})    | {row[4]}")
    if args.report:
        with open(args.report, "w") as report:
            report.write(f"Seed {seed}, {len(rows)} of {len(population)} mutants: {summary}\n\n")
            report.write("| site | mutation | result | killed by / why |\n|---|---|---|---|\n")
            for row in rows:
                report.write(f"| {row[0]} | `{row[1]}` | {row[2]} | {row[3]} |\n")
    survivors = sum(1 for row in rows if row[2] == "SURVIVED")
    return 1 if survivors or interrupted else 0


if __name__ == "__main__":
    sys.exit(main())
