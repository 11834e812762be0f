// The least drawdown in the pit. Wherever no term is cut off at R, each
// well's term min(ln(R / r), ln(R / r_w)) is the least of two harmonic
// functions, so the sum is superharmonic inside the pit, and so is any
// rising function of it (the unconfined drawdown): its least lies on the
// boundary, and one dimension suffices. A term cut off at R, max(0, ...),
// breaks this, and so does a well inside the pit; then the area is searched.
//
// The least is wanted to a relative 1e-9: the recommended design divides by
// it, and a flow 0.1 % too small can pass a count that fails. Sampling
// alone is good to about 0.1 %, so every stretch (or grid minimum) whose
// samples leave room for a least lower than the one found is refined too,
// and a least found in the area is sought again on the creases beside it.
#include "drawdown_sum.h"
#include "pitwell/design_check.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>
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

// The point of the perimeter nearest a well off it, as a distance along the
// perimeter; negative when that point is a corner (a break already). A well
// off the perimeter raises a bump there, as narrow as the well is near, that
// must bound a stretch as a well on the perimeter does.
double NearestPerimeterPosition(const Pit& pit, PlanPoint p, double tolerance)
{
    PlanPoint foot{std::clamp(p.X, 0.0, pit.L), std::clamp(p.Y, 0.0, pit.B)};
    if (StrictlyInside(pit, p, tolerance)) {
        const double toSide[] = {p.Y, pit.L - p.X, pit.B - p.Y, p.X};  // top, right, bottom, left
        const double* nearest = std::min_element(std::begin(toSide), std::end(toSide));
        switch (nearest - std::begin(toSide)) {
        case 0: foot.Y = 0; break;
        case 1: foot.X = pit.L; break;
        case 2: foot.Y = pit.B; break;
        default: foot.X = 0; break;
        }
    }
    const bool cornerX = foot.X <= tolerance || foot.X >= pit.L - tolerance;
    const bool cornerY = foot.Y <= tolerance || foot.Y >= pit.B - tolerance;
    if (cornerX && cornerY)
        return -1;
    return PerimeterPosition(pit, foot, tolerance);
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

constexpr auto kAlwaysPromising = [](double /*best*/, double /*shrink*/) { return true; };

// Golden-section search for a least of f on [a, b], which holds one. It
// stops early once promising(best so far, the bracket's width against the
// first) says the least there can no longer matter.
template <typename F, typename P = decltype(kAlwaysPromising)>
Sample GoldenSection(F f, double a, double b, double tolerance, P promising = kAlwaysPromising)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    const double width = b - a;
    double c = b - (ratio * (b - a));
    double d = a + (ratio * (b - a));
    double fc = f(c);
    double fd = f(d);
    for (int i = 0; i < 200 && (b - a) > tolerance && promising(std::min(fc, fd), (b - a) / width); ++i) {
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

// Where the perimeter breaks: its corners, the wells on it and the points
// nearest the wells off it. A corner without a well, and such a nearest
// point, is itself a candidate for the least; a well's own place is never
// (the drawdown peaks there).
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
        const bool on = t >= 0;
        if (!on)
            t = NearestPerimeterPosition(pit, well, tolerance);
        if (t < 0)
            continue;
        if (t >= pit.Perimeter() - tolerance)
            t = 0;
        breaks.push_back({t, on});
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
// the perimeter; so is every other stretch whose best sample, lowered by
// four times that bound (kSamplingSlack c / (K + 1)²), could still undercut
// the least found.
constexpr double kPerimeterSamples = 4096;
constexpr std::size_t kRefinedStretches = 8;
constexpr double kSamplingSlack = 16;

// The least is wanted to this relative precision. A stretch or grid minimum
// refined after the first few replaces the least only when it is lower by
// more than kDisplacing of it: far below the precision wanted, far above
// the rounding of the sum, so a mirror image of the least already found
// (equal but for the last bits) never displaces it.
constexpr double kPrecision = 1e-9;
constexpr double kDisplacing = 1e-12;

// No drawdown is below 0: a least of 0 is the least.
bool MayUndercut(double lowerBound, double least)
{
    return least > 0 && lowerBound < least - ((kPrecision / 10) * least);
}

bool Undercuts(double value, double least)
{
    return value < least - (kDisplacing * least);
}

// The least s could take where the sum of the wells' terms is `slack`
// (times one well's coefficient) below its value at a point where s is
// `value`: s is the sum itself (confined) or H - sqrt(H² - sum).
double LoweredBy(const FastField& fast, double value, double slack)
{
    double sum = value;
    if (fast.Type == Aquifer::Unconfined) {
        if (!(value < fast.Thickness))
            return -std::numeric_limits<double>::infinity();  // drained: the sum is unknown
        const double level = fast.Thickness - value;
        sum = (fast.Thickness * fast.Thickness) - (level * level);
    }
    const double lowered = std::max(sum - (fast.Coefficient * slack), 0.0);
    return detail::DrawdownOfSum(fast.Type, fast.Thickness, lowered).Drawdown;
}

// s along the perimeter.
auto Along(const FastField& fast, const Pit& pit)
{
    return [&fast, &pit](double t) {
        const PlanPoint p = OnPerimeter(pit, t);
        return FastDrawdown(fast, p.X, p.Y);
    };
}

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

// The perimeter's least as the first few stretches give it, and what it
// takes to refine the others.
struct PerimeterSearch {
    Sample Least;
    std::vector<Stretch> Others;
    double Slack = 0;  // kSamplingSlack / (K + 1)², in terms of one well
};

PerimeterSearch SearchPerimeter(const FastField& fast, const WellField& field, const Pit& pit)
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
    for (std::size_t i = 0; i < refined; ++i) {
        const Stretch& s = stretches[i];
        const Sample found = GoldenSection(Along(fast, pit), s.BracketLow, s.BracketHigh, 1e-10 * perimeter);
        if (found.Value < least.Value)
            least = found;
    }
    stretches.erase(stretches.begin(), stretches.begin() + static_cast<std::ptrdiff_t>(refined));
    return {least, std::move(stretches), kSamplingSlack / std::pow(static_cast<double>(inside) + 1, 2)};
}

// The other stretches, each only while its samples, and then its narrowing
// bracket (the slack shrinks with the bracket's square), leave room for a
// least below `least`.
template <typename Found> void RefinePerimeter(const FastField& fast, const Pit& pit,
                                               const PerimeterSearch& search, double& least, Found found)
{
    for (const Stretch& s : search.Others) {
        if (!MayUndercut(LoweredBy(fast, s.Best.Value, search.Slack), least))
            continue;
        const auto promising = [&](double best, double shrink) {
            return MayUndercut(LoweredBy(fast, best, search.Slack * (shrink * shrink)), least);
        };
        const Sample refined =
            GoldenSection(Along(fast, pit), s.BracketLow, s.BracketHigh, 1e-10 * pit.Perimeter(), promising);
        if (Undercuts(refined.Value, least)) {
            least = refined.Value;
            found(OnPerimeter(pit, refined.T));
        }
    }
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

// Within a region where the same wells reach, s is superharmonic (each
// reaching well's term is), so its least over the pit lies on the
// perimeter or on a crease, some well's circle of radius R. The zoom ends
// beside such a least but, the crease being a sharp and curved valley, not
// always on it: the least is sought along every circle passing within
// `reach` of the zoom's point, and at the points where two of them cross.
constexpr std::size_t kPolishedCircles = 8;

AreaSample OnCreases(const FastField& fast, const Pit& pit, AreaSample start, double reach)
{
    const double R = fast.Radius;
    const auto inPit = [&](PlanPoint p) { return p.X >= 0 && p.X <= pit.L && p.Y >= 0 && p.Y <= pit.B; };
    const auto at = [&](PlanPoint p) {
        return inPit(p) ? FastDrawdown(fast, p.X, p.Y) : std::numeric_limits<double>::infinity();
    };
    struct Circle {
        double Miss = 0;  // how far the start lies from it
        PlanPoint Centre;
    };
    std::vector<Circle> near;
    for (std::size_t i = 0; i < fast.Xs.size(); ++i) {
        const double miss = std::abs(std::hypot(start.Point.X - fast.Xs[i], start.Point.Y - fast.Ys[i]) - R);
        if (miss <= reach)
            near.push_back({miss, {fast.Xs[i], fast.Ys[i]}});
    }
    const std::size_t kept = std::min(kPolishedCircles, near.size());
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(kept), near.end(),
                      [](const Circle& a, const Circle& b) { return a.Miss < b.Miss; });
    near.resize(kept);
    AreaSample best = start;
    const auto take = [&](PlanPoint p) {
        const double value = at(p);
        if (value < best.Value)
            best = {value, p};
    };
    for (const Circle& c : near) {
        const auto onCircle = [&](double angle) {
            return PlanPoint{c.Centre.X + (R * std::cos(angle)), c.Centre.Y + (R * std::sin(angle))};
        };
        const double from = std::atan2(start.Point.Y - c.Centre.Y, start.Point.X - c.Centre.X);
        const double span = 2 * reach / R;
        const Sample found = GoldenSection([&](double angle) { return at(onCircle(angle)); }, from - span,
                                           from + span, 1e-12 * span);
        take(onCircle(found.T));
    }
    for (std::size_t a = 0; a < near.size(); ++a) {
        for (std::size_t b = a + 1; b < near.size(); ++b) {
            // Two circles of radius R cross on the perpendicular bisector of
            // their centres, h = sqrt(R² - (d / 2)²) either side.
            const PlanPoint p = near[a].Centre;
            const PlanPoint q = near[b].Centre;
            const double d = std::hypot(q.X - p.X, q.Y - p.Y);
            if (!(d > 0 && d < 2 * R))
                continue;
            const double h = std::sqrt((R * R) - ((d / 2) * (d / 2)));
            const PlanPoint mid{(p.X + q.X) / 2, (p.Y + q.Y) / 2};
            const double ux = (q.X - p.X) / d;
            const double uy = (q.Y - p.Y) / d;
            take({mid.X - (h * uy), mid.Y + (h * ux)});
            take({mid.X + (h * uy), mid.Y - (h * ux)});
        }
    }
    return best;
}

// A grid of about kAreaNodes x kAreaNodes points over the pit, its cells
// near square (a long pit's valleys between wells are as narrow across its
// length as across its width), then a zoom into each of its lowest local
// minima; the perimeter is searched as well, in one dimension, since the
// grid's rows along it are coarse.
constexpr std::size_t kAreaNodes = 101;
constexpr std::size_t kRefinedMinima = 8;

struct GridSize {
    std::size_t Columns = 0;  // along L
    std::size_t Rows = 0;     // along B
};

GridSize AreaGrid(const Pit& pit)
{
    const double n = kAreaNodes;
    const double aspect = std::sqrt(pit.L / pit.B);
    const double most = (n * n) / 3;
    return {static_cast<std::size_t>(std::clamp(std::round(n * aspect), 3.0, most)),
            static_cast<std::size_t>(std::clamp(std::round(n / aspect), 3.0, most))};
}

// A least between the nodes lies below its nearest node by less than the
// steepest rise from that node to a neighbour: the rise spans at least the
// distance to the least, on a bowl or a crease alike.
struct GridMinimum {
    AreaSample Sample;
    double Rise = 0;
};

struct AreaSearch {
    AreaSample Least;
    std::vector<GridMinimum> Others;
    double HalfX = 0;  // the first zoom's half-width
    double HalfY = 0;
};

AreaSearch SearchArea(const FastField& fast, const Pit& pit)
{
    const GridSize grid = AreaGrid(pit);
    const std::size_t nx = grid.Columns;
    const std::size_t ny = grid.Rows;
    const double hx = pit.L / static_cast<double>(nx - 1);
    const double hy = pit.B / static_cast<double>(ny - 1);
    std::vector<double> values(nx * ny);
    for (std::size_t j = 0; j < ny; ++j) {
        for (std::size_t i = 0; i < nx; ++i)
            values[(j * nx) + i] =
                FastDrawdown(fast, hx * static_cast<double>(i), hy * static_cast<double>(j));
    }
    auto node = [&](std::size_t i, std::size_t j) {
        return AreaSample{values[(j * nx) + i], {hx * static_cast<double>(i), hy * static_cast<double>(j)}};
    };
    std::vector<GridMinimum> minima;
    for (std::size_t j = 0; j < ny; ++j) {
        for (std::size_t i = 0; i < nx; ++i) {
            const double v = values[(j * nx) + i];
            bool lowest = true;
            double rise = 0;
            for (std::size_t jj = j > 0 ? j - 1 : 0; lowest && jj <= std::min(j + 1, ny - 1); ++jj) {
                for (std::size_t ii = i > 0 ? i - 1 : 0; ii <= std::min(i + 1, nx - 1); ++ii) {
                    lowest = lowest && !(values[(jj * nx) + ii] < v);
                    rise = std::max(rise, values[(jj * nx) + ii] - v);
                }
            }
            if (lowest)
                minima.push_back({node(i, j), rise});
        }
    }
    const std::size_t refined = std::min(kRefinedMinima, minima.size());
    std::partial_sort(
        minima.begin(), minima.begin() + static_cast<std::ptrdiff_t>(refined), minima.end(),
        [](const GridMinimum& a, const GridMinimum& b) { return a.Sample.Value < b.Sample.Value; });
    AreaSample least = minima.front().Sample;
    for (std::size_t i = 0; i < refined; ++i) {
        const AreaSample found = Zoom(fast, pit, minima[i].Sample, 1.5 * hx, 1.5 * hy);
        if (found.Value < least.Value)
            least = found;
        if (!(found.Value > 0))
            continue;  // no drawdown is below 0
        const AreaSample creased = OnCreases(fast, pit, found, 1.5 * std::max(hx, hy));
        if (Undercuts(creased.Value, least.Value))
            least = creased;
    }
    minima.erase(minima.begin(), minima.begin() + static_cast<std::ptrdiff_t>(refined));
    return {least, std::move(minima), 1.5 * hx, 1.5 * hy};
}

template <typename Found>
void RefineArea(const FastField& fast, const Pit& pit, const AreaSearch& search, double& least, Found found)
{
    for (const GridMinimum& m : search.Others) {
        if (!MayUndercut(m.Sample.Value - m.Rise, least))
            continue;
        AreaSample refined = Zoom(fast, pit, m.Sample, search.HalfX, search.HalfY);
        const AreaSample creased = OnCreases(fast, pit, refined, std::max(search.HalfX, search.HalfY));
        if (creased.Value < refined.Value)
            refined = creased;
        if (Undercuts(refined.Value, least)) {
            least = refined.Value;
            found(refined.Point);
        }
    }
}

}  // namespace

DrawdownPoint LeastDrawdown(const WellField& field, double length, double width)
{
    const Pit pit{length, width};
    if (!(length > 0 && width > 0 && std::isfinite(pit.Perimeter())))
        return DrawdownAt(field, {0, 0});
    const FastField fast = detail::MakeFastField(field);
    const PerimeterSearch onPerimeter = SearchPerimeter(fast, field, pit);
    PlanPoint least = OnPerimeter(pit, onPerimeter.Least.T);
    double value = onPerimeter.Least.Value;
    std::optional<AreaSearch> inArea;
    if (!LeastLiesOnPerimeter(field, pit)) {
        inArea = SearchArea(fast, pit);
        if (inArea->Least.Value < onPerimeter.Least.Value) {
            least = inArea->Least.Point;
            value = inArea->Least.Value;
        }
    }
    // The rest only after both, against the least of both: a pit whose
    // middle no well reaches has a least of 0, and nothing is refined.
    const auto found = [&least](PlanPoint p) { least = p; };
    RefinePerimeter(fast, pit, onPerimeter, value, found);
    if (inArea)
        RefineArea(fast, pit, *inArea, value, found);
    return DrawdownAt(field, least);
}

}  // namespace pitwell
