#!/usr/bin/env python3
"""Expected values for design_check_test.cpp, computed from the formulas
alone (plain Python floats, no code of Pitwell's): the design of the worked
example by the big-well method, then the drawdown of its wells by
superposition, and the least drawdown by brute force (the perimeter sampled
every millimetre, then a ternary search around the best sample).

    python3 tests/data/check_reference.py
"""
import math

EXAMPLE = dict(L=60.0, B=40.0, k=10.0, s=6.0, l=6.0, d=0.4, ls=4.0, hw=2.0, M=20.0)
TYPES = ["UnconfinedIncomplete", "UnconfinedComplete", "ConfinedIncomplete", "ConfinedComplete"]


def design(p, kind, log=math.log):
    L, B, k, s, l, d, M = p["L"], p["B"], p["k"], p["s"], p["l"], p["d"], p["M"]
    H0 = None
    if kind == "UnconfinedIncomplete":
        ratio = s / (s + l)
        f = 1.3 if ratio <= 0.2 else 1.5 if ratio <= 0.3 else 1.7 if ratio <= 0.5 else 1.85
        H0 = f * (s + l)
    r0 = math.sqrt(L * B / 3.14)
    R = 2 * s * math.sqrt(k * (H0 if H0 is not None else M))
    sp = s + 0.1 * r0
    F = log(R) - log(r0) if r0 < R else log(r0 + R) - log(r0)
    if kind == "UnconfinedIncomplete":
        h = H0 - sp
        Q = 1.366 * k * (2 * H0 - sp) * sp / F * math.sqrt(l / h) * ((2 * h - l) / h) ** 0.25
    elif kind == "UnconfinedComplete":
        Q = 1.366 * k * (2 * M - sp) * sp / F
    elif kind == "ConfinedIncomplete":
        Q = 2.73 * k * M * sp / F * math.sqrt(l / M) * ((2 * M - l) / M) ** 0.25
    else:
        Q = 2.73 * k * M * sp / F
    alpha = 130 if k <= 5 else 100 if k <= 15 else 70 if k <= 30 else 50
    q = 24000 * l * d / alpha
    u = Q / q * 1.1
    H = H0 if kind == "UnconfinedIncomplete" else M
    return dict(Q=Q, q=q, u=u, R=R, r0=r0, H=H, confined=kind.startswith("Confined"))


def wells(L, B, n):
    P = 2 * L + 2 * B
    out = []
    for i in range(n):
        t = P * i / n
        if t <= L:
            out.append((t, 0.0))
        elif t <= L + B:
            out.append((L, t - L))
        elif t <= 2 * L + B:
            out.append((L - (t - L - B), B))
        else:
            out.append((0.0, B - (t - 2 * L - B)))
    return out


def drawdown(field, x, y):
    """s at (x, y): Thiem superposition, r never below r_w, nothing beyond R."""
    total = 0.0
    for (wx, wy) in field["wells"]:
        r = max(math.hypot(x - wx, y - wy), field["rw"])
        if r < field["R"]:
            total += math.log(field["R"] / r)
    k, qd, T = field["k"], field["qd"], field["T"]
    if field["confined"]:
        return qd / (2 * math.pi * k * T) * total
    arg = T * T - qd / (math.pi * k) * total
    return T if arg <= 0 else T - math.sqrt(arg)


def on_perimeter(L, B, t):
    if t <= L:
        return (t, 0.0)
    if t <= L + B:
        return (L, t - L)
    if t <= 2 * L + B:
        return (L - (t - L - B), B)
    return (0.0, B - (t - 2 * L - B))


def least_on_perimeter(field, L, B, step=0.001):
    P = 2 * L + 2 * B
    n = int(P / step)
    f = lambda t: drawdown(field, *on_perimeter(L, B, t))
    best = min(range(n + 1), key=lambda i: f(i * step))
    a, b = max(0.0, (best - 1) * step), min(P, (best + 1) * step)
    for _ in range(100):
        m1, m2 = a + (b - a) / 3, b - (b - a) / 3
        if f(m1) <= f(m2):
            b = m2
        else:
            a = m1
    t = (a + b) / 2
    return min(f(t), f(best * step)), on_perimeter(L, B, t)


def field_of(p, d, n, Q):
    qd = 1.1 * Q / n
    return dict(wells=wells(p["L"], p["B"], n), rw=p["d"] / 2, R=d["R"], k=p["k"], qd=qd,
                T=d["H"], confined=d["confined"])


POINTS = [("centre", 0.5, 0.5), ("corner-top-left", 0, 0), ("corner-top-right", 1, 0),
          ("corner-bottom-right", 1, 1), ("corner-bottom-left", 0, 1), ("side-top", 0.5, 0),
          ("side-right", 1, 0.5), ("side-bottom", 0.5, 1), ("side-left", 0, 0.5)]


def worked_example():
    p = EXAMPLE
    q0 = 120 * math.pi * (p["d"] / 2) * p["l"] * p["k"] ** (1 / 3)
    print(f"q0 = {q0:.9g}")
    for kind in TYPES:
        nat = design(p, kind)
        b10 = design(p, kind, math.log10)
        variants = [("design", nat, math.trunc(nat["u"])), ("rounded-up", nat, math.ceil(nat["u"])),
                    ("base-10", b10, math.ceil(b10["u"]))]
        print(f"{kind}: R = {nat['R']:.9g}, H = {nat['H']:.9g}")
        for name, d, n in variants:
            field = field_of(p, d, n, d["Q"])
            least, at = least_on_perimeter(field, p["L"], p["B"])
            print(f"  {name}: Q = {d['Q']:.9g} n = {n} qd = {field['qd']:.9g} "
                  f"least = {least:.9g} at ({at[0]:.4g}, {at[1]:.4g})")
            if name == "design":
                for label, fx, fy in POINTS:
                    print(f"    {label}: {drawdown(field, fx * p['L'], fy * p['B']):.9g}")


def square_fixture():
    """Four wells at the corners of a 10 m square, R = 100, r_w = 0.1,
    k = 5, q_d = 100; confined M = 10, unconfined H = 12."""
    a, R, rw, k, qd = 10.0, 100.0, 0.1, 5.0, 100.0
    c = qd / (2 * math.pi * k * 10)
    cu = qd / (math.pi * k)
    sums = {
        "centre": 4 * math.log(R / (a / math.sqrt(2))),
        "side": 2 * math.log(R / (a / 2)) + 2 * math.log(R / (a * math.sqrt(5) / 2)),
        "well": math.log(R / rw) + 2 * math.log(R / a) + math.log(R / (a * math.sqrt(2))),
    }
    for name, total in sums.items():
        print(f"square {name}: confined {c * total:.12g} unconfined {12 - math.sqrt(144 - cu * total):.12g}")


def one_well_radii():
    """One well, R = 100, k = 5, q_d = 100: the radius at which s reaches a level."""
    R, k, qd = 100.0, 5.0, 100.0
    c = qd / (2 * math.pi * k * 10)
    cu = qd / (math.pi * k)
    for level in (1.0, 2.0, 3.0):
        print(f"one well level {level}: confined r = {R * math.exp(-level / c):.12g} "
              f"unconfined r = {R * math.exp(-(144 - (12 - level) ** 2) / cu):.12g}")


def close_calls():
    """Designs whose conclusion compares numbers that round alike: the
    worked example (confined complete) with other inputs."""
    cases = [("d = 0.4029", dict(d=0.4029)), ("d = 0.000201", dict(d=0.000201)),
             ("d = 0.00021", dict(d=0.00021)), ("L 300, B 200, k 20, s 9.58, M 30",
                                                dict(L=300.0, B=200.0, k=20.0, s=9.58, M=30.0))]
    for name, change in cases:
        p = dict(EXAMPLE, **change)
        d = design(p, "ConfinedComplete")
        n = math.trunc(d["u"])
        q0 = 120 * math.pi * (p["d"] / 2) * p["l"] * p["k"] ** (1 / 3)
        print(f"{name}: n = {n} n*q = {n * d['q']:.9g} 1.1Q = {1.1 * d['Q']:.9g} q = {d['q']:.9g} "
              f"q_d = {1.1 * d['Q'] / n:.9g} q0 = {q0:.9g}")
        if n <= 100:
            least, _ = least_on_perimeter(field_of(p, d, n, d["Q"]), p["L"], p["B"], step=0.01)
            print(f"  least = {least:.9g}")


if __name__ == "__main__":
    worked_example()
    square_fixture()
    one_well_radii()
    close_calls()
