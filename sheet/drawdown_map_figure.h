// 降深等值线图: the drawdown the design's wells give across the pit and a
// margin around it. The pit and its wells are drawn as on the plan; over
// them the isolines of the drawdown, labelled with their levels, the
// required drawdown's line heavier and red, the part of the pit where the
// drawdown falls short of it shaded, and the least point marked. Vector
// strokes on any paint device: a widget, a PDF writer, a printer.
#pragma once

#include "pitwell/design_check.h"

#include <QPointF>
#include <QRectF>

class QPaintDevice;
class QPainter;

namespace pitwell::sheet {

// Where the map lies on the device. Plan coordinates (metres, x along L
// from the pit's top-left corner, y along B) map onto it at one scale along
// both axes.
struct DrawdownMapGeometry {
    QRectF map;        // the mapped region: the pit and its margin
    QRectF pit;        // the pit itself
    double scale = 0;  // device units per metre

    QPointF ToDevice(PlanPoint point) const;
    PlanPoint ToPlan(QPointF point) const;
};

// The geometry DrawDrawdownMap uses for `area` on `device` (whose fonts
// decide how much room the legend takes). `unit` is the size of one
// typographic point on the device.
DrawdownMapGeometry LayOutDrawdownMap(const QRectF& area, const DesignCheck& check, double unit,
                                      const QPaintDevice* device);

// Draws the design variant's map of `check` inside `area`. Without a map
// (too many wells) the pit is drawn with the reason instead. Lines and
// symbols are sized in points, so that a 500 m long pit reads as well as a
// square one.
void DrawDrawdownMap(QPainter& painter, const QRectF& area, const DesignCheck& check, double unit);

// A size that suits a page, in points.
inline constexpr double kDrawdownMapWidthPoints = 440;
inline constexpr double kDrawdownMapHeightPoints = 300;

}  // namespace pitwell::sheet
