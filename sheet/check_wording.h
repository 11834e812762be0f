// How the design check is put into words, alike in the dialog and on the
// calculation sheet: the verdicts, the variants table's columns, the
// sentences behind the design's verdicts, the notes, and the sheet's
// conclusion. Lines are rich text (HTML); how a verdict is set inside them
// is the caller's: the dialog colours it, the sheet sets it bold.
#pragma once

#include "pitwell/design_check.h"
#include "pitwell/engine.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace pitwell::sheet {

// "满足", "不满足", "未计算".
QString VerdictWords(Verdict verdict);

// A verdict set inside a line of rich text.
using VerdictMarkup = QString (*)(Verdict verdict);

// The design check's numbers in its tables and lines: six significant
// digits, as the sheet's steps.
QString CheckNumber(double value);

// A UTF-8 text of the engine as a QString.
QString CheckText(std::string_view text);

// The variants table's column headings in plain text, symbols' subscripts
// after '_' ("q_d"): 方案, Q, n, q_d, least drawdown, the three verdicts,
// the overall one.
QStringList VariantColumnHeadings();
inline constexpr int kVariantColumns = 9;

// The points table's: 位置, x, y, 降深 s.
QStringList PointColumnHeadings();
// The last row of the points table, after the nine named points.
QString LeastPointCaption();
// A point's drawdown, with "（疏干）" where the aquifer is pumped dry.
QString PointDrawdown(const DrawdownPoint& point);

// The design variant's three findings, one line each, ending with their
// verdicts: the count (n·q against 1.1Q), the yield of a tube well (q0
// with the filter radius taken for it, and q_d = 1.1Q/n against it, each
// with the clause it follows), the least drawdown against the requirement.
QString CapacityLine(const DesignCheck& check, VerdictMarkup markup);
QString YieldLine(const DesignCheck& check, const DesignSteps& steps, VerdictMarkup markup);
QString DrawdownLine(const DesignCheck& check, VerdictMarkup markup);

// The notes (提示), escaped for rich text: the applicability notes, then
// what was left out of the other variants and of the map; with
// `withDesign` also what was left out of the design variant itself.
QStringList NoteItems(const DesignCheck& check, bool withDesign);
// The notes' heading in rich text, with what they are for.
QString NotesHeading();

// The captions of the variants table, the points table and the map.
QString VariantsTableCaption();
QString PointsTableCaption();
QString DrawdownMapCaption();

// One sentence, for the sheet: the design's least drawdown against the
// requirement, its count and yield verdicts, and how the other two
// variants fare. Drawdowns and lengths to the centimetre, flows to the
// cubic metre per day; a part not computed is said so.
QString ConclusionSentence(const DesignCheck& check);

}  // namespace pitwell::sheet
