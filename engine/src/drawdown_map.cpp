// The drawdown map: s on a grid over the pit and a margin, contour levels
// at a round step, and isolines by marching squares.
#include "drawdown_sum.h"
#include "pitwell/design_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace pitwell {
namespace {

// The share of the grid's nodes whose values set the top of the levels'
// range: the rest, the highest, are the narrow peaks at the wells.
constexpr double kLevelQuantile = 0.95;
// The margin around the pit, as a share of its shorter side.
constexpr double kMarginShare = 0.25;
// Fewest cells along the map's shorter side, so that a long narrow pit's
// map still has room for its isolines across.
constexpr std::size_t kLeastShortCells = 8;

struct GridShape {
    std::size_t CellsX = 0;
    std::size_t CellsY = 0;
};

GridShape ShapeFor(double mapLength, double mapWidth)
{
    const auto shortCells = [](double shorter, double longer) {
        const double cells = std::round(static_cast<double>(kMapCells) * (shorter / longer));
        return static_cast<std::size_t>(
            std::clamp(cells, static_cast<double>(kLeastShortCells), static_cast<double>(kMapCells)));
    };
    if (mapLength >= mapWidth)
        return {kMapCells, shortCells(mapWidth, mapLength)};
    return {shortCells(mapLength, mapWidth), kMapCells};
}

// How far the farthest well stands outside the pit, 0 when none does.
double FarthestOutside(const WellField& field, double length, double width)
{
    double outside = 0;
    for (const PlanPoint& well : field.Wells) {
        const double dx = std::max({-well.X, well.X - length, 0.0});
        const double dy = std::max({-well.Y, well.Y - width, 0.0});
        outside = std::max({outside, dx, dy});
    }
    return outside;
}

// A quarter of the pit's shorter side around it, and more where wells
// stand farther out (a ring set off the pit's edge), so that they and the
// water they draw show, up to the pit's longer side: a well beyond that
// says little about the pit.
double MarginFor(const WellField& field, double length, double width)
{
    const double quarter = kMarginShare * std::min(length, width);
    const double outside = FarthestOutside(field, length, width);
    if (!(outside > 0))
        return quarter;
    return std::max(quarter, std::min(outside + (quarter / 2), std::max(length, width)));
}

DrawdownGrid SampleGrid(const WellField& field, double length, double width)
{
    const double margin = MarginFor(field, length, width);
    const double mapLength = length + (2 * margin);
    const double mapWidth = width + (2 * margin);
    const GridShape shape = ShapeFor(mapLength, mapWidth);
    DrawdownGrid grid;
    grid.X0 = -margin;
    grid.Y0 = -margin;
    grid.StepX = mapLength / static_cast<double>(shape.CellsX);
    grid.StepY = mapWidth / static_cast<double>(shape.CellsY);
    grid.Columns = shape.CellsX + 1;
    grid.Rows = shape.CellsY + 1;
    grid.Values.resize(grid.Columns * grid.Rows);
    const detail::FastField fast = detail::MakeFastField(field);
    for (std::size_t j = 0; j < grid.Rows; ++j) {
        const double y = grid.Y0 + (grid.StepY * static_cast<double>(j));
        for (std::size_t i = 0; i < grid.Columns; ++i) {
            const double x = grid.X0 + (grid.StepX * static_cast<double>(i));
            grid.Values[(j * grid.Columns) + i] = detail::FastDrawdown(fast, x, y);
        }
    }
    return grid;
}

// The range the levels span: the least value and the value kLevelQuantile
// of the nodes do not exceed.
struct ValueRange {
    double Low = 0;
    double High = 0;
};

ValueRange LevelRange(const std::vector<double>& values)
{
    std::vector<double> finite;
    finite.reserve(values.size());
    std::copy_if(values.begin(), values.end(), std::back_inserter(finite),
                 [](double v) { return std::isfinite(v); });
    if (finite.empty())
        return {};
    const auto at = static_cast<std::size_t>(kLevelQuantile * static_cast<double>(finite.size() - 1));
    std::nth_element(finite.begin(), finite.begin() + static_cast<std::ptrdiff_t>(at), finite.end());
    const double high = finite[at];
    const double low =
        *std::min_element(finite.begin(), finite.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    return {low, high};
}

// Multiples of 1, 2 or 5 x 10^e, written as (k x mantissa) / 10^-e for a
// negative e so that 0.3 is the double nearest 0.3, not 3 x 0.1.
struct RoundStep {
    double Mantissa = 1;
    int Exponent = 0;

    double Size() const { return Exponent >= 0 ? Mantissa * Power() : Mantissa / Power(); }
    double Power() const { return std::pow(10.0, std::abs(Exponent)); }
    double Multiple(double k) const
    {
        return Exponent >= 0 ? k * (Mantissa * Power()) : (k * Mantissa) / Power();
    }
};

constexpr double kFewestLevels = 4;
constexpr double kMostLevels = 12;
constexpr double kLevelSlack = 1e-9;  // in steps

}  // namespace

// Walking up the steps 1, 2, 5, 10, ... from one that gives far more than
// twelve lines, the first with at most twelve gives at least four: each
// step is at most 2.5 times the one before, so thirteen lines or more at
// the one before leave at least 12 / 2.5 = 4.8 spans at this one.
ContourLevels ChooseContourLevels(double low, double high)
{
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span))
        return {};
    int exponent = static_cast<int>(std::floor(std::log10(span / kMostLevels))) - 1;
    for (int tries = 0; tries < 12; ++exponent) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            ++tries;
            const RoundStep step{mantissa, exponent};
            // 1.2 / 0.1 is 11.999999999999998: a level at either end of the
            // range counts, whatever the quotient's last bit.
            const double first = std::ceil((low / step.Size()) - kLevelSlack);
            const double last = std::floor((high / step.Size()) + kLevelSlack);
            const double count = last - first + 1;
            if (!std::isfinite(count))
                return {};
            if (count > kMostLevels)
                continue;
            if (count < kFewestLevels)
                return {};
            ContourLevels levels{step.Size(), {}};
            for (int i = 0; i < static_cast<int>(count); ++i)
                levels.Levels.push_back(step.Multiple(first + i));
            return levels;
        }
    }
    return {};
}

namespace {

// Marching squares. A cell's corners are a (i, j), b (i + 1, j),
// c (i + 1, j + 1), d (i, j + 1); its edges are 0 (a-b), 1 (b-c), 2 (d-c)
// and 3 (a-d). Each edge of the grid has one key: 2v for the edge from node
// v along x, 2v + 1 for the edge from node v along y.
struct Segment {
    std::size_t From = 0;
    std::size_t To = 0;
};

// The edge pairs cut in each case (bit 0 a, 1 b, 2 c, 3 d set where the
// value reaches the level); the saddles 5 and 10 are settled apart.
constexpr int kNone = -1;
constexpr std::array<std::array<int, 2>, 16> kCases = {{
    {kNone, kNone},  // 0
    {3, 0},          // 1: a
    {0, 1},          // 2: b
    {3, 1},          // 3: a b
    {1, 2},          // 4: c
    {kNone, kNone},  // 5: a c, saddle
    {0, 2},          // 6: b c
    {2, 3},          // 7: a b c
    {2, 3},          // 8: d
    {0, 2},          // 9: a d
    {kNone, kNone},  // 10: b d, saddle
    {1, 2},          // 11: a b d
    {1, 3},          // 12: c d
    {0, 1},          // 13: a c d
    {3, 0},          // 14: b c d
    {kNone, kNone},  // 15
}};

std::size_t EdgeKey(const DrawdownGrid& grid, std::size_t i, std::size_t j, int edge)
{
    const auto node = [&](std::size_t ii, std::size_t jj) { return (jj * grid.Columns) + ii; };
    switch (edge) {
    case 0: return 2 * node(i, j);
    case 1: return (2 * node(i + 1, j)) + 1;
    case 2: return 2 * node(i, j + 1);
    default: return (2 * node(i, j)) + 1;
    }
}

// The segments of one cell: none, one, or two in a saddle, where the mean
// of the corners decides which pair of corners the level joins.
void CellSegments(const DrawdownGrid& grid, std::size_t i, std::size_t j, double level,
                  std::vector<Segment>& out)
{
    const double a = grid.At(i, j);
    const double b = grid.At(i + 1, j);
    const double c = grid.At(i + 1, j + 1);
    const double d = grid.At(i, j + 1);
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d)))
        return;
    const int index =
        (a >= level ? 1 : 0) | (b >= level ? 2 : 0) | (c >= level ? 4 : 0) | (d >= level ? 8 : 0);
    auto add = [&](int from, int to) { out.push_back({EdgeKey(grid, i, j, from), EdgeKey(grid, i, j, to)}); };
    if (index == 5 || index == 10) {
        const bool centreHigh = (((a + b) + c) + d) / 4 >= level;
        // The high corners joined through the centre cut off the low ones.
        const bool cutB = (index == 5) == centreHigh;
        if (cutB) {
            add(0, 1);
            add(2, 3);
        } else {
            add(3, 0);
            add(1, 2);
        }
        return;
    }
    if (kCases[static_cast<std::size_t>(index)][0] != kNone)
        add(kCases[static_cast<std::size_t>(index)][0], kCases[static_cast<std::size_t>(index)][1]);
}

// Where the level crosses an edge, by linear interpolation between its nodes.
PlanPoint Crossing(const DrawdownGrid& grid, std::size_t key, double level)
{
    const std::size_t node = key / 2;
    const std::size_t i = node % grid.Columns;
    const std::size_t j = node / grid.Columns;
    const bool alongX = key % 2 == 0;
    const std::size_t i2 = alongX ? i + 1 : i;
    const std::size_t j2 = alongX ? j : j + 1;
    const double v1 = grid.At(i, j);
    const double v2 = grid.At(i2, j2);
    const double t = (level - v1) / (v2 - v1);
    const double x1 = grid.X0 + (grid.StepX * static_cast<double>(i));
    const double y1 = grid.Y0 + (grid.StepY * static_cast<double>(j));
    if (alongX)
        return {x1 + (t * grid.StepX), y1};
    return {x1, y1 + (t * grid.StepY)};
}

// Each edge crossing is shared by at most two segments (one per cell on
// either side), so the segments join into chains and loops.
std::vector<Polyline> JoinSegments(const DrawdownGrid& grid, const std::vector<Segment>& segments,
                                   double level)
{
    constexpr std::size_t kFree = static_cast<std::size_t>(-1);
    std::vector<std::array<std::size_t, 2>> atEdge(2 * grid.Columns * grid.Rows, {kFree, kFree});
    for (std::size_t s = 0; s < segments.size(); ++s) {
        for (const std::size_t key : {segments[s].From, segments[s].To}) {
            auto& slots = atEdge[key];
            (slots[0] == kFree ? slots[0] : slots[1]) = s;
        }
    }
    std::vector<bool> used(segments.size(), false);
    // From a segment's end at `key`, the next unused segment and its far end.
    auto next = [&](std::size_t key, std::size_t& farKey) {
        for (const std::size_t s : atEdge[key]) {
            if (s == kFree || used[s])
                continue;
            used[s] = true;
            farKey = segments[s].From == key ? segments[s].To : segments[s].From;
            return true;
        }
        return false;
    };
    std::vector<Polyline> lines;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (used[s])
            continue;
        used[s] = true;
        std::deque<std::size_t> keys = {segments[s].From, segments[s].To};
        std::size_t key = 0;
        while (keys.back() != keys.front() && next(keys.back(), key))
            keys.push_back(key);
        const bool closed = keys.size() > 2 && keys.back() == keys.front();
        while (!closed && next(keys.front(), key))
            keys.push_front(key);
        Polyline line;
        line.Closed = closed;
        line.Points.reserve(keys.size());
        for (const std::size_t k : keys)
            line.Points.push_back(Crossing(grid, k, level));
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

std::vector<Polyline> TraceIsoline(const DrawdownGrid& grid, double level)
{
    std::vector<Segment> segments;
    if (grid.Columns < 2 || grid.Rows < 2 || !std::isfinite(level))
        return {};
    for (std::size_t j = 0; j + 1 < grid.Rows; ++j) {
        for (std::size_t i = 0; i + 1 < grid.Columns; ++i)
            CellSegments(grid, i, j, level, segments);
    }
    return JoinSegments(grid, segments, level);
}

DrawdownMap ComputeDrawdownMap(const WellField& field, double length, double width, double requiredDrawdown)
{
    DrawdownMap map;
    if (!(length > 0 && width > 0 && std::isfinite(length + width)))
        return map;
    map.Grid = SampleGrid(field, length, width);
    const ValueRange range = LevelRange(map.Grid.Values);
    const ContourLevels levels = ChooseContourLevels(range.Low, range.High);
    map.LevelStep = levels.Step;
    bool requiredAmongLevels = false;
    for (const double level : levels.Levels) {
        // A level is the required drawdown when they differ by rounding only.
        const bool required = std::abs(level - requiredDrawdown) <= 1e-9 * levels.Step;
        requiredAmongLevels = requiredAmongLevels || required;
        map.Isolines.push_back({level, required, {}});
    }
    if (!requiredAmongLevels && std::isfinite(requiredDrawdown)) {
        const auto at =
            std::lower_bound(map.Isolines.begin(), map.Isolines.end(), requiredDrawdown,
                             [](const Isoline& line, double value) { return line.Level < value; });
        map.Isolines.insert(at, {requiredDrawdown, true, {}});
    }
    for (Isoline& isoline : map.Isolines)
        isoline.Lines = TraceIsoline(map.Grid, isoline.Level);
    return map;
}

}  // namespace pitwell
