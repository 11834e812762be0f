// The design check (设计验算) in words, alike in the dialog, on the
// calculation sheet and in the command line's report: the engine gives
// codes and numbers, these are their words. The variants, the verdicts,
// the pit's points, what was left out and why, the notes on applicability,
// the lines behind the design's verdicts, the tables' headings and the
// conclusion.
//
// Lines for the dialog and the sheet are markup: the <i>, <b>, <sub> and
// <sup> tags and the entities that both the sheet's document and Qt's rich
// text read, written as such by the sentence that knows which words are
// symbols. How a verdict is set inside them is the caller's: the dialog
// colours it, the sheet sets a failing one bold.
#pragma once

#include "pitwell/design_check.h"
#include "pitwell/engine.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pitwell::vocabulary {

// Plain text (the report, a tooltip) or markup (the dialog, the sheet).
enum class TextForm { Plain, Markup };

// "本设计", "井数向上取整", "常用对数".
QString VariantCaption(CheckVariant variant);
// "满足", "不满足", "未计算".
QString VerdictWords(Verdict verdict);
// "基坑中心", "左上角", ...
QString PitPointCaption(PitPoint point);

// What was left out and why, as one sentence in plain text:
// "井数 20145 口，超过 10000 口，未绘制降深等值线图。"
QString OmissionSentence(const Omission& omission);

// A note on applicability (提示) as one sentence with its numbers.
QString NoteSentence(const CheckNote& note, TextForm form);

// The notes in markup, as the dialog and the sheet list them: the
// applicability notes, then what was left out of the other variants and
// of the map; with `withDesign` also what was left out of the design
// variant itself, which the dialog tells in its drawdown line instead.
QStringList NoteItems(const DesignCheck& check, bool withDesign);
// The notes' heading, with what they are for.
QString NotesHeading();

// A verdict set inside a line of markup.
using VerdictMarkup = QString (*)(Verdict verdict);

// The variants table's column headings: 方案, Q, the total pumped n·q_d,
// n, q_d, least drawdown, the three verdicts, the overall one.
QStringList VariantColumnHeadings();
inline constexpr int kVariantColumns = 10;

// One row of the variants table, as the dialog and the sheet both show
// it: a checked variant or the recommended design. A number that was not
// computed is absent; the verdicts follow the headings' order.
struct VariantRow {
    QString caption;
    std::optional<double> totalInflow;        // Q
    std::optional<double> totalFlow;          // n·q_d, 1.1 Q for the checked variants
    std::optional<double> wellCount;          // n
    std::optional<double> flowPerWell;        // q_d
    std::optional<double> leastDrawdown;      // the least over the pit
    Verdict capacity = Verdict::NotComputed;  // q_d <= q, n·q >= 1.1 Q for the checked variants
    Verdict yield = Verdict::NotComputed;     // q_d <= q0
    Verdict drawdown = Verdict::NotComputed;  // least >= the required drawdown
    Verdict overall = Verdict::NotComputed;
    // Why a part was left out, a plain sentence; empty when nothing was.
    QString omitted;
    // Why the row has no design at all (the recommended design's reason),
    // in markup; it stands in place of the row's numbers and verdicts.
    QString noDesign;
};
VariantRow VariantRowOf(const VariantCheck& variant);
// The points table's: 位置, x, y, 降深 s.
QStringList PointColumnHeadings();
// The last row of the points table, after the nine named points.
QString LeastPointCaption();
// A point's drawdown, with "（疏干）" where the aquifer is pumped dry.
QString PointDrawdown(const DrawdownPoint& point);

// The parts of a variant's check that fail, "井数、降深".
QString FailedParts(const VariantCheck& variant);

// How the variants other than the design are made, one clause each, in
// markup: the note under the variants table.
QString VariantsExplained();

// The captions of the variants table (with a row for wells placed by
// hand where `withCustom`), the points table and the map.
QString VariantsTableCaption(bool withCustom = false);
// The points table's caption names the design whose points it lists
// (本设计 where `design` is empty).
QString PointsTableCaption(const QString& design = {});
QString DrawdownMapCaption();

// The design variant's three findings, one line each, ending with their
// verdicts: the count (n·q against 1.1Q), the yield of a tube well (q0
// with the filter radius taken for it, and q_d = 1.1Q/n against it, each
// with the clause it follows), the least drawdown against the requirement.
QString CapacityLine(const DesignCheck& check, VerdictMarkup markup);
QString YieldLine(const DesignCheck& check, const DesignSteps& steps, VerdictMarkup markup);
QString DrawdownLine(const DesignCheck& check, VerdictMarkup markup);

// One sentence, for the sheet: the design's least drawdown against the
// requirement, its count and yield verdicts, and how the other two
// variants fare. Drawdowns and lengths to the centimetre, flows to the
// cubic metre per day, but two numbers the words call unequal differ in
// print and a number that is not zero never reads as 0; a part not
// computed is said so.
QString ConclusionSentence(const DesignCheck& check);

}  // namespace pitwell::vocabulary
