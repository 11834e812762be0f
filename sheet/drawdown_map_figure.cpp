#include "drawdown_map_figure.h"

#include "check_words.h"
#include "number_format.h"
#include "plan_figure.h"
#include "vocabulary.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace pitwell::sheet {
namespace {

const QColor kIsolineColour(0, 84, 150);
const QColor kRequiredColour(200, 0, 0);
const QColor kShortfallColour(250, 208, 176);
const QColor kFrameColour(150, 150, 150);

// Levels and extents as the steps write numbers; the sentences' drawdowns
// to the centimetre, as the conclusion states them.
QString Level(double value)
{
    return vocabulary::NumberText(value, vocabulary::kStepPrecision);
}

QString Metres(double value)
{
    return vocabulary::NumberText(value, vocabulary::kConclusionLength);
}

// The plan's region the map covers: the grid's extent, or without a grid
// the pit and the margin the engine's map would have had.
QRectF MappedRegion(const DrawdownMapSubject& subject)
{
    if (subject.map && subject.map->Grid.Columns > 1 && subject.map->Grid.Rows > 1) {
        const DrawdownGrid& grid = subject.map->Grid;
        return {grid.X0, grid.Y0, static_cast<double>(grid.Columns - 1) * grid.StepX,
                static_cast<double>(grid.Rows - 1) * grid.StepY};
    }
    const double margin = std::min(subject.pitLength, subject.pitWidth) / 4;
    return {-margin, -margin, subject.pitLength + 2 * margin, subject.pitWidth + 2 * margin};
}

// One panel as drawn: its place on the device, the stretch of the plan it
// shows, and the common scale.
struct View {
    QRectF device;
    QRectF plan;
    double scale = 0;

    QPointF ToDevice(PlanPoint point) const
    {
        return device.topLeft() + QPointF((point.X - plan.left()) * scale, (point.Y - plan.top()) * scale);
    }
    // The whole pit's rectangle in this panel's placing; the panel's clip
    // cuts it to the stretch shown.
    QRectF Pit(double length, double width) const
    {
        return {ToDevice({0, 0}), QSizeF(length * scale, width * scale)};
    }
};

View ViewOf(const DrawdownMapPanel& panel, double scale)
{
    return {panel.device, panel.plan, scale};
}

// Beyond the plan's limit the wells are too many to draw one by one.
bool WellsDrawn(const DrawdownMapSubject& subject)
{
    const std::size_t count = subject.field.Wells.size();
    return count > 0 && static_cast<double>(count) <= kMaxPlottedWells;
}

enum class Symbol { Isoline, Required, Shortfall, Well, Least };

struct LegendEntry {
    Symbol symbol;
    QString text;
    QRectF box;  // the symbol and its text
};

std::vector<LegendEntry> LegendEntries(const DrawdownMapSubject& subject)
{
    std::vector<LegendEntry> entries;
    if (const std::shared_ptr<const DrawdownMap>& map = subject.map) {
        // Where the drawdown is nought nearly everywhere there are no
        // levels to draw, and no step to state.
        const bool levels =
            map->LevelStep > 0 &&
            std::any_of(map->Isolines.begin(), map->Isolines.end(),
                        [](const Isoline& isoline) { return !isoline.Required && !isoline.Lines.empty(); });
        if (levels)
            entries.push_back(
                {Symbol::Isoline, QStringLiteral("等降深线（m），间隔 %1 m").arg(Level(map->LevelStep)), {}});
        // A requirement reached nowhere on the map has no line to look for.
        const bool reached =
            std::any_of(map->Isolines.begin(), map->Isolines.end(),
                        [](const Isoline& isoline) { return isoline.Required && !isoline.Lines.empty(); });
        entries.push_back({Symbol::Required,
                           QStringLiteral("要求降深 %1 = %2 m%3")
                               .arg(QString::fromLatin1(subject.requiredSymbol).remove(QLatin1Char('_')),
                                    Level(subject.requiredDrawdown),
                                    reached ? QString() : QStringLiteral("（图内未达到）")),
                           {}});
        entries.push_back({Symbol::Shortfall, QStringLiteral("基坑内降深小于要求降深"), {}});
    }
    if (WellsDrawn(subject))
        entries.push_back({Symbol::Well, QStringLiteral("降水井"), {}});
    if (subject.map && subject.least)
        entries.push_back({Symbol::Least, QStringLiteral("基坑内最小降深点"), {}});
    return entries;
}

double SymbolWidth(double unit)
{
    return 16 * unit;
}

// Flows the entries into centred rows of `width` from the top of the
// legend; returns the legend's height.
double FlowLegend(std::vector<LegendEntry>& entries, double width, const QFontMetricsF& metrics, double unit)
{
    const double rowHeight = std::max(13 * unit, metrics.height() + 2 * unit);
    const double gap = 12 * unit;
    double x = 0;
    double y = 0;
    std::size_t rowStart = 0;
    auto centreRow = [&](std::size_t end) {
        const double rowWidth = x - gap;
        for (std::size_t i = rowStart; i < end; ++i)
            entries[i].box.translate((width - rowWidth) / 2, 0);
        rowStart = end;
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double entryWidth = SymbolWidth(unit) + 3 * unit + metrics.horizontalAdvance(entries[i].text);
        if (x > 0 && x + entryWidth > width) {
            centreRow(i);
            x = 0;
            y += rowHeight;
        }
        entries[i].box = QRectF(x, y, entryWidth, rowHeight);
        x += entryWidth + gap;
    }
    centreRow(entries.size());
    return entries.empty() ? 0 : y + rowHeight;
}

// A long map in up to this many panels.
constexpr int kMaxPanels = 6;
// Splitting must gain at least this much scale; a pit of ordinary
// proportions stays whole.
constexpr double kSplitGain = 1.5;

struct Split {
    bool rows = true;  // pieces of x under each other; else pieces of y side by side
    int count = 1;
    double scale = 0;
    double band = 0;  // room above each panel for its stretch's label
    double gap = 0;   // between panels
};

// The scale at which `count` panels of the plan fill `room`.
double SplitScale(const QSizeF& room, const QSizeF& plan, bool rows, int count, double band, double gap)
{
    const double n = count;
    const double bands = count > 1 ? band : 0;
    if (rows)
        return std::min(room.width() * n / plan.width(),
                        (room.height() - n * bands - (n - 1) * gap) / (n * plan.height()));
    return std::min((room.width() - (n - 1) * gap) / (n * plan.width()),
                    (room.height() - bands) * n / plan.height());
}

Split ChooseSplit(const QSizeF& room, const QSizeF& plan, double band, double gap)
{
    Split best{plan.width() >= plan.height(), 1, 0, 0, 0};
    best.scale = SplitScale(room, plan, best.rows, 1, band, gap);
    const double whole = best.scale;
    for (int count = 2; count <= kMaxPanels; ++count) {
        const double scale = SplitScale(room, plan, best.rows, count, band, gap);
        if (scale > best.scale && scale >= kSplitGain * whole)
            best = {best.rows, count, scale, band, gap};
    }
    return best;
}

std::vector<DrawdownMapPanel> PlacePanels(const QRectF& room, const QRectF& plan, const Split& split)
{
    const double n = split.count;
    const QSizeF piece =
        split.rows ? QSizeF(plan.width() / n, plan.height()) : QSizeF(plan.width(), plan.height() / n);
    const QSizeF size = piece * split.scale;
    const double band = split.count > 1 ? split.band : 0;
    const QSizeF whole = split.rows ? QSizeF(size.width(), n * (size.height() + band) + (n - 1) * split.gap)
                                    : QSizeF(n * size.width() + (n - 1) * split.gap, size.height() + band);
    const QPointF origin = room.center() - QPointF(whole.width(), whole.height()) / 2;
    std::vector<DrawdownMapPanel> panels;
    for (int k = 0; k < split.count; ++k) {
        const double step = k;
        const QPointF at = split.rows ? origin + QPointF(0, step * (size.height() + band + split.gap) + band)
                                      : origin + QPointF(step * (size.width() + split.gap), band);
        const QPointF from = split.rows ? QPointF(plan.left() + step * piece.width(), plan.top())
                                        : QPointF(plan.left(), plan.top() + step * piece.height());
        panels.push_back({QRectF(at, size), QRectF(from, piece)});
    }
    return panels;
}

struct Layout {
    DrawdownMapGeometry geometry;
    QRectF caption;
    std::vector<LegendEntry> legend;
    bool split = false;
    bool rows = true;
};

Layout LayOut(const QRectF& area, const DrawdownMapSubject& subject, double unit, const QPaintDevice* device)
{
    const QFontMetricsF metrics(FigureFont(unit), device);
    Layout layout;
    layout.caption = QRectF(area.left(), area.top(), area.width(), 18 * unit);
    layout.legend = LegendEntries(subject);
    const double legendHeight = FlowLegend(layout.legend, area.width() - 12 * unit, metrics, unit);
    const double legendTop = area.bottom() - 4 * unit - legendHeight;
    for (LegendEntry& entry : layout.legend)
        entry.box.translate(area.left() + 6 * unit, legendTop);

    const QRectF room(QPointF(area.left() + 6 * unit, layout.caption.bottom() + 2 * unit),
                      QPointF(area.right() - 6 * unit, legendTop - 6 * unit));
    DrawdownMapGeometry& geometry = layout.geometry;
    geometry.plan = MappedRegion(subject);
    if (!(geometry.plan.width() > 0 && geometry.plan.height() > 0) || !room.isValid())
        return layout;
    const Split split = ChooseSplit(room.size(), geometry.plan.size(), metrics.height() + 2 * unit, 6 * unit);
    if (!(split.scale > 0) || !std::isfinite(split.scale))
        return layout;
    geometry.scale = split.scale;
    geometry.panels = PlacePanels(room, geometry.plan, split);
    layout.split = split.count > 1;
    layout.rows = split.rows;
    return layout;
}

// The part of the grid where the drawdown is below `level`, as one path:
// whole runs of cells below it as rectangles, the cells it crosses cut
// along the straight line between their edges' interpolated points. All
// pieces run clockwise, so that filled at once they join without seams.
QPainterPath ShortfallArea(const DrawdownGrid& grid, double level, const View& view)
{
    constexpr std::size_t kNoRun = std::numeric_limits<std::size_t>::max();
    auto node = [&](std::size_t i, std::size_t j) {
        return view.ToDevice(
            {grid.X0 + static_cast<double>(i) * grid.StepX, grid.Y0 + static_cast<double>(j) * grid.StepY});
    };
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (std::size_t j = 0; j + 1 < grid.Rows; ++j) {
        std::size_t runStart = kNoRun;
        auto closeRun = [&](std::size_t end) {
            if (runStart != kNoRun)
                path.addRect(QRectF(node(runStart, j), node(end, j + 1)));
            runStart = kNoRun;
        };
        for (std::size_t i = 0; i + 1 < grid.Columns; ++i) {
            const std::array<double, 4> value = {grid.At(i, j), grid.At(i + 1, j), grid.At(i + 1, j + 1),
                                                 grid.At(i, j + 1)};
            const auto below = std::count_if(value.begin(), value.end(), [&](double v) { return v < level; });
            if (below == 4) {
                if (runStart == kNoRun)
                    runStart = i;
                continue;
            }
            closeRun(i);
            if (below == 0)
                continue;
            const std::array<QPointF, 4> corner = {node(i, j), node(i + 1, j), node(i + 1, j + 1),
                                                   node(i, j + 1)};
            QPolygonF piece;
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t next = (k + 1) % 4;
                if (value[k] < level)
                    piece << corner[k];
                if ((value[k] < level) != (value[next] < level)) {
                    const double t = (level - value[k]) / (value[next] - value[k]);
                    piece << corner[k] + t * (corner[next] - corner[k]);
                }
            }
            path.addPolygon(piece);
            path.closeSubpath();
        }
        closeRun(grid.Columns - 1);
    }
    return path;
}

QPolygonF DevicePoints(const Polyline& line, const View& view)
{
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(line.Points.size()));
    for (const PlanPoint& point : line.Points)
        points << view.ToDevice(point);
    return points;
}

QPen IsolinePen(const Isoline& isoline, double unit)
{
    QPen pen(isoline.Required ? kRequiredColour : kIsolineColour, (isoline.Required ? 1.8 : 0.7) * unit);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void DrawIsolines(QPainter& painter, const DrawdownMap& map, const View& view, double unit)
{
    // The required line last, so that no other line crosses over it.
    for (const bool required : {false, true}) {
        for (const Isoline& isoline : map.Isolines) {
            if (isoline.Required != required)
                continue;
            QPainterPath path;
            for (const Polyline& line : isoline.Lines) {
                const QPolygonF points = DevicePoints(line, view);
                if (points.size() < 2)
                    continue;
                path.addPolygon(points);
                if (line.Closed)
                    path.closeSubpath();
            }
            painter.strokePath(path, IsolinePen(isoline, unit));
        }
    }
}

// The point `distance` along a line of points.
QPointF PointAlong(const QPolygonF& points, double distance)
{
    for (qsizetype i = 1; i < points.size(); ++i) {
        const double step = QLineF(points[i - 1], points[i]).length();
        if (distance <= step && step > 0)
            return points[i - 1] + (distance / step) * (points[i] - points[i - 1]);
        distance -= step;
    }
    return points.back();
}

double LineLength(const QPolygonF& points)
{
    double length = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        length += QLineF(points[i - 1], points[i]).length();
    return length;
}

bool Overlaps(const QRectF& rect, const std::vector<QRectF>& taken)
{
    return std::any_of(taken.begin(), taken.end(),
                       [&](const QRectF& other) { return other.intersects(rect); });
}

// A label on the line over a white box, in the line's colour.
void DrawLabel(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour)
{
    painter.fillRect(box, Qt::white);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

// One label on each line long enough to carry it, at the first of a few
// places along it where it stays inside the map and clear of the labels
// placed before; a crowded map labels fewer lines rather than overprint.
void LabelIsolines(QPainter& painter, const DrawdownMap& map, const View& view, double unit,
                   std::vector<QRectF>& taken)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    for (const Isoline& isoline : map.Isolines) {
        const QString text = Level(isoline.Level);
        const QSizeF size(metrics.horizontalAdvance(text) + 4 * unit, metrics.height());
        for (const Polyline& line : isoline.Lines) {
            const QPolygonF points = DevicePoints(line, view);
            const double length = LineLength(points);
            if (points.size() < 2 || length < 3 * size.width())
                continue;
            for (const double fraction : {0.5, 0.3, 0.7, 0.15, 0.85}) {
                const QPointF at = PointAlong(points, fraction * length);
                const QRectF box(at - QPointF(size.width(), size.height()) / 2, size);
                if (!view.device.contains(box) || Overlaps(box, taken))
                    continue;
                taken.push_back(box);
                DrawLabel(painter, box, text, isoline.Required ? kRequiredColour : kIsolineColour);
                break;
            }
        }
    }
}

QPolygonF Diamond(QPointF centre, double radius)
{
    return QPolygonF{} << centre + QPointF(0, -radius) << centre + QPointF(radius, 0)
                       << centre + QPointF(0, radius) << centre + QPointF(-radius, 0);
}

void DrawLeastSymbol(QPainter& painter, QPointF centre, double unit)
{
    painter.setPen(QPen(Qt::black, 0.6 * unit));
    painter.setBrush(kRequiredColour);
    painter.drawPolygon(Diamond(centre, 4 * unit));
}

// Where the least point's label goes: beside the mark, on the side with
// room, kept inside the figure.
QRectF LeastLabelBox(QPointF mark, const QSizeF& size, const QRectF& area, double unit)
{
    QRectF box(QPointF(mark.x() + 6 * unit, mark.y() - size.height() / 2), size);
    if (box.right() > area.right())
        box.moveRight(mark.x() - 6 * unit);
    box.moveTop(std::clamp(box.top(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    return box;
}

void DrawLegend(QPainter& painter, const std::vector<LegendEntry>& legend, double unit)
{
    for (const LegendEntry& entry : legend) {
        const QRectF symbol(entry.box.topLeft(), QSizeF(SymbolWidth(unit), entry.box.height()));
        const QPointF middle = symbol.center();
        painter.save();
        switch (entry.symbol) {
        case Symbol::Isoline:
        case Symbol::Required: {
            Isoline sample;
            sample.Required = entry.symbol == Symbol::Required;
            painter.setPen(IsolinePen(sample, unit));
            painter.drawLine(QPointF(symbol.left() + unit, middle.y()),
                             QPointF(symbol.right() - unit, middle.y()));
            break;
        }
        case Symbol::Shortfall:
            painter.setPen(QPen(kFrameColour, 0.5 * unit));
            painter.setBrush(kShortfallColour);
            painter.drawRect(symbol.adjusted(unit, 3 * unit, -unit, -3 * unit));
            break;
        case Symbol::Well:
            painter.setPen(QPen(Qt::black, 0.6 * unit));
            painter.setBrush(Qt::white);
            painter.drawEllipse(middle, 3 * unit, 3 * unit);
            break;
        case Symbol::Least: DrawLeastSymbol(painter, middle, unit); break;
        }
        painter.restore();
        painter.setPen(Qt::black);
        painter.drawText(QRectF(QPointF(symbol.right() + 3 * unit, entry.box.top()), entry.box.bottomRight()),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.text);
    }
}

QString Caption(const DrawdownMapSubject& subject)
{
    if (!subject.map)
        return subject.mapOmitted ? vocabulary::OmissionSentence(*subject.mapOmitted)
                                  : QStringLiteral("未计算降深等值线。");
    return QStringLiteral("%1 %2 口井，单井设计流量 %3 m³/d，影响半径 %4 m")
        .arg(subject.name, Level(subject.wellCount),
             vocabulary::NumberText(subject.flowPerWell, subject.flowPrecision),
             Metres(subject.influenceRadius));
}

// Where the wells' numbers J1 ... Jn go: each just outside its circle on
// the side away from the pit. All or none, as neighbours allow (thinned
// numbers on a ring would leave the reader counting); none unless the
// subject asks for them.
std::vector<QRectF> WellNumberBoxes(const View& view, const DrawdownMapSubject& subject, double unit,
                                    const QFontMetricsF& metrics)
{
    const std::vector<PlanPoint>& wells = subject.field.Wells;
    if (!subject.numbered || !WellsDrawn(subject))
        return {};
    const QRectF pit = view.Pit(subject.pitLength, subject.pitWidth);
    const double gap = unit;
    const double widest = metrics.horizontalAdvance(QStringLiteral("J%1").arg(wells.size()));
    if (wells.size() > 1 && subject.wellSpacing * view.scale < widest + 2 * gap)
        return {};
    const double radius =
        WellSymbolRadius(subject.wellSpacing * view.scale, std::min(pit.width(), pit.height()), unit);
    const auto side = [](double value, double far) { return value <= 0 ? -1.0 : value >= far ? 1.0 : 0.0; };
    std::vector<QRectF> boxes;
    for (std::size_t i = 0; i < wells.size(); ++i) {
        const PlanPoint& at = wells[i];
        QPointF outward(side(at.X, subject.pitLength), side(at.Y, subject.pitWidth));
        if (outward.isNull())
            outward = QPointF(1, -1);  // a well inside the pit: above to its right
        const QSizeF size(metrics.horizontalAdvance(QStringLiteral("J%1").arg(i + 1)), metrics.height());
        const QPointF middle = view.ToDevice(at) + QPointF(outward.x() * (radius + gap + size.width() / 2),
                                                           outward.y() * (radius + gap + size.height() / 2));
        boxes.emplace_back(middle - QPointF(size.width() / 2, size.height() / 2), size);
    }
    return boxes;
}

// The wells' numbers on a white ground, so that the isolines do not cross
// them (the isolines' labels keep clear of them).
void DrawWellNumbers(QPainter& painter, const View& view, const DrawdownMapSubject& subject, double unit)
{
    const QFont font = FigureFont(unit, style::kFigureLabelPoints);
    const std::vector<QRectF> boxes =
        WellNumberBoxes(view, subject, unit, QFontMetricsF(font, painter.device()));
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        painter.fillRect(boxes[i], QColor(255, 255, 255, 220));
        painter.drawText(boxes[i], Qt::AlignCenter, QStringLiteral("J%1").arg(i + 1));
    }
    painter.restore();
}

// One panel's share of the map, clipped to it: the ground, the shortfall,
// the isolines, the pit and the wells.
void DrawPanel(QPainter& painter, const View& view, const DrawdownMapSubject& subject, double unit)
{
    const QRectF pit = view.Pit(subject.pitLength, subject.pitWidth);
    painter.save();
    painter.setClipRect(view.device, Qt::IntersectClip);
    painter.fillRect(view.device, Qt::white);
    painter.fillRect(pit, PitFill());
    if (subject.map) {
        painter.save();
        painter.setClipRect(pit, Qt::IntersectClip);
        painter.fillPath(ShortfallArea(subject.map->Grid, subject.requiredDrawdown, view), kShortfallColour);
        painter.restore();
        DrawIsolines(painter, *subject.map, view, unit);
    }
    DrawPit(painter, pit, Qt::NoBrush, unit);
    if (WellsDrawn(subject)) {
        DrawWells(painter, pit, view.scale, subject.field.Wells, subject.wellSpacing, unit);
        DrawWellNumbers(painter, view, subject, unit);
    }
    painter.restore();
    painter.setPen(QPen(kFrameColour, 0.5 * unit));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(view.device);
}

// Above each panel of a split map, the stretch of the plan it shows.
void LabelPanel(QPainter& painter, const DrawdownMapPanel& panel, bool rows)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QString text =
        rows ? QStringLiteral("x = %1 ~ %2 m").arg(Level(panel.plan.left()), Level(panel.plan.right()))
             : QStringLiteral("y = %1 ~ %2 m").arg(Level(panel.plan.top()), Level(panel.plan.bottom()));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(panel.device.left(), panel.device.top() - metrics.height() - metrics.descent(),
                            std::max(panel.device.width(), metrics.horizontalAdvance(text)),
                            metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace

QPointF DrawdownMapGeometry::ToDevice(PlanPoint point) const
{
    for (const DrawdownMapPanel& panel : panels) {
        if (panel.plan.contains(QPointF(point.X, point.Y)))
            return ViewOf(panel, scale).ToDevice(point);
    }
    return panels.empty() ? QPointF() : ViewOf(panels.front(), scale).ToDevice(point);
}

std::optional<PlanPoint> DrawdownMapGeometry::ToPlan(QPointF point) const
{
    for (const DrawdownMapPanel& panel : panels) {
        if (panel.device.contains(point))
            return PlanPoint{panel.plan.left() + (point.x() - panel.device.left()) / scale,
                             panel.plan.top() + (point.y() - panel.device.top()) / scale};
    }
    return std::nullopt;
}

DrawdownMapSubject DesignMapSubject(const DesignCheck& check)
{
    const VariantCheck& design = check.Of(CheckVariant::Design);
    DrawdownMapSubject subject;
    subject.name = vocabulary::VariantCaption(CheckVariant::Design);
    subject.pitLength = check.PitLength;
    subject.pitWidth = check.PitWidth;
    subject.requiredDrawdown = check.RequiredDrawdown;
    subject.influenceRadius = check.InfluenceRadius;
    subject.wellCount = design.WellCount;
    subject.flowPerWell = design.FlowPerWell;
    subject.wellSpacing = design.WellSpacing;
    subject.field = design.Field;
    if (check.Map)
        subject.map = std::make_shared<const DrawdownMap>(*check.Map);
    subject.mapOmitted = check.MapOmitted;
    subject.least = design.Least;
    // J1 … Jn as the plan numbers them, where there is room.
    subject.numbered = true;
    return subject;
}

double NeighbourSpacing(const std::vector<PlanPoint>& wells)
{
    double spacing = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < wells.size(); ++i)
        spacing = std::min(spacing, std::hypot(wells[i].X - wells[i - 1].X, wells[i].Y - wells[i - 1].Y));
    return std::isfinite(spacing) ? spacing : 0;
}

namespace {

// What a layout's symbols are sized by: the spacing of neighbours in the
// list's order, leaving out pairs standing on one another (closer than
// 2 r_w, which the check's note names). Two wells placed by hand on one
// spot would otherwise shrink every well's circle to nothing. Wells that
// are all that close keep their own spacing.
double SymbolSpacing(const std::vector<PlanPoint>& wells, double wellRadius)
{
    double spacing = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < wells.size(); ++i) {
        const double apart = std::hypot(wells[i].X - wells[i - 1].X, wells[i].Y - wells[i - 1].Y);
        if (apart >= 2 * wellRadius)
            spacing = std::min(spacing, apart);
    }
    return std::isfinite(spacing) ? spacing : NeighbourSpacing(wells);
}

}  // namespace

DrawdownMapSubject LayoutMapSubject(const QString& name, const LayoutBasis& basis, const LayoutCheck& layout)
{
    DrawdownMapSubject subject;
    subject.name = name;
    subject.pitLength = basis.PitLength;
    subject.pitWidth = basis.PitWidth;
    subject.requiredDrawdown = basis.Required.Value;
    subject.requiredSymbol = "s_d";
    subject.influenceRadius = basis.Physics.InfluenceRadius;
    subject.wellCount = static_cast<double>(layout.Field.Wells.size());
    subject.flowPerWell = layout.DesignFlow;
    // A solved flow is on the 0.01 m³/d grid unless 1.1 Q / n governs it;
    // a typed one reads as typed.
    subject.flowPrecision =
        layout.Typed ? vocabulary::kAllDigits : vocabulary::HundredthsWhereExact(layout.DesignFlow);
    subject.wellSpacing = SymbolSpacing(layout.Field.Wells, layout.Field.WellRadius);
    subject.field = layout.Field;
    subject.least = layout.Least;
    subject.numbered = true;
    const double count = subject.wellCount;
    if (!(count <= kMaxSearchedWells)) {
        subject.mapOmitted = Omission{OmissionReason::TooManyWellsForMap, count, kMaxSearchedWells};
        return subject;
    }
    if (!layout.Least) {
        subject.mapOmitted = Omission{OmissionReason::MapWithoutDrawdown, count, 0};
        return subject;
    }
    DrawdownMap map = ComputeDrawdownMap(layout.Field, basis.PitLength, basis.PitWidth, basis.Required.Value);
    const bool finite = std::all_of(map.Grid.Values.begin(), map.Grid.Values.end(),
                                    [](double v) { return std::isfinite(v); });
    if (!finite || map.Grid.Values.empty()) {
        subject.mapOmitted = Omission{OmissionReason::MapOutOfRange, count, 0};
        return subject;
    }
    subject.map = std::make_shared<const DrawdownMap>(std::move(map));
    return subject;
}

DrawdownMapGeometry LayOutDrawdownMap(const QRectF& area, const DrawdownMapSubject& subject, double unit,
                                      const QPaintDevice* device)
{
    return LayOut(area, subject, unit, device).geometry;
}

DrawdownMapGeometry LayOutDrawdownMap(const QRectF& area, const DesignCheck& check, double unit,
                                      const QPaintDevice* device)
{
    return LayOutDrawdownMap(area, DesignMapSubject(check), unit, device);
}

void DrawDrawdownMap(QPainter& painter, const QRectF& area, const DesignCheck& check, double unit)
{
    DrawDrawdownMap(painter, area, DesignMapSubject(check), unit);
}

void DrawDrawdownMap(QPainter& painter, const QRectF& area, const DrawdownMapSubject& subject, double unit)
{
    const Layout layout = LayOut(area, subject, unit, painter.device());
    const DrawdownMapGeometry& geometry = layout.geometry;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(FigureFont(unit));
    for (const DrawdownMapPanel& panel : geometry.panels) {
        DrawPanel(painter, ViewOf(panel, geometry.scale), subject, unit);
        if (layout.split)
            LabelPanel(painter, panel, layout.rows);
    }

    // The least point's label first, so that the isolines' labels keep
    // clear of it.
    std::vector<QRectF> taken;
    const QFont labelFont = FigureFont(unit, style::kFigureLabelPoints);
    painter.setFont(labelFont);
    const QFontMetricsF metrics(labelFont, painter.device());
    std::optional<QRectF> leastLabel;
    std::optional<QPointF> leastMark;
    QString leastText;
    if (subject.map && subject.least && !geometry.panels.empty()) {
        leastMark = geometry.ToDevice({subject.least->X, subject.least->Y});
        leastText = QStringLiteral("最小 %1 m").arg(Metres(subject.least->Drawdown));
        leastLabel = LeastLabelBox(*leastMark,
                                   QSizeF(metrics.horizontalAdvance(leastText) + 4 * unit, metrics.height()),
                                   area, unit);
        taken.push_back(*leastLabel);
        taken.emplace_back(*leastMark - QPointF(5 * unit, 5 * unit), QSizeF(10 * unit, 10 * unit));
    }
    for (const DrawdownMapPanel& panel : geometry.panels) {
        const std::vector<QRectF> numbers =
            WellNumberBoxes(ViewOf(panel, geometry.scale), subject, unit, metrics);
        taken.insert(taken.end(), numbers.begin(), numbers.end());
    }
    if (subject.map) {
        for (const DrawdownMapPanel& panel : geometry.panels)
            LabelIsolines(painter, *subject.map, ViewOf(panel, geometry.scale), unit, taken);
    }
    if (leastMark) {
        DrawLeastSymbol(painter, *leastMark, unit);
        DrawLabel(painter, *leastLabel, leastText, kRequiredColour);
    }

    painter.setFont(FigureFont(unit));
    DrawLegend(painter, layout.legend, unit);
    painter.setPen(Qt::black);
    painter.drawText(layout.caption, Qt::AlignCenter, Caption(subject));
    painter.restore();
}

}  // namespace pitwell::sheet
