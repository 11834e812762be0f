// 降水井平面布置图: the pit drawn to scale, its sides dimensioned, the wells
// as small circles along its perimeter, with the count and the spacing.
#pragma once

#include "pitwell/engine.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QTextObjectInterface>

#include <vector>

class QBrush;
class QPainter;
class QTextDocument;

namespace pitwell::sheet {

struct PlanData {
    double length = 0;   // L, m
    double width = 0;    // B, m
    double count = 0;    // n
    double spacing = 0;  // a, m
};

// The parts every figure of the pit shares, so that the plan and the
// drawdown map draw the pit and its wells alike. `unit` is the size of one
// typographic point on the device.

// The figures' label face at 9 points.
QFont FigureFont(double unit);
// The plan's light fill of the pit.
QColor PitFill();
// The pit's outline on the device, filled with `fill`.
void DrawPit(QPainter& painter, const QRectF& pit, const QBrush& fill, double unit);
// The wells as small white circles; plan coordinates are metres from the
// top-left corner of `pit`, `scale` device units per metre. Circles shrink
// when the wells stand close (`spacing`, m), so neighbours never merge.
void DrawWells(QPainter& painter, const QRectF& pit, double scale, const std::vector<PlanPoint>& wells,
               double spacing, double unit);

// Draws the plan inside `area` with vector strokes; `unit` is the size of
// one typographic point on the device, so that lines and labels keep their
// size on any resolution.
void DrawPlan(QPainter& painter, const QRectF& area, const PlanData& plan, double unit);

// The plan as an object inside a text document, drawn with vector strokes
// wherever the document is painted (a PDF, a printer).
class PlanObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit PlanObject(QObject* parent) : QObject(parent) {}

    static constexpr int kFormatType = QTextFormat::UserObject + 1;
    enum Property { Length = QTextFormat::UserProperty + 1, Width, Count, Spacing };

    QSizeF intrinsicSize(QTextDocument* document, int positionInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int positionInDocument,
                    const QTextFormat& format) override;
};

// Width and height of the figure in points.
inline constexpr double kPlanWidthPoints = 440;
inline constexpr double kPlanHeightPoints = 250;

}  // namespace pitwell::sheet
