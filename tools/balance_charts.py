#!/usr/bin/python3
"""Reads a balance report (plinkoroll --report DIR), prints the economy's goals with their figures
and draws the charts a designer looks at, as PNG files in the report's folder:

  balance-money.png     money at each level's end per profile: the median and the middle half
  balance-sources.png   the median player's coins by source per level, and its spending
  balance-progress.png  upgrade stages and the sum of sack levels over the levels, per profile

Usage: tools/balance_charts.py DIR [--docs DOCS]   (--docs also copies the money chart there)
The goals are printed without matplotlib (--goals-only).
"""

import argparse
import json
import shutil
import statistics
import sys
from collections import defaultdict
from pathlib import Path

PROFILES = ["strong", "median", "weak"]
COLOURS = {"strong": "#2E7D32", "median": "#1565C0", "weak": "#C62828"}
SOURCES = ["finish", "catchers", "sacks", "doors"]


def load(folder):
    report = json.loads((Path(folder) / "balance.json").read_text())
    games = defaultdict(list)  # (profile, player) -> records in level order
    for r in report["records"]:
        games[(r["profile"], r["player"])].append(r)
    for records in games.values():
        records.sort(key=lambda r: r["level"])
    return report, games


def cheapest_upgrade(assets):
    """The lowest first-stage price of the stat upgrades the start screen offers."""
    settings = json.loads((assets / "upgrades" / "UpgradeSettings.json").read_text())
    prices = []
    for path in settings["upgrades"]:
        upgrade = json.loads((assets / (path + ".json")).read_text())
        if upgrade.get("upgradeStage"):
            prices.append(upgrade["upgradeStage"][0]["Price"])
    return min(prices) if prices else None


def earned(r):
    return sum(r["earned"][s] for s in SOURCES) + r["earned"]["other"]


def spent(r):
    return r["spent"]["upgrades"] + r["spent"]["sacks"]


def by_level(games, profile, value):
    """level -> list of value(record) over the profile's players."""
    out = defaultdict(list)
    for (p, _), records in games.items():
        if p != profile:
            continue
        for r in records:
            out[r["level"]].append(value(r))
    return dict(sorted(out.items()))


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], statistics.median(values), q[2]


def goals(report, games):
    """Prints each goal with its figure; returns how many failed."""
    levels = report["levels"]
    failed = 0

    def say(ok, text):
        nonlocal failed
        failed += 0 if ok else 1
        print(f"  [{'ok' if ok else 'NO'}] {text}")

    print(f"Goals over {levels} levels, {report['players']} players per profile:")
    # The median player buys something on every level from 2 on: every median game on every level.
    median_games = [recs for (p, _), recs in games.items() if p == "median"]
    misses = defaultdict(int)
    for recs in median_games:
        for r in recs:
            if r["level"] >= 2 and r["bought"]["upgrades"] + r["bought"]["sacks"] == 0:
                misses[r["level"]] += 1
    buying = sum(1 for recs in median_games for r in recs if r["level"] >= 2 and
                 r["bought"]["upgrades"] + r["bought"]["sacks"] > 0)
    chances = sum(1 for recs in median_games for r in recs if r["level"] >= 2)
    worst = max(misses.items(), key=lambda kv: kv[1]) if misses else None
    say(buying == chances, f"median players buy on {buying} of {chances} levels from 2 on" +
        (f" (the level most skip: {worst[0]}, skipped by {worst[1]} of {len(median_games)}; levels with a "
         f"miss: {len(misses)})" if worst else ", every player on every level"))
    # No profile sits at 0 money two levels in a row: no player of it ends two levels in a row
    # with less than one coin.
    for profile in PROFILES:
        stuck = []
        for (p, player), recs in games.items():
            if p != profile:
                continue
            broke = [r["level"] for r in recs if r["moneyAfter"] < 1]
            pairs = [lvl for lvl in broke if lvl + 1 in broke]
            if pairs:
                stuck.append(f"player {player} from level {pairs[0]}")
        say(not stuck, f"{profile}: players at 0 money two levels in a row: {', '.join(stuck) or 'none'}")
    # The median player's earnings per level rise: mean earnings of the last third against the first.
    earn = by_level(games, "median", earned)
    med = [statistics.median(v) for v in earn.values()]
    third = max(1, len(med) // 3)
    first, last = statistics.mean(med[:third]), statistics.mean(med[-third:])
    say(last > first, f"median earnings per level: {first:.0f} over the first {third} levels, {last:.0f} over the last {third}")
    # The first board pays at least the cheapest upgrade (board: catchers plus sacks).
    board1 = [r["earned"]["catchers"] + r["earned"]["sacks"] for recs in games.values() for r in recs if r["level"] == 1]
    cheapest = report.get("cheapestUpgrade")
    low = min(board1) if board1 else 0
    if cheapest is not None:
        say(low >= cheapest, f"the first board pays {low:.0f} to {max(board1):.0f} (median {statistics.median(board1):.0f}); "
            f"the cheapest upgrade costs {cheapest:.0f}")
    else:
        print(f"  [--] the first board pays {low:.0f} to {max(board1):.0f}")
    # The weak player progresses, the strong one is ahead: total earnings over the run.
    totals = {p: statistics.median([sum(earned(r) for r in recs) for (q, _), recs in games.items() if q == p])
              for p in PROFILES}
    stages = {p: statistics.median([sum(recs[-1]["stages"].values()) for (q, _), recs in games.items() if q == p])
              for p in PROFILES}
    say(stages["weak"] > 0 and totals["strong"] > totals["median"] > totals["weak"],
        "earnings over the run (median player): " + ", ".join(f"{p} {totals[p]:.0f}" for p in PROFILES)
        + "; upgrade stages at the end: " + ", ".join(f"{p} {stages[p]:.0f}" for p in PROFILES))
    return failed


def draw(folder, games):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    out = Path(folder)
    # Money over levels per profile, with the middle half of the players: earned so far, and
    # what is left at each level's end.
    fig, (a1, a2) = plt.subplots(1, 2, figsize=(12, 5))
    for profile in PROFILES:
        totals = defaultdict(list)
        for (p, _), recs in games.items():
            if p != profile:
                continue
            running = 0.0
            for r in recs:
                running += earned(r)
                totals[r["level"]].append(running)
        left = by_level(games, profile, lambda r: r["moneyAfter"])
        for ax, series in ((a1, dict(sorted(totals.items()))), (a2, left)):
            lv = list(series)
            q = [quartiles(v) for v in series.values()]
            ax.plot(lv, [m for _, m, _ in q], color=COLOURS[profile], label=f"{profile} (median player)")
            ax.fill_between(lv, [a for a, _, _ in q], [b for _, _, b in q], color=COLOURS[profile], alpha=0.2)
    a1.set_title("Coins earned so far")
    a2.set_title("Money at each level's end, after shopping")
    for ax in (a1, a2):
        ax.set_xlabel("level")
        ax.set_ylabel("coins")
        ax.grid(alpha=0.3)
        ax.legend()
    fig.suptitle("Money over the levels per profile; shaded: the middle half of the players")
    fig.tight_layout()
    fig.savefig(out / "balance-money.png", dpi=100)
    plt.close(fig)

    # Coins by source per level (median player), and the spending beside it.
    fig, ax = plt.subplots(figsize=(9, 5))
    bottom = None
    colours = {"finish": "#90A4AE", "catchers": "#FFB300", "sacks": "#43A047", "doors": "#8E24AA"}
    for source in SOURCES:
        per = by_level(games, "median", lambda r, s=source: r["earned"][s])
        lv = list(per)
        vals = [statistics.mean(v) for v in per.values()]
        ax.bar(lv, vals, bottom=bottom, color=colours[source], label=source)
        bottom = vals if bottom is None else [a + b for a, b in zip(bottom, vals)]
    spend = by_level(games, "median", spent)
    ax.plot(list(spend), [statistics.mean(v) for v in spend.values()], "k.-", label="spent (upgrades + sacks)")
    ax.set_title("Median profile: coins earned by source per level (mean over players)")
    ax.set_xlabel("level")
    ax.set_ylabel("coins")
    ax.grid(alpha=0.3, axis="y")
    ax.legend()
    fig.tight_layout()
    fig.savefig(out / "balance-sources.png", dpi=110)
    plt.close(fig)

    # Upgrade stages and sack levels over the levels.
    fig, (a1, a2) = plt.subplots(1, 2, figsize=(11, 4.5))
    for profile in PROFILES:
        st = by_level(games, profile, lambda r: sum(r["stages"].values()))
        sk = by_level(games, profile, lambda r: sum(l + 1 for l in r["sacks"]))
        a1.plot(list(st), [statistics.median(v) for v in st.values()], color=COLOURS[profile], label=profile)
        a2.plot(list(sk), [statistics.median(v) for v in sk.values()], color=COLOURS[profile], label=profile)
    a1.set_title("Upgrade stages bought (all three stats)")
    a2.set_title("Sacks on the board: sum of (level + 1)")
    for a in (a1, a2):
        a.set_xlabel("level")
        a.grid(alpha=0.3)
        a.legend()
    fig.tight_layout()
    fig.savefig(out / "balance-progress.png", dpi=110)
    plt.close(fig)
    return ["balance-money.png", "balance-sources.png", "balance-progress.png"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--docs", help="copy the money chart into this folder")
    parser.add_argument("--goals-only", action="store_true")
    parser.add_argument("--assets", default=str(Path(__file__).resolve().parent.parent / "assets"),
                        help="the game's content, for the upgrades' prices (default: the project's assets/)")
    args = parser.parse_args()
    report, games = load(args.folder)
    report["cheapestUpgrade"] = cheapest_upgrade(Path(args.assets))
    failed = goals(report, games)
    if not args.goals_only:
        for name in draw(args.folder, games):
            print(f"wrote {Path(args.folder) / name}")
        if args.docs:
            shutil.copy(Path(args.folder) / "balance-money.png", Path(args.docs) / "balance-money.png")
            print(f"copied balance-money.png into {args.docs}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
