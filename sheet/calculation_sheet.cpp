#include "calculation_sheet.h"

#include "check_wording.h"
#include "drawdown_map_figure.h"
#include "file_messages.h"
#include "plan_figure.h"
#include "sheet_text_document.h"
#include "vocabulary.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>
#include <span>
#include <utility>

namespace pitwell::sheet {
namespace {

using doc::Align;
using doc::Style;

// A number on paper, with a true minus sign.
QString Paper(const std::string& text)
{
    return QString::fromStdString(text).replace(QLatin1Char('-'), QChar(0x2212));
}

// Intermediate values and results: six significant digits.
QString N(double value)
{
    return Paper(FormatSignificant(value, 6));
}

// A number with all its digits: an input as the engine read it.
QString V(double value)
{
    return Paper(FormatNumber(value));
}

// In the conclusion: lengths to the centimetre, flows to the cubic metre
// per day.
QString Metres(double value)
{
    return QString::number(value, 'f', 2).replace(QLatin1Char('-'), QChar(0x2212));
}

QString Flow(double value)
{
    return QString::number(value, 'f', 0).replace(QLatin1Char('-'), QChar(0x2212));
}

// A typed text inside markup: only itself.
QString Literal(const QString& text)
{
    QString literal = text;
    literal.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    literal.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    literal.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return literal;
}

// A typed text short enough for a table cell; the value read from it is in
// the next column anyway.
QString Typed(const QString& text)
{
    const QString shown = files::Abbreviated(text, 24);
    return shown.isEmpty() ? QStringLiteral("（空）") : Literal(shown);
}

// A symbol in markup, italic, its part after '_' an upright subscript:
// "<i>l</i><sub>s</sub>".
QString Symbol(const char* symbol)
{
    const QStringList parts = QString::fromUtf8(symbol).split(QLatin1Char('_'));
    const QString letter = QStringLiteral("<i>%1</i>").arg(parts[0]);
    return parts.size() == 2 ? QStringLiteral("%1<sub>%2</sub>").arg(letter, parts[1]) : letter;
}

// The standard's term for an input, with the caption of its box in
// brackets where the window says it otherwise: "过滤器长度（滤管长度）".
QString InputTerm(Quantity input)
{
    QString caption = QString::fromUtf8(vocabulary::InputNameOf(input).caption);
    switch (input) {
    case Quantity::FilterLength: return QStringLiteral("过滤器长度（%1）").arg(caption);
    case Quantity::SettlingLength: return QStringLiteral("沉砂管长度（%1）").arg(caption);
    default: break;
    }
    return caption;
}

// The standard's term for a result, with the window's caption where it
// differs: q is the empirical yield, not the standard's 单井出水能力 q0,
// which the check computes.
QString ResultTerm(Quantity result)
{
    QString caption = QString::fromUtf8(vocabulary::ResultNameOf(result).caption);
    if (result == Quantity::WellCapacity)
        return QStringLiteral("单井出水量（%1）").arg(caption);
    return caption;
}

// "基坑总涌水量 <i>Q</i>".
QString ResultHeading(Quantity result)
{
    return QStringLiteral("%1 %2").arg(ResultTerm(result), Symbol(vocabulary::ResultNameOf(result).symbol));
}

// The standard's name of a well type, with the window's in brackets:
// "承压完整井（有压完整井）".
QString WellTypeTerm(WellType type)
{
    QString term;
    switch (type) {
    case WellType::UnconfinedIncomplete: term = QStringLiteral("潜水非完整井"); break;
    case WellType::UnconfinedComplete: term = QStringLiteral("潜水完整井"); break;
    case WellType::ConfinedIncomplete: term = QStringLiteral("承压非完整井"); break;
    case WellType::ConfinedComplete: term = QStringLiteral("承压完整井"); break;
    }
    return QStringLiteral("%1（%2）").arg(term, vocabulary::Caption(type));
}

QString WellTypeWords(WellType type)
{
    switch (type) {
    case WellType::UnconfinedIncomplete: return QStringLiteral("潜水含水层，管井未穿透含水层");
    case WellType::UnconfinedComplete: return QStringLiteral("潜水含水层，管井穿透含水层");
    case WellType::ConfinedIncomplete: return QStringLiteral("承压含水层，管井未穿透含水层");
    case WellType::ConfinedComplete: break;
    }
    return QStringLiteral("承压含水层，管井穿透含水层");
}

doc::Paragraph Para(Style style, const QString& markup, Align align = Align::Left)
{
    return doc::Paragraph{style, doc::FromMarkup(markup), align};
}

doc::Cell CellOf(const QString& markup, Align align = Align::Left)
{
    return doc::Cell{doc::FromMarkup(markup), align};
}

// Builds the sheet section by section, each group of blocks kept on one
// page.
class Builder {
public:
    void Section(const QString& heading)
    {
        document_.sections.emplace_back();
        Group();
        Add(Para(Style::Heading1, heading));
    }
    // Starts a group of its own.
    void Group() { document_.sections.back().groups.emplace_back(); }
    // Adds to the group started last.
    void Add(doc::Block block) { document_.sections.back().groups.back().blocks.push_back(std::move(block)); }
    // A paragraph kept only with itself (or, right after a heading, with it).
    void Paragraph(Style style, const QString& markup)
    {
        if (!StartsSection())
            Group();
        Add(Para(style, markup));
    }
    // A step: its name, then its formula, the numbers put in and the result,
    // all on one page.
    void Step(int number, const QString& name, const QStringList& lines)
    {
        if (!StartsSection())
            Group();
        Add(Para(Style::Heading2, QStringLiteral("（%1）%2").arg(number).arg(name)));
        for (const QString& line : lines)
            Add(Para(Style::Formula, line));
    }
    // A caption with its table or figure, and what notes follow, on one page.
    void Captioned(const QString& caption, doc::Block block)
    {
        if (!StartsSection())
            Group();
        Add(Para(Style::Caption, caption));
        Add(std::move(block));
    }

    doc::Document Take() { return std::exchange(document_, {}); }
    doc::Document& document() { return document_; }

private:
    // Whether the group started last holds only its section's heading.
    bool StartsSection() const
    {
        const auto& groups = document_.sections.back().groups;
        return groups.size() == 1 && groups.front().blocks.size() == 1;
    }

    doc::Document document_;
};

// A line to write on where nothing was filled in.
QString Filled(const QString& text, int width = 12)
{
    return text.isEmpty() ? QString(width, QChar(0xFF3F)) : Literal(text);
}

void Title(Builder& b, const Sheet& sheet)
{
    const files::ProjectInfo& project = sheet.design.project;
    b.document().sections.emplace_back();
    b.Group();
    b.Add(Para(Style::Title, QStringLiteral("基坑管井降水计算书"), Align::Centre));
    const auto field = [](const char* caption, const QString& value) {
        return CellOf(QStringLiteral("%1：%2").arg(QString::fromUtf8(caption), Filled(value)));
    };
    // The name has the whole width: a long one wraps the least there.
    doc::Table name{{1.0}, {}, 0, false, false};
    name.rows.push_back({field("工程名称", sheet.projectName)});
    b.Add(std::move(name));
    doc::Table fields{{0.5, 0.5}, {}, 0, false, false};
    fields.rows.push_back({field("工程地点", project.location), field("计算日期", sheet.dateText)});
    fields.rows.push_back({field("建设单位", project.client), field("设计单位", project.designer)});
    b.Add(std::move(fields));
    doc::Table signatures{{0.5, 0.5}, {}, 0, false, false};
    const QString dateLine = QStringLiteral("日期：＿＿＿＿年＿＿月＿＿日");
    for (const auto& [caption, name] :
         {std::pair{"计算", project.calculatedBy}, std::pair{"校对", project.checkedBy},
          std::pair{"审核", project.approvedBy}})
        signatures.rows.push_back(
            {name.isEmpty() ? field(caption, name)
                            : CellOf(QStringLiteral("%1：%2　签名：%3")
                                         .arg(QString::fromUtf8(caption), Literal(name), Filled({}, 8))),
             CellOf(dateLine)});
    b.Add(std::move(signatures));
}

void Basis(Builder& b)
{
    b.Section(QStringLiteral("一、计算依据"));
    b.Paragraph(Style::Body, QStringLiteral("1. JGJ 120-2012《建筑基坑支护技术规程》；"));
    b.Paragraph(Style::Body, QStringLiteral("2. JGJ 111-2016《建筑与市政工程地下水控制技术规范》；"));
    b.Paragraph(Style::Body,
                QStringLiteral("3. 基坑涌水量按大井法计算，公式、系数与对数的取法按本程序的算法，"
                               "见“二、计算方法”与“四、计算过程”；"));
    b.Paragraph(Style::Body,
                QStringLiteral("4. 降水验算中单井设计流量 <i>q</i><sub>d</sub> = 1.1<i>Q</i>/<i>n</i> "
                               "参见 JGJ 120-2012 第 7.3.15 条，管井的单井出水能力 <i>q</i><sub>0</sub> "
                               "参见 JGJ 120-2012 第 7.3.16 条。"));
}

void Method(Builder& b, const Sheet& sheet)
{
    b.Section(QStringLiteral("二、计算方法"));
    b.Paragraph(
        Style::Body,
        QStringLiteral("采用大井法：将降水管井所围的矩形基坑概化为一口等效半径为 <i>r</i><sub>0</sub> "
                       "的大井，井型为%1，即%2；按其涌水量公式计算基坑总涌水量，再由单井出水量确定井数，"
                       "并计算井深和沿基坑周边的井间距。π 取 3.14；井数取 1.1<i>Q</i>/<i>q</i> "
                       "的整数部分（截尾取整，不进位）。")
            .arg(WellTypeTerm(sheet.steps.Type), WellTypeWords(sheet.steps.Type)));
    b.Paragraph(
        Style::Body,
        QStringLiteral("<b>对数的取法：</b>本计算按程序约定，涌水量公式中的系数 1.366 与 2.73 "
                       "与自然对数 ln 配用；规范与教科书中该系数与常用对数 lg 配用，"
                       "按后者计算的涌水量约为本计算的 2.3 倍（ln <i>x</i> = 2.303 lg <i>x</i>），"
                       "井数相应增多。本计算的结果偏于不安全一侧，两者的对比及布井验算见“六、降水验算”。"));
}

void Inputs(Builder& b, const Sheet& sheet)
{
    b.Section(QStringLiteral("三、基本参数"));
    doc::Table table{{0.34, 0.1, 0.2, 0.22, 0.14}, {}, 1, true, false};
    table.rows.push_back({CellOf(QStringLiteral("参数")), CellOf(QStringLiteral("符号")),
                          CellOf(QStringLiteral("输入值")), CellOf(QStringLiteral("计算取值")),
                          CellOf(QStringLiteral("单位"))});
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const vocabulary::InputName& input = vocabulary::kInputNames[i];
        const double value = sheet.steps.Inputs.*Describe(input.quantity).input;
        table.rows.push_back({CellOf(InputTerm(input.quantity)), CellOf(Symbol(input.symbol), Align::Centre),
                              CellOf(Typed(sheet.design.texts[i])), CellOf(V(value)),
                              CellOf(QString::fromUtf8(input.unit), Align::Centre)});
    }
    b.Add(std::move(table));
}

// The range of a table's row as the sheet prints it, for the quantity
// written `x`: "x ≤ 0.2", "0.2 < x ≤ 0.3", "x > 0.8".
QString RangeText(std::span<const RangeRow> rows, std::size_t row, const QString& x)
{
    if (row == 0)
        return QStringLiteral("%1 ≤ %2").arg(x, V(rows[0].UpTo));
    const QString lower = V(rows[row - 1].UpTo);
    if (row + 1 == rows.size())
        return QStringLiteral("%1 &gt; %2").arg(x, lower);
    return QStringLiteral("%1 &lt; %2 ≤ %3").arg(lower, x, V(rows[row].UpTo));
}

QString DepthFactorRule(const PitInflow& inflow)
{
    return QStringLiteral("%1，取 <i>f</i> = %2")
        .arg(RangeText(kDepthFactors, inflow.DepthFactorRow, QStringLiteral("<i>s</i>/(<i>s</i>+<i>l</i>)")),
             V(inflow.DepthFactor));
}

QString CapacityDivisorRule(double k, const WellLayout& layout)
{
    return QStringLiteral("<i>k</i> = %1 m/d，%2，取 α = %3")
        .arg(V(k), RangeText(kCapacityDivisors, layout.CapacityDivisorRow, QStringLiteral("<i>k</i>")),
             V(layout.CapacityDivisor));
}

// A result at the end of a step's line.
QString Result(const QString& number, const QString& unit = QString())
{
    return unit.isEmpty() ? QStringLiteral("<b>%1</b>").arg(number)
                          : QStringLiteral("<b>%1 %2</b>").arg(number, unit);
}

const QString kMinus = QStringLiteral(" − ");
const QString r0 = QStringLiteral("<i>r</i><sub>0</sub>");
const QString R0 = QStringLiteral("<i>R</i><sub>0</sub>");
const QString H0 = QStringLiteral("<i>H</i><sub>0</sub>");
const QString sp = QStringLiteral("<i>s</i>′");
const QString p1 = QStringLiteral("<i>p</i><sub>1</sub>");
const QString p2 = QStringLiteral("<i>p</i><sub>2</sub>");

void InflowSteps(Builder& b, const Sheet& sheet, int& n)
{
    const DesignSteps& st = sheet.steps;
    const DesignInputs& in = st.Inputs;
    const PitInflow& f = st.Inflow;
    const PitGeometry& g = f.Geometry;
    const bool ui = st.Type == WellType::UnconfinedIncomplete;
    if (ui) {
        b.Step(++n, QStringLiteral("抽水影响深度（有效深度）%1").arg(H0),
               {QStringLiteral("<i>s</i>/(<i>s</i>+<i>l</i>) = %1/(%1+%2) = %3，%4")
                    .arg(V(in.Drawdown), V(in.FilterLength), N(f.DepthRatio), DepthFactorRule(f)),
                QStringLiteral("%1 = <i>f</i> × (<i>s</i>+<i>l</i>) = %2 × (%3+%4) = %5")
                    .arg(H0, V(f.DepthFactor), V(in.Drawdown), V(in.FilterLength),
                         Result(N(g.EffectiveDepth), QStringLiteral("m")))});
    }
    b.Step(
        ++n, QStringLiteral("基坑等效半径 %1").arg(r0),
        {QStringLiteral("%1 = √(<i>L</i> × <i>B</i> / 3.14) = √(%2 × %3 / 3.14) = %4")
             .arg(r0, V(in.PitLength), V(in.PitWidth), Result(N(g.EquivalentRadius), QStringLiteral("m")))});
    const QString T = ui ? H0 : QStringLiteral("<i>M</i>");
    const QString Tvalue = ui ? N(g.EffectiveDepth) : V(in.AquiferThickness);
    b.Step(++n, QStringLiteral("影响半径 <i>R</i>"),
           {QStringLiteral("<i>R</i> = 2<i>s</i> × √(<i>k</i> × %1) = 2 × %2 × √(%3 × %4) = %5")
                .arg(T, V(in.Drawdown), V(in.Permeability), Tvalue,
                     Result(N(g.InfluenceRadius), QStringLiteral("m")))});
    b.Step(++n, QStringLiteral("引用影响半径 %1").arg(R0),
           {QStringLiteral("%1 = %2 + <i>R</i> = %3 + %4 = %5")
                .arg(R0, r0, N(g.EquivalentRadius), N(g.InfluenceRadius),
                     Result(N(g.ReachRadius), QStringLiteral("m")))});
    b.Step(++n, QStringLiteral("大井井壁处水位降深 %1").arg(sp),
           {QStringLiteral("%1 = <i>s</i> + <i>i</i> · %2，水力坡度 <i>i</i> 取 1/10").arg(sp, r0),
            QStringLiteral("%1 = %2 + 0.1 × %3 = %4")
                .arg(sp, V(in.Drawdown), N(g.EquivalentRadius),
                     Result(N(g.CorrectedDrawdown), QStringLiteral("m")))});
    b.Step(++n, QStringLiteral("对数项 <i>F</i>"),
           {f.LogTermOuter == LogTermRadius::InfluenceRadius
                ? QStringLiteral("%1 &lt; <i>R</i>，<i>F</i> = ln <i>R</i>%2ln %1 = ln %3%2ln %4 = %5")
                      .arg(r0, kMinus, N(g.InfluenceRadius), N(g.EquivalentRadius), Result(N(g.LogTerm)))
                : QStringLiteral("<i>R</i> ≤ %1，<i>F</i> = ln %2%3ln %1 = ln %4%3ln %5 = %6")
                      .arg(r0, R0, kMinus, N(g.ReachRadius), N(g.EquivalentRadius), Result(N(g.LogTerm)))});

    const QString Q = Result(N(f.TotalInflow), QStringLiteral("m³/d"));
    const QString k = V(in.Permeability);
    const QString M = V(in.AquiferThickness);
    const QString s1 = N(g.CorrectedDrawdown);
    const QString F = N(g.LogTerm);
    const QString name =
        QStringLiteral("%1，%2").arg(ResultHeading(Quantity::TotalInflow), WellTypeTerm(st.Type));
    const QString again = QStringLiteral("&nbsp;&nbsp;= ");
    switch (st.Type) {
    case WellType::UnconfinedIncomplete:
        b.Step(++n, name,
               {QStringLiteral("<i>h</i> = %1%2%3 = %4%2%5 = %6 m")
                    .arg(H0, kMinus, sp, N(g.EffectiveDepth), s1, N(f.PartialDepth)),
                QStringLiteral("%1 = √(<i>l</i> / <i>h</i>) = √(%2 / %3) = %4")
                    .arg(p1, V(in.FilterLength), N(f.PartialDepth), N(f.FilterRatio)),
                QStringLiteral("%1 = ⁴√((2<i>h</i>%2<i>l</i>) / <i>h</i>) = ⁴√((2 × %3%2%4) / %3) = %5")
                    .arg(p2, kMinus, N(f.PartialDepth), V(in.FilterLength), N(f.PenetrationFactor)),
                QStringLiteral("<i>Q</i> = 1.366<i>k</i>(2%1%2%3)%3 / <i>F</i> × %4 × %5")
                    .arg(H0, kMinus, sp, p1, p2),
                again +
                    QStringLiteral("1.366 × %1 × (2 × %2%3%4) × %4 / %5 × %6 × %7")
                        .arg(k, N(g.EffectiveDepth), kMinus, s1, F, N(f.FilterRatio), N(f.PenetrationFactor)),
                again + Q});
        break;
    case WellType::UnconfinedComplete:
        b.Step(
            ++n, name,
            {QStringLiteral("<i>Q</i> = 1.366<i>k</i>(2<i>M</i>%1%2)%2 / <i>F</i>").arg(kMinus, sp),
             again + QStringLiteral("1.366 × %1 × (2 × %2%3%4) × %4 / %5 = %6").arg(k, M, kMinus, s1, F, Q)});
        break;
    case WellType::ConfinedIncomplete:
        b.Step(++n, name,
               {QStringLiteral("%1 = √(<i>l</i> / <i>M</i>) = √(%2 / %3) = %4")
                    .arg(p1, V(in.FilterLength), M, N(f.FilterRatio)),
                QStringLiteral("%1 = ⁴√((2<i>M</i>%2<i>l</i>) / <i>M</i>) = ⁴√((2 × %3%2%4) / %3) = %5")
                    .arg(p2, kMinus, M, V(in.FilterLength), N(f.PenetrationFactor)),
                QStringLiteral("<i>Q</i> = 2.73<i>kM</i>%1 / <i>F</i> × %2 × %3").arg(sp, p1, p2),
                again + QStringLiteral("2.73 × %1 × %2 × %3 / %4 × %5 × %6")
                            .arg(k, M, s1, F, N(f.FilterRatio), N(f.PenetrationFactor)),
                again + Q});
        break;
    case WellType::ConfinedComplete:
        b.Step(++n, name,
               {QStringLiteral("<i>Q</i> = 2.73<i>kM</i>%1 / <i>F</i>").arg(sp),
                again + QStringLiteral("2.73 × %1 × %2 × %3 / %4 = %5").arg(k, M, s1, F, Q)});
        break;
    }
}

void WellSteps(Builder& b, const Sheet& sheet, int& n)
{
    const DesignSteps& st = sheet.steps;
    const DesignInputs& in = st.Inputs;
    const WellLayout& w = st.Layout;
    b.Step(++n, QStringLiteral("单井出水量系数 α"), {CapacityDivisorRule(in.Permeability, w)});
    b.Step(++n, ResultHeading(Quantity::WellCapacity) + QStringLiteral("，经验公式"),
           {QStringLiteral("<i>q</i> = 24000 × <i>l</i> × <i>d</i> / α = 24000 × %1 × %2 / %3 = %4")
                .arg(V(in.FilterLength), V(in.WellDiameter), V(w.CapacityDivisor),
                     Result(N(w.WellCapacity), QStringLiteral("m³/d")))});
    b.Step(++n, QStringLiteral("井数 <i>n</i>"),
           {QStringLiteral("1.1 × <i>Q</i> / <i>q</i> = (%1 / %2) × 1.1 = %3")
                .arg(N(st.Inflow.TotalInflow), N(w.WellCapacity), N(w.UntruncatedCount)),
            QStringLiteral("<i>n</i> 取其整数部分（截尾取整，不进位）：<i>n</i> = %1")
                .arg(Result(V(w.WellCount), QStringLiteral("口")))});
    b.Step(
        ++n, ResultHeading(Quantity::WellDepth),
        {QStringLiteral(
             "<i>H</i><sub>w</sub> = 0.2 + <i>h</i><sub>w</sub> + %1 + <i>l</i> + <i>l</i><sub>s</sub> + 5")
             .arg(sp),
         QStringLiteral("&nbsp;&nbsp;= 0.2 + %1 + %2 + %3 + %4 + 5 = %5")
             .arg(V(in.WaterTableDepth), N(st.Inflow.Geometry.CorrectedDrawdown), V(in.FilterLength),
                  V(in.SettlingLength), Result(N(w.WellDepth), QStringLiteral("m")))});
    b.Step(++n, ResultHeading(Quantity::WellSpacing),
           {QStringLiteral("<i>a</i> = (2<i>L</i> + 2<i>B</i>) / <i>n</i> = (2 × %1 + 2 × %2) / %3 = %4")
                .arg(V(in.PitLength), V(in.PitWidth), V(w.WellCount),
                     Result(N(w.WellSpacing), QStringLiteral("m")))});
}

QString VerdictList(const VariantCheck& design)
{
    QStringList failing;
    if (design.Capacity == Verdict::NotSatisfied)
        failing << QStringLiteral("井数");
    if (design.Yield == Verdict::NotSatisfied)
        failing << QStringLiteral("出水能力");
    if (design.Drawdown == Verdict::NotSatisfied)
        failing << QStringLiteral("降深");
    return failing.join(QStringLiteral("、"));
}

// One sentence: the five results as an engineer states them, and what the
// check found.
QString ResultsConclusion(const Sheet& sheet)
{
    const DesignResults r = ResultsOf(sheet.steps);
    const VariantCheck& design = sheet.check->Of(CheckVariant::Design);
    QString verdict;
    switch (design.Overall) {
    case Verdict::Satisfied: verdict = QStringLiteral("本设计验算满足要求"); break;
    case Verdict::NotSatisfied:
        verdict =
            QStringLiteral("本设计验算<b>不满足要求</b>（%1不满足），应调整设计").arg(VerdictList(design));
        break;
    case Verdict::NotComputed: verdict = QStringLiteral("本设计的验算未能完成"); break;
    }
    return QStringLiteral(
               "<b>结论：</b>基坑总涌水量 <i>Q</i> = %1&nbsp;m³/d，单井出水量 <i>q</i> = %2&nbsp;m³/d，"
               "井数 <i>n</i> = %3&nbsp;口，单井井深 <i>H</i><sub>w</sub> = %4&nbsp;m，井间距 <i>a</i> = "
               "%5&nbsp;m；"
               "按“六、降水验算”，%6。")
        .arg(Flow(r.TotalInflow), Flow(r.WellCapacity), V(r.WellCount), Metres(r.WellDepth),
             Metres(r.WellSpacing), verdict);
}

void Results(Builder& b, const Sheet& sheet)
{
    b.Section(QStringLiteral("五、计算成果"));
    const DesignResults results = ResultsOf(sheet.steps);
    doc::Table table{{0.5, 0.3, 0.2}, {}, 1, true, false};
    table.rows.push_back(
        {CellOf(QStringLiteral("成果")), CellOf(QStringLiteral("数值")), CellOf(QStringLiteral("单位"))});
    for (const vocabulary::ResultName& result : vocabulary::kResultNames) {
        const double value = results.*result.field;
        table.rows.push_back(
            {CellOf(ResultHeading(result.quantity)),
             CellOf(result.quantity == Quantity::WellCount ? V(value) : N(value), Align::Right),
             CellOf(QString::fromUtf8(result.unit), Align::Centre)});
    }
    b.Add(std::move(table));
    b.Paragraph(Style::Body, ResultsConclusion(sheet));
}

// A verdict on paper: its words, a failing one bold.
QString PaperVerdict(Verdict verdict)
{
    const QString words = VerdictWords(verdict);
    return verdict == Verdict::NotSatisfied ? QStringLiteral("<b>%1</b>").arg(words) : words;
}

// A column heading shared with the dialog, its symbols set as such: "q_d"
// and "q0" with their subscripts, a lone letter (Q, n, q, s, x, y) italic.
doc::Cell HeadingCell(const QString& heading)
{
    static const QRegularExpression letter(QStringLiteral("(?<![A-Za-z])([Qnqsxy])(?![A-Za-z])"));
    static const QRegularExpression subscript(QStringLiteral("</i>_?(d|0)"));
    QString markup = Literal(heading);
    markup.replace(letter, QStringLiteral("<i>\\1</i>"));
    markup.replace(subscript, QStringLiteral("</i><sub>\\1</sub>"));
    return CellOf(markup, Align::Centre);
}

std::vector<doc::Cell> HeadingRow(const QStringList& headings)
{
    std::vector<doc::Cell> row;
    for (const QString& heading : headings)
        row.push_back(HeadingCell(heading));
    return row;
}

// A checked number, or the words that say it was not computed.
doc::Cell NumberCell(bool computed, double value)
{
    return computed ? CellOf(Paper(CheckNumber(value).toStdString()), Align::Right)
                    : CellOf(VerdictWords(Verdict::NotComputed), Align::Centre);
}

doc::Cell VerdictCell(Verdict verdict)
{
    return CellOf(PaperVerdict(verdict), Align::Centre);
}

std::vector<doc::Cell> VariantRow(const VariantCheck& variant)
{
    const bool computed = variant.Computed;
    const bool least = computed && variant.Least.has_value();
    return {CellOf(CheckText(CheckVariantCaption(variant.Variant))),
            NumberCell(computed, variant.TotalInflow),
            NumberCell(computed, variant.WellCount),
            NumberCell(computed, variant.FlowPerWell),
            NumberCell(least, least ? variant.Least->Drawdown : 0),
            VerdictCell(variant.Capacity),
            VerdictCell(variant.Yield),
            VerdictCell(variant.Drawdown),
            VerdictCell(variant.Overall)};
}

std::vector<doc::Cell> PointRow(const QString& name, const std::optional<DrawdownPoint>& point)
{
    if (!point) {
        const doc::Cell none = CellOf(VerdictWords(Verdict::NotComputed), Align::Centre);
        return {CellOf(name), none, none, none};
    }
    return {CellOf(name), NumberCell(true, point->X), NumberCell(true, point->Y),
            CellOf(Paper(PointDrawdown(*point).toStdString()), Align::Right)};
}

// How the drawdown is added up, with the design's numbers.
QString SuperpositionFormula(const DesignSteps& steps)
{
    const QString sum =
        QStringLiteral("Σ <i>q</i><sub>d</sub> / (%1) · ln(<i>R</i> / <i>r</i><sub><i>j</i></sub>)");
    switch (steps.Type) {
    case WellType::ConfinedIncomplete:
    case WellType::ConfinedComplete:
        return QStringLiteral("承压含水层：<i>s</i> = %1，<i>M</i> = %2 m")
            .arg(sum.arg(QStringLiteral("2π<i>kM</i>")), V(steps.Inputs.AquiferThickness));
    case WellType::UnconfinedIncomplete:
        return QStringLiteral(
                   "潜水含水层：<i>s</i> = <i>H</i> − √(<i>H</i><sup>2</sup> − %1)，<i>H</i> = %2 = %3 m")
            .arg(sum.arg(QStringLiteral("π<i>k</i>")), H0, N(steps.Inflow.Geometry.EffectiveDepth));
    case WellType::UnconfinedComplete: break;
    }
    return QStringLiteral(
               "潜水含水层：<i>s</i> = <i>H</i> − √(<i>H</i><sup>2</sup> − %1)，<i>H</i> = <i>M</i> = %2 m")
        .arg(sum.arg(QStringLiteral("π<i>k</i>")), V(steps.Inputs.AquiferThickness));
}

// 降水验算: how the check is made, the design's three findings, the three
// variants, the drawdown at the named points, the map, the notes and the
// check's conclusion.
void CheckSection(Builder& b, const Sheet& sheet)
{
    const std::shared_ptr<const DesignCheck> shared = sheet.check;
    const DesignCheck& check = *shared;
    const VariantCheck& design = check.Of(CheckVariant::Design);
    b.Section(QStringLiteral("六、降水验算"));
    b.Paragraph(
        Style::Body,
        QStringLiteral(
            "按本设计的井数与井位（沿基坑周边自左上角起等距布置，见平面布置图），各井均以单井设计流量 "
            "<i>q</i><sub>d</sub> = 1.1<i>Q</i>/<i>n</i> 抽水，按稳定流井流公式叠加计算基坑内各点的降深。"
            "式中 ln 为自然对数，π 取真值；影响半径取 <i>R</i> = %1 m；<i>r</i><sub><i>j</i></sub> "
            "为计算点至第 <i>j</i> 口井的距离，不小于井半径 <i>r</i><sub>w</sub> = <i>d</i>/2 = %2 m，"
            "<i>r</i><sub><i>j</i></sub> ≥ <i>R</i> 的井不计入。")
            .arg(N(check.InfluenceRadius), N(check.WellRadius)));
    b.Step(1, QStringLiteral("降深叠加"), {SuperpositionFormula(sheet.steps)});
    b.Step(2, QStringLiteral("验算项目"),
           {QStringLiteral("井数：<i>n</i>·<i>q</i> ≥ 1.1<i>Q</i>；出水能力：<i>q</i><sub>d</sub> ≤ "
                           "<i>q</i><sub>0</sub>；降深：基坑内最小降深 ≥ 要求降深 <i>s</i> = %1 m")
                .arg(V(check.RequiredDrawdown))});
    b.Step(3, QStringLiteral("本设计"),
           {CapacityLine(check, PaperVerdict), YieldLine(check, sheet.steps, PaperVerdict),
            DrawdownLine(check, PaperVerdict)});

    doc::Table variants{{0.15, 0.11, 0.07, 0.12, 0.11, 0.12, 0.12, 0.11, 0.09}, {}, 1, true, true};
    variants.rows.push_back(HeadingRow(VariantColumnHeadings()));
    for (const VariantCheck& variant : check.Variants)
        variants.rows.push_back(VariantRow(variant));
    b.Captioned(QStringLiteral("（4）") + VariantsTableCaption(), std::move(variants));
    b.Add(Para(
        Style::Note,
        QStringLiteral("井数向上取整：涌水量同本设计，<i>n</i> 取 1.1<i>Q</i>/<i>q</i> 向上取整；"
                       "常用对数：以 lg 代替 ln、其余公式不变计算涌水量（规范与教科书中与系数 1.366、2.73 "
                       "配用的为常用对数 lg），<i>n</i> 向上取整。")));

    doc::Table points{{0.4, 0.2, 0.2, 0.2}, {}, 1, true, true};
    points.rows.push_back(HeadingRow(PointColumnHeadings()));
    for (std::size_t i = 0; i < kPitPointCount; ++i) {
        const auto point = design.Points ? std::optional((*design.Points)[i]) : std::nullopt;
        points.rows.push_back(PointRow(CheckText(PitPointCaption(static_cast<PitPoint>(i))), point));
    }
    points.rows.push_back(PointRow(LeastPointCaption(), design.Least));
    b.Captioned(QStringLiteral("（5）") + PointsTableCaption(), std::move(points));

    b.Captioned(QStringLiteral("（6）") + DrawdownMapCaption(),
                doc::Figure{QStringLiteral("drawdown-map"),
                            QSizeF(kDrawdownMapWidthPoints, kDrawdownMapHeightPoints),
                            [shared](QPainter& painter, const QRectF& area, double unit) {
                                DrawDrawdownMap(painter, area, *shared, unit);
                            }});

    const QStringList notes = NoteItems(check, true);
    b.Paragraph(Style::Body, QStringLiteral("（7）") + NotesHeading() +
                                 (notes.isEmpty() ? QStringLiteral("：无。") : QString()));
    for (qsizetype i = 0; i < notes.size(); ++i)
        b.Add(Para(Style::Body, QStringLiteral("%1. %2").arg(i + 1).arg(notes[i])));
    b.Paragraph(Style::Body, QStringLiteral("<b>验算结论：</b>") + ConclusionSentence(check));
}

void Plan(Builder& b, const Sheet& sheet)
{
    b.Section(QStringLiteral("七、降水井平面布置图"));
    const PlanData plan{sheet.steps.Inputs.PitLength, sheet.steps.Inputs.PitWidth,
                        sheet.steps.Layout.WellCount, sheet.steps.Layout.WellSpacing};
    b.Add(doc::Figure{
        QStringLiteral("plan"), QSizeF(kPlanWidthPoints, kPlanHeightPoints),
        [plan](QPainter& painter, const QRectF& area, double unit) { DrawPlan(painter, area, plan, unit); }});
}

void Review(Builder& b, const Sheet& sheet)
{
    b.Section(QStringLiteral("八、校核与说明"));
    const WellLayout& w = sheet.steps.Layout;
    b.Paragraph(Style::Body,
                QStringLiteral(
                    "1. 井数按截尾取整为 %1 口（1.1 × <i>Q</i> / <i>q</i> = %2）；若向上取整，则为 %3 口。")
                    .arg(V(w.WellCount), N(w.UntruncatedCount), V(std::ceil(w.UntruncatedCount))));
    b.Paragraph(Style::Body, QStringLiteral("2. 计算结果应按现行有关规范校核。"));
}

bool IsDirectionControl(QChar c)
{
    switch (c.direction()) {
    case QChar::DirLRE:
    case QChar::DirRLE:
    case QChar::DirLRO:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI: return true;
    default: return false;
    }
}

// A text typed or read from a file, as the sheet may print it: one line,
// trimmed; a control character, a line or paragraph separator a space; a
// half of a broken character pair or a non-character the replacement
// character (the XML of an ODT or a Word document cannot hold them); no bidirectional embeddings or
// overrides, which would print a name backwards.
QString PrintableText(const QString& text)
{
    QString printable;
    printable.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            printable += c;
            printable += text[++i];
        } else if (c.isSurrogate() || c.isNonCharacter()) {
            printable += QChar(QChar::ReplacementCharacter);
        } else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                   c == QChar::ParagraphSeparator) {
            printable += QLatin1Char(' ');
        } else if (!IsDirectionControl(c)) {
            printable += c;
        }
    }
    return printable.simplified();
}

// The design's texts and its project's as the sheet prints them.
files::Design Printable(files::Design design)
{
    for (QString& text : design.texts)
        text = PrintableText(text);
    for (QString files::ProjectInfo::*field : files::kProjectFields)
        design.project.*field = PrintableText(design.project.*field);
    return design;
}

}  // namespace

Sheet MakeSheet(const files::Design& design, const QString& projectName, const QDate& date)
{
    // The numbers are read from the texts as typed; the sheet prints them
    // made printable.
    const DesignInputs inputs = files::InputsOf(design);
    const files::Design printable = Printable(design);
    Sheet sheet{printable, PrintableText(projectName), date, {}, ComputeDesignSteps(inputs, design.type),
                nullptr};
    if (!printable.project.name.isEmpty())
        sheet.projectName = printable.project.name;
    sheet.dateText = printable.project.date.isEmpty() ? date.toString(QStringLiteral("yyyy年M月d日"))
                                                      : printable.project.date;
    sheet.check = std::make_shared<const DesignCheck>(CheckDesign(sheet.steps));
    return sheet;
}

doc::Document SheetModel(const Sheet& sheet)
{
    Builder b;
    Title(b, sheet);
    Basis(b);
    Method(b, sheet);
    Inputs(b, sheet);
    b.Section(QStringLiteral("四、计算过程"));
    int step = 0;
    InflowSteps(b, sheet, step);
    WellSteps(b, sheet, step);
    Results(b, sheet);
    CheckSection(b, sheet);
    Plan(b, sheet);
    Review(b, sheet);
    doc::Document document = b.Take();
    document.title = sheet.projectName.isEmpty()
                         ? QStringLiteral("基坑管井降水计算书")
                         : QStringLiteral("基坑管井降水计算书（%1）").arg(sheet.projectName);
    document.creator = QStringLiteral("Pitwell " PITWELL_VERSION);
    return document;
}

std::unique_ptr<QTextDocument> BuildSheetDocument(const Sheet& sheet, Figure figure, QPaintDevice* device)
{
    return RenderTextDocument(SheetModel(sheet), figure, device);
}

QString ResultsTable(const Sheet& sheet)
{
    const DesignResults results = ResultsOf(sheet.steps);
    QString text;
    for (const vocabulary::ResultName& result : vocabulary::kResultNames) {
        text += QStringLiteral("%1 %2\t%3\t%4\n")
                    .arg(QString::fromUtf8(result.caption), QString::fromUtf8(result.symbol),
                         QString::fromStdString(FormatNumber(results.*result.field)),
                         QString::fromUtf8(result.unit));
    }
    return text;
}

}  // namespace pitwell::sheet
