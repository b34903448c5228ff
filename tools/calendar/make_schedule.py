#!/usr/bin/env python3
"""Writes the shipped event calendar ("event_calendar_schedule" in
assets/platform/remote_config.json) from the table of cadences below.

    python3 tools/calendar/make_schedule.py            # rewrite the shipped value
    python3 tools/calendar/make_schedule.py --print    # print the runs, one a line
    python3 tools/calendar/make_schedule.py --until 2034-01-01

A longer horizon is --until; a new cadence is one row of CADENCES. Only the
schedule's line of the file is replaced, so the rest keeps its layout.
"""

import argparse
import datetime as dt
import json
import pathlib
import re
import sys

# One row per cadence: feature, its config ids in turn, the first start (UTC),
# the period, the run's length in hours, the coming-soon hours.
# Periods: "<n>d" every n days from the first start; "<k>-Mon" (1st to 4th)
# that weekday of each month at the first start's time; "yearly" the first
# start's month and day each year. Keep first starts that players' saves
# already name (their event id is the feature and the start), or a running
# run would turn into a new one.
CADENCES = [
    # Back to back: a season's end is the next one's start.
    ("SeasonPassSpecialEvent", ["season_pass_config_base"], "2026-12-14T10:00", "28d", 672, 0),
    ("DiamondPackPromotion", ["diamond_pack_promotion_config_base"], "2026-12-28T10:00", "14d", 72, 0),
    ("StarlightCupSpecialEvent", ["starlight_cup_config_base"], "2027-01-04T10:00", "1-Mon", 168, 24),
    ("VitrageSpecialEvent", ["vitrage_orchard", "vitrage_tower", "vitrage_meadow"], "2027-01-18T10:00", "3-Mon", 168, 24),
    ("HatTrickSpecialEvent", ["hat_trick_meadow", "hat_trick_kitchen"], "2027-01-25T10:00", "4-Mon", 120, 0),
    ("CrystalMineSpecialEvent", ["crystal_mine_river", "crystal_mine_deep"], "2027-01-11T10:00", "28d", 96, 24),
    ("EnergyPactPromotion", ["energy_pact_config_base"], "2027-01-04T10:00", "28d", 72, 0),
    ("ChainPromotion", ["chain_promotion_config_a", "chain_promotion_config_b"], "2027-01-11T10:00", "28d", 120, 0),
    ("DiscoPartyPromotion", ["disco_party_config_a", "disco_party_config_b"], "2027-01-25T10:00", "28d", 96, 0),
    # The mini-merge board shows one kind at a time: a four-week round of the
    # tokens board (week 1), the Ruvara choice (the weekend after), the voyage
    # (week 3), and a week with none.
    ("MiniMergeTokensSpecialEvent", ["mm_bakery"], "2027-01-08T10:00", "28d", 168, 24),
    ("RuvaraChoiceSpecialEvent", ["ruvara_choice_config_1", "ruvara_choice_config_2"], "2027-01-16T10:00", "28d", 48, 0),
    ("MiniMergeTravelerSpecialEvent", ["mm_voyage"], "2027-01-22T10:00", "28d", 168, 24),
    ("BlackFridayPromotion", ["black_friday_config_base"], "2027-11-22T00:00", "yearly", 192, 24),
    # Each season's sale twice in its season, clear of the market sale's week.
    ("ShopDiscountPromotion", ["spring_sale"], "2027-03-14T10:00", "yearly", 168, 24),
    ("ShopDiscountPromotion", ["spring_sale"], "2027-05-02T10:00", "yearly", 168, 24),
    ("ShopDiscountPromotion", ["summer_sale"], "2027-06-20T10:00", "yearly", 168, 24),
    ("ShopDiscountPromotion", ["summer_sale"], "2027-08-08T10:00", "yearly", 168, 24),
    ("ShopDiscountPromotion", ["autumn_sale"], "2027-09-19T10:00", "yearly", 168, 24),
    ("ShopDiscountPromotion", ["autumn_sale"], "2027-10-31T10:00", "yearly", 168, 24),
    ("ShopDiscountPromotion", ["winter_sale"], "2027-01-31T10:00", "yearly", 168, 24),
    ("ShopDiscountPromotion", ["winter_sale"], "2027-12-12T10:00", "yearly", 168, 24),
]

REMOTE_CONFIG = pathlib.Path(__file__).resolve().parents[2] / "assets" / "platform" / "remote_config.json"
KEY = "event_calendar_schedule"
DATE = "%Y-%m-%dT%H:%M:%SZ"


def starts(first, period, until):
    """The cadence's starts from `first` up to (not including) `until`."""
    if m := re.fullmatch(r"(\d+)d", period):
        step = dt.timedelta(days=int(m.group(1)))
        at = first
        while at < until:
            yield at
            at += step
    elif m := re.fullmatch(r"([1-4])-(Mon|Tue|Wed|Thu|Fri|Sat|Sun)", period):
        nth = int(m.group(1))
        weekday = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"].index(m.group(2))
        year, month = first.year, first.month
        while True:
            day1 = first.replace(year=year, month=month, day=1)
            at = day1 + dt.timedelta(days=(weekday - day1.weekday()) % 7 + 7 * (nth - 1))
            if at >= until:
                return
            if at >= first:
                yield at
            year, month = (year + 1, 1) if month == 12 else (year, month + 1)
    elif period == "yearly":
        year = first.year
        while (at := first.replace(year=year)) < until:
            yield at
            year += 1
    else:
        raise ValueError(f"unknown period '{period}'")


def build(until):
    runs = []
    for feature, configs, first, period, hours, soon in CADENCES:
        first = dt.datetime.fromisoformat(first)
        for i, start in enumerate(starts(first, period, until)):
            runs.append({"featureName": feature, "start": start, "end": start + dt.timedelta(hours=hours),
                         "configId": configs[i % len(configs)], "comingSoonHours": soon})
    runs.sort(key=lambda r: (r["start"], r["featureName"]))
    # The calendar drops a run of a feature that starts (or shows as coming
    # soon) before the feature's previous run has ended: refuse to write one.
    last_end = {}
    for run in runs:
        shown = run["start"] - dt.timedelta(hours=run["comingSoonHours"])
        previous = last_end.get(run["featureName"])
        if previous and shown < previous:
            sys.exit(f"{run['featureName']} {run['start']:%Y-%m-%d %H:%M} begins before its previous run ends ({previous})")
        last_end[run["featureName"]] = run["end"]
    return [{"featureName": r["featureName"], "startDate": r["start"].strftime(DATE), "endDate": r["end"].strftime(DATE),
             "configId": r["configId"], "comingSoonHours": r["comingSoonHours"]} for r in runs]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--until", default="2032-01-01", help="no run starts on or after this day (default 2032-01-01)")
    parser.add_argument("--print", action="store_true", help="print the runs instead of writing the file")
    args = parser.parse_args()
    runs = build(dt.datetime.fromisoformat(args.until))
    if args.print:
        for run in runs:
            print(f"{run['startDate']}  {run['endDate']}  {run['featureName']:32} {run['configId']:36} {run['comingSoonHours']}")
        return
    text = REMOTE_CONFIG.read_text()
    line = re.compile(r'^(    "' + KEY + r'": ).*?(,?)$', re.M)
    value = json.dumps(json.dumps(runs))
    text, count = line.subn(lambda m: m.group(1) + value + m.group(2), text, count=1)
    if count != 1:
        sys.exit(f"no line of {KEY} in {REMOTE_CONFIG}")
    json.loads(text)  # still one document
    REMOTE_CONFIG.write_text(text)
    print(f"{len(runs)} runs written to {REMOTE_CONFIG}")


if __name__ == "__main__":
    main()
