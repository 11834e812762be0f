#!/usr/bin/env python3
"""Expected values for recommended_design_test.cpp, computed from the rules
and formulas alone (plain Python floats and fractions, no code of
Pitwell's): the wells on the ring, the least over the pit of
Sigma = sum of ln(R / r) by brute force (each side, and each well's circle
of radius R where some wells do not reach the whole pit, sampled every
5 cm, then every sampled local minimum near the lowest refined by a ternary
search), and the least count of wells of the recommended design, tried one
count after another without any shortcut.

    python3 tests/data/ring_reference.py          # about three minutes
"""
import math
from fractions import Fraction

from check_reference import EXAMPLE, design

STEP = 0.05


def ring(L, B, e, n, arrangement="corners-first"):
    """J1 ... Jn clockwise from the ring's top-left corner (-e, -e)."""
    Lr, Br = L + 2 * e, B + 2 * e
    corners = [(-e, -e), (L + e, -e), (L + e, B + e), (-e, B + e)]
    if arrangement == "even" or n < 4:
        P = 2 * Lr + 2 * Br
        out = []
        for i in range(n):
            t = P * i / n
            for side, length in enumerate([Lr, Br, Lr, Br]):
                if t <= length or side == 3:
                    a, b = corners[side], corners[(side + 1) % 4]
                    out.append((a[0] + (b[0] - a[0]) * t / length, a[1] + (b[1] - a[1]) * t / length))
                    break
                t -= length
        return out
    return [p for side in corner_split(L, B, e, n) for p in side]


def side_counts(L, B, e, n):
    """The wells besides the corners per side (top, right, bottom, left),
    largest remainder in exact fractions, ties to the earlier side."""
    m = n - 4
    lengths = [Fraction(L + 2 * e), Fraction(B + 2 * e)] * 2
    P = sum(lengths)
    shares = [m * x / P for x in lengths]
    counts = [math.floor(s) for s in shares]
    order = sorted(range(4), key=lambda i: (-(shares[i] - counts[i]), i))
    for i in order[: m - sum(counts)]:
        counts[i] += 1
    return counts


def corner_split(L, B, e, n):
    corners = [(-e, -e), (L + e, -e), (L + e, B + e), (-e, B + e)]
    sides = []
    for side, k in enumerate(side_counts(L, B, e, n)):
        a, b = corners[side], corners[(side + 1) % 4]
        sides.append([a] + [(a[0] + (b[0] - a[0]) * j / (k + 1), a[1] + (b[1] - a[1]) * j / (k + 1))
                            for j in range(1, k + 1)])
    return sides


def sigma(wells, rw, R, x, y):
    total = 0.0
    for wx, wy in wells:
        r = max(math.hypot(x - wx, y - wy), rw)
        if r < R:
            total += math.log(R / r)
    return total


def least_sigma(wells, rw, R, L, B, step=STEP):
    """(Sigma*, x, y) on the pit's boundary."""
    sides = [((0, 0), (L, 0)), ((L, 0), (L, B)), ((L, B), (0, B)), ((0, B), (0, 0))]
    candidates = []
    for (ax, ay), (bx, by) in sides:
        m = max(2, int(round(math.hypot(bx - ax, by - ay) / step)))

        def point(u, ax=ax, ay=ay, bx=bx, by=by):
            return (ax + (bx - ax) * u, ay + (by - ay) * u)

        values = [sigma(wells, rw, R, *point(i / m)) for i in range(m + 1)]
        for i, v in enumerate(values):
            low = values[i - 1] if i > 0 else math.inf
            high = values[i + 1] if i < m else math.inf
            if v <= low and v <= high:
                candidates.append((v, point, max(0, (i - 1) / m), min(1, (i + 1) / m), i / m))
    lowest = min(c[0] for c in candidates)
    best = None
    for v, point, a, b, u in candidates:
        if v > lowest * (1 + 1e-4):
            continue
        f = lambda t: sigma(wells, rw, R, *point(t))
        for _ in range(200):
            m1, m2 = a + (b - a) / 3, b - (b - a) / 3
            if f(m1) <= f(m2):
                b = m2
            else:
                a = m1
        for value, t in ((v, u), (f((a + b) / 2), (a + b) / 2)):
            if best is None or value < best[0]:
                best = (value, *point(t))
    return best


def least_on_creases(wells, rw, R, L, B, step=STEP):
    """(Sigma*, x, y) over the whole pit where some wells do not reach every
    point of it. Where the same wells reach, Sigma is superharmonic (each
    term is), so its least lies on the pit's boundary or on a crease, some
    well's circle of radius R: each circle's arc inside the pit is sampled
    and refined like a side."""
    best = least_sigma(wells, rw, R, L, B, step)
    m = max(16, int(2 * math.pi * R / step))
    for wx, wy in wells:
        def point(angle, wx=wx, wy=wy):
            return (wx + R * math.cos(angle), wy + R * math.sin(angle))

        def f(angle):
            x, y = point(angle)
            return sigma(wells, rw, R, x, y) if 0 <= x <= L and 0 <= y <= B else math.inf

        values = [f(2 * math.pi * i / m) for i in range(m)]
        for i, v in enumerate(values):
            if v <= values[i - 1] and v <= values[(i + 1) % m] and v <= best[0] * (1 + 1e-3):
                a, b = 2 * math.pi * (i - 1) / m, 2 * math.pi * (i + 1) / m
                for _ in range(200):
                    m1, m2 = a + (b - a) / 3, b - (b - a) / 3
                    if f(m1) <= f(m2):
                        b = m2
                    else:
                        a = m1
                for angle in ((a + b) / 2, 2 * math.pi * i / m):
                    if f(angle) < best[0]:
                        best = (f(angle), *point(angle))
    return best


def solve(p, kind, e=0.0, arrangement="corners-first", sd=None, limit=None, nmax=10000):
    d = design(p, kind)
    L, B, k, s, l, dd, ls, hw, M = (p[x] for x in ["L", "B", "k", "s", "l", "d", "ls", "hw", "M"])
    sd = s if sd is None else sd
    R, H, Q, q = d["R"], d["H"], d["Q"], d["q"]
    rw = dd / 2
    q0 = 120 * math.pi * rw * l * k ** (1 / 3)
    qlim = min(q, q0) if limit is None else limit
    if R <= min(L, B) / 2 + e:
        return "unreachable"
    if not d["confined"] and sd >= H:
        return "drawdown-too-deep"
    top = (0.2 + hw + (s + 0.1 * d["r0"]) + l + ls + 5) - ls - l
    K = 2 * math.pi * k * M * sd if d["confined"] else math.pi * k * sd * (2 * H - sd)
    tried = []
    for n in range(max(1, math.ceil(1.1 * Q / qlim)), nmax + 1):
        wells = ring(L, B, e, n, arrangement)
        S, x, y = least_sigma(wells, rw, R, L, B)
        qreq = K / S
        qd = max(math.ceil(qreq * 100) / 100, 1.1 * Q / n)
        c = qd / (2 * math.pi * k * M) if d["confined"] else qd / (math.pi * k)
        levels = []
        for wx, wy in wells:
            total = c * sigma(wells, rw, R, wx, wy)
            sw = total if d["confined"] else (H if H * H <= total else H - math.sqrt(H * H - total))
            levels.append(hw + sw)
        flow, level = qd <= qlim, max(levels) <= top
        tried.append((n, flow, level))
        if flow and level:
            return dict(n=n, qd=qd, total=n * qd, qreq=qreq, S=S, at=(x, y), qlim=qlim,
                        by="q" if q <= q0 else "q0", standby=max(1, math.ceil(n / 10)), tried=tried,
                        level=max(levels), top=top)
    return "too-many-wells"


def print_rings():
    for n in range(1, 10):
        print(f"ring 60x40 e=0 n={n}: {[(round(x, 12), round(y, 12)) for x, y in ring(60, 40, 0, n)]}")
    print(f"ring 60x40 e=1 n=9: {ring(60, 40, 1, 9)}")
    print(f"ring 60x40 e=2 even n=5: {ring(60, 40, 2, 5, 'even')}")
    for n in range(4, 16):
        print(f"split 100x10 e=0 n={n}: {side_counts(100, 10, 0, n)}   e=5: {side_counts(100, 10, 5, n)}")


def print_table():
    for kind, e in [("ConfinedComplete", 0), ("ConfinedComplete", 1), ("UnconfinedComplete", 0),
                    ("UnconfinedIncomplete", 0), ("ConfinedIncomplete", 0)]:
        r = solve(EXAMPLE, kind, e)
        print(f"{kind} e={e}: n={r['n']} qd={r['qd']!r} total={r['total']!r} qreq={r['qreq']!r} "
              f"S={r['S']!r} at=({r['at'][0]:.10g}, {r['at'][1]:.10g}) by={r['by']} standby={r['standby']} "
              f"deepest level={r['level']!r} filter top={r['top']!r}")
        d = design(EXAMPLE, kind)
        q0 = 120 * math.pi * 0.2 * 6 * 10 ** (1 / 3)
        print(f"  with q0 alone: n={solve(EXAMPLE, kind, e, limit=q0)['n']}")
    wider = dict(EXAMPLE, d=0.4005)
    r = solve(wider, "ConfinedComplete")
    print(f"d=0.4005: n={r['n']} qd={r['qd']!r} qlim={r['qlim']!r} S={r['S']!r}")
    # D = 13.5 m, Delta = 0.5 m: s_d = 13.5 + 0.5 - 2 = 12 m
    r = solve(EXAMPLE, "ConfinedComplete", sd=12.0)
    print(f"s_d=12: n={r['n']} qd={r['qd']!r} qreq={r['qreq']!r} S={r['S']!r} standby={r['standby']}")
    print(f"  tried (n, flow within q_lim, every level holds): {r['tried']}")


def print_least():
    R = design(EXAMPLE, "ConfinedComplete")["R"]
    cases = [
        ("corners-first e=1 n=200", ring(60, 40, 1, 200), 60, 40, R),
        ("even e=2 n=37", ring(60, 40, 2, 37, "even"), 60, 40, R),
        ("even e=0.01 n=400", ring(60, 40, 0.01, 400, "even"), 60, 40, R),
        ("long 200x20 e=1.5 n=23 R=400", ring(200, 20, 1.5, 23), 200, 20, 400.0),
        ("four corners and the centre", [(0, 0), (60, 0), (60, 40), (0, 40), (30, 20)], 60, 40, R),
        ("corners-first e=0.5 n=1000", ring(60, 40, 0.5, 1000), 60, 40, R),
    ]
    for name, wells, L, B, radius in cases:
        S, x, y = least_sigma(wells, 0.2, radius, L, B)
        print(f"least {name}: {S!r} at ({x:.6g}, {y:.6g})")
    areas = [
        ("300x20 R=120 n=22", ring(300, 20, 0, 22), 300, 20, 120.0),
        ("300x20 R=120 n=23", ring(300, 20, 0, 23), 300, 20, 120.0),
        ("300x20 e=0.5 R=25 n=61", ring(300, 20, 0.5, 61), 300, 20, 25.0),
        ("600x30 e=0.7 R=35 even n=121", ring(600, 30, 0.7, 121, "even"), 600, 30, 35.0),
        ("442x32 e=0.4 R=46 n=149", ring(442, 32, 0.4, 149), 442, 32, 46.0),
        ("386x41 e=1.9 R=38 n=155", ring(386, 41, 1.9, 155), 386, 41, 38.0),
    ]
    for name, wells, L, B, radius in areas:
        S, x, y = least_on_creases(wells, 0.2, radius, L, B)
        print(f"least {name}: {S!r} at ({x:.6g}, {y:.6g})")


def print_square():
    """Four wells at the corners of an a x a square, R = 100: the least lies
    at the middle of a side. On the pit's edge (e = 0), 2 ln(R / (a/2)) +
    2 ln(R / (a sqrt 5 / 2)); a ring e outside it, 2 ln(R / sqrt((a/2 + e)^2
    + e^2)) + 2 ln(R / sqrt((a/2 + e)^2 + (a + e)^2))."""
    a, R = 10.0, 100.0
    for e in (0.0, 1.0):
        h = a / 2 + e
        hand = 2 * math.log(R / math.hypot(h, e)) + 2 * math.log(R / math.hypot(h, a + e))
        S, x, y = least_sigma(ring(a, a, e, 4), 0.2, R, a, a, step=0.01)
        print(f"square e={e}: by hand {hand!r}, brute force {S!r} at ({x:.6g}, {y:.6g})")


if __name__ == "__main__":
    print_rings()
    print_square()
    print_table()
    print_least()
