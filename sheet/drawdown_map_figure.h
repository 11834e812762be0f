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

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;

namespace pitwell::sheet {

// Where the map lies on the device. Plan coordinates (metres, x along L
// from the pit's top-left corner, y along B) map onto it at one scale along
// both axes. A long pit is drawn in pieces, one under the other (a tall
// one side by side), so that it is not a hairline across the page: each
// panel shows one stretch of the plan.
struct DrawdownMapPanel {
    QRectF device;  // where the panel is drawn
    QRectF plan;    // the stretch of the plan it shows, in metres
};

struct DrawdownMapGeometry {
    std::vector<DrawdownMapPanel> panels;  // one for a compact pit
    QRectF plan;                           // the whole mapped region: the pit and its margin, in metres
    double scale = 0;                      // device units per metre

    // The device point of a plan point, on the first panel that shows it.
    QPointF ToDevice(PlanPoint point) const;
    // The plan point under a device point, or nothing off the panels.
    std::optional<PlanPoint> ToPlan(QPointF point) const;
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
inline constexpr double kDrawdownMapHeightPoints = 250;

}  // namespace pitwell::sheet
