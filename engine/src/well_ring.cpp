// Where the wells of the recommended design stand: on a ring around the pit.
#include "well_ring.h"

#include "pitwell/recommended_design.h"

#include <array>
#include <cmath>

namespace pitwell {
namespace {

struct Ring {
    double Left = 0;    // -e
    double Top = 0;     // -e
    double Right = 0;   // L + e
    double Bottom = 0;  // B + e
    double Length = 0;  // L + 2e
    double Width = 0;   // B + 2e
    double Perimeter() const { return (2 * Length) + (2 * Width); }
};

// The point at distance d along the ring, clockwise from its top-left
// corner, walked as WellPositions walks the pit's perimeter.
PlanPoint AlongRing(const Ring& ring, double d)
{
    if (d <= ring.Length)
        return {ring.Left + d, ring.Top};
    d -= ring.Length;
    if (d <= ring.Width)
        return {ring.Right, ring.Top + d};
    d -= ring.Width;
    if (d <= ring.Length)
        return {ring.Right - d, ring.Bottom};
    d -= ring.Length;
    return {ring.Left, ring.Bottom - d};
}

void EvenlySpaced(const Ring& ring, std::size_t count, std::vector<PlanPoint>& points)
{
    const double perimeter = ring.Perimeter();
    for (std::size_t i = 0; i < count; ++i)
        points.push_back(AlongRing(ring, perimeter * static_cast<double>(i) / static_cast<double>(count)));
}

// The wells besides the corners, side by side (top, right, bottom, left),
// by the largest remainder: each side its whole share first, then one more
// each to the sides with the largest remainders, ties to the earlier side.
std::array<std::size_t, 4> SideCounts(const Ring& ring, std::size_t others)
{
    const std::array<double, 4> lengths = {ring.Length, ring.Width, ring.Length, ring.Width};
    const double perimeter = ring.Perimeter();
    std::array<std::size_t, 4> counts{};
    std::array<double, 4> remainders{};
    std::size_t given = 0;
    for (std::size_t side = 0; side < 4; ++side) {
        const double share = (static_cast<double>(others) * lengths[side]) / perimeter;
        const double whole = std::floor(share);
        counts[side] = static_cast<std::size_t>(whole);
        remainders[side] = share - whole;
        given += counts[side];
    }
    // Rounding can only make a whole share a hair too large or too small;
    // the wells left over (or taken back) go by the remainders all the same.
    while (given > others) {
        std::size_t side = 3;
        while (counts[side] == 0)
            --side;
        --counts[side];
        --given;
    }
    std::array<bool, 4> topped{};
    for (; given < others; ++given) {
        std::size_t best = 4;
        for (std::size_t side = 0; side < 4; ++side) {
            if (!topped[side] && (best == 4 || remainders[side] > remainders[best]))
                best = side;
        }
        if (best == 4) {  // more left over than sides: cannot happen, but never loop
            topped = {};
            best = 0;
        }
        topped[best] = true;
        ++counts[best];
    }
    return counts;
}

void CornersFirst(const Ring& ring, std::size_t count, std::vector<PlanPoint>& points)
{
    const std::array<PlanPoint, 4> corners = {PlanPoint{ring.Left, ring.Top}, PlanPoint{ring.Right, ring.Top},
                                              PlanPoint{ring.Right, ring.Bottom},
                                              PlanPoint{ring.Left, ring.Bottom}};
    const std::array<double, 4> lengths = {ring.Length, ring.Width, ring.Length, ring.Width};
    const std::array<std::size_t, 4> counts = SideCounts(ring, count - 4);
    for (std::size_t side = 0; side < 4; ++side) {
        const PlanPoint from = corners[side];
        points.push_back(from);
        const auto k = static_cast<double>(counts[side]);
        for (std::size_t j = 1; j <= counts[side]; ++j) {
            // Measured from the side's first corner, so that a side's wells
            // are placed the same way on whichever side they stand.
            const double d = (lengths[side] * static_cast<double>(j)) / (k + 1);
            switch (side) {
            case 0: points.push_back({from.X + d, from.Y}); break;
            case 1: points.push_back({from.X, from.Y + d}); break;
            case 2: points.push_back({from.X - d, from.Y}); break;
            default: points.push_back({from.X, from.Y - d}); break;
            }
        }
    }
}

}  // namespace

namespace detail {

void FillRingPositions(double length, double width, double offset, Arrangement arrangement, std::size_t count,
                       std::vector<PlanPoint>& points)
{
    points.clear();
    const bool drawable = std::isfinite(length) && std::isfinite(width) && length > 0 && width > 0 &&
                          std::isfinite(offset) && offset >= 0;
    if (!drawable || count == 0)
        return;
    Ring ring;
    // 0 - e, not -e: a ring on the pit's edge starts at +0, never at -0.
    ring.Left = 0 - offset;
    ring.Top = 0 - offset;
    ring.Right = length + offset;
    ring.Bottom = width + offset;
    ring.Length = length + (2 * offset);
    ring.Width = width + (2 * offset);
    if (!std::isfinite(ring.Perimeter()))
        return;
    points.reserve(count);
    if (arrangement == Arrangement::Even || count < 4)
        EvenlySpaced(ring, count, points);
    else
        CornersFirst(ring, count, points);
}

}  // namespace detail

std::vector<PlanPoint> RingPositions(double length, double width, double offset, Arrangement arrangement,
                                     std::size_t count)
{
    std::vector<PlanPoint> points;
    detail::FillRingPositions(length, width, offset, arrangement, count, points);
    return points;
}

}  // namespace pitwell
