#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""Plays the real game through one front end's driver, scenario by scenario,
and reports each as PASS, FAIL or N/A (the driver cannot do what it needs).

    run.py --driver NAME [--option KEY=VALUE]... [--scenario NAME]...
           [--allow-not-applicable] GAME [ERROR_EXIT_PROGRAM]

Exits 0 when every scenario run passed (N/A passes only with
--allow-not-applicable), 1 otherwise, 2 when the driver cannot start at all
(no display server, say), 77 (a skip, to CTest) when a program, a Python
module or a shared library that the driver needs is not installed. See
tests/e2e/README.md.
"""
import argparse
import os
import shutil
import sys
import time
import traceback

from harness import drivers, scenarios
from harness.driver import ERROR_EXIT, GAME, NotOffered
from harness.platforms import MissingLibrary

SKIPPED = 77


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--driver", choices=sorted(drivers.DRIVERS), help="the platform (needed unless --list)")
    parser.add_argument("--option", action="append", default=[], metavar="KEY=VALUE",
                        help="an option for the driver, such as scale=2")
    parser.add_argument("--scenario", action="append", default=[], choices=list(scenarios.SCENARIOS),
                        help="run only these (repeatable)")
    parser.add_argument("--skip", action="append", default=[], choices=list(scenarios.SCENARIOS),
                        help="run every scenario but these (repeatable)")
    parser.add_argument("--allow-not-applicable", action="store_true",
                        help="a scenario the driver cannot play does not fail the run")
    parser.add_argument("--list", action="store_true", help="list the scenarios and exit")
    parser.add_argument("programs", nargs="*", metavar="PROGRAM", help="the game, then the error-exit program")
    arguments = parser.parse_args()
    if arguments.list:
        for name, function in scenarios.SCENARIOS.items():
            print(f"{name}: {function.__doc__.split(chr(10))[0]}")
        return 0
    if not arguments.driver:
        parser.error("give the driver with --driver")
    if not 1 <= len(arguments.programs) <= 2:
        parser.error("give the game and, for the run-time errors, the error-exit program")
    for path in arguments.programs:
        if not os.path.exists(path):
            parser.error(f"no such program: {path}")
    options = dict(option.split("=", 1) for option in arguments.option)
    programs = {GAME: arguments.programs[0],
                ERROR_EXIT: arguments.programs[1] if len(arguments.programs) > 1 else None}

    try:
        driver_class = drivers.load(arguments.driver)
    except ModuleNotFoundError as error:
        if (error.name or "harness").split(".")[0] == "harness":
            raise  # a fault of the harness itself, not a module the machine lacks
        print(f"{parser.prog}: skipped: not installed: the Python module {error.name}", file=sys.stderr)
        return SKIPPED
    except MissingLibrary as error:  # a shared library the driver loads, such as libX11
        print(f"{parser.prog}: skipped: not installed: the shared library {error.name}, which the "
              f"{arguments.driver} driver loads: {error}", file=sys.stderr)
        return SKIPPED
    missing = [program for program in driver_class.needs if not shutil.which(program)]
    if missing:
        print(f"{parser.prog}: skipped: not installed: {' '.join(missing)}", file=sys.stderr)
        return SKIPPED
    try:
        driver = driver_class(programs, options)
    except Exception as error:  # no display server, no Wine, ...: say which, in one line
        print(f"{parser.prog}: the {arguments.driver} driver cannot start: {error}", file=sys.stderr)
        return 2
    print(f"driver: {driver.describe()}", flush=True)
    results = []
    try:
        for name in [name for name in arguments.scenario or scenarios.SCENARIOS if name not in arguments.skip]:
            started = time.monotonic()
            notes = []
            game = scenarios.Game(driver, notes.append)
            try:
                scenarios.SCENARIOS[name](game)
                outcome, why = "PASS", ""
            except NotOffered as error:
                outcome, why = "N/A", str(error)
            except scenarios.Failed as error:
                outcome, why = "FAIL", str(error)
            except Exception:  # a broken driver or program: the scenario fails, the run goes on
                outcome, why = "FAIL", traceback.format_exc().strip()
            finally:
                driver.stop()
            seconds = time.monotonic() - started
            results.append((name, outcome))
            print(f"{outcome:4} {name} ({seconds:.1f} s){': ' + why if why else ''}", flush=True)
            for note in notes:
                print(f"     {note}", flush=True)
    finally:
        driver.close()

    counts = {outcome: sum(1 for _, seen in results if seen == outcome) for outcome in ("PASS", "FAIL", "N/A")}
    print(f"{counts['PASS']} passed, {counts['FAIL']} failed, {counts['N/A']} not applicable", flush=True)
    failed = counts["FAIL"] or (counts["N/A"] and not arguments.allow_not_applicable)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
