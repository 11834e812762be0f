#!/usr/bin/env python3
"""Every step of a few designs, worked out apart from the engine.

Each step is written as the big-well method states it, every product and
sum in the order its brackets give. Python's floats are IEEE doubles whose
+, -, *, / and sqrt round exactly as C++'s do, so the engine must agree to
the last bit. The logarithms are checked against the exactly rounded value,
so that the expected F holds on any system whose libm rounds it right.

    python3 design_steps.py > design_steps.txt
"""
import math
from decimal import Decimal, getcontext

# Rows (upper bound, value); each upper bound belongs to its own row.
DEPTH_FACTORS = [(0.2, 1.3), (0.3, 1.5), (0.5, 1.7), (0.8, 1.85), (math.inf, 1.85)]
CAPACITY_DIVISORS = [(5, 130), (15, 100), (30, 70), (math.inf, 50)]

INPUTS = ["L", "B", "k", "s", "l", "d", "l_s", "h_w", "M"]
WORKED_EXAMPLE = [60, 40, 10, 6, 6, 0.4, 4, 2, 20]

# name, well type, inputs in the order above
CASES = [
    ("UnconfinedIncomplete", "UnconfinedIncomplete", WORKED_EXAMPLE),
    ("UnconfinedComplete", "UnconfinedComplete", WORKED_EXAMPLE),
    ("ConfinedIncomplete", "ConfinedIncomplete", WORKED_EXAMPLE),
    ("ConfinedComplete", "ConfinedComplete", WORKED_EXAMPLE),
    ("UnconfinedIncompleteLowK", "UnconfinedIncomplete", [60, 40, 3, 6, 6, 0.4, 4, 2, 20]),
    ("ConfinedCompleteHighK", "ConfinedComplete", [60, 40, 40, 6, 6, 0.4, 4, 2, 20]),
    # R <= r0: the log term takes the reach radius.
    ("ConfinedCompleteSmallR", "ConfinedComplete", [100, 100, 1, 1, 6, 0.4, 4, 2, 10]),
] + [
    # Inputs under which a product or a sum taken in another order than the
    # method's gives other last bits, in each result.
    (well_type + "Uneven", well_type, [54.8, 31.5, 11.1, 6.5, 7.8, 0.33, 5.1, 3.5, 22.4])
    for well_type in ["UnconfinedIncomplete", "UnconfinedComplete", "ConfinedIncomplete", "ConfinedComplete"]
]


def row_value(rows, x):
    return next(value for bound, value in rows if x <= bound)


def ln(x):
    getcontext().prec = 60
    exact = Decimal(x).ln()
    value = math.log(x)
    assert value == float(exact), f"libm rounds ln({x!r}) otherwise"
    ulp = Decimal(math.ulp(value))
    from_tie = abs(abs(exact - Decimal(value)) - ulp / 2) / ulp
    assert from_tie > Decimal("0.01"), f"ln({x!r}) lies too near a rounding tie"
    return value


def steps(well_type, L, B, k, s, l, d, l_s, h_w, M):
    v = dict.fromkeys(["DepthRatio", "DepthFactor", "EffectiveDepth", "PartialDepth",
                       "FilterRatio", "PenetrationFactor"], 0.0)
    unconfined_incomplete = well_type == "UnconfinedIncomplete"
    if unconfined_incomplete:
        v["DepthRatio"] = s / (s + l)
        v["DepthFactor"] = row_value(DEPTH_FACTORS, v["DepthRatio"])
        v["EffectiveDepth"] = v["DepthFactor"] * (s + l)
    H0 = v["EffectiveDepth"]
    r0 = v["EquivalentRadius"] = math.sqrt((L * B) / 3.14)
    T = H0 if unconfined_incomplete else M
    R = v["InfluenceRadius"] = (2 * s) * math.sqrt(k * T)
    R0 = v["ReachRadius"] = r0 + R
    sp = v["CorrectedDrawdown"] = s + 0.1 * r0
    F = v["LogTerm"] = ln(R) - ln(r0) if r0 < R else ln(R0) - ln(r0)

    if well_type == "UnconfinedIncomplete":
        h = v["PartialDepth"] = H0 - sp
        p1 = v["FilterRatio"] = math.sqrt(l / h)
        p2 = v["PenetrationFactor"] = math.sqrt(math.sqrt(((2 * h) - l) / h))
        Q = ((((((1.366 * k) * ((2 * H0) - sp)) * sp) / F) * p1) * p2)
    elif well_type == "UnconfinedComplete":
        Q = (((1.366 * k) * ((2 * M) - sp)) * sp) / F
    elif well_type == "ConfinedIncomplete":
        p1 = v["FilterRatio"] = math.sqrt(l / M)
        p2 = v["PenetrationFactor"] = math.sqrt(math.sqrt(((2 * M) - l) / M))
        Q = ((((((2.73 * k) * M) * sp) / F) * p1) * p2)
    else:
        Q = (((2.73 * k) * M) * sp) / F
    v["TotalInflow"] = Q

    alpha = v["CapacityDivisor"] = float(row_value(CAPACITY_DIVISORS, k))
    q = v["WellCapacity"] = ((24000 * l) * d) / alpha
    v["UntruncatedCount"] = (Q / q) * 1.1
    n = v["WellCount"] = float(math.trunc(v["UntruncatedCount"]))
    v["WellDepth"] = ((((0.2 + h_w) + sp) + l) + l_s) + 5
    v["WellSpacing"] = ((2 * L) + (2 * B)) / n
    return v


def main():
    print("# Printed by design_steps.py; change that and run it again, never this.")
    print("# case <name> <well type> " + " ".join(INPUTS) + ", then <step> <value> lines")
    for name, well_type, inputs in CASES:
        print()
        print("case", name, well_type, *(repr(float(x)) for x in inputs))
        for step, value in steps(well_type, *inputs).items():
            print(step, repr(value))


if __name__ == "__main__":
    main()
