#include "plan_figure.h"

#include "pitwell/engine.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

#include <algorithm>

namespace pitwell::sheet {
namespace {

QString Number(double value)
{
    return QString::fromStdString(FormatSignificant(value, 6));
}

QFont LabelFont(double unit)
{
    QFont font(QStringList{QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"),
                           QStringLiteral("Noto Serif CJK SC")});
    font.setPixelSize(std::max(1, static_cast<int>(9 * unit)));
    return font;
}

// A dimension line with ticks at both ends and its text in the middle.
void DrawDimension(QPainter& painter, QPointF from, QPointF to, const QString& text, double unit,
                   bool vertical)
{
    painter.drawLine(from, to);
    const QPointF tick = vertical ? QPointF(3 * unit, 0) : QPointF(0, 3 * unit);
    painter.drawLine(from - tick, from + tick);
    painter.drawLine(to - tick, to + tick);
    const QPointF middle = (from + to) / 2;
    const QRectF box(middle.x() - 60 * unit, middle.y() - 7 * unit, 120 * unit, 14 * unit);
    painter.save();
    if (vertical) {
        painter.translate(middle);
        painter.rotate(-90);
        painter.translate(-middle);
    }
    painter.fillRect(box.adjusted(box.width() / 2 - 30 * unit, 0, -(box.width() / 2 - 30 * unit), 0),
                     Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace

void DrawPlan(QPainter& painter, const QRectF& area, const PlanData& plan, double unit)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(LabelFont(unit));
    painter.setPen(QPen(Qt::black, 0.8 * unit));

    // Room for the dimension lines left and below, and the note at the top.
    const QRectF room = area.adjusted(34 * unit, 24 * unit, -14 * unit, -34 * unit);
    const double scale = std::min(room.width() / plan.length, room.height() / plan.width);
    const QSizeF pit(plan.length * scale, plan.width * scale);
    const QRectF rect(room.left() + (room.width() - pit.width()) / 2,
                      room.top() + (room.height() - pit.height()) / 2, pit.width(), pit.height());

    painter.setBrush(QColor(235, 242, 242));
    painter.drawRect(rect);
    painter.setBrush(Qt::NoBrush);

    DrawDimension(painter, QPointF(rect.left(), rect.bottom() + 16 * unit),
                  QPointF(rect.right(), rect.bottom() + 16 * unit),
                  QStringLiteral("L = %1 m").arg(Number(plan.length)), unit, false);
    DrawDimension(painter, QPointF(rect.left() - 16 * unit, rect.top()),
                  QPointF(rect.left() - 16 * unit, rect.bottom()),
                  QStringLiteral("B = %1 m").arg(Number(plan.width)), unit, true);

    const std::vector<PlanPoint> wells = WellPositions(plan.length, plan.width, plan.count);
    // Circles shrink when the wells stand close, so neighbours never merge.
    const double radius = std::clamp(plan.spacing * scale / 3, 0.6 * unit, 3.5 * unit);
    painter.setPen(QPen(Qt::black, 0.6 * unit));
    painter.setBrush(Qt::white);
    for (const PlanPoint& well : wells)
        painter.drawEllipse(QPointF(rect.left() + well.X * scale, rect.top() + well.Y * scale), radius,
                            radius);

    const QString note =
        wells.empty() && plan.count >= 1
            ? QStringLiteral("井数 n = %1 口，井间距 a = %2 m（井数过多，图中未逐一绘出）")
            : QStringLiteral("井数 n = %1 口，井间距 a = %2 m，自左上角起沿基坑周边等距布置");
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 18 * unit), Qt::AlignCenter,
                     note.arg(Number(plan.count), Number(plan.spacing)));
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
