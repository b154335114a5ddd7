#!/usr/bin/python3
"""The speed figures held against the numpy reference, measured in turns.

The machine the benchmarks run on is shared and its timings swing, so each
round runs the program's benchmarks and then the numpy reference, and the
figures are ratios taken within the round. Prints the median and the range
of every ratio over the rounds.

  bench/ratios.py [--rounds N] [--bench build/velmora-bench] [--reference PATH]

The reference is ../shared/bench/numpy_reference.py beside the checkout unless
--reference names it; it needs Debian's python3-numpy.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BENCHMARKS = [
    "passOverEightElementsAt100Points",
    "thousandPassesAt1Point",
    "fiveThousandPassesAt1Point",
    "monteCarlo99999TrialsAt01Percent",
    "monteCarlo99999TrialsAt01PercentPaced",
    "sweepOf1000FrequenciesPaced",
    "autoTuningFullSchedule",
    "autoTuningPassesReplayed",
    "fiveThousandWeightedPassesAt1Point",
    "sweepOf1000Frequencies",
    "monteCarlo10000TrialsAt1Percent",
    "yield10000TrialsAt51Points",
    "bandResponseOfEightElementsAt51Points",
    "floorOfEightElementsAt100Points",
    "floorOfEightElementsAt100PointsFourLanes",
    "screenPngOfTheFirstNetwork",
    "headlessCommandStartUpToMainLoop",
]
# numpy figures of our own, run after the reference in every round.
EXTRA_REFERENCE = os.path.join(HERE, "numpy_extra.py")


def program_times(bench):
    """Seconds per iteration of each benchmark, from one run of the program,
    and the counters a benchmark reports, as "name:counter"."""
    pattern = "^(" + "|".join(BENCHMARKS) + ")$"
    out = subprocess.run([bench, "--benchmark_filter=" + pattern, "--benchmark_min_time=0.3",
                          "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    times = {}
    for b in json.loads(out)["benchmarks"]:
        times[b["name"]] = b["real_time"] * scale[b["time_unit"]]
        if b["name"] == "autoTuningFullSchedule":
            times["autoTuningFullSchedule:passes"] = b["passes"]
            times["autoTuningFullSchedule:weightedPasses"] = b["weightedPasses"]
    return times


def reference_times(reference):
    """Median seconds of each numpy figure, from one run of the reference and
    one of our own numpy figures."""
    out = subprocess.run(["/usr/bin/python3", reference, "5"], check=True, capture_output=True, text=True).stdout
    out += subprocess.run(["/usr/bin/python3", EXTRA_REFERENCE, reference, "5"], check=True, capture_output=True,
                          text=True).stdout
    times = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[0].startswith("numpy_"):
            times[parts[0]] = float(parts[1])
    return times


RATIOS = [  # name, how it is worked out, the target
    ("numpy_pass_8x100 / pass of 8 x 100", lambda p, n: n["numpy_pass_8x100"] / p["passOverEightElementsAt100Points"],
     ">= 50"),
    ("numpy Monte Carlo / Monte Carlo run", lambda p, n: n["numpy_monte_carlo_99999_end_points"] /
     p["monteCarlo99999TrialsAt01Percent"], ">= 4"),
    ("numpy Monte Carlo / Monte Carlo run paced like the window", lambda p, n: n["numpy_monte_carlo_99999_end_points"] /
     p["monteCarlo99999TrialsAt01PercentPaced"], ">= 4"),
    ("tuning / 5000 one-point passes", lambda p, n: p["autoTuningFullSchedule"] / p["fiveThousandPassesAt1Point"],
     "report"),
    # The passes the tuning makes, as it counts them.
    ("tuning / as many one-point passes as it makes, unweighted", lambda p, n: p["autoTuningFullSchedule"] /
     (p["fiveThousandPassesAt1Point"] * p["autoTuningFullSchedule:passes"] / 5000), "report"),
    # Like for like: its passes with a Q weight against passes with one, the
    # others against passes without.
    ("tuning / the one-point passes it makes, weighted as it weights them", lambda p, n:
     p["autoTuningFullSchedule"] / (p["fiveThousandWeightedPassesAt1Point"] *
                                    p["autoTuningFullSchedule:weightedPasses"] / 5000 +
                                    p["fiveThousandPassesAt1Point"] *
                                    (p["autoTuningFullSchedule:passes"] -
                                     p["autoTuningFullSchedule:weightedPasses"]) / 5000), "report"),
    # The passes it makes, made again with the values it made them with.
    ("tuning / the one-point passes it makes, made again alone", lambda p, n: p["autoTuningFullSchedule"] /
     p["autoTuningPassesReplayed"], "<= 1.05"),
    ("sweep / 1000 one-point passes", lambda p, n: p["sweepOf1000Frequencies"] / p["thousandPassesAt1Point"],
     "<= 1.10"),
    ("sweep paced like the window / 1000 one-point passes", lambda p, n: p["sweepOf1000FrequenciesPaced"] /
     p["thousandPassesAt1Point"], "report"),
    # The yield's 10,000 trials over 51 points are 510,000 end points: held
    # against as many one-point Monte Carlo passes (51 runs of 10,000).
    ("yield 10000 x 51 / 510000 Monte Carlo passes", lambda p, n: p["yield10000TrialsAt51Points"] /
     (51 * p["monteCarlo10000TrialsAt1Percent"]), "<= 1.2"),
    ("band response 8 x 51 / 51 one-point passes", lambda p, n: p["bandResponseOfEightElementsAt51Points"] /
     (p["thousandPassesAt1Point"] * 51 / 1000), "report"),
    ("pass of 8 x 100 / its floor (100 x 15 divisions)", lambda p, n: p["passOverEightElementsAt100Points"] /
     p["floorOfEightElementsAt100Points"], "<= 2.5"),
    ("pass of 8 x 100 / its floor at four lanes, the pass's own width", lambda p, n:
     p["passOverEightElementsAt100Points"] / p["floorOfEightElementsAt100PointsFourLanes"], "report"),
    # Per point: numpy at 10,000 points a call, without most of its cost per
    # call, beside ours at 100.
    ("numpy ns per point, pass of 8 x 10000", lambda p, n: n["numpy_pass_8x10000"] / 10000 * 1e9, "report"),
    ("our ns per point, pass of 8 x 100", lambda p, n: p["passOverEightElementsAt100Points"] / 100 * 1e9, "report"),
    ("numpy per point at 10000 points / ours at 100", lambda p, n: (n["numpy_pass_8x10000"] / 10000) /
     (p["passOverEightElementsAt100Points"] / 100), "report"),
    ("--screen PNG write / headless start-up to the main loop", lambda p, n: p["screenPngOfTheFirstNetwork"] /
     p["headlessCommandStartUpToMainLoop"], "<= 0.5"),
]


def main():
    default_reference = os.path.join(HERE, "..", "..", "shared", "bench", "numpy_reference.py")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--bench", default=os.path.join(HERE, "..", "build", "velmora-bench"))
    parser.add_argument("--reference", default=default_reference)
    args = parser.parse_args()
    for path in (args.bench, args.reference):
        if not os.path.exists(path):
            sys.exit(f"not found: {path}")
    rounds = []
    for i in range(args.rounds):
        p, n = program_times(args.bench), reference_times(args.reference)
        rounds.append((p, n))
        print(f"round {i + 1}: " + ", ".join(f"{k} {v * 1e6:.1f} us" for k, v in sorted(p.items())) +
              "; " + ", ".join(f"{k} {v * 1e6:.1f} us" for k, v in sorted(n.items())), flush=True)
    for name, ratio, target in RATIOS:
        values = sorted(ratio(p, n) for p, n in rounds)
        print(f"{name}: median {statistics.median(values):.3g} (range {values[0]:.3g} to {values[-1]:.3g}), "
              f"target {target}")


if __name__ == "__main__":
    main()
