/*
 * Turns the figures and verdicts of a finished design check into Chinese sentences and table
 * texts, mostly rich text, without judging anything itself. The line functions each take the
 * design variant, give up early with the engine's reason when a figure is missing, and otherwise
 * pick the comparison sign from the stored verdict and fill a template. The conclusion is built
 * separately, from clauses with coarser rounding that are joined into one sentence. Engine
 * sentences are escaped before they enter a line, while verdict markup goes in as it comes, so a
 * callback must return valid rich text.
 */
#include "check_wording.h"

#include <QRegularExpression>

namespace pitwell::sheet {
namespace {

const VariantCheck& Design(const DesignCheck& check)
{
    return check.Of(CheckVariant::Design);
}

QString Escaped(const std::string& text)
{
    // A '<' or '&' in the engine's text would otherwise be read as markup.
    return QString::fromStdString(text).toHtmlEscaped();
}

// A sentence set inside parentheses loses its full stop.
QString Aside(const std::string& sentence)
{
    QString text = Escaped(sentence);
    // The ideographic full stop is a single QChar, so chopping one removes it whole. Text without
    // it, the empty text included, comes back unchanged.
    if (text.endsWith(QStringLiteral("。")))
        text.chop(1);
    return text;
}

// What was left out, in a line of its own kind.
QString NotComputedLine(const QString& what, const VariantCheck& design, VerdictMarkup markup)
{
    // All three texts go in through one arg call, which does not scan inserted text for place
    // markers; chained calls would mistake a "%2" inside the engine's reason for a marker.
    return QStringLiteral("%1：%2（%3）。").arg(what, markup(Verdict::NotComputed), Aside(design.Omitted));
}

// In the conclusion: drawdowns and lengths to the centimetre, flows to the
// cubic metre per day, as an engineer states them.
QString Metres(double value)
{
    return QString::number(value, 'f', 2);
}

QString Flow(double value)
{
    // Fixed notation keeps large flows free of an exponent: 1319.6 prints as 1320.
    return QString::number(value, 'f', 0);
}

// An input as the engine read it, all its digits: "要求降深 6 m".
QString AsRead(double value)
{
    return QString::fromStdString(FormatNumber(value));
}

QString Holds(Verdict verdict)
{
    // Anything but Satisfied reads as a failure, NotComputed included, so callers must deal with
    // NotComputed before they come here.
    return verdict == Verdict::Satisfied ? QStringLiteral("满足要求") : QStringLiteral("不满足要求");
}

QString DrawdownClause(const DesignCheck& check)
{
    const VariantCheck& design = Design(check);
    // Least is dereferenced below, so its absence has to end the clause here, as does a missing
    // verdict.
    if (!design.Least || design.Drawdown == Verdict::NotComputed)
        return QStringLiteral("按本设计布井，基坑内最小降深未计算（%1）").arg(Aside(design.Omitted));
    // The comparison word follows the engine's verdict, not the printed figures, which are rounded
    // to two decimals.
    const bool enough = design.Drawdown == Verdict::Satisfied;
    return QStringLiteral("按本设计布井，基坑内最小降深 %1 m，%2要求降深 %3 m，%4")
        .arg(Metres(design.Least->Drawdown), enough ? QStringLiteral("不小于") : QStringLiteral("小于"),
             Metres(check.RequiredDrawdown), Holds(design.Drawdown));
}

QString CapacityClause(const VariantCheck& design)
{
    if (design.Capacity == Verdict::NotComputed)
        return QStringLiteral("井数未作验算");
    const bool enough = design.Capacity == Verdict::Satisfied;
    return QStringLiteral("井数 <i>n</i>·<i>q</i> = %1 m³/d，%2 1.1<i>Q</i> = %3 m³/d，%4")
        .arg(Flow(design.SuppliedFlow), enough ? QStringLiteral("不小于") : QStringLiteral("小于"),
             Flow(design.RequiredFlow), Holds(design.Capacity));
}

QString YieldClause(const DesignCheck& check)
{
    const VariantCheck& design = Design(check);
    // The verdict alone is not relied on: check.Yield is an optional that is dereferenced below,
    // so it is tested as well.
    if (design.Yield == Verdict::NotComputed || !check.Yield)
        return QStringLiteral("单井出水能力未作验算");
    const bool within = design.Yield == Verdict::Satisfied;
    return QStringLiteral("单井设计流量 <i>q</i><sub>d</sub> = %1 m³/d，%2单井出水能力 <i>q</i><sub>0</sub> "
                          "= %3 m³/d，%4")
        .arg(Flow(design.FlowPerWell), within ? QStringLiteral("不大于") : QStringLiteral("大于"),
             Flow(*check.Yield), Holds(design.Yield));
}

// How another variant fares: its count, its least drawdown and its overall
// verdict.
QString VariantClause(const VariantCheck& variant)
{
    // Every variant other than Base10 is worded as the rounded-up count. That fits the two
    // variants ConclusionSentence passes; the design variant has its own clauses.
    QString what;
    if (variant.Variant == CheckVariant::Base10) {
        if (!variant.Computed)
            return QStringLiteral("按常用对数计算未能得出设计");
        what = QStringLiteral("按常用对数计算涌水量（<i>Q</i> = %1 m³/d）、井数取 %2 口时")
                   .arg(Flow(variant.TotalInflow), AsRead(variant.WellCount));
    } else {
        if (!variant.Computed)
            return QStringLiteral("井数向上取整未能计算");
        what = QStringLiteral("井数向上取整为 %1 口时").arg(AsRead(variant.WellCount));
    }
    // A variant can have its well count and still lack a least drawdown; the count is then stated
    // and the verdict left out.
    if (!variant.Least)
        return what + QStringLiteral("，最小降深未计算");
    // NotComputed is caught before Holds, which would word it as not satisfied.
    const QString verdict = variant.Overall == Verdict::NotComputed
                                ? QStringLiteral("验算未完成")
                                : QStringLiteral("验算") + Holds(variant.Overall);
    return what + QStringLiteral("，最小降深 %1 m，%2").arg(Metres(variant.Least->Drawdown), verdict);
}

}  // namespace

QString VerdictWords(Verdict verdict)
{
    return CheckText(VerdictCaption(verdict));
}

QString CheckNumber(double value)
{
    return QString::fromStdString(FormatSignificant(value, 6));
}

QString CheckText(std::string_view text)
{
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList VariantColumnHeadings()
{
    // The number of entries must stay equal to kVariantColumns, and their order is the column
    // order that code filling the table has to follow.
    return {QStringLiteral("方案"),
            QStringLiteral("涌水量 Q (m³/d)"),
            QStringLiteral("井数 n"),
            QStringLiteral("单井设计流量 q_d (m³/d)"),
            QStringLiteral("最小降深 (m)"),
            QStringLiteral("井数 n·q ≥ 1.1Q"),
            QStringLiteral("出水能力 q_d ≤ q0"),
            QStringLiteral("降深 ≥ s"),
            QStringLiteral("结论")};
}

QStringList PointColumnHeadings()
{
    return {QStringLiteral("位置"), QStringLiteral("x (m)"), QStringLiteral("y (m)"),
            QStringLiteral("降深 s (m)")};
}

QString LeastPointCaption()
{
    return QStringLiteral("最小降深点");
}

QString PointDrawdown(const DrawdownPoint& point)
{
    return CheckNumber(point.Drawdown) + (point.Drained ? QStringLiteral("（疏干）") : QString());
}

QString CapacityLine(const DesignCheck& check, VerdictMarkup markup)
{
    const VariantCheck& design = Design(check);
    if (!design.Computed)
        return NotComputedLine(QStringLiteral("井数"), design, markup);
    // For example, 10 wells of 120 m³/d give 1200 m³/d; with Q = 1200 the need is 1320, so the
    // line shows the less-than sign and adds that (1200/120)×1.1 = 11 wells are required.
    const bool enough = design.Capacity == Verdict::Satisfied;
    QString line =
        QStringLiteral("井数：<i>n</i>·<i>q</i> = %1 × %2 = %3 m³/d %4 1.1<i>Q</i> = %5 m³/d，%6")
            .arg(CheckNumber(design.WellCount), CheckNumber(design.WellCapacity),
                 CheckNumber(design.SuppliedFlow), enough ? QStringLiteral("≥") : QStringLiteral("&lt;"),
                 CheckNumber(design.RequiredFlow), markup(design.Capacity));
    if (!enough)
        line += QStringLiteral("（按涌水量需 (<i>Q</i>/<i>q</i>)×1.1 = %1 口井）")
                    .arg(CheckNumber(design.UntruncatedCount));
    // The full stop comes last so that the optional remark in parentheses stays inside the
    // sentence.
    return line + QStringLiteral("。");
}

QString YieldLine(const DesignCheck& check, const DesignSteps& steps, VerdictMarkup markup)
{
    const VariantCheck& design = Design(check);
    // %1 stands twice in the template, and arg fills both places with the filter radius. The q0
    // formula is written out even when its result is missing, with words in place of the number.
    QString line =
        QStringLiteral("单井出水能力：<i>q</i><sub>0</sub> = "
                       "120π·<i>r</i><sub>s</sub>·<i>l</i>·<i>k</i><sup>1/3</sup> = 120π × %1 × %2 × "
                       "%3<sup>1/3</sup> = %4（参见 JGJ 120-2012 第 7.3.16 条；未单独给出滤管半径，"
                       "取 <i>r</i><sub>s</sub> = <i>d</i>/2 = %1 m）")
            .arg(CheckNumber(check.FilterRadius), CheckNumber(steps.Inputs.FilterLength),
                 CheckNumber(steps.Inputs.Permeability),
                 check.Yield ? CheckNumber(*check.Yield) + QStringLiteral(" m³/d")
                             : QStringLiteral("超出数值范围，未计算"));
    // Without q0 or a computed design there is nothing to compare, so the line closes with the
    // verdict alone.
    if (!check.Yield || !design.Computed)
        return line + QStringLiteral("，%1。").arg(markup(design.Yield));
    const bool within = design.Yield == Verdict::Satisfied;
    // The arg call binds to this second literal only, before the join, so its markers start again
    // at %1. With Q = 1200 and n = 10 it shows 1.1 × 1200 / 10 = 132 m³/d.
    return line + QStringLiteral(
                      "；单井设计流量 <i>q</i><sub>d</sub> = 1.1<i>Q</i>/<i>n</i> = 1.1 × %1 / %2 = %3 m³/d"
                      "（参见 JGJ 120-2012 第 7.3.15 条）%4 <i>q</i><sub>0</sub>，%5。")
                      .arg(CheckNumber(design.TotalInflow), CheckNumber(design.WellCount),
                           CheckNumber(design.FlowPerWell),
                           within ? QStringLiteral("≤") : QStringLiteral("&gt;"), markup(design.Yield));
}

QString DrawdownLine(const DesignCheck& check, VerdictMarkup markup)
{
    const VariantCheck& design = Design(check);
    if (!design.Least)
        return NotComputedLine(QStringLiteral("降深"), design, markup);
    const bool enough = design.Drawdown == Verdict::Satisfied;
    QString line =
        QStringLiteral("降深：基坑内最小降深 %1 m（<i>x</i> = %2 m，<i>y</i> = %3 m）%4 要求降深 %5 m")
            .arg(CheckNumber(design.Least->Drawdown), CheckNumber(design.Least->X),
                 CheckNumber(design.Least->Y), enough ? QStringLiteral("≥") : QStringLiteral("&lt;"),
                 CheckNumber(check.RequiredDrawdown));
    if (!enough && design.Shortfall)
        line += QStringLiteral("，相差 %1 m").arg(CheckNumber(*design.Shortfall));
    line += QStringLiteral("，%1。").arg(markup(design.Drawdown));
    // An unset Drained counts as not drained. The remark follows the full stop and so stands as a
    // sentence of its own.
    if (design.Drained.value_or(false))
        line += QStringLiteral("部分点含水层被疏干，该处降深取含水层的全部深度。");
    return line;
}

// A note's symbols as the sheet sets them: italic, their subscripts as
// such ("H_w", "r0"). The engine writes them plain, for any reader.
QString SymbolsSet(QString text)
{
    // Word boundaries keep a lone R from matching inside R0. Without the Unicode option only ASCII
    // letters, digits and '_' are word characters, so a symbol directly beside Chinese text is
    // still found.
    static const QRegularExpression symbol(QStringLiteral("\\b(H_w|h_w|H0|R0|r0|L|B|R|M|l)\\b"));
    // Works on the tags the first replacement leaves, so the order matters: H_w becomes an italic
    // H with subscript w, r0 an italic r with subscript 0, and a plain L stays as it is.
    static const QRegularExpression subscript(QStringLiteral("<i>([A-Za-z])_?(w|0)</i>"));
    text.replace(symbol, QStringLiteral("<i>\\1</i>"));
    return text.replace(subscript, QStringLiteral("<i>\\1</i><sub>\\2</sub>"));
}

QStringList NoteItems(const DesignCheck& check, bool withDesign)
{
    QStringList items;
    // Escaping comes before SymbolsSet; the other way round, the tags it adds would be escaped and
    // show as text.
    for (const CheckNote& note : check.Notes)
        items << SymbolsSet(Escaped(note.Message));
    for (const VariantCheck& variant : check.Variants) {
        // The design's own reason for an omission is skipped unless the caller asks for it, since
        // the finding lines already give it.
        const bool told = variant.Variant == CheckVariant::Design && !withDesign;
        if (!told && !variant.Omitted.empty())
            items << QStringLiteral("%1：%2").arg(CheckText(CheckVariantCaption(variant.Variant)),
                                                  Escaped(variant.Omitted));
    }
    if (!check.MapOmitted.empty())
        items << Escaped(check.MapOmitted);
    return items;
}

QString NotesHeading()
{
    return QStringLiteral("<b>提示</b>（仅供判断适用条件，不影响计算成果）");
}

QString VariantsTableCaption()
{
    return QStringLiteral("三种方案的验算");
}

QString PointsTableCaption()
{
    return QStringLiteral("各点降深（本设计，x 沿基坑长度、y 沿宽度，自左上角起）");
}

QString DrawdownMapCaption()
{
    return QStringLiteral("降深等值线图（本设计）");
}

QString ConclusionSentence(const DesignCheck& check)
{
    const VariantCheck& design = Design(check);
    // The clauses are joined by semicolons and share one closing stop, so none may end in a full
    // stop of its own; Aside strips the engine's.
    const QStringList clauses = {DrawdownClause(check), CapacityClause(design), YieldClause(check),
                                 VariantClause(check.Of(CheckVariant::RoundedUp)),
                                 VariantClause(check.Of(CheckVariant::Base10))};
    return clauses.join(QStringLiteral("；")) + QStringLiteral("。");
}

}  // namespace pitwell::sheet
