// 降深等值线图: the drawdown the design's wells give across the pit and a
// margin around it. The pit and its wells are drawn as on the plan; over
// them the isolines of the drawdown, labelled with their levels, the
// required drawdown's line heavier and red, the part of the pit where the
// drawdown falls short of it shaded, and the least point marked. Vector
// strokes on any paint device: a widget, a PDF writer, a printer.
#pragma once

#include "number_format.h"
#include "pitwell/design_check.h"
#include "pitwell/recommended_design.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;

namespace pitwell::sheet {

// What one map shows: a design's wells, the drawdown they give over the
// pit and a margin, and the requirement it is held against. The design as
// computed (本设计), the recommended design (推荐方案) or wells placed by
// hand: each is a subject, and the map, its caption, its legend and the
// readout under the mouse are drawn and read alike for all.
struct DrawdownMapSubject {
    QString name;  // "本设计": the caption's first words
    double pitLength = 0;
    double pitWidth = 0;
    // The heavy red line and the shaded shortfall; its symbol in the
    // legend ("s", or "s_d" where the requirement is the recommended
    // design's).
    double requiredDrawdown = 0;
    const char* requiredSymbol = "s";
    double influenceRadius = 0;
    double wellCount = 0;  // n, also where there are too many wells to draw
    double flowPerWell = 0;
    // The caption's flow: the design's to the cubic metre per day, as the
    // sheet's conclusion states it; a layout's to the hundredth where it is
    // on the 0.01 m³/d grid, else with six significant digits; a typed one
    // as typed.
    vocabulary::Precision flowPrecision = vocabulary::kConclusionFlow;
    // Sizes the wells' symbols so that neighbours do not merge.
    double wellSpacing = 0;
    // The wells with their physics and flow: the map's wells, and the
    // readout's drawdown under the mouse.
    WellField field;
    std::shared_ptr<const DrawdownMap> map;  // null: not drawn, see mapOmitted
    std::optional<Omission> mapOmitted;
    std::optional<DrawdownPoint> least;
    bool numbered = false;  // the wells labelled J1 … Jn, as on the plan
};

// The design as computed: the check's own map of its design variant.
DrawdownMapSubject DesignMapSubject(const DesignCheck& check);

// Wells laid out and checked (the recommended ring, or wells placed by
// hand): their map is computed here, over the pit and as far out as the
// wells stand, for up to kMaxSearchedWells wells with a least found.
DrawdownMapSubject LayoutMapSubject(const QString& name, const LayoutBasis& basis, const LayoutCheck& layout);

// The smallest distance between wells next to each other in the list's
// order (the ring's order), or 0 for fewer than two.
double NeighbourSpacing(const std::vector<PlanPoint>& wells);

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
DrawdownMapGeometry LayOutDrawdownMap(const QRectF& area, const DrawdownMapSubject& subject, double unit,
                                      const QPaintDevice* device);
DrawdownMapGeometry LayOutDrawdownMap(const QRectF& area, const DesignCheck& check, double unit,
                                      const QPaintDevice* device);

// Draws the subject's map inside `area` (with a check, its design
// variant's). Without a map (too many wells) the pit is drawn with the
// reason instead. Lines and
// symbols are sized in points, so that a 500 m long pit reads as well as a
// square one.
void DrawDrawdownMap(QPainter& painter, const QRectF& area, const DrawdownMapSubject& subject, double unit);
void DrawDrawdownMap(QPainter& painter, const QRectF& area, const DesignCheck& check, double unit);

// A size that suits a page, in points.
inline constexpr double kDrawdownMapWidthPoints = 440;
inline constexpr double kDrawdownMapHeightPoints = 250;

}  // namespace pitwell::sheet
