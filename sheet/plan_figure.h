// 降水井平面布置图: the pit drawn to scale, its sides dimensioned, the wells
// as small numbered circles along its perimeter, one spacing dimensioned, a
// scale bar and a legend. The recommended design's wells stand on a ring
// set off the pit, drawn dashed with its offset dimensioned; wells placed
// by hand stand where they were placed, with no spacing dimensioned.
#pragma once

#include "pitwell/engine.h"
#include "pitwell/recommended_design.h"
#include "sheet_style.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QBrush;
class QPainter;
class QTextDocument;

namespace pitwell::sheet {

// Wells placed on a ring `offset` outside the pit's edge, J1 ... Jn in
// the list's order, as RingPositions gives them.
struct PlanRing {
    double offset = 0;  // e, m
    Arrangement arrangement = Arrangement::CornersFirst;
    std::vector<PlanPoint> wells;
};

struct PlanData {
    double length = 0;   // L, m
    double width = 0;    // B, m
    double count = 0;    // n
    double spacing = 0;  // a, m; not read with a ring
    // The recommended design's wells; absent: the design's n wells evenly
    // on the pit's edge (WellPositions).
    std::optional<PlanRing> ring;
    // Wells placed by hand (自定义布井), J1 ... Jn in the list's order,
    // anywhere: on the pit's edge, inside it or out from it. They stand on
    // no one line, so no spacing is dimensioned. Taken before `ring`.
    std::optional<std::vector<PlanPoint>> placed;
};

// The parts every figure of the pit shares, so that the plan and the
// drawdown map draw the pit and its wells alike. `unit` is the size of one
// typographic point on the device.

// The figures' label face, in the sheet's text faces: a Latin serif for
// letters and numbers, Song for Chinese.
QFont FigureFont(double unit, double points = style::kFigureTextPoints);
// The plan's light fill of the pit.
QColor PitFill();
// The pit's outline on the device, filled with `fill`.
void DrawPit(QPainter& painter, const QRectF& pit, const QBrush& fill, double unit);
// The radius of a well's circle on paper: large enough to read, smaller
// when the wells stand close (`spacing`, on the device) so that neighbours
// do not merge, and never wider than a third of the pit's narrow side.
double WellSymbolRadius(double spacing, double narrowSide, double unit);
// The wells as small white circles; plan coordinates are metres from the
// top-left corner of `pit`, `scale` device units per metre, `spacing` in
// metres.
void DrawWells(QPainter& painter, const QRectF& pit, double scale, const std::vector<PlanPoint>& wells,
               double spacing, double unit);

// A piece of a figure's text in one style: a quantity's symbol is set in
// italic, its value and unit upright.
struct TextRun {
    QString text;
    bool italic = false;
};
using TextRuns = std::vector<TextRun>;

// A text of the plan and where it goes: centred in `box`; a rotated text
// reads from bottom to top, turned about the centre of `box`.
struct PlanText {
    TextRuns runs;
    QRectF box;
    bool rotated = false;

    QString Text() const;
    // What the text covers on the device.
    QRectF Bounds() const;
};

// A dimension: its line, the extension lines that carry the measured
// points out to it, and its text, set into a gap of the line when the line
// is long enough, otherwise beside it.
struct PlanDimension {
    QLineF line;
    std::vector<QLineF> extensions;
    PlanText text;
    bool inLine = false;
};

// A bar of a round length (1, 2 or 5 x 10^k m) in two halves, with the
// lengths at its ends and its middle.
struct PlanScaleBar {
    double metres = 0;
    QRectF bar;
    std::vector<PlanText> texts;
};

struct PlanLegendEntry {
    enum class Symbol { PitOutline, Ring, Well };
    Symbol symbol = Symbol::PitOutline;
    QRectF symbolBox;
    PlanText text;
};

// Everything DrawPlan draws, placed on the device.
struct PlanLayout {
    PlanText note;
    QRectF pit;
    double scale = 0;  // device units per metre
    std::vector<QPointF> wells;
    double wellRadius = 0;
    // Each well up to a count that reads, otherwise every `labelStep`-th
    // and J1.
    std::vector<PlanText> wellLabels;
    int labelStep = 1;
    // Wells placed by hand: some numbers left out where they would meet
    // another number or well.
    bool labelsOmitted = false;
    PlanDimension length;
    PlanDimension width;
    // Between the first two wells on one side; none for wells placed by hand.
    std::optional<PlanDimension> spacing;
    // With a ring set off the pit: its outline, and its offset from the
    // pit's edge dimensioned across the left side, the text inside the pit.
    std::optional<QRectF> ring;
    std::optional<PlanDimension> offset;
    PlanScaleBar scaleBar;
    std::vector<PlanLegendEntry> legend;
};

// Where DrawPlan puts each part of the plan inside `area`. A pit without a
// positive, finite length and width has only the note.
PlanLayout LayOutPlan(const PlanData& plan, const QRectF& area, double unit);

// Draws the plan inside `area` with vector strokes; `unit` is the size of
// one typographic point on the device, so that lines and labels keep their
// size on any resolution.
void DrawPlan(QPainter& painter, const QRectF& area, const PlanData& plan, double unit);

// Width and height of the figure in points.
inline constexpr double kPlanWidthPoints = 440;
inline constexpr double kPlanHeightPoints = 230;

}  // namespace pitwell::sheet
