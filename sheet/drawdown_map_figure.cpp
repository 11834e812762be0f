#include "drawdown_map_figure.h"

#include "plan_figure.h"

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

// Levels read as the engine's numbers do; the sentences' drawdowns to the
// centimetre, flows to the cubic metre.
QString Level(double value)
{
    return QString::fromStdString(FormatSignificant(value, 6));
}

QString Metres(double value)
{
    return QString::number(value, 'f', 2);
}

// The plan's region the map covers: the grid's extent, or without a grid
// the pit and the margin the engine's map would have had.
struct PlanBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

PlanBox MappedRegion(const DesignCheck& check)
{
    if (check.Map && check.Map->Grid.Columns > 1 && check.Map->Grid.Rows > 1) {
        const DrawdownGrid& grid = check.Map->Grid;
        return {grid.X0, grid.Y0, grid.X0 + static_cast<double>(grid.Columns - 1) * grid.StepX,
                grid.Y0 + static_cast<double>(grid.Rows - 1) * grid.StepY};
    }
    const double margin = std::min(check.PitLength, check.PitWidth) / 4;
    return {-margin, -margin, check.PitLength + margin, check.PitWidth + margin};
}

const VariantCheck& Design(const DesignCheck& check)
{
    return check.Of(CheckVariant::Design);
}

enum class Symbol { Isoline, Required, Shortfall, Well, Least };

struct LegendEntry {
    Symbol symbol;
    QString text;
    QRectF box;  // the symbol and its text
};

std::vector<LegendEntry> LegendEntries(const DesignCheck& check)
{
    std::vector<LegendEntry> entries;
    if (check.Map) {
        entries.push_back({Symbol::Isoline,
                           QStringLiteral("等降深线（m），间隔 %1 m").arg(Level(check.Map->LevelStep)),
                           {}});
        entries.push_back(
            {Symbol::Required, QStringLiteral("要求降深 s = %1 m").arg(Level(check.RequiredDrawdown)), {}});
        entries.push_back({Symbol::Shortfall, QStringLiteral("基坑内降深小于要求降深"), {}});
    }
    entries.push_back({Symbol::Well, QStringLiteral("降水井"), {}});
    if (check.Map && Design(check).Least)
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

struct Layout {
    DrawdownMapGeometry geometry;
    QRectF caption;
    std::vector<LegendEntry> legend;
};

Layout LayOut(const QRectF& area, const DesignCheck& check, double unit, const QPaintDevice* device)
{
    const QFontMetricsF metrics(FigureFont(unit), device);
    Layout layout;
    layout.caption = QRectF(area.left(), area.top(), area.width(), 18 * unit);
    layout.legend = LegendEntries(check);
    const double legendHeight = FlowLegend(layout.legend, area.width() - 12 * unit, metrics, unit);
    const double legendTop = area.bottom() - 4 * unit - legendHeight;
    for (LegendEntry& entry : layout.legend)
        entry.box.translate(area.left() + 6 * unit, legendTop);

    const QRectF room(QPointF(area.left() + 6 * unit, layout.caption.bottom() + 2 * unit),
                      QPointF(area.right() - 6 * unit, legendTop - 6 * unit));
    const PlanBox box = MappedRegion(check);
    const double width = box.right - box.left;
    const double height = box.bottom - box.top;
    DrawdownMapGeometry& geometry = layout.geometry;
    geometry.scale = width > 0 && height > 0 && room.isValid()
                         ? std::min(room.width() / width, room.height() / height)
                         : 0;
    const QSizeF size(width * geometry.scale, height * geometry.scale);
    geometry.map = QRectF(room.center() - QPointF(size.width(), size.height()) / 2, size);
    geometry.pit =
        QRectF(geometry.map.left() - box.left * geometry.scale, geometry.map.top() - box.top * geometry.scale,
               check.PitLength * geometry.scale, check.PitWidth * geometry.scale);
    return layout;
}

// The part of the grid where the drawdown is below `level`, as one path:
// whole runs of cells below it as rectangles, the cells it crosses cut
// along the straight line between their edges' interpolated points. All
// pieces run clockwise, so that filled at once they join without seams.
QPainterPath ShortfallArea(const DrawdownGrid& grid, double level, const DrawdownMapGeometry& geometry)
{
    constexpr std::size_t kNoRun = std::numeric_limits<std::size_t>::max();
    auto node = [&](std::size_t i, std::size_t j) {
        return geometry.ToDevice(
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

QPolygonF DevicePoints(const Polyline& line, const DrawdownMapGeometry& geometry)
{
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(line.Points.size()));
    for (const PlanPoint& point : line.Points)
        points << geometry.ToDevice(point);
    return points;
}

QPen IsolinePen(const Isoline& isoline, double unit)
{
    QPen pen(isoline.Required ? kRequiredColour : kIsolineColour, (isoline.Required ? 1.8 : 0.7) * unit);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void DrawIsolines(QPainter& painter, const DrawdownMap& map, const DrawdownMapGeometry& geometry, double unit)
{
    // The required line last, so that no other line crosses over it.
    for (const bool required : {false, true}) {
        for (const Isoline& isoline : map.Isolines) {
            if (isoline.Required != required)
                continue;
            QPainterPath path;
            for (const Polyline& line : isoline.Lines) {
                const QPolygonF points = DevicePoints(line, geometry);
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
void LabelIsolines(QPainter& painter, const DrawdownMap& map, const DrawdownMapGeometry& geometry,
                   double unit, std::vector<QRectF>& taken)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    for (const Isoline& isoline : map.Isolines) {
        const QString text = Level(isoline.Level);
        const QSizeF size(metrics.horizontalAdvance(text) + 4 * unit, metrics.height());
        for (const Polyline& line : isoline.Lines) {
            const QPolygonF points = DevicePoints(line, geometry);
            const double length = LineLength(points);
            if (points.size() < 2 || length < 3 * size.width())
                continue;
            for (const double fraction : {0.5, 0.3, 0.7, 0.15, 0.85}) {
                const QPointF at = PointAlong(points, fraction * length);
                const QRectF box(at - QPointF(size.width(), size.height()) / 2, size);
                if (!geometry.map.contains(box) || Overlaps(box, taken))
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

QString Caption(const DesignCheck& check)
{
    const VariantCheck& design = Design(check);
    if (!check.Map)
        return check.MapOmitted.empty() ? QStringLiteral("未计算降深等值线。")
                                        : QString::fromStdString(check.MapOmitted);
    return QStringLiteral("本设计 %1 口井，每井抽水 q_d = %2 m³/d，影响半径 R = %3 m")
        .arg(Level(design.WellCount), QString::number(design.FlowPerWell, 'f', 0),
             Metres(check.InfluenceRadius));
}

}  // namespace

QPointF DrawdownMapGeometry::ToDevice(PlanPoint point) const
{
    return {pit.left() + point.X * scale, pit.top() + point.Y * scale};
}

PlanPoint DrawdownMapGeometry::ToPlan(QPointF point) const
{
    if (!(scale > 0))
        return {};
    return {(point.x() - pit.left()) / scale, (point.y() - pit.top()) / scale};
}

DrawdownMapGeometry LayOutDrawdownMap(const QRectF& area, const DesignCheck& check, double unit,
                                      const QPaintDevice* device)
{
    return LayOut(area, check, unit, device).geometry;
}

void DrawDrawdownMap(QPainter& painter, const QRectF& area, const DesignCheck& check, double unit)
{
    const Layout layout = LayOut(area, check, unit, painter.device());
    const DrawdownMapGeometry& geometry = layout.geometry;
    const VariantCheck& design = Design(check);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(FigureFont(unit));

    painter.fillRect(geometry.map, Qt::white);
    painter.fillRect(geometry.pit, PitFill());
    if (check.Map) {
        painter.save();
        painter.setClipRect(geometry.pit, Qt::IntersectClip);
        painter.fillPath(ShortfallArea(check.Map->Grid, check.RequiredDrawdown, geometry), kShortfallColour);
        painter.restore();
        painter.save();
        painter.setClipRect(geometry.map, Qt::IntersectClip);
        DrawIsolines(painter, *check.Map, geometry, unit);
        painter.restore();
    }
    painter.setPen(QPen(kFrameColour, 0.5 * unit));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(geometry.map);
    DrawPit(painter, geometry.pit, Qt::NoBrush, unit);
    if (static_cast<double>(design.Field.Wells.size()) <= kMaxPlottedWells)
        DrawWells(painter, geometry.pit, geometry.scale, design.Field.Wells, design.WellSpacing, unit);

    // The least point's label first, so that the isolines' labels keep
    // clear of it.
    std::vector<QRectF> taken;
    QFont labelFont = FigureFont(unit);
    labelFont.setPixelSize(std::max(1, static_cast<int>(8 * unit)));
    painter.setFont(labelFont);
    const QFontMetricsF metrics(labelFont, painter.device());
    std::optional<QRectF> leastLabel;
    std::optional<QPointF> leastMark;
    QString leastText;
    if (check.Map && design.Least) {
        leastMark = geometry.ToDevice({design.Least->X, design.Least->Y});
        leastText = QStringLiteral("最小 %1 m").arg(Metres(design.Least->Drawdown));
        leastLabel = LeastLabelBox(*leastMark,
                                   QSizeF(metrics.horizontalAdvance(leastText) + 4 * unit, metrics.height()),
                                   area, unit);
        taken.push_back(*leastLabel);
        taken.push_back(QRectF(*leastMark - QPointF(5 * unit, 5 * unit), QSizeF(10 * unit, 10 * unit)));
    }
    if (check.Map)
        LabelIsolines(painter, *check.Map, geometry, unit, taken);
    if (leastMark) {
        DrawLeastSymbol(painter, *leastMark, unit);
        DrawLabel(painter, *leastLabel, leastText, kRequiredColour);
    }

    painter.setFont(FigureFont(unit));
    DrawLegend(painter, layout.legend, unit);
    painter.setPen(Qt::black);
    painter.drawText(layout.caption, Qt::AlignCenter, Caption(check));
    painter.restore();
}

}  // namespace pitwell::sheet
