#include "plan_figure.h"

#include "drawdown_map_figure.h"
#include "number_format.h"
#include "pitwell/engine.h"
#include "recommended_words.h"
#include "vocabulary.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace pitwell::sheet {
namespace {

// Sizes on paper, in points.
constexpr double kLargestWell = 3.5;   // radius of a well's circle
constexpr double kSmallestWell = 1.5;  // below this a circle reads as a dot
constexpr double kLabelGap = 1.5;      // between a well's circle and its number
constexpr double kDimensionGap = 8;    // between the well numbers and a dimension line
constexpr double kTick = 2.5;          // half the oblique stroke ending a dimension line
constexpr double kBesideGap = 6;       // between a dimension line and the text beside it
constexpr double kNoteHeight = 16;
constexpr double kLegendSymbol = 16;
constexpr double kLongestScaleBar = 90;

// Well numbers are thinned to J1 and every step-th, the steps a reader
// counts in.
constexpr int kLabelSteps[] = {1, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};

QString Number(double value)
{
    return vocabulary::NumberText(value, vocabulary::kStepPrecision);
}

// "L = 60 m": the symbol in italic, the value and the unit upright.
TextRuns Equation(const char* symbol, double value, const char* unit)
{
    return {{QString::fromUtf8(symbol), true},
            {QStringLiteral(" = %1 %2").arg(Number(value), QString::fromUtf8(unit)), false}};
}

TextRuns InputEquation(Quantity input, double value)
{
    const vocabulary::InputName& name = vocabulary::InputNameOf(input);
    return Equation(name.symbol, value, name.unit);
}

TextRuns ResultEquation(Quantity result, double value)
{
    const vocabulary::ResultName& name = vocabulary::ResultNameOf(result);
    return Equation(name.symbol, value, name.unit);
}

TextRuns Upright(const QString& text)
{
    return {{text, false}};
}

void Append(TextRuns& runs, const TextRuns& more)
{
    runs.insert(runs.end(), more.begin(), more.end());
}

QFont RunFont(const QFont& font, const TextRun& run)
{
    QFont styled(font);
    styled.setItalic(run.italic);
    return styled;
}

double RunsWidth(const TextRuns& runs, const QFont& font)
{
    double width = 0;
    for (const TextRun& run : runs)
        width += QFontMetricsF(RunFont(font, run)).horizontalAdvance(run.text);
    return width;
}

// The well numbers, a little smaller than the figure's labels.
QFont WellLabelFont(double unit)
{
    return FigureFont(unit, style::kFigureLabelPoints);
}

// A text's box of its own size, centred on `centre`.
PlanText TextAt(const TextRuns& runs, const QFont& font, QPointF centre, bool rotated = false)
{
    const QSizeF size(RunsWidth(runs, font), QFontMetricsF(font).height());
    return {runs, QRectF(centre - QPointF(size.width(), size.height()) / 2, size), rotated};
}

// The ring's offset from the pit's edge: 0 for the design's wells, which
// stand on the edge, and for wells placed by hand, which stand on no ring.
double Offset(const PlanData& plan)
{
    return plan.ring && !plan.placed ? plan.ring->offset : 0;
}

// The lines the wells stand on, in plan coordinates: the pit's edge, or the
// ring around it, computed as RingPositions computes it.
struct WellLines {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

WellLines LinesOf(const PlanData& plan)
{
    const double e = Offset(plan);
    return {0 - e, 0 - e, plan.length + e, plan.width + e};
}

// The sides of the well lines a well lies on, as the outward direction:
// (-1, -1) is the top-left corner, (0, 1) the bottom side. WellPositions
// and RingPositions put each well exactly on its side's line, so the
// comparisons are exact.
QPoint Outward(PlanPoint point, const WellLines& lines)
{
    const int dx = point.X == lines.left ? -1 : (point.X == lines.right ? 1 : 0);
    const int dy = point.Y == lines.top ? -1 : (point.Y == lines.bottom ? 1 : 0);
    return {dx, dy};
}

// What the plan holds around the pit, in plan coordinates: the pit and
// every well placed by hand, wherever it stands.
WellLines ExtentOf(const PlanData& plan, const std::vector<PlanPoint>& points)
{
    WellLines extent = LinesOf(plan);
    for (const PlanPoint& point : points) {
        extent.left = std::min(extent.left, point.X);
        extent.top = std::min(extent.top, point.Y);
        extent.right = std::max(extent.right, point.X);
        extent.bottom = std::max(extent.bottom, point.Y);
    }
    return extent;
}

// The side a well's number stands on, as Outward gives it. A well placed
// by hand has it away from the pit, as on the drawdown map: on a side
// where it stands on or beyond that edge, above to its right where it
// stands inside.
QPoint LabelSide(PlanPoint point, const PlanData& plan, const WellLines& lines)
{
    if (!plan.placed)
        return Outward(point, lines);
    const auto side = [](double value, double far) { return value <= 0 ? -1 : (value >= far ? 1 : 0); };
    const QPoint outward(side(point.X, plan.length), side(point.Y, plan.width));
    return outward.isNull() ? QPoint(1, -1) : outward;
}

// The least distance between any two wells placed by hand, or 0 for fewer
// than two; the wells swept in order of x.
double LeastSpacing(std::vector<PlanPoint> points)
{
    std::sort(points.begin(), points.end(), [](const PlanPoint& a, const PlanPoint& b) { return a.X < b.X; });
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size() && points[j].X - points[i].X < least; ++j)
            least = std::min(least, std::hypot(points[j].X - points[i].X, points[j].Y - points[i].Y));
    }
    return std::isfinite(least) ? least : 0;
}

// The wells the plan draws: those placed by hand, the ring's, or the
// design's evenly on the pit's edge (none when there are too many to draw).
std::vector<PlanPoint> WellsOf(const PlanData& plan)
{
    if (plan.placed) {
        if (!(static_cast<double>(plan.placed->size()) <= kMaxPlottedWells))
            return {};
        return *plan.placed;
    }
    if (!plan.ring)
        return WellPositions(plan.length, plan.width, plan.count);
    if (!(static_cast<double>(plan.ring->wells.size()) <= kMaxPlottedWells))
        return {};
    return plan.ring->wells;
}

QString WellName(std::size_t index)
{
    return QStringLiteral("J%1").arg(index + 1);
}

// A well's number outside the pit next to its circle; at a corner it
// stands off diagonally.
QRectF WellLabelBox(QPointF centre, QPoint outward, const QSizeF& size, double offset)
{
    const double along = outward.x() != 0 && outward.y() != 0 ? offset * 0.7 : offset;
    const double left = outward.x() == 0  ? centre.x() - size.width() / 2
                        : outward.x() > 0 ? centre.x() + along
                                          : centre.x() - along - size.width();
    const double top = outward.y() == 0  ? centre.y() - size.height() / 2
                       : outward.y() > 0 ? centre.y() + along
                                         : centre.y() - along - size.height();
    return {QPointF(left, top), size};
}

// Boxes in a grid of cells, so that the boxes near one are found without
// looking at all of them; each box keeps the index it was added with.
class BoxGrid {
public:
    explicit BoxGrid(double cell) : cell_(cell) {}

    void Add(const QRectF& box, std::size_t index)
    {
        ForCells(box, [&](const Key& key) { cells_[key].push_back({box, index}); });
    }
    // Whether `meets` holds for any box near `box`.
    template <typename Meets> bool Any(const QRectF& box, Meets meets) const
    {
        bool found = false;
        ForCells(box, [&](const Key& key) {
            const auto cell = cells_.find(key);
            if (cell == cells_.end())
                return;
            for (const auto& [other, index] : cell->second)
                found = found || meets(other, index);
        });
        return found;
    }

private:
    using Key = std::pair<long long, long long>;
    template <typename Visit> void ForCells(const QRectF& box, Visit visit) const
    {
        const auto index = [this](double at) { return static_cast<long long>(std::floor(at / cell_)); };
        for (long long x = index(box.left()); x <= index(box.right()); ++x) {
            for (long long y = index(box.top()); y <= index(box.bottom()); ++y)
                visit(Key{x, y});
        }
    }

    double cell_;
    std::map<Key, std::vector<std::pair<QRectF, std::size_t>>> cells_;
};

// Whether a circle of `radius` about `centre` reaches into `box`.
bool CircleMeets(QPointF centre, double radius, const QRectF& box)
{
    const double dx = centre.x() - std::clamp(centre.x(), box.left(), box.right());
    const double dy = centre.y() - std::clamp(centre.y(), box.top(), box.bottom());
    return dx * dx + dy * dy < radius * radius;
}

// Wells placed by hand stand in no order and any two numbers may meet:
// each well is numbered on its side unless the number would meet one set
// before it or another well's circle. The legend says where some are left
// out; the wells table has them all.
void LabelPlacedWells(PlanLayout& layout, const std::vector<PlanPoint>& points, const PlanData& plan,
                      double unit)
{
    const WellLines lines = LinesOf(plan);
    const QFontMetricsF metrics(WellLabelFont(unit));
    const double clearance = 1.5 * unit;
    const double offset = layout.wellRadius + kLabelGap * unit;
    const double radius = layout.wellRadius;
    const double cell = std::max({4 * metrics.height(), 4 * radius, unit});
    BoxGrid circles(cell);
    for (std::size_t i = 0; i < layout.wells.size(); ++i)
        circles.Add(QRectF(layout.wells[i] - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), i);
    BoxGrid numbers(cell);
    layout.wellLabels.clear();
    layout.labelStep = 1;
    layout.labelsOmitted = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QString name = WellName(i);
        const QSizeF size(metrics.horizontalAdvance(name), metrics.height());
        const QRectF box = WellLabelBox(layout.wells[i], LabelSide(points[i], plan, lines), size, offset);
        const QRectF grown = box.adjusted(-clearance, -clearance, clearance, clearance);
        const bool onNumber = numbers.Any(
            grown, [&grown](const QRectF& other, std::size_t) { return other.intersects(grown); });
        const bool onWell = circles.Any(box, [&](const QRectF&, std::size_t well) {
            return well != i && CircleMeets(layout.wells[well], radius, box);
        });
        if (onNumber || onWell) {
            layout.labelsOmitted = true;
            continue;
        }
        numbers.Add(box, i);
        layout.wellLabels.push_back({Upright(name), box});
    }
}

bool Labelled(std::size_t index, int step)
{
    return index == 0 || (index + 1) % static_cast<std::size_t>(step) == 0;
}

// The numbers of the wells at the first step where no two of them come
// closer than `clearance`. Only neighbours along the perimeter can meet.
void LabelWells(PlanLayout& layout, const std::vector<PlanPoint>& points, const PlanData& plan, double unit)
{
    if (plan.placed) {
        LabelPlacedWells(layout, points, plan, unit);
        return;
    }
    const WellLines lines = LinesOf(plan);
    const QFont font = WellLabelFont(unit);
    const QFontMetricsF metrics(font);
    const double clearance = 1.5 * unit;
    const double offset = layout.wellRadius + kLabelGap * unit;
    for (const int step : kLabelSteps) {
        std::vector<PlanText> labels;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!Labelled(i, step))
                continue;
            const QString name = WellName(i);
            const QSizeF size(metrics.horizontalAdvance(name), metrics.height());
            labels.push_back({Upright(name), WellLabelBox(layout.wells[i], LabelSide(points[i], plan, lines),
                                                          size, offset)});
        }
        auto meet = [&](const PlanText& a, const PlanText& b) {
            return a.box.adjusted(-clearance, -clearance, clearance, clearance).intersects(b.box);
        };
        // The last wells stand just before J1; the ones whose numbers would
        // meet J1's go without, rather than thin out all the others.
        while (labels.size() > 1 && meet(labels.back(), labels.front()))
            labels.pop_back();
        bool clear = true;
        for (std::size_t i = 0; clear && i + 1 < labels.size(); ++i)
            clear = !meet(labels[i], labels[i + 1]);
        layout.labelStep = step;
        layout.wellLabels = std::move(labels);
        if (clear)
            return;
    }
}

// The first two neighbouring wells on one side, the top or the right, and
// that side's outward direction.
struct SpacingPair {
    std::size_t first = 0;
    QPoint outward;
};

std::optional<SpacingPair> FindSpacingPair(const std::vector<PlanPoint>& points, const PlanData& plan)
{
    if (plan.placed)
        return std::nullopt;
    const WellLines lines = LinesOf(plan);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (points[i].Y == lines.top && points[i + 1].Y == lines.top)
            return SpacingPair{i, QPoint(0, -1)};
        if (points[i].X == lines.right && points[i + 1].X == lines.right)
            return SpacingPair{i, QPoint(1, 0)};
    }
    return std::nullopt;
}

// The spacing the plan dimensions: the design's a, or on a ring, where the
// spacing differs from side to side, that of the pair dimensioned.
double DimensionedSpacing(const std::vector<PlanPoint>& points, const std::optional<SpacingPair>& pair,
                          const PlanData& plan)
{
    if (!plan.ring && !plan.placed)
        return plan.spacing;
    if (!pair)
        return 0;
    const PlanPoint& a = points[pair->first];
    const PlanPoint& b = points[pair->first + 1];
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

// How far the parts around the pit reach out from it on each side.
struct Reach {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;
};

// A dimension's text fits into its line with this much to spare.
double InLineLength(const TextRuns& text, const QFont& font, double unit)
{
    return RunsWidth(text, font) + 8 * unit;
}

// Which texts are set into their lines; what does not fit goes beside.
struct Fits {
    bool length = true;
    bool width = true;
    bool spacing = true;
};

struct PlanTexts {
    TextRuns length;
    TextRuns width;
    TextRuns spacing;
};

// The well numbers' reach beyond the lines the wells stand on, across the
// side.
Reach LabelReach(const std::vector<PlanPoint>& wells, double unit)
{
    if (wells.empty())
        return {2 * unit, 2 * unit, 2 * unit, 2 * unit};
    const QFontMetricsF metrics(WellLabelFont(unit));
    const double widest =
        metrics.horizontalAdvance(WellName(wells.size() - 1)) + (kLargestWell + kLabelGap) * unit;
    const double tallest = metrics.height() + (kLargestWell + kLabelGap) * unit;
    return {tallest, widest, tallest, widest};
}

Reach AroundPit(const Reach& labels, const Fits& fits, const PlanTexts& texts,
                const std::optional<SpacingPair>& pair, double unit)
{
    const QFont font = FigureFont(unit);
    const double half = QFontMetricsF(font).height() / 2 + unit;
    const double gap = kDimensionGap * unit;
    Reach reach = labels;
    reach.bottom += gap + (fits.length ? half : 2 * half + kBesideGap * unit);
    reach.left += gap + (fits.width ? half : RunsWidth(texts.width, font) + kBesideGap * unit);
    if (pair && pair->outward.y() < 0)
        reach.top += gap + half;
    if (pair && pair->outward.x() > 0)
        reach.right += gap + (fits.spacing ? half : RunsWidth(texts.spacing, font) + kBesideGap * unit);
    return reach;
}

// A dimension from `from` to `to` drawn `offset` out from them in
// direction `outward`, its extension lines starting `start` out.
PlanDimension Dimension(QPointF from, QPointF to, QPointF outward, double offset, double start,
                        const TextRuns& text, bool inLine, double unit)
{
    const QFont font = FigureFont(unit);
    PlanDimension dimension;
    dimension.line = QLineF(from + outward * offset, to + outward * offset);
    const double overshoot = 2 * unit;
    for (const QPointF point : {from, to})
        dimension.extensions.emplace_back(point + outward * start, point + outward * (offset + overshoot));
    dimension.inLine = inLine;
    const bool vertical = outward.x() != 0;
    const QPointF middle = dimension.line.center();
    if (inLine) {
        dimension.text = TextAt(text, font, middle, vertical);
        return dimension;
    }
    // Beside the line: below a horizontal one, outside a vertical one.
    PlanText beside = TextAt(text, font, middle);
    const QSizeF size = beside.box.size();
    if (vertical) {
        const double x = outward.x() < 0 ? middle.x() - kBesideGap * unit - size.width() / 2
                                         : middle.x() + kBesideGap * unit + size.width() / 2;
        beside.box.moveCenter(QPointF(x, middle.y()));
    } else {
        beside.box.moveCenter(QPointF(middle.x(), middle.y() + kBesideGap * unit + size.height() / 2));
    }
    dimension.text = beside;
    return dimension;
}

// A dimension line as drawn: one too short to show between its end
// strokes runs on past them.
QLineF DrawnLine(const QLineF& line, double unit)
{
    const double runOn = 3 * kTick * unit;
    if (line.length() >= 2 * runOn)
        return line;
    const QPointF along = line.length() > 0 ? (line.p2() - line.p1()) / line.length() : QPointF(1, 0);
    return {line.p1() - along * runOn, line.p2() + along * runOn};
}

// The spacing's text, too long for its line, beyond the second well: to
// the right of a line along the top, below one along the right side.
void PlaceSpacingBeside(PlanDimension& dimension, const QRectF& area, double unit)
{
    PlanText& text = dimension.text;
    const QSizeF size = text.box.size();
    const QLineF line = DrawnLine(dimension.line, unit);
    if (line.dy() == 0) {
        text.box.moveCenter(QPointF(line.x2() + kBesideGap * unit + size.width() / 2, line.y2()));
        if (text.box.right() > area.right())
            text.box.moveCenter(QPointF(line.x1() - kBesideGap * unit - size.width() / 2, line.y1()));
        return;
    }
    text.box.moveTopLeft(QPointF(line.x2() - 2 * unit, line.y2() + kBesideGap * unit));
}

// The largest length of 1, 2 or 5 x 10^k metres not above `most`.
double RoundLength(double most)
{
    double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double first : {5.0, 2.0, 1.0}) {
        if (first * power <= most)
            return first * power;
    }
    return power;
}

PlanScaleBar LayOutScaleBar(const QRectF& row, double scale, double unit)
{
    const QFont font = FigureFont(unit);
    const QFontMetricsF metrics(font);
    PlanScaleBar bar;
    bar.metres = RoundLength(kLongestScaleBar * unit / scale);
    const double length = bar.metres * scale;
    const double textHeight = metrics.height();
    const double left = row.left() + 4 * unit + metrics.horizontalAdvance(QStringLiteral("0")) / 2;
    bar.bar = QRectF(left, row.top() + textHeight + unit, length, 3 * unit);
    const double y = row.top() + textHeight / 2;
    bar.texts.push_back(TextAt(Upright(QStringLiteral("0")), font, QPointF(bar.bar.left(), y)));
    bar.texts.push_back(TextAt(Upright(Number(bar.metres / 2)), font, QPointF(bar.bar.center().x(), y)));
    const PlanText whole = TextAt(Upright(Number(bar.metres)), font, QPointF(bar.bar.right(), y));
    bar.texts.push_back(whole);
    const PlanText metre = TextAt(Upright(QStringLiteral(" m")), font, QPointF());
    bar.texts.push_back(TextAt(metre.runs, font, QPointF(whole.box.right() + metre.box.width() / 2, y)));
    return bar;
}

// The legend's entries at the right end of `row`.
std::vector<PlanLegendEntry> LayOutLegend(const QRectF& row, bool ring, bool wells, int labelStep,
                                          bool labelsOmitted, double unit)
{
    const QFont font = FigureFont(unit);
    std::vector<PlanLegendEntry> entries;
    entries.push_back({PlanLegendEntry::Symbol::PitOutline, {}, {Upright(QStringLiteral("基坑边线")), {}}});
    if (ring)
        entries.push_back({PlanLegendEntry::Symbol::Ring, {}, {Upright(QStringLiteral("布井线")), {}}});
    if (wells) {
        const QString well = labelStep > 1 ? QStringLiteral("降水井（井号每 %1 口标注一个）").arg(labelStep)
                             : labelsOmitted ? QStringLiteral("降水井（井号重叠处从略，见井位表）")
                                             : QStringLiteral("降水井");
        entries.push_back({PlanLegendEntry::Symbol::Well, {}, {Upright(well), {}}});
    }
    // The row ends at the figure's right edge.
    const double symbolWidth = (kLegendSymbol + 3) * unit;
    const double gap = 12 * unit;
    double width = -gap;
    for (PlanLegendEntry& entry : entries) {
        entry.text = TextAt(entry.text.runs, font, QPointF());
        width += symbolWidth + entry.text.box.width() + gap;
    }
    double left = row.right() - 4 * unit - width;
    for (PlanLegendEntry& entry : entries) {
        entry.symbolBox = QRectF(left, row.top(), kLegendSymbol * unit, row.height());
        entry.text.box.moveTopLeft(
            QPointF(left + symbolWidth, row.center().y() - entry.text.box.height() / 2));
        left = entry.text.box.right() + gap;
    }
    return entries;
}

// The ring's note: how its wells are placed and numbered.
TextRuns RingNoteRuns(const PlanRing& ring, bool wellsDrawn)
{
    const std::size_t count = ring.wells.size();
    TextRuns note = Upright(QStringLiteral("井数 "));
    Append(note, ResultEquation(Quantity::WellCount, static_cast<double>(count)));
    // Fewer than four wells are spaced evenly whatever the arrangement.
    const Arrangement placed = count < 4 ? Arrangement::Even : ring.arrangement;
    Append(note, Upright(QStringLiteral("，%1，").arg(vocabulary::ArrangementCaption(placed))));
    if (ring.offset > 0) {
        Append(note, Upright(QStringLiteral("布置在基坑边线外 ")));
        Append(note, Equation("e", ring.offset, "m"));
        Append(note, Upright(QStringLiteral(" 的布井线上")));
    } else {
        Append(note, Upright(QStringLiteral("布置在基坑边线上")));
    }
    Append(note, Upright(wellsDrawn ? QStringLiteral("，自左上角 J1 起顺时针编号")
                                    : QStringLiteral("（井数过多，图中未逐一绘出）")));
    return note;
}

// The note of wells placed by hand: their count, and that they stand
// where the table of wells puts them, numbered in its order.
TextRuns PlacedNoteRuns(std::size_t count, bool wellsDrawn)
{
    TextRuns note = Upright(QStringLiteral("井数 "));
    Append(note, ResultEquation(Quantity::WellCount, static_cast<double>(count)));
    Append(note, Upright(QStringLiteral("，%1，按井位表的坐标布置").arg(vocabulary::CustomLayoutCaption())));
    Append(note, Upright(wellsDrawn
                             ? QStringLiteral("，%1 按表中顺序编号").arg(vocabulary::PlacedWellNumbers(count))
                             : QStringLiteral("（井数过多，图中未逐一绘出）")));
    return note;
}

TextRuns NoteRuns(const PlanData& plan, bool wellsDrawn)
{
    if (plan.placed)
        return PlacedNoteRuns(plan.placed->size(), wellsDrawn);
    if (plan.ring)
        return RingNoteRuns(*plan.ring, wellsDrawn);
    TextRuns note = Upright(QStringLiteral("井数 "));
    Append(note, ResultEquation(Quantity::WellCount, plan.count));
    Append(note, Upright(QStringLiteral("，井间距 ")));
    Append(note, ResultEquation(Quantity::WellSpacing, plan.spacing));
    Append(note, Upright(!wellsDrawn && plan.count >= 1
                             ? QStringLiteral("（井数过多，图中未逐一绘出）")
                             : QStringLiteral("，自左上角 J1 起顺时针沿基坑周边等距布置")));
    return note;
}

// The scale at which the pit, its ring or the wells placed by hand
// (`extent`), and what reaches out from them fill `room`.
double FitScale(const QRectF& room, const Reach& reach, const PlanData& plan, const WellLines& extent)
{
    const double width = room.width() - reach.left - reach.right;
    const double height = room.height() - reach.top - reach.bottom;
    if (width <= 0 || height <= 0)
        return 0;
    if (plan.placed)
        return std::min(width / (extent.right - extent.left), height / (extent.bottom - extent.top));
    const double e = Offset(plan);
    return std::min(width / (plan.length + 2 * e), height / (plan.width + 2 * e));
}

// Where the ring's offset is dimensioned across the left side: in the
// middle of the widest gap between the wells there, within the pit.
double OffsetDimensionY(const std::vector<PlanPoint>& points, const PlanData& plan)
{
    const WellLines lines = LinesOf(plan);
    std::vector<double> ys = {lines.top, lines.bottom};
    for (const PlanPoint& point : points) {
        if (point.X == lines.left)
            ys.push_back(point.Y);
    }
    std::sort(ys.begin(), ys.end());
    double y = plan.width / 2;
    double widest = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        if (ys[i + 1] - ys[i] > widest) {
            widest = ys[i + 1] - ys[i];
            y = (ys[i] + ys[i + 1]) / 2;
        }
    }
    return std::clamp(y, 0.0, plan.width);
}

// The ring's offset: a short line from the ring to the pit's edge, the
// ring and the edge its extension lines, its text inside the pit.
PlanDimension OffsetDimension(const QRectF& pit, double y, double e, double scale, double unit)
{
    PlanDimension dimension;
    dimension.line = QLineF(QPointF(pit.left() - e * scale, y), QPointF(pit.left(), y));
    const double end = std::max(pit.left(), DrawnLine(dimension.line, unit).x2());
    const PlanText text = TextAt(Equation("e", e, "m"), FigureFont(unit), QPointF());
    dimension.text =
        TextAt(text.runs, FigureFont(unit), QPointF(end + kBesideGap * unit + text.box.width() / 2, y));
    return dimension;
}

}  // namespace

QString PlanText::Text() const
{
    QString text;
    for (const TextRun& run : runs)
        text += run.text;
    return text;
}

QRectF PlanText::Bounds() const
{
    if (!rotated)
        return box;
    QRectF turned(0, 0, box.height(), box.width());
    turned.moveCenter(box.center());
    return turned;
}

PlanLayout LayOutPlan(const PlanData& plan, const QRectF& area, double unit)
{
    PlanLayout layout;
    const std::vector<PlanPoint> points = WellsOf(plan);
    layout.note = {NoteRuns(plan, !points.empty()),
                   QRectF(area.topLeft(), QSizeF(area.width(), kNoteHeight * unit))};
    const bool drawable =
        std::isfinite(plan.length) && std::isfinite(plan.width) && plan.length > 0 && plan.width > 0;
    if (!drawable)
        return layout;

    const QFont font = FigureFont(unit);
    const double rowHeight = QFontMetricsF(font).height() + 6 * unit;
    const QRectF row(area.left(), area.bottom() - rowHeight, area.width(), rowHeight);
    const QRectF room(QPointF(area.left() + 4 * unit, layout.note.box.bottom()),
                      QPointF(area.right() - 4 * unit, row.top() - 4 * unit));

    const std::optional<SpacingPair> pair = FindSpacingPair(points, plan);
    const double spacing = DimensionedSpacing(points, pair, plan);
    const PlanTexts texts{
        InputEquation(Quantity::PitLength, plan.length), InputEquation(Quantity::PitWidth, plan.width),
        plan.ring ? Upright(vocabulary::MeasureText(spacing, vocabulary::kStepPrecision, u"m"))
                  : ResultEquation(Quantity::WellSpacing, spacing)};
    const WellLines extent = ExtentOf(plan, points);
    const Reach labels = LabelReach(points, unit);
    // A text that does not fit its line goes beside it, which takes room
    // and shrinks the scale; a few rounds settle which texts fit.
    Fits fits;
    double scale = 0;
    for (int round = 0; round < 3; ++round) {
        scale = FitScale(room, AroundPit(labels, fits, texts, pair, unit), plan, extent);
        fits.length = fits.length && plan.length * scale >= InLineLength(texts.length, font, unit);
        fits.width = fits.width && plan.width * scale >= InLineLength(texts.width, font, unit);
        fits.spacing = fits.spacing && spacing * scale >= InLineLength(texts.spacing, font, unit);
    }
    scale = FitScale(room, AroundPit(labels, fits, texts, pair, unit), plan, extent);
    if (!(scale > 0) || !std::isfinite(scale))
        return layout;
    layout.scale = scale;

    // The reach is measured from the lines the wells stand on, the ring
    // `out` beyond the pit's edge; wells placed by hand reach out as far as
    // they stand (`outset`, on each side).
    const Reach reach = AroundPit(labels, fits, texts, pair, unit);
    const double out = Offset(plan) * scale;
    const QSizeF pit(plan.length * scale, plan.width * scale);
    Reach outset{out, out, out, out};
    QSizeF whole(pit.width() + 2 * out + reach.left + reach.right,
                 pit.height() + 2 * out + reach.top + reach.bottom);
    if (plan.placed) {
        outset = {-extent.top * scale, (extent.right - plan.length) * scale,
                  (extent.bottom - plan.width) * scale, -extent.left * scale};
        whole = QSizeF(pit.width() + outset.left + outset.right + reach.left + reach.right,
                       pit.height() + outset.top + outset.bottom + reach.top + reach.bottom);
    }
    const QPointF corner = room.center() - QPointF(whole.width(), whole.height()) / 2 +
                           QPointF(reach.left + outset.left, reach.top + outset.top);
    layout.pit = QRectF(corner, pit);

    for (const PlanPoint& point : points)
        layout.wells.push_back(corner + QPointF(point.X * scale, point.Y * scale));
    const double narrow = std::min(pit.width(), pit.height());
    if (plan.placed) {
        // Wells placed by hand may stand closer than any symbol could keep
        // apart; their circles then overlap rather than shrink to dots.
        layout.wellRadius =
            std::max(WellSymbolRadius(LeastSpacing(points) * scale, narrow, unit), kSmallestWell * unit);
    } else {
        const double wellSpacing = plan.ring ? NeighbourSpacing(points) : plan.spacing;
        layout.wellRadius = WellSymbolRadius(wellSpacing * scale, narrow, unit);
    }
    LabelWells(layout, points, plan, unit);

    const QRectF& r = layout.pit;
    const double gap = kDimensionGap * unit;
    layout.length =
        Dimension(r.bottomLeft(), r.bottomRight(), QPointF(0, 1), outset.bottom + labels.bottom + gap,
                  outset.bottom + labels.bottom, texts.length, fits.length, unit);
    layout.width = Dimension(r.bottomLeft(), r.topLeft(), QPointF(-1, 0), outset.left + labels.left + gap,
                             outset.left + labels.left, texts.width, fits.width, unit);
    if (plan.ring && !plan.placed && plan.ring->offset > 0) {
        layout.ring = r.adjusted(-out, -out, out, out);
        layout.offset = OffsetDimension(r, corner.y() + OffsetDimensionY(points, plan) * scale,
                                        plan.ring->offset, scale, unit);
    }
    if (pair) {
        const QPointF outward(pair->outward);
        const double beyond = pair->outward.y() < 0 ? labels.top : labels.right;
        PlanDimension dimension =
            Dimension(layout.wells[pair->first], layout.wells[pair->first + 1], outward, beyond + gap,
                      layout.wellRadius + kLabelGap * unit, texts.spacing, fits.spacing, unit);
        // An extension line starts beyond its well's number where the
        // number stands in its way.
        for (QLineF& extension : dimension.extensions) {
            for (const PlanText& label : layout.wellLabels) {
                if (label.box.contains(extension.p1() + outward * unit))
                    extension.setP1(outward.y() < 0 ? QPointF(extension.x1(), label.box.top() - unit)
                                                    : QPointF(label.box.right() + unit, extension.y1()));
            }
        }
        if (!fits.spacing)
            PlaceSpacingBeside(dimension, area, unit);
        layout.spacing = dimension;
    }
    layout.scaleBar = LayOutScaleBar(row, scale, unit);
    layout.legend = LayOutLegend(row, layout.ring.has_value(), !points.empty(), layout.labelStep,
                                 layout.labelsOmitted, unit);
    return layout;
}

QFont FigureFont(double unit, double points)
{
    QFont font(style::TextFamilies());
    font.setPixelSize(std::max(1, static_cast<int>(points * unit)));
    return font;
}

QColor PitFill()
{
    return {235, 242, 242};
}

void DrawPit(QPainter& painter, const QRectF& pit, const QBrush& fill, double unit)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 0.8 * unit));
    painter.setBrush(fill);
    painter.drawRect(pit);
    painter.restore();
}

double WellSymbolRadius(double spacing, double narrowSide, double unit)
{
    const double legible = std::clamp(spacing / 3, kSmallestWell * unit, kLargestWell * unit);
    return std::min({legible, spacing / 2.4, narrowSide / 6});
}

namespace {

// The ring the wells stand on: thin and dashed, a line set out, not built.
QPen RingPen(double unit)
{
    QPen pen(Qt::black, 0.5 * unit, Qt::DashLine);
    pen.setDashPattern({6, 3});
    return pen;
}

void DrawWellSymbols(QPainter& painter, const std::vector<QPointF>& centres, double radius, double unit)
{
    painter.save();
    painter.setPen(QPen(Qt::black, std::min(0.6 * unit, radius / 2)));
    painter.setBrush(Qt::white);
    for (const QPointF& centre : centres)
        painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void DrawRuns(QPainter& painter, const PlanText& text, const QFont& font)
{
    painter.save();
    const QPointF centre = text.box.center();
    painter.translate(centre);
    if (text.rotated)
        painter.rotate(-90);
    const QFontMetricsF metrics(font);
    QPointF at(-RunsWidth(text.runs, font) / 2, (metrics.ascent() - metrics.descent()) / 2);
    for (const TextRun& run : text.runs) {
        const QFont runFont = RunFont(font, run);
        painter.setFont(runFont);
        painter.drawText(at, run.text);
        at.rx() += QFontMetricsF(runFont).horizontalAdvance(run.text);
    }
    painter.restore();
}

// An oblique stroke across each end of a dimension line.
void DrawDimension(QPainter& painter, const PlanDimension& dimension, const QFont& font, double unit)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 0.4 * unit));
    for (const QLineF& extension : dimension.extensions)
        painter.drawLine(extension);
    painter.setPen(QPen(Qt::black, 0.5 * unit));
    painter.drawLine(DrawnLine(dimension.line, unit));
    painter.setPen(QPen(Qt::black, 0.9 * unit));
    const QPointF tick(kTick * unit, -kTick * unit);
    for (const QPointF end : {dimension.line.p1(), dimension.line.p2()})
        painter.drawLine(end - tick, end + tick);
    if (dimension.inLine) {
        const QRectF ground = dimension.text.Bounds().adjusted(-2 * unit, 0, 2 * unit, 0);
        painter.fillRect(dimension.text.rotated ? dimension.text.Bounds().adjusted(0, -2 * unit, 0, 2 * unit)
                                                : ground,
                         Qt::white);
    }
    painter.restore();
    DrawRuns(painter, dimension.text, font);
}

void DrawScaleBar(QPainter& painter, const PlanScaleBar& bar, const QFont& font, double unit)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 0.5 * unit));
    QRectF half = bar.bar;
    half.setWidth(bar.bar.width() / 2);
    painter.setBrush(Qt::black);
    painter.drawRect(half);
    painter.setBrush(Qt::white);
    painter.drawRect(half.translated(half.width(), 0));
    painter.restore();
    for (const PlanText& text : bar.texts)
        DrawRuns(painter, text, font);
}

void DrawLegend(QPainter& painter, const PlanLayout& layout, const QFont& font, double unit)
{
    for (const PlanLegendEntry& entry : layout.legend) {
        const QPointF middle = entry.symbolBox.center();
        switch (entry.symbol) {
        case PlanLegendEntry::Symbol::PitOutline:
            painter.save();
            painter.setPen(QPen(Qt::black, 0.8 * unit));
            painter.drawLine(QPointF(entry.symbolBox.left() + unit, middle.y()),
                             QPointF(entry.symbolBox.right() - unit, middle.y()));
            painter.restore();
            break;
        case PlanLegendEntry::Symbol::Ring:
            painter.save();
            painter.setPen(RingPen(unit));
            painter.drawLine(QPointF(entry.symbolBox.left() + unit, middle.y()),
                             QPointF(entry.symbolBox.right() - unit, middle.y()));
            painter.restore();
            break;
        case PlanLegendEntry::Symbol::Well:
            DrawWellSymbols(painter, {middle}, std::max(layout.wellRadius, kSmallestWell * unit), unit);
            break;
        }
        DrawRuns(painter, entry.text, font);
    }
}

}  // namespace

void DrawWells(QPainter& painter, const QRectF& pit, double scale, const std::vector<PlanPoint>& wells,
               double spacing, double unit)
{
    std::vector<QPointF> centres;
    centres.reserve(wells.size());
    for (const PlanPoint& well : wells)
        centres.emplace_back(pit.left() + well.X * scale, pit.top() + well.Y * scale);
    const double narrowSide = std::min(pit.width(), pit.height());
    DrawWellSymbols(painter, centres, WellSymbolRadius(spacing * scale, narrowSide, unit), unit);
}

void DrawPlan(QPainter& painter, const QRectF& area, const PlanData& plan, double unit)
{
    const PlanLayout layout = LayOutPlan(plan, area, unit);
    const QFont font = FigureFont(unit);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    if (layout.scale > 0) {
        DrawPit(painter, layout.pit, PitFill(), unit);
        if (layout.ring) {
            painter.save();
            painter.setPen(RingPen(unit));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(*layout.ring);
            painter.restore();
        }
        if (layout.offset)
            DrawDimension(painter, *layout.offset, font, unit);
        DrawWellSymbols(painter, layout.wells, layout.wellRadius, unit);
        const QFont labelFont = WellLabelFont(unit);
        for (const PlanText& label : layout.wellLabels)
            DrawRuns(painter, label, labelFont);
        DrawDimension(painter, layout.length, font, unit);
        DrawDimension(painter, layout.width, font, unit);
        if (layout.spacing)
            DrawDimension(painter, *layout.spacing, font, unit);
        DrawScaleBar(painter, layout.scaleBar, font, unit);
        DrawLegend(painter, layout, font, unit);
    }
    DrawRuns(painter, layout.note, font);
    painter.restore();
}

}  // namespace pitwell::sheet
