// The design check as a report for other programs: what `pitwell --check
// FILE` writes to stdout, and the exit code it ends with.
#pragma once

#include "pitwell/design_check.h"
#include "pitwell/engine.h"
#include "pitwell/recommended_design.h"

#include <QByteArray>

namespace pitwell::check {

inline constexpr int kCheckReportVersion = 2;

// The code of the note that the excavation depth asks more drawdown of the
// recommended design than was typed: the report's, stable.
inline constexpr const char* kRaisedDrawdownNoteCode = "required-drawdown-raised";

// The report as JSON in UTF-8, its keys in a fixed order:
//   format ("pitwell-check"), version, wellType, results {inflow,
//   wellCapacity, wellCount, wellDepth, wellSpacing}, requiredDrawdown,
//   influenceRadius, designFlowPerWell, yield, points [{name, x, y,
//   drawdown}], minimum {x, y, drawdown}, drained, capacitySatisfied,
//   yieldSatisfied, drawdownSatisfied, satisfied, variants [{name, inflow,
//   wellCount, designFlowPerWell, minimumDrawdown, capacitySatisfied,
//   yieldSatisfied, drawdownSatisfied, satisfied}], notes [{code, message}],
//   settings {wellOffset, arrangement, excavationDepth, levelBelowBottom,
//   requiredDrawdown}, recommended {wellCount, standbyWells,
//   designFlowPerWell, requiredFlowPerWell, limitFlowPerWell, limitBy,
//   totalFlow, points, minimum {x, y, drawdown}, wells [{x, y, drawdown,
//   levelDepth}], satisfied}, recommendedReason {code, message}, custom
//   {the keys of recommended, with flowRule ("solved" or "typed") after
//   designFlowPerWell}.
// The top-level verdicts and points are the design variant's. Whole
// numbers are written as integers (100000, never 1e+05), every other number
// in the shortest form that reads back as the same double; a part
// that was not computed is null, and so is every verdict resting on it.
// `results` are the design's five results, from the same steps as `check`;
// `recommended` is null exactly when `recommendedReason` is not. Where the
// excavation depth raises the recommended design's drawdown above the typed
// one, `notes` holds kRaisedDrawdownNoteCode, and the notes on wells placed
// by hand follow it. `custom` is the design's own wells checked, or null
// (nullptr) when it has none; it is checked against the recommended
// design's basis.
QByteArray CheckReportJson(const DesignCheck& check, const DesignResults& results,
                           const RecommendedDesign& recommended, const LayoutCheck* custom = nullptr);

// How `pitwell --check` ends, by the design variant's three verdicts.
inline constexpr int kExitSatisfied = 0;     // all three satisfied
inline constexpr int kExitNotSatisfied = 3;  // a computed verdict is not
inline constexpr int kExitNotComputed = 4;   // none failed, a part was not computed
int CheckExitCode(const DesignCheck& check);

}  // namespace pitwell::check
