// The least drawdown in the pit. Wherever no term is cut off at R, each
// well's term min(ln(R / r), ln(R / r_w)) is the least of two harmonic
// functions, so the sum is superharmonic inside the pit, and so is any
// rising function of it (the unconfined drawdown): its least lies on the
// boundary, and one dimension suffices. A term cut off at R, max(0, ...),
// breaks this, and so does a well inside the pit; then the area is searched.
#include "drawdown_sum.h"
#include "pitwell/design_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace pitwell {
namespace {

using detail::FastDrawdown;
using detail::FastField;

struct Pit {
    double L = 0;
    double B = 0;
    double Perimeter() const { return (2 * L) + (2 * B); }
};

// The point at distance t along the perimeter, clockwise from the top-left
// corner, as WellPositions walks it.
PlanPoint OnPerimeter(const Pit& pit, double t)
{
    if (t <= pit.L)
        return {std::max(t, 0.0), 0};
    t -= pit.L;
    if (t <= pit.B)
        return {pit.L, t};
    t -= pit.B;
    if (t <= pit.L)
        return {pit.L - t, pit.B};
    t -= pit.L;
    return {0, std::max(pit.B - t, 0.0)};
}

// Where on the perimeter a well stands, or a negative number when it stands
// off the perimeter.
double PerimeterPosition(const Pit& pit, PlanPoint p, double tolerance)
{
    const bool alongX = p.X >= -tolerance && p.X <= pit.L + tolerance;
    const bool alongY = p.Y >= -tolerance && p.Y <= pit.B + tolerance;
    if (alongX && std::abs(p.Y) <= tolerance)
        return std::clamp(p.X, 0.0, pit.L);
    if (alongY && std::abs(p.X - pit.L) <= tolerance)
        return pit.L + std::clamp(p.Y, 0.0, pit.B);
    if (alongX && std::abs(p.Y - pit.B) <= tolerance)
        return pit.L + pit.B + (pit.L - std::clamp(p.X, 0.0, pit.L));
    if (alongY && std::abs(p.X) <= tolerance)
        return (2 * pit.L) + pit.B + (pit.B - std::clamp(p.Y, 0.0, pit.B));
    return -1;
}

bool StrictlyInside(const Pit& pit, PlanPoint p, double tolerance)
{
    return p.X > tolerance && p.X < pit.L - tolerance && p.Y > tolerance && p.Y < pit.B - tolerance;
}

// Every point of the pit lies within R of every well (the farthest point
// of a rectangle from any point is one of its corners), and no well stands
// inside it.
bool LeastLiesOnPerimeter(const WellField& field, const Pit& pit)
{
    const double tolerance = 1e-9 * pit.Perimeter();
    const PlanPoint corners[] = {{0, 0}, {pit.L, 0}, {pit.L, pit.B}, {0, pit.B}};
    const double R = field.InfluenceRadius;
    for (const PlanPoint& well : field.Wells) {
        if (StrictlyInside(pit, well, tolerance))
            return false;
        for (const PlanPoint& corner : corners) {
            const double dx = corner.X - well.X;
            const double dy = corner.Y - well.Y;
            if (!(std::sqrt((dx * dx) + (dy * dy)) <= R))
                return false;
        }
    }
    return true;
}

struct Sample {
    double Value = 0;
    double T = 0;  // along the perimeter
};

// Golden-section search for a least of f on [a, b], which holds one.
template <typename F> Sample GoldenSection(F f, double a, double b, double tolerance)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double c = b - (ratio * (b - a));
    double d = a + (ratio * (b - a));
    double fc = f(c);
    double fd = f(d);
    for (int i = 0; i < 200 && (b - a) > tolerance; ++i) {
        if (fc <= fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - (ratio * (b - a));
            fc = f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + (ratio * (b - a));
            fd = f(d);
        }
    }
    return fc <= fd ? Sample{fc, c} : Sample{fd, d};
}

// A stretch of the perimeter between two neighbouring breaks (wells and
// corners), and the best of its samples with the samples either side.
struct Stretch {
    double Start = 0;
    double End = 0;
    Sample Best;
    double BracketLow = 0;
    double BracketHigh = 0;
};

// Where the perimeter breaks: its corners and the wells on it. A corner
// without a well is itself a candidate for the least; a well's own place is
// never (the drawdown peaks there).
struct Break {
    double T = 0;
    bool Well = false;
};

std::vector<Break> PerimeterBreaks(const WellField& field, const Pit& pit)
{
    const double tolerance = 1e-9 * pit.Perimeter();
    std::vector<Break> breaks = {
        {0, false}, {pit.L, false}, {pit.L + pit.B, false}, {(2 * pit.L) + pit.B, false}};
    for (const PlanPoint& well : field.Wells) {
        double t = PerimeterPosition(pit, well, tolerance);
        if (t < 0)
            continue;
        if (t >= pit.Perimeter() - tolerance)
            t = 0;
        breaks.push_back({t, true});
    }
    std::sort(breaks.begin(), breaks.end(), [](const Break& a, const Break& b) { return a.T < b.T; });
    // One break for each place; a corner holding a well is a well.
    std::vector<Break> merged;
    for (const Break& b : breaks) {
        if (!merged.empty() && b.T - merged.back().T <= tolerance)
            merged.back().Well = merged.back().Well || b.Well;
        else
            merged.push_back(b);
    }
    return merged;
}

// Samples of the perimeter, all stretches together. The sample nearest a
// stretch's least lies within h / 2 of it, h = a / (K + 1) for a stretch of
// length a and K samples inside it. Near that least the curvature of s comes
// mostly from the two wells bounding the stretch, about 32 c / a² at most
// (c one well's coefficient), so the best sample exceeds the stretch's least
// by no more than about 4 c / (K + 1)². With 4096 samples at the least
// (K = 64 for a few wells) that is under c / 1000, while s itself holds
// the two bounding wells' terms, each c ln(R / (a / 2)) or more; with many
// wells K falls to 1 but s then sums the terms of hundreds of wells, each
// near c or more, and c is again below 0.1 % of s. The best few stretches
// are then refined by a golden-section search, to the nearest 1e-10 of
// the perimeter.
constexpr double kPerimeterSamples = 4096;
constexpr std::size_t kRefinedStretches = 8;

Stretch SampleStretch(const FastField& fast, const Pit& pit, const Break& from, const Break& to,
                      std::size_t inside)
{
    Stretch stretch{from.T, to.T, {}, from.T, to.T};
    std::vector<Sample> samples;
    samples.reserve(inside + 2);
    auto take = [&](double t) {
        const PlanPoint p = OnPerimeter(pit, t);
        samples.push_back({FastDrawdown(fast, p.X, p.Y), t});
    };
    if (!from.Well)
        take(from.T);
    const double step = (to.T - from.T) / static_cast<double>(inside + 1);
    for (std::size_t k = 1; k <= inside; ++k)
        take(from.T + (step * static_cast<double>(k)));
    if (!to.Well)
        take(to.T);
    std::size_t best = 0;
    for (std::size_t k = 1; k < samples.size(); ++k) {
        if (samples[k].Value < samples[best].Value)
            best = k;
    }
    stretch.Best = samples[best];
    stretch.BracketLow = best > 0 ? samples[best - 1].T : from.T;
    stretch.BracketHigh = best + 1 < samples.size() ? samples[best + 1].T : to.T;
    return stretch;
}

Sample LeastOnPerimeter(const FastField& fast, const WellField& field, const Pit& pit)
{
    const std::vector<Break> breaks = PerimeterBreaks(field, pit);
    const double perimeter = pit.Perimeter();
    const double perStretch = std::ceil(kPerimeterSamples / static_cast<double>(breaks.size()));
    const auto inside = static_cast<std::size_t>(std::clamp(perStretch, 1.0, 64.0));
    std::vector<Stretch> stretches;
    stretches.reserve(breaks.size());
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        const Break end = i + 1 < breaks.size() ? breaks[i + 1] : Break{perimeter, breaks.front().Well};
        stretches.push_back(SampleStretch(fast, pit, breaks[i], end, inside));
    }
    const std::size_t refined = std::min(kRefinedStretches, stretches.size());
    std::partial_sort(stretches.begin(), stretches.begin() + static_cast<std::ptrdiff_t>(refined),
                      stretches.end(),
                      [](const Stretch& a, const Stretch& b) { return a.Best.Value < b.Best.Value; });
    Sample least = stretches.front().Best;
    auto along = [&](double t) {
        const PlanPoint p = OnPerimeter(pit, t);
        return FastDrawdown(fast, p.X, p.Y);
    };
    for (std::size_t i = 0; i < refined; ++i) {
        const Stretch& s = stretches[i];
        const Sample found = GoldenSection(along, s.BracketLow, s.BracketHigh, 1e-10 * perimeter);
        if (found.Value < least.Value)
            least = found;
    }
    return least;
}

struct AreaSample {
    double Value = 0;
    PlanPoint Point;
};

// Where some wells are cut off at R the drawdown has creases along those
// circles, and its least inside the pit often sits where creases meet: no
// gradient leads there. The search zooms in instead: a 9 x 9 grid over the
// cells around the best point, the best of it the next centre, each grid a
// quarter the size of the one before, twelve times (to about 1e-9 of the
// pit).
constexpr int kZoomNodes = 9;
constexpr int kZoomLevels = 12;

AreaSample Zoom(const FastField& fast, const Pit& pit, AreaSample start, double halfX, double halfY)
{
    AreaSample best = start;
    for (int level = 0; level < kZoomLevels; ++level) {
        const PlanPoint centre = best.Point;
        for (int j = 0; j < kZoomNodes; ++j) {
            for (int i = 0; i < kZoomNodes; ++i) {
                const double fx = (2.0 * i / (kZoomNodes - 1)) - 1;
                const double fy = (2.0 * j / (kZoomNodes - 1)) - 1;
                const PlanPoint p{std::clamp(centre.X + (fx * halfX), 0.0, pit.L),
                                  std::clamp(centre.Y + (fy * halfY), 0.0, pit.B)};
                const double value = FastDrawdown(fast, p.X, p.Y);
                if (value < best.Value)
                    best = {value, p};
            }
        }
        halfX /= 4;
        halfY /= 4;
    }
    return best;
}

// A grid of kAreaNodes x kAreaNodes points over the pit, then a zoom into
// each of its lowest local minima; the perimeter is searched as well, in
// one dimension, since the grid's rows along it are coarse.
constexpr std::size_t kAreaNodes = 101;
constexpr std::size_t kRefinedMinima = 8;

AreaSample LeastInArea(const FastField& fast, const Pit& pit)
{
    const std::size_t n = kAreaNodes;
    const double hx = pit.L / static_cast<double>(n - 1);
    const double hy = pit.B / static_cast<double>(n - 1);
    std::vector<double> values(n * n);
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t i = 0; i < n; ++i)
            values[(j * n) + i] =
                FastDrawdown(fast, hx * static_cast<double>(i), hy * static_cast<double>(j));
    }
    auto node = [&](std::size_t i, std::size_t j) {
        return AreaSample{values[(j * n) + i], {hx * static_cast<double>(i), hy * static_cast<double>(j)}};
    };
    std::vector<AreaSample> minima;
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t i = 0; i < n; ++i) {
            const double v = values[(j * n) + i];
            bool lowest = true;
            for (std::size_t jj = j > 0 ? j - 1 : 0; lowest && jj <= std::min(j + 1, n - 1); ++jj) {
                for (std::size_t ii = i > 0 ? i - 1 : 0; ii <= std::min(i + 1, n - 1); ++ii)
                    lowest = lowest && !(values[(jj * n) + ii] < v);
            }
            if (lowest)
                minima.push_back(node(i, j));
        }
    }
    const std::size_t refined = std::min(kRefinedMinima, minima.size());
    std::partial_sort(minima.begin(), minima.begin() + static_cast<std::ptrdiff_t>(refined), minima.end(),
                      [](const AreaSample& a, const AreaSample& b) { return a.Value < b.Value; });
    AreaSample least = minima.front();
    for (std::size_t i = 0; i < refined; ++i) {
        const AreaSample found = Zoom(fast, pit, minima[i], 1.5 * hx, 1.5 * hy);
        if (found.Value < least.Value)
            least = found;
    }
    return least;
}

}  // namespace

DrawdownPoint LeastDrawdown(const WellField& field, double length, double width)
{
    const Pit pit{length, width};
    if (!(length > 0 && width > 0 && std::isfinite(pit.Perimeter())))
        return DrawdownAt(field, {0, 0});
    const FastField fast = detail::MakeFastField(field);
    const Sample onPerimeter = LeastOnPerimeter(fast, field, pit);
    PlanPoint least = OnPerimeter(pit, onPerimeter.T);
    if (!LeastLiesOnPerimeter(field, pit)) {
        const AreaSample inArea = LeastInArea(fast, pit);
        if (inArea.Value < onPerimeter.Value)
            least = inArea.Point;
    }
    return DrawdownAt(field, least);
}

}  // namespace pitwell
