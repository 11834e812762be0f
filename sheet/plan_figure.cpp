#include "plan_figure.h"

#include "pitwell/engine.h"
#include "vocabulary.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetrics>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace pitwell::sheet {
namespace {

QString Number(double value)
{
    return QString::fromStdString(FormatSignificant(value, 6));
}

// "L = 60 m": a quantity's symbol, its value and its unit.
QString Equation(const char* symbol, double value, const char* unit)
{
    return QStringLiteral("%1 = %2 %3")
        .arg(QString::fromUtf8(symbol), Number(value), QString::fromUtf8(unit));
}

QString InputEquation(Quantity input, double value)
{
    const vocabulary::InputName& name = vocabulary::InputNameOf(input);
    return Equation(name.symbol, value, name.unit);
}

QString ResultEquation(Quantity result, double value)
{
    const vocabulary::ResultName& name = vocabulary::ResultNameOf(result);
    return Equation(name.symbol, value, name.unit);
}

// A dimension line with ticks at both ends and its text in the middle, set
// into the line; a side too short for its text has the text beside it.
void DrawDimension(QPainter& painter, QPointF from, QPointF to, const QString& text, double unit,
                   bool vertical)
{
    painter.drawLine(from, to);
    const QPointF tick = vertical ? QPointF(3 * unit, 0) : QPointF(0, 3 * unit);
    painter.drawLine(from - tick, from + tick);
    painter.drawLine(to - tick, to + tick);

    const double textLength = painter.fontMetrics().horizontalAdvance(text) + 8 * unit;
    const double sideLength = QLineF(from, to).length();
    const QPointF middle = (from + to) / 2;
    if (sideLength < textLength) {
        const QRectF beside =
            vertical
                ? QRectF(middle.x() - textLength - 4 * unit, middle.y() - 7 * unit, textLength, 14 * unit)
                : QRectF(middle.x() - textLength / 2, middle.y() + 4 * unit, textLength, 14 * unit);
        const Qt::Alignment alignment = vertical ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter;
        painter.drawText(beside, text, QTextOption(alignment));
        return;
    }
    const QRectF box(middle.x() - textLength / 2, middle.y() - 7 * unit, textLength, 14 * unit);
    painter.save();
    if (vertical) {
        painter.translate(middle);
        painter.rotate(-90);
        painter.translate(-middle);
    }
    painter.fillRect(box, Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace

QFont FigureFont(double unit)
{
    QFont font(vocabulary::PaperFonts());
    font.setPixelSize(std::max(1, static_cast<int>(9 * unit)));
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

void DrawWells(QPainter& painter, const QRectF& pit, double scale, const std::vector<PlanPoint>& wells,
               double spacing, double unit)
{
    const double radius = std::clamp(spacing * scale / 3, 0.6 * unit, 3.5 * unit);
    painter.save();
    painter.setPen(QPen(Qt::black, 0.6 * unit));
    painter.setBrush(Qt::white);
    for (const PlanPoint& well : wells)
        painter.drawEllipse(QPointF(pit.left() + well.X * scale, pit.top() + well.Y * scale), radius, radius);
    painter.restore();
}

void DrawPlan(QPainter& painter, const QRectF& area, const PlanData& plan, double unit)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(FigureFont(unit));
    painter.setPen(QPen(Qt::black, 0.8 * unit));

    // Room for the dimension lines left and below, and the note at the top;
    // a pit too narrow to hold its B label inside the dimension line gets
    // room for the label beside it.
    const QString lengthText = InputEquation(Quantity::PitLength, plan.length);
    const QString widthText = InputEquation(Quantity::PitWidth, plan.width);
    QRectF room = area.adjusted(34 * unit, 24 * unit, -14 * unit, -34 * unit);
    double scale = std::min(room.width() / plan.length, room.height() / plan.width);
    const double widthLabel = painter.fontMetrics().horizontalAdvance(widthText) + 8 * unit;
    if (plan.width * scale < widthLabel) {
        room.setLeft(room.left() + widthLabel);
        scale = std::min(room.width() / plan.length, room.height() / plan.width);
    }
    const QSizeF pit(plan.length * scale, plan.width * scale);
    const QRectF rect(room.left() + (room.width() - pit.width()) / 2,
                      room.top() + (room.height() - pit.height()) / 2, pit.width(), pit.height());

    DrawPit(painter, rect, PitFill(), unit);

    DrawDimension(painter, QPointF(rect.left(), rect.bottom() + 16 * unit),
                  QPointF(rect.right(), rect.bottom() + 16 * unit), lengthText, unit, false);
    DrawDimension(painter, QPointF(rect.left() - 16 * unit, rect.top()),
                  QPointF(rect.left() - 16 * unit, rect.bottom()), widthText, unit, true);

    const std::vector<PlanPoint> wells = WellPositions(plan.length, plan.width, plan.count);
    DrawWells(painter, rect, scale, wells, plan.spacing, unit);

    const QString note = wells.empty() && plan.count >= 1
                             ? QStringLiteral("井数 %1，井间距 %2（井数过多，图中未逐一绘出）")
                             : QStringLiteral("井数 %1，井间距 %2，自左上角起沿基坑周边等距布置");
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 18 * unit), Qt::AlignCenter,
                     note.arg(ResultEquation(Quantity::WellCount, plan.count),
                              ResultEquation(Quantity::WellSpacing, plan.spacing)));
    painter.restore();
}

QSizeF PlanObject::intrinsicSize(QTextDocument* document, int, const QTextFormat&)
{
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    const double dpi = device != nullptr ? device->logicalDpiX() : 96.0;
    const double unit = dpi / 72.0;
    return {kPlanWidthPoints * unit, kPlanHeightPoints * unit};
}

void PlanObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                            const QTextFormat& format)
{
    const PlanData plan{format.doubleProperty(Length), format.doubleProperty(Width),
                        format.doubleProperty(Count), format.doubleProperty(Spacing)};
    DrawPlan(*painter, rect, plan, rect.width() / kPlanWidthPoints);
}

}  // namespace pitwell::sheet
