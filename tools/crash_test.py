#!/usr/bin/env python3
"""Kills a seeded headless run of the game at every commit of its save, relaunches it, and checks
that the save still holds together.

For each starting save (a new one, and one from a long run) the game plays LEVELS levels once
without interruption, writing every commit to a trace (PLINKOROLL_COMMIT_TRACE). Then for every
commit N it plays the same run from the same save again, killed just before commit N
(PLINKOROLL_CRASH_AT_COMMIT=N), and relaunches it for one level. Checked at each write point:

- the save the crash left is exactly the uninterrupted run's save after commit N-1: every key of
  the last commit is there, nothing of the killed one;
- at that save and after every commit of the relaunch, the sacks on the board add up to the sacks
  bought (a sack of level L counts 2^L: merging two of level L makes one of L + 1);
- completed levels never go back;
- while the relaunch has not completed more levels than the crash left, its money never exceeds
  the uninterrupted run's at the same progress (a level paid twice shows there);
- the relaunch ends without errors.

Prints "N of N write points clean" per starting save; exits 1 when any write point is not clean.
"""

import argparse
import concurrent.futures
import math
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

SAVE = "prefs.sqlite"
MONEY = "gold_saved"
BOUGHT = "BoughtSackAmount"
LAST_VIRTUAL = "Zephlark.Orlimo.Common__LastSuccessfulVirtualLevelIndex"


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            out.append({"t": "\t", "n": "\n", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_trace(path):
    """The commits of a trace, in order: lists of ("set", key, value) / ("del", key) / ("clear",)."""
    commits, current = [], None
    if not os.path.exists(path):
        return commits
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("commit "):
                current = []
            elif line == "end":
                commits.append(current)
                current = None
            elif current is not None:
                parts = line.split("\t")
                if parts[0] == "set":
                    kind, key, value = parts[1], unescape(parts[2]), unescape("\t".join(parts[3:]))
                    current.append(("set", key, int(value) if kind == "int" else float(value) if kind == "float" else value))
                elif parts[0] == "del":
                    current.append(("del", unescape(parts[1])))
                elif parts[0] == "clear":
                    current.append(("clear",))
    return commits


def apply(state, commit):
    state = dict(state)
    for change in commit:
        if change[0] == "set":
            state[change[1]] = change[2]
        elif change[0] == "del":
            state.pop(change[1], None)
        else:
            state.clear()
    return state


def read_save(folder):
    """Every key of the save in `folder` (read from a copy, so the files stay as the crash left them)."""
    if not os.path.exists(os.path.join(folder, SAVE)):
        return {}
    with tempfile.TemporaryDirectory() as tmp:
        for suffix in ("", "-wal", "-shm"):
            src = os.path.join(folder, SAVE + suffix)
            if os.path.exists(src):
                shutil.copy(src, os.path.join(tmp, SAVE + suffix))
        db = sqlite3.connect(os.path.join(tmp, SAVE))
        try:
            rows = db.execute("SELECT key, kind, value FROM prefs").fetchall()
        except sqlite3.OperationalError:
            rows = []  # killed before the schema was made
        db.close()
    state = {}
    for key, kind, value in rows:
        state[key] = float("nan") if kind == 1 and value is None else value
    return state


def same(a, b):
    if a.keys() != b.keys():
        return False
    for k in a:
        x, y = a[k], b[k]
        if isinstance(x, float) or isinstance(y, float):
            if not (x == y or (math.isnan(x) and math.isnan(y)) or abs(x - y) <= 1e-6 * max(1.0, abs(x))):
                return False
        elif x != y:
            return False
    return True


def progress(state):
    return state.get(LAST_VIRTUAL, -1)


def sack_problem(state):
    worth = 0
    for key, level in state.items():
        if key.startswith("Slot") and key[4:].isdigit() and isinstance(level, int) and level >= 0:
            worth += 2 ** min(level, 62)
    bought = state.get(BOUGHT, 0)
    if worth != bought:
        slots = ", ".join(f"{k}={v}" for k, v in sorted(state.items()) if k.startswith("Slot") and k[4:].isdigit())
        return f"sacks worth {worth} on the board for {bought} bought ({slots})"
    return None


def run(exe, folder, seed, levels, env_extra, log):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    env.update(env_extra)
    with open(log, "w") as out:
        return subprocess.run([exe, "--headless", "--levels", str(levels), "--seed", str(seed), "--data-dir", folder],
                              stdout=out, stderr=subprocess.STDOUT, env=env, timeout=600).returncode


def copy_save(src, dst):
    os.makedirs(dst, exist_ok=True)
    if src:
        for suffix in ("", "-wal", "-shm"):
            path = os.path.join(src, SAVE + suffix)
            if os.path.exists(path):
                shutil.copy(path, os.path.join(dst, SAVE + suffix))


def check_point(exe, work, start, seed, levels, n, snapshots):
    folder = os.path.join(work, f"crash{n}")
    copy_save(start, folder)
    code = run(exe, folder, seed, levels, {"PLINKOROLL_CRASH_AT_COMMIT": str(n)}, os.path.join(work, f"crash{n}.log"))
    problems = []
    if code != -9:
        problems.append(f"the run was not killed at commit {n} (exit {code})")
    crashed = read_save(folder)
    expected = snapshots[n - 1]
    if not same(crashed, expected):
        missing = sorted(k for k in expected if k not in crashed or not same({k: crashed[k]}, {k: expected[k]}))
        extra = sorted(k for k in crashed if k not in expected)
        problems.append(f"the save is not the one after commit {n - 1}: missing or changed {missing}, extra {extra}")

    trace = os.path.join(work, f"relaunch{n}.trace")
    code = run(exe, folder, seed, 1, {"PLINKOROLL_COMMIT_TRACE": trace}, os.path.join(work, f"relaunch{n}.log"))
    if code != 0:
        problems.append(f"the relaunch exited with {code} (see {os.path.join(work, f'relaunch{n}.log')})")

    # The most money the uninterrupted run held at each progress.
    most = {}
    for snap in snapshots:
        p = progress(snap)
        most[p] = max(most.get(p, -math.inf), snap.get(MONEY, 0.0))
    start_progress = progress(crashed)
    state, previous = crashed, start_progress
    for i, commit in enumerate([[]] + read_trace(trace)):
        state = apply(state, commit)
        where = "the crashed save" if i == 0 else f"relaunch commit {i}"
        if (problem := sack_problem(state)) is not None:
            problems.append(f"{where}: {problem}")
        p = progress(state)
        if p < previous:
            problems.append(f"{where}: completed levels went back from {previous + 1} to {p + 1}")
        previous = max(previous, p)
        money = state.get(MONEY, 0.0)
        if isinstance(money, float) and not math.isfinite(money):
            problems.append(f"{where}: money is {money}")
        elif p <= start_progress and p in most and money > most[p] + 1e-3:
            problems.append(f"{where}: money {money:g} with {p + 1} levels completed, the uninterrupted run "
                            f"never held more than {most[p]:g} there")
    if not problems:
        shutil.rmtree(folder, ignore_errors=True)
    return n, problems


def scenario(name, exe, work, start, seed, levels, jobs):
    os.makedirs(work, exist_ok=True)
    ref = os.path.join(work, "reference")
    copy_save(start, ref)
    trace = os.path.join(work, "reference.trace")
    code = run(exe, ref, seed, levels, {"PLINKOROLL_COMMIT_TRACE": trace}, os.path.join(work, "reference.log"))
    if code != 0:
        print(f"{name}: the uninterrupted run failed (exit {code}, see {work}/reference.log)")
        return False
    snapshots = [read_save(start) if start else {}]
    for commit in read_trace(trace):
        snapshots.append(apply(snapshots[-1], commit))
    if not same(snapshots[-1], read_save(ref)):
        print(f"{name}: the trace does not add up to the saved file")
        return False
    total = len(snapshots) - 1
    dirty = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(check_point, exe, work, start, seed, levels, n, snapshots) for n in range(1, total + 1)]
        for future in concurrent.futures.as_completed(futures):
            n, problems = future.result()
            if problems:
                dirty[n] = problems
    for n in sorted(dirty):
        print(f"{name}: write point {n}:")
        for problem in dirty[n]:
            print(f"  {problem}")
    print(f"{name}: {total - len(dirty)} of {total} write points clean")
    return not dirty and total > 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exe", default="build/release/app/plinkoroll")
    parser.add_argument("--levels", type=int, default=3, help="levels of the run killed at every commit")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--long-levels", type=int, default=30, help="levels played to make the long save (0: none)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--work", default=None, help="folder for the runs (default: a new temporary one)")
    args = parser.parse_args()

    exe = os.path.abspath(args.exe)
    work = os.path.abspath(args.work) if args.work else tempfile.mkdtemp(prefix="plinkoroll-crash-")
    ok = scenario("new save", exe, os.path.join(work, "new"), None, args.seed, args.levels, args.jobs)
    if args.long_levels > 0:
        long_save = os.path.join(work, "long-save")
        code = run(exe, long_save, args.seed + 1, args.long_levels, {}, os.path.join(work, "long-save.log"))
        if code != 0:
            print(f"long save: the {args.long_levels}-level run failed (exit {code}, see {work}/long-save.log)")
            ok = False
        else:
            ok = scenario(f"{args.long_levels}-level save", exe, os.path.join(work, "long"), long_save, args.seed,
                          args.levels, args.jobs) and ok
    if ok and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    elif not ok:
        print(f"runs kept in {work}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
