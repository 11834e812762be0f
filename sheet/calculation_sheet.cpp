/*
 * Turns one design into the calculation sheet. MakeSheet does the numerical work once and keeps
 * the steps, checks and layouts in a Sheet; SheetModel then passes that Sheet through the section
 * functions, which write blocks into one Builder, and BuildSheetDocument renders the result. The
 * formulas are literal text while the numbers in them come from stored results, so a change to the
 * method must be made in both places. MakeSheet has to come first: the sections dereference
 * sheet.check and sheet.recommended without a test, whereas sheet.custom may be null and is tested
 * where it is used.
 */
#include "calculation_sheet.h"

#include "check_words.h"
#include "drawdown_map_figure.h"
#include "file_messages.h"
#include "number_format.h"
#include "plan_figure.h"
#include "recommended_words.h"
#include "sheet_text_document.h"
#include "vocabulary.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

namespace pitwell::sheet {
namespace {

using doc::Align;
using doc::Style;

using vocabulary::kAllDigits;
using vocabulary::kStepPrecision;
using vocabulary::NumberText;
using vocabulary::PaperTerm;

// Intermediate values and results: six significant digits.
QString N(double value)
{
    // Rounding touches the printed text only. The result on a line is the stored double and is not
    // recomputed from the rounded factors beside it, so a reader repeating the sum by hand can
    // differ in the last digit.
    return NumberText(value, kStepPrecision);
}

// A number with all its digits: an input as the engine read it, a count, a
// constant of the method.
QString V(double value)
{
    return NumberText(value, kAllDigits);
}

// A typed text inside markup: only itself.
QString Literal(const QString& text)
{
    // Typed text must pass through here before it joins a markup string, or FromMarkup could take
    // a "<" in a client's name for the start of a tag.
    return vocabulary::MarkupEscaped(text);
}

// A quantity's symbol in markup: "<i>l</i><sub>s</sub>".
QString Sym(Quantity quantity)
{
    return vocabulary::SymbolMarkup(quantity);
}

// A symbol in the notation of SymbolMarkup: "q_d".
QString S(std::string_view notation)
{
    return vocabulary::SymbolMarkup(notation);
}

// A typed text short enough for a table cell; the value read from it is in
// the next column anyway.
QString Typed(const QString& text)
{
    // The text is shortened first and escaped second. In the other order the cut at 24 could fall
    // inside an entity such as "&lt;" and leave half of it in the cell.
    const QString shown = files::Abbreviated(text, 24);
    return shown.isEmpty() ? QStringLiteral("（空）") : Literal(shown);
}

// "基坑总涌水量 <i>Q</i>": a quantity's term on paper and its symbol, as
// the steps and the results table name it.
QString Heading(Quantity quantity)
{
    return QStringLiteral("%1 %2").arg(PaperTerm(quantity), Sym(quantity));
}

// Paragraph text enters the model here and cell text through CellOf, so both expect markup. Plain
// text handed to either must already be escaped.
doc::Paragraph Para(Style style, const QString& markup, Align align = Align::Left)
{
    return doc::Paragraph{style, doc::FromMarkup(markup), align};
}

doc::Cell CellOf(const QString& markup, Align align = Align::Left, int span = 1)
{
    return doc::Cell{doc::FromMarkup(markup), align, span};
}

// Whether the design places its own wells (自定义布井): section 七 is then
// theirs, whether or not they could be checked.
bool PlacesWells(const Sheet& sheet)
{
    // The question is put to the design, not to sheet.custom, which stays null when the placed
    // wells could not be checked. A true answer therefore does not allow sheet.custom to be
    // dereferenced; callers test that pointer separately.
    return !sheet.design.check.wells.empty();
}

// Section 七's heading, as the other sections name it.
QString SeventhSection(const Sheet& sheet)
{
    // Cross-references quote this heading, so it must equal the one printed. RecommendedSection
    // and two sentences in CheckSection spell out "七、推荐降水方案" themselves, which agrees because that
    // wording is used only where no wells are placed by hand. Changing the text here means
    // changing it there too.
    return PlacesWells(sheet)
               ? QStringLiteral("七、采用降水方案（%1）").arg(vocabulary::CustomLayoutCaption())
               : QStringLiteral("七、推荐降水方案");
}

// Section 八's heading: 本设计's wells, named so where section 七 adopts
// wells placed by hand.
QString EighthSection(const Sheet& sheet)
{
    return PlacesWells(sheet) ? QStringLiteral("八、本设计降水井平面布置图")
                              : QStringLiteral("八、降水井平面布置图");
}

// Builds the sheet section by section, each group of blocks kept on one
// page.
class Builder {
public:
    void Section(const QString& heading)
    {
        // Leaves the new section with one group holding one block, the heading. StartsSection
        // recognises exactly this state, and it lets the first content join the heading instead of
        // starting a group that could move to the next page without it.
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
        // For the first paragraph of a section StartsSection is true and no group is opened, so
        // heading and paragraph share one. The second paragraph finds two blocks in that group and
        // starts its own.
        if (!StartsSection())
            Group();
        Add(Para(style, markup));
    }
    // A step: its name, then its formula, the numbers put in and the result,
    // all on one page.
    void Step(int number, const QString& name, const QStringList& lines)
    {
        // In section four the first step joins the heading's group. In section six a paragraph has
        // already joined the heading, so step 1 opens the second group.
        if (!StartsSection())
            Group();
        // The number is filled in first and the name second. A number cannot contain a place
        // marker, so the second arg finds only the "%2" meant for the name.
        Add(Para(Style::Heading2, QStringLiteral("（%1）%2").arg(number).arg(name)));
        for (const QString& line : lines)
            Add(Para(Style::Formula, line));
    }
    // A caption with its table or figure, and what notes follow, on one page.
    void Captioned(const QString& caption, doc::Block block)
    {
        // The group stays open after the call, and callers rely on that: a note passed to Add
        // straight afterwards stays on the table's page. A Paragraph, Step or Captioned call in
        // between would start another group and part the note from its table.
        if (!StartsSection())
            Group();
        Add(Para(Style::Caption, caption));
        Add(std::move(block));
    }

    // Leaves the builder with an empty document. Section, or an emplace_back as in Title, must
    // come before anything else is added, because Group and Add work on the last section.
    doc::Document Take() { return std::exchange(document_, {}); }
    doc::Document& document() { return document_; }

private:
    // Whether the group started last holds only its section's heading.
    bool StartsSection() const
    {
        // Counts blocks without looking at their style, so it takes a lone block in a lone group
        // for the heading. Title opens its section without a heading but uses only Group and Add,
        // which never ask this question. At least one section must exist.
        const auto& groups = document_.sections.back().groups;
        return groups.size() == 1 && groups.front().blocks.size() == 1;
    }

    doc::Document document_;
};

// A line to write on where nothing was filled in.
QString Filled(const QString& text, int width = 12)
{
    // The blank is a run of full-width underscores, the character Title's date line uses, and
    // needs no escaping. The width counts characters: twelve by default, eight for the signature
    // beside a typed name.
    return text.isEmpty() ? QString(width, QChar(0xFF3F)) : Literal(text);
}

// Opens its section directly instead of through Builder::Section, because the title block has no
// numbered heading. Everything goes into a single group, so the title, the project's fields and
// the signature lines are kept on one page.
void Title(Builder& b, const Sheet& sheet)
{
    const files::ProjectInfo& project = sheet.design.project;
    b.document().sections.emplace_back();
    b.Group();
    b.Add(Para(Style::Title, QStringLiteral("基坑管井降水计算书"), Align::Centre));
    const auto field = [](const char* caption, const QString& value) {
        // Both places are filled by one call of arg, which does not search the inserted text
        // again. A project name that itself contains "%1" or "%2" is therefore printed as it
        // stands; two chained calls could replace part of it.
        return CellOf(QStringLiteral("%1：%2").arg(QString::fromUtf8(caption), Filled(value)));
    };
    // The name has the whole width: a long one wraps the least there.
    doc::Table nameRow{{1.0}, {}, 0, false, false};
    // Uses sheet.projectName, not project.name: MakeSheet has already chosen between the typed
    // name and the fallback. The same holds for sheet.dateText in the table below.
    nameRow.rows.push_back({field("工程名称", sheet.projectName)});
    b.Add(std::move(nameRow));
    doc::Table fields{{0.5, 0.5}, {}, 0, false, false};
    fields.rows.push_back({field("工程地点", project.location), field("计算日期", sheet.dateText)});
    fields.rows.push_back({field("建设单位", project.client), field("设计单位", project.designer)});
    b.Add(std::move(fields));
    doc::Table signatures{{0.5, 0.5}, {}, 0, false, false};
    const QString dateLine = QStringLiteral("日期：＿＿＿＿年＿＿月＿＿日");
    // With no name typed the row has one blank of twelve characters to write on. With a name
    // typed, the name is printed and followed by a separate blank of eight for the signature, so a
    // printed name is not mistaken for a signed one.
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
    // The items below quote the headings of sections two and four word for word, so renaming
    // either in Method or SheetModel needs the same edit here.
    b.Section(QStringLiteral("一、计算依据"));
    b.Paragraph(Style::Body, QStringLiteral("1. JGJ 120-2012《建筑基坑支护技术规程》；"));
    b.Paragraph(Style::Body, QStringLiteral("2. JGJ 111-2016《建筑与市政工程地下水控制技术规范》；"));
    b.Paragraph(Style::Body,
                QStringLiteral("3. 基坑涌水量按大井法计算，公式、系数与对数的取法按本程序的算法，"
                               "见“二、计算方法”与“四、计算过程”；"));
    b.Paragraph(Style::Body,
                QStringLiteral("4. 降水验算中单井设计流量 <i>q</i><sub>d</sub> = %1<i>Q</i>/<i>n</i> "
                               "参见 JGJ 120-2012 第 7.3.15 条，管井的单井出水能力 <i>q</i><sub>0</sub> "
                               "参见 JGJ 120-2012 第 7.3.16 条。")
                    .arg(V(kInflowMargin)));
}

void Method(Builder& b, const Sheet& sheet)
{
    b.Section(QStringLiteral("二、计算方法"));
    b.Paragraph(
        Style::Body,
        QStringLiteral("采用大井法：将降水管井所围的矩形基坑概化为一口等效半径为 <i>r</i><sub>0</sub> "
                       "的大井，井型为%1，即%2；按其涌水量公式计算基坑总涌水量，再由单井出水量确定井数，"
                       "并计算井深和沿基坑周边的井间距。π 取 %3；井数取 %4<i>Q</i>/<i>q</i> "
                       "的整数部分（截尾取整，不进位）。")
            .arg(PaperTerm(sheet.steps.Type), vocabulary::AquiferWords(sheet.steps.Type), V(kMethodPi),
                 V(kInflowMargin)));
    // The 2.3 is ln 10. The log term divides the inflow, so using ln where the coefficient belongs
    // with lg makes the divisor 2.303 times larger and the inflow smaller by the same factor. For
    // a ratio of radii of 10, lg gives 1 and ln gives 2.303. The sheet says this outright because
    // sections six and seven calculate by the steady well formulas instead.
    b.Paragraph(
        Style::Body,
        QStringLiteral("<b>对数的取法：</b>本计算按程序约定，涌水量公式中的系数 %1 与 %2 "
                       "与自然对数 ln 配用；规范与教科书中该系数与常用对数 lg 配用，"
                       "按后者计算的涌水量约为本计算的 2.3 倍（ln <i>x</i> = 2.303 lg <i>x</i>），"
                       "井数相应增多。本计算的结果偏于不安全一侧，两者的对比及布井验算见“六、降水验算”。")
            .arg(V(kUnconfinedInflowFactor), V(kConfinedInflowFactor)));
}

void Inputs(Builder& b, const Sheet& sheet)
{
    b.Section(QStringLiteral("三、基本参数"));
    doc::Table table{{0.34, 0.1, 0.2, 0.22, 0.14}, {}, 1, true, false};
    table.rows.push_back({CellOf(QStringLiteral("参数")), CellOf(QStringLiteral("符号")),
                          CellOf(QStringLiteral("输入值")), CellOf(QStringLiteral("计算取值")),
                          CellOf(QStringLiteral("单位"))});
    // One index reads both kInputNames and the design's texts, so the two must keep the same
    // order. If they drifted apart, a typed text would stand beside another quantity's value,
    // while the value itself would still be right because it is found through the quantity.
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const vocabulary::InputName& input = vocabulary::kInputNames[i];
        const double value = sheet.steps.Inputs.*Describe(input.quantity).input;
        table.rows.push_back({CellOf(PaperTerm(input.quantity)), CellOf(Sym(input.quantity), Align::Centre),
                              CellOf(Typed(sheet.design.texts[i])), CellOf(V(value)),
                              CellOf(QString::fromUtf8(input.unit), Align::Centre)});
    }
    b.Add(std::move(table));
}

// The range of a table's row as the sheet prints it, for the quantity
// written `x`: "x ≤ 0.2", "0.2 < x ≤ 0.3", "x > 0.8".
QString RangeText(std::span<const RangeRow> rows, std::size_t row, const QString& x)
{
    // Bounds must ascend, and the row must exist. With bounds 0.2, 0.3 and 0.8 before a last row,
    // row 0 prints "x ≤ 0.2", row 1 prints "0.2 < x ≤ 0.3" and row 3 prints "x > 0.8". Handling
    // row 0 first also keeps rows[row - 1] from reaching before the table. The signs are written
    // as entities because the text goes into markup.
    if (row == 0)
        return QStringLiteral("%1 ≤ %2").arg(x, V(rows[0].UpTo));
    const QString lower = V(rows[row - 1].UpTo);
    // The last row is open above, so its own UpTo is never printed; the bound of the row before it
    // describes the range completely.
    if (row + 1 == rows.size())
        return QStringLiteral("%1 &gt; %2").arg(x, lower);
    return QStringLiteral("%1 &lt; %2 ≤ %3").arg(lower, x, V(rows[row].UpTo));
}

QString DepthFactorRule(const PitInflow& inflow)
{
    // The row is the one recorded with the result, not one looked up again here, so the printed
    // range cannot disagree with the factor that was used. CapacityDivisorRule does the same for
    // α.
    return QStringLiteral("%1，取 <i>f</i> = %2")
        .arg(RangeText(kDepthFactors, inflow.DepthFactorRow, Sym(Quantity::DepthRatio)),
             V(inflow.DepthFactor));
}

QString CapacityDivisorRule(double k, const WellLayout& layout)
{
    return QStringLiteral("%1 = %2 m/d，%3，取 α = %4")
        .arg(Sym(Quantity::Permeability), V(k),
             RangeText(kCapacityDivisors, layout.CapacityDivisorRow, Sym(Quantity::Permeability)),
             V(layout.CapacityDivisor));
}

// A result at the end of a step's line.
QString Result(const QString& number, const QString& unit = QString())
{
    // An empty unit is for results without a dimension, such as the log term. Number and unit go
    // into the markup unescaped, so callers pass formatted numbers and fixed unit texts here.
    return unit.isEmpty() ? QStringLiteral("<b>%1</b>").arg(number)
                          : QStringLiteral("<b>%1 %2</b>").arg(number, unit);
}

// These texts are built while the program starts, before main. What Sym reads must be ready by
// then, so it must not come to depend on an object that another source file sets up at run time.
const QString kMinus = QStringLiteral(" − ");
const QString r0 = Sym(Quantity::EquivalentRadius);
const QString R0 = Sym(Quantity::ReachRadius);
const QString H0 = Sym(Quantity::EffectiveDepth);
const QString sp = Sym(Quantity::CorrectedDrawdown);
const QString p1 = Sym(Quantity::FilterRatio);
const QString p2 = Sym(Quantity::PenetrationFactor);

// Prints the steps up to the total inflow and advances the shared step number n. An unconfined
// incomplete well has one step more, the effective depth, so its total inflow is step 7 where the
// other types have step 6. WellSteps goes on from whatever n holds afterwards.
void InflowSteps(Builder& b, const Sheet& sheet, int& n)
{
    const DesignSteps& st = sheet.steps;
    const DesignInputs& in = st.Inputs;
    const PitInflow& f = st.Inflow;
    const PitGeometry& g = f.Geometry;
    const bool ui = st.Type == WellType::UnconfinedIncomplete;
    // The effective depth comes first because the influence radius below already needs it. With s
    // = 3 m and l = 1 m the ratio is 3/(3+1) = 0.75; the table row for that ratio gives f, which
    // then multiplies the sum of 4 m.
    if (ui) {
        b.Step(++n, Heading(Quantity::EffectiveDepth),
               {QStringLiteral("%1 = %2/(%2+%3) = %4，%5")
                    .arg(Sym(Quantity::DepthRatio), V(in.Drawdown), V(in.FilterLength), N(f.DepthRatio),
                         DepthFactorRule(f)),
                QStringLiteral("%1 = <i>f</i> × (<i>s</i>+<i>l</i>) = %2 × (%3+%4) = %5")
                    .arg(H0, V(f.DepthFactor), V(in.Drawdown), V(in.FilterLength),
                         Result(N(g.EffectiveDepth), QStringLiteral("m")))});
    }
    // The radius of the circle with the pit's area. For a pit of 40 m by 31.4 m and π taken as
    // 3.14 it is √(1256 / 3.14) = √400 = 20 m. The marker %2 stands in both the symbolic and the
    // numeric half, so the two show the same π.
    b.Step(++n, Heading(Quantity::EquivalentRadius),
           {QStringLiteral("%1 = √(<i>L</i> × <i>B</i> / %2) = √(%3 × %4 / %2) = %5")
                .arg(r0, V(kMethodPi), V(in.PitLength), V(in.PitWidth),
                     Result(N(g.EquivalentRadius), QStringLiteral("m")))});
    // The symbol and its number are chosen by the same test and must change together. The
    // effective depth is a calculated value and printed with N, the aquifer thickness is an input
    // and printed with V. With s = 5 m, k = 4 m/d and a thickness of 9 m, the radius below is 2 ×
    // 5 × √36 = 60 m.
    const QString T = ui ? H0 : QStringLiteral("<i>M</i>");
    const QString Tvalue = ui ? N(g.EffectiveDepth) : V(in.AquiferThickness);
    b.Step(++n, Heading(Quantity::InfluenceRadius),
           {QStringLiteral("<i>R</i> = 2<i>s</i> × √(<i>k</i> × %1) = 2 × %2 × √(%3 × %4) = %5")
                .arg(T, V(in.Drawdown), V(in.Permeability), Tvalue,
                     Result(N(g.InfluenceRadius), QStringLiteral("m")))});
    b.Step(++n, Heading(Quantity::ReachRadius),
           {QStringLiteral("%1 = %2 + <i>R</i> = %3 + %4 = %5")
                .arg(R0, r0, N(g.EquivalentRadius), N(g.InfluenceRadius),
                     Result(N(g.ReachRadius), QStringLiteral("m")))});
    // The gradient is stored as a decimal and shown as a fraction in the first line: 0.1 would
    // print as 1/10 there and as 0.1 in the line with the numbers.
    b.Step(++n, Heading(Quantity::CorrectedDrawdown),
           {QStringLiteral("%1 = <i>s</i> + <i>i</i> · %2，水力坡度 <i>i</i> 取 1/%3")
                .arg(sp, r0, V(1 / kHydraulicGradient)),
            QStringLiteral("%1 = %2 + %3 × %4 = %5")
                .arg(sp, V(in.Drawdown), V(kHydraulicGradient), N(g.EquivalentRadius),
                     Result(N(g.CorrectedDrawdown), QStringLiteral("m")))});
    // LogTermOuter records which outer radius was used, and the sentence follows it. With r0 = 20
    // and R = 60 the term is ln 60 − ln 20 = 1.0986. With r0 = 60 and R = 40 the first form would
    // turn negative, so the reach radius 100 takes over: ln 100 − ln 60 = 0.5108. Equal radii
    // belong to the second form too, since the first would give zero and the inflow is divided by
    // this term.
    b.Step(++n, Heading(Quantity::LogTerm),
           {f.LogTermOuter == LogTermRadius::InfluenceRadius
                ? QStringLiteral("%1 &lt; <i>R</i>，<i>F</i> = ln <i>R</i>%2ln %1 = ln %3%2ln %4 = %5")
                      .arg(r0, kMinus, N(g.InfluenceRadius), N(g.EquivalentRadius), Result(N(g.LogTerm)))
                : QStringLiteral("<i>R</i> ≤ %1，<i>F</i> = ln %2%3ln %1 = ln %4%3ln %5 = %6")
                      .arg(r0, R0, kMinus, N(g.ReachRadius), N(g.EquivalentRadius), Result(N(g.LogTerm)))});

    // The inflow is prepared with its unit and in bold because it ends each variant of the
    // formula. The other texts here are bare numbers to be put into the formula.
    const QString Q = Result(N(f.TotalInflow), QStringLiteral("m³/d"));
    const QString k = V(in.Permeability);
    const QString M = V(in.AquiferThickness);
    const QString s1 = N(g.CorrectedDrawdown);
    const QString F = N(g.LogTerm);
    const QString name = QStringLiteral("%1，%2").arg(Heading(Quantity::TotalInflow), PaperTerm(st.Type));
    const QString again = QStringLiteral("&nbsp;&nbsp;= ");
    const QString unconfined = V(kUnconfinedInflowFactor);
    const QString confined = V(kConfinedInflowFactor);
    // There is no default, so a well type without a case here would get no inflow step at all,
    // although later sections would still print its inflow.
    switch (st.Type) {
    case WellType::UnconfinedIncomplete:
        // The water depth h comes first because both factors divide by it. With h = 8 m and l = 2
        // m the factors are √(2/8) = 0.5 and ⁴√((16 − 2)/8) = 1.150. With l equal to h both are 1,
        // and the formula becomes that of a complete well.
        b.Step(++n, name,
               {QStringLiteral("<i>h</i> = %1%2%3 = %4%2%5 = %6 m")
                    .arg(H0, kMinus, sp, N(g.EffectiveDepth), s1, N(f.PartialDepth)),
                QStringLiteral("%1 = √(<i>l</i> / <i>h</i>) = √(%2 / %3) = %4")
                    .arg(p1, V(in.FilterLength), N(f.PartialDepth), N(f.FilterRatio)),
                QStringLiteral("%1 = ⁴√((2<i>h</i>%2<i>l</i>) / <i>h</i>) = ⁴√((2 × %3%2%4) / %3) = %5")
                    .arg(p2, kMinus, N(f.PartialDepth), V(in.FilterLength), N(f.PenetrationFactor)),
                QStringLiteral("<i>Q</i> = %1<i>k</i>(2%2%3%4)%4 / <i>F</i> × %5 × %6")
                    .arg(unconfined, H0, kMinus, sp, p1, p2),
                again + QStringLiteral("%1 × %2 × (2 × %3%4%5) × %5 / %6 × %7 × %8")
                            .arg(unconfined, k, N(g.EffectiveDepth), kMinus, s1, F, N(f.FilterRatio),
                                 N(f.PenetrationFactor)),
                again + Q});
        break;
    case WellType::UnconfinedComplete:
        // No penetration factors here, and the full aquifer thickness takes the place of the
        // effective depth. With the coefficient 1.366, k = 10, M = 10, a corrected drawdown of 4
        // and F = 1, the inflow is 1.366 × 10 × (20 − 4) × 4 = 874.24 m³/d.
        b.Step(
            ++n, name,
            {QStringLiteral("<i>Q</i> = %1<i>k</i>(2<i>M</i>%2%3)%3 / <i>F</i>").arg(unconfined, kMinus, sp),
             again + QStringLiteral("%1 × %2 × (2 × %3%4%5) × %5 / %6 = %7")
                         .arg(unconfined, k, M, kMinus, s1, F, Q)});
        break;
    case WellType::ConfinedIncomplete:
        // The same two factors as for the unconfined incomplete well, but measured against the
        // aquifer thickness M, so no line for h is needed.
        b.Step(++n, name,
               {QStringLiteral("%1 = √(<i>l</i> / <i>M</i>) = √(%2 / %3) = %4")
                    .arg(p1, V(in.FilterLength), M, N(f.FilterRatio)),
                QStringLiteral("%1 = ⁴√((2<i>M</i>%2<i>l</i>) / <i>M</i>) = ⁴√((2 × %3%2%4) / %3) = %5")
                    .arg(p2, kMinus, M, V(in.FilterLength), N(f.PenetrationFactor)),
                QStringLiteral("<i>Q</i> = %1<i>kM</i>%2 / <i>F</i> × %3 × %4").arg(confined, sp, p1, p2),
                again + QStringLiteral("%1 × %2 × %3 × %4 / %5 × %6 × %7")
                            .arg(confined, k, M, s1, F, N(f.FilterRatio), N(f.PenetrationFactor)),
                again + Q});
        break;
    case WellType::ConfinedComplete:
        // A confined aquifer keeps its thickness while it is pumped, so the inflow grows in
        // proportion to the drawdown. With the coefficient 2.73, k = 10, M = 10, a drawdown of 4
        // and F = 1 it is 1092 m³/d.
        b.Step(++n, name,
               {QStringLiteral("<i>Q</i> = %1<i>kM</i>%2 / <i>F</i>").arg(confined, sp),
                again + QStringLiteral("%1 × %2 × %3 × %4 / %5 = %6").arg(confined, k, M, s1, F, Q)});
        break;
    }
}

// Goes on with the step numbers where InflowSteps left n, and uses the inflow and corrected
// drawdown explained there, so it must be called after it. With an unconfined incomplete well
// these are steps 8 to 12, otherwise 7 to 11.
void WellSteps(Builder& b, const Sheet& sheet, int& n)
{
    const DesignSteps& st = sheet.steps;
    const DesignInputs& in = st.Inputs;
    const WellLayout& w = st.Layout;
    b.Step(++n, QStringLiteral("单井出水量系数 α"), {CapacityDivisorRule(in.Permeability, w)});
    b.Step(++n, Heading(Quantity::WellCapacity) + QStringLiteral("，经验公式"),
           {QStringLiteral("<i>q</i> = %1 × <i>l</i> × <i>d</i> / α = %1 × %2 × %3 / %4 = %5")
                .arg(V(kWellCapacityFactor), V(in.FilterLength), V(in.WellDiameter), V(w.CapacityDivisor),
                     Result(N(w.WellCapacity), QStringLiteral("m³/d")))});
    // Both the quotient and the whole count are printed so that the truncation can be followed.
    // With a margin of 1.1, Q = 900 and q = 100 the quotient is 9.9 and the count is 9, not 10.
    // Section nine states the count rounded up for comparison.
    b.Step(++n, Heading(Quantity::WellCount),
           {QStringLiteral("%1 × <i>Q</i> / <i>q</i> = (%2 / %3) × %1 = %4")
                .arg(V(kInflowMargin), N(st.Inflow.TotalInflow), N(w.WellCapacity), N(w.UntruncatedCount)),
            QStringLiteral("<i>n</i> 取其整数部分（截尾取整，不进位）：<i>n</i> = %1")
                .arg(Result(V(w.WellCount), QStringLiteral("口")))});
    // The corrected drawdown is the one calculated term of the sum and is printed to six digits;
    // the other terms are inputs or constants and keep all their digits.
    b.Step(++n, Heading(Quantity::WellDepth),
           {QStringLiteral("%1 = %2 + %3 + %4 + %5 + %6 + %7")
                .arg(Sym(Quantity::WellDepth), V(kWellDepthTop), Sym(Quantity::WaterTableDepth), sp,
                     Sym(Quantity::FilterLength), Sym(Quantity::SettlingLength), V(kWellDepthBottom)),
            QStringLiteral("&nbsp;&nbsp;= %1 + %2 + %3 + %4 + %5 + %6 = %7")
                .arg(V(kWellDepthTop), V(in.WaterTableDepth), N(st.Inflow.Geometry.CorrectedDrawdown),
                     V(in.FilterLength), V(in.SettlingLength), V(kWellDepthBottom),
                     Result(N(w.WellDepth), QStringLiteral("m")))});
    // The pit's perimeter shared out among the wells: 40 m by 20 m with 8 wells gives 120 / 8 = 15
    // m. The pit's own edge is used, without the offset at which the recommended wells stand.
    b.Step(++n, Heading(Quantity::WellSpacing),
           {QStringLiteral("<i>a</i> = (2<i>L</i> + 2<i>B</i>) / <i>n</i> = (2 × %1 + 2 × %2) / %3 = %4")
                .arg(V(in.PitLength), V(in.PitWidth), V(w.WellCount),
                     Result(N(w.WellSpacing), QStringLiteral("m")))});
}

// The conclusion states flows to the cubic metre per day, lengths to the
// centimetre and the count whole.
vocabulary::Precision ConclusionPrecision(Quantity result)
{
    switch (result) {
    case Quantity::TotalInflow:
    case Quantity::WellCapacity: return vocabulary::kConclusionFlow;
    case Quantity::WellCount: return kAllDigits;
    default: break;
    }
    // A result without a case above is treated as a length, so a new result of another kind needs
    // its own case.
    return vocabulary::kConclusionLength;
}

// The wells placed by hand, adopted in section 七: whether their check
// holds, never softened where it fails.
QString AdoptedLayoutVerdict(const Sheet& sheet)
{
    const QString adopted = QStringLiteral("采用方案（%1，见“%2”）")
                                .arg(vocabulary::CustomLayoutCaption(), SeventhSection(sheet));
    // A missing check is turned into NotComputed here. The two cases of the switch that need the
    // layout's findings are therefore reached only with a layout present, which is what allows
    // them to dereference sheet.custom. A layout that was checked without reaching a verdict ends
    // in the same words.
    const Verdict overall = sheet.custom ? sheet.custom->Overall : Verdict::NotComputed;
    switch (overall) {
    case Verdict::Satisfied: return adopted + QStringLiteral("验算满足要求");
    case Verdict::NotSatisfied:
        return adopted + QStringLiteral("验算<b>不满足要求</b>（%1不满足），%2")
                             .arg(vocabulary::LayoutFailedParts(*sheet.custom),
                                  vocabulary::LayoutRemedy(*sheet.custom, sheet.recommended->Basis));
    case Verdict::NotComputed: break;
    }
    return adopted + QStringLiteral("<b>未能验算</b>");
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
            QStringLiteral("本设计验算<b>不满足要求</b>（%1不满足）").arg(vocabulary::FailedParts(design));
        // The advice to change the design and look at the recommended one is given only where
        // section seven holds that recommendation. With wells placed by hand, section seven is
        // about those wells, and their own verdict is added below instead.
        if (!PlacesWells(sheet))
            verdict += QStringLiteral("，应调整设计，%1见“%2”")
                           .arg(vocabulary::RecommendedCaption(), SeventhSection(sheet));
        break;
    case Verdict::NotComputed: verdict = QStringLiteral("本设计的验算未能完成"); break;
    }
    if (PlacesWells(sheet))
        verdict += QStringLiteral("；") + AdoptedLayoutVerdict(sheet);
    // A space that does not break is asked for between number and unit, so a line of the sentence
    // cannot end with a number whose unit starts the next.
    QStringList results;
    for (const vocabulary::ResultName& result : vocabulary::kResultNames) {
        results << QStringLiteral("%1 = %2").arg(
            Heading(result.quantity),
            vocabulary::MeasureText(r.*result.field, ConclusionPrecision(result.quantity),
                                    QString::fromUtf8(result.unit), vocabulary::UnitSpace::NonBreaking));
    }
    return QStringLiteral("<b>结论：</b>%1；按“六、降水验算”，%2。")
        .arg(results.join(QStringLiteral("，")), verdict);
}

void Results(Builder& b, const Sheet& sheet)
{
    b.Section(QStringLiteral("五、计算成果"));
    const DesignResults results = ResultsOf(sheet.steps);
    doc::Table table{{0.5, 0.3, 0.2}, {}, 1, true, false};
    table.rows.push_back(
        {CellOf(QStringLiteral("成果")), CellOf(QStringLiteral("数值")), CellOf(QStringLiteral("单位"))});
    // Rows follow kResultNames, as do the sentence in ResultsConclusion and the text of
    // ResultsTable, so the three name the results in the same order. The count is printed with all
    // its digits because six significant ones could round a large whole number.
    for (const vocabulary::ResultName& result : vocabulary::kResultNames) {
        const double value = results.*result.field;
        table.rows.push_back(
            {CellOf(Heading(result.quantity)),
             CellOf(result.quantity == Quantity::WellCount ? V(value) : N(value), Align::Right),
             CellOf(QString::fromUtf8(result.unit), Align::Centre)});
    }
    b.Add(std::move(table));
    b.Paragraph(Style::Body, ResultsConclusion(sheet));
}

// A verdict on paper: its words, a failing one bold.
QString PaperVerdict(Verdict verdict)
{
    // Also handed as a function to the vocabulary's check lines, so wording shared with other
    // places still gets the sheet's bold type for a failure.
    const QString words = vocabulary::VerdictWords(verdict);
    return verdict == Verdict::NotSatisfied ? QStringLiteral("<b>%1</b>").arg(words) : words;
}

// A row of headings shared with the dialog, in markup.
std::vector<doc::Cell> HeadingRow(const QStringList& headings)
{
    std::vector<doc::Cell> row;
    for (const QString& heading : headings)
        row.push_back(CellOf(heading, Align::Centre));
    return row;
}

// A checked number, or the words that say it was not computed.
doc::Cell NumberCell(bool computed, double value)
{
    // The value is ignored when computed is false. That is why OptionalNumberCell and WellTable
    // may pass 0 for something unknown without a zero appearing on paper.
    return computed ? CellOf(N(value), Align::Right)
                    : CellOf(vocabulary::VerdictWords(Verdict::NotComputed), Align::Centre);
}

doc::Cell VerdictCell(Verdict verdict)
{
    return CellOf(PaperVerdict(verdict), Align::Centre);
}

doc::Cell OptionalNumberCell(const std::optional<double>& value)
{
    return NumberCell(value.has_value(), value.value_or(0));
}

// A row of the variants table; a row without a design is its caption and
// the sentence that says why, across the other columns.
std::vector<doc::Cell> VariantTableRow(const vocabulary::VariantRow& row)
{
    // Such a row has two cells, and the second spans the remaining columns so that the row is as
    // wide as the others. A full row has ten cells, which must agree with kVariantColumns and with
    // the ten widths in CheckSection; a new column has to be added in all these places.
    if (!row.noDesign.isEmpty())
        return {CellOf(row.caption), CellOf(row.noDesign, Align::Left, vocabulary::kVariantColumns - 1)};
    return {CellOf(row.caption),
            OptionalNumberCell(row.totalInflow),
            OptionalNumberCell(row.totalFlow),
            OptionalNumberCell(row.wellCount),
            OptionalNumberCell(row.flowPerWell),
            OptionalNumberCell(row.leastDrawdown),
            VerdictCell(row.capacity),
            VerdictCell(row.yield),
            VerdictCell(row.drawdown),
            VerdictCell(row.overall)};
}

std::vector<doc::Cell> PointRow(const QString& name, const std::optional<DrawdownPoint>& point)
{
    // A missing point says so in each of its three columns. Zeros would mislead, because x = 0 and
    // y = 0 are real coordinates, the pit's top left corner.
    if (!point) {
        const doc::Cell none = CellOf(vocabulary::VerdictWords(Verdict::NotComputed), Align::Centre);
        return {CellOf(name), none, none, none};
    }
    return {CellOf(name), NumberCell(true, point->X), NumberCell(true, point->Y),
            CellOf(vocabulary::PointDrawdown(*point), Align::Right)};
}

// How the drawdown is added up, with the design's numbers.
QString SuperpositionFormula(const DesignSteps& steps)
{
    // The sum is a template of its own: its "%1" takes the coefficient for the aquifer first, and
    // the finished sum then goes into the sentence. For a confined aquifer the sum is the drawdown
    // itself. For an unconfined one it is H² − (H − s)², hence the root: with H = 10 m and a sum
    // of 36, s = 10 − √64 = 2 m.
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
    // Leaves the switch for the return below it, so the function also has a value to return after
    // the last case. Here H is the full thickness M, whereas the incomplete well above uses the
    // effective depth.
    case WellType::UnconfinedComplete: break;
    }
    return QStringLiteral(
               "潜水含水层：<i>s</i> = <i>H</i> − √(<i>H</i><sup>2</sup> − %1)，<i>H</i> = <i>M</i> = %2 m")
        .arg(sum.arg(QStringLiteral("π<i>k</i>")), V(steps.Inputs.AquiferThickness));
}

// The recommended design in one sentence, or why there is none: with
// refused settings, each refused value.
QString RecommendedConclusion(const Sheet& sheet)
{
    const RecommendedDesign& design = *sheet.recommended;
    QString sentence = vocabulary::RecommendedConclusion(design);
    // The recommended design records only that the settings were refused. The validation is
    // repeated on the same settings and water table depth to learn which values were at fault, and
    // a sentence is added for each of them.
    if (design.Reason == NoDesign::InvalidSettings) {
        for (const SettingProblem& problem :
             ValidateCheckSettings(sheet.settings, sheet.steps.Inputs.WaterTableDepth))
            sentence += vocabulary::SettingProblemSentence(problem, vocabulary::TextForm::Markup);
    }
    return sentence;
}

// Why the wells placed by hand were not checked, with each refused
// setting; empty where they were.
QString PlacedWellsUnchecked(const Sheet& sheet)
{
    if (sheet.custom)
        return {};
    // The refusal is read from the recommended design because both layouts depend on the same
    // settings. With accepted settings no list of problems is added, and the sentence rests on the
    // typed flow per well.
    const bool refused = sheet.recommended->Reason == NoDesign::InvalidSettings;
    QString sentence = vocabulary::PlacedWellsUncheckedSentence(
        refused, files::Abbreviated(sheet.design.check.flowPerWell, 24), vocabulary::TextForm::Markup);
    if (refused) {
        for (const SettingProblem& problem :
             ValidateCheckSettings(sheet.settings, sheet.steps.Inputs.WaterTableDepth))
            sentence += vocabulary::SettingProblemSentence(problem, vocabulary::TextForm::Markup);
    }
    return sentence;
}

// The wells placed by hand in one sentence, or why they were not checked.
QString CustomConclusion(const Sheet& sheet)
{
    // The basis, which holds the flow limit, the required drawdown and the depth of the filter's
    // top, is taken from the recommended design. It applies to the placed wells as well, and is
    // read even where no recommended layout was found.
    if (!sheet.custom)
        return PlacedWellsUnchecked(sheet);
    return vocabulary::CustomLayoutConclusion(*sheet.custom, sheet.recommended->Basis);
}

// The row of the wells placed by hand in the variants table, or why they
// were not checked across it.
vocabulary::VariantRow CustomRow(const Sheet& sheet)
{
    // Without a check only the caption and the reason are set. That is enough, because
    // VariantTableRow looks at noDesign first and does not read the numbers of such a row.
    if (sheet.custom)
        return vocabulary::CustomRowOf(*sheet.custom, sheet.recommended->Basis);
    vocabulary::VariantRow row;
    row.caption = vocabulary::CustomLayoutCaption();
    row.noDesign = PlacedWellsUnchecked(sheet);
    return row;
}

// 降水验算: how the check is made, the design's three findings, the three
// variants, the drawdown at the named points, the map, the notes and the
// check's conclusion.
void CheckSection(Builder& b, const Sheet& sheet)
{
    // A counted copy of the pointer, kept for the map further down. Its drawing function runs
    // later, when the document is rendered, and must hold the check itself instead of referring to
    // a Sheet that may be gone by then.
    const std::shared_ptr<const DesignCheck> shared = sheet.check;
    const DesignCheck& check = *shared;
    const VariantCheck& design = check.Of(CheckVariant::Design);
    b.Section(QStringLiteral("六、降水验算"));
    // The coefficients 1.366 and 2.73 and the 3.14 are written out in this paragraph, while Method
    // prints them from the constants. A change to the constants needs an edit here as well. The
    // places are numbered by argument, so the text may mention %4 before %1.
    b.Paragraph(
        Style::Body,
        QStringLiteral(
            "第四、五节的成果按本方法的约定计算（系数 1.366、2.73 与 ln 配用，π 取 3.14，井数取整数部分）；"
            "本节验算与第七节%4则按稳定流井流公式计算（ln 为自然对数，π 取真值），两者并列，互不替代。"
            "按本设计的井数与井位（沿基坑周边自左上角起等距布置，见“%5”），各井均以单井设计"
            "流量 "
            "<i>q</i><sub>d</sub> = %1<i>Q</i>/<i>n</i> 抽水，按稳定流井流公式叠加计算基坑内各点的降深。"
            "式中 ln 为自然对数，π 取真值；影响半径取 <i>R</i> = %2 m；<i>r</i><sub><i>j</i></sub> "
            "为计算点至第 <i>j</i> 口井的距离，不小于井半径 <i>r</i><sub>w</sub> = <i>d</i>/2 = %3 m，"
            "<i>r</i><sub><i>j</i></sub> ≥ <i>R</i> 的井不计入。")
            .arg(V(kInflowMargin), N(check.InfluenceRadius), N(check.WellRadius),
                 PlacesWells(sheet) ? vocabulary::CustomLayoutCaption() : vocabulary::RecommendedCaption(),
                 EighthSection(sheet)));
    // Numbers in this section are fixed: steps 1 to 3 here, then （4） to （7） inside the captions
    // below. A block put in between means renumbering the rest by hand.
    b.Step(1, QStringLiteral("降深叠加"), {SuperpositionFormula(sheet.steps)});
    b.Step(2, QStringLiteral("验算项目"),
           {QStringLiteral("井数：<i>n</i>·<i>q</i> ≥ %1<i>Q</i>；出水能力：<i>q</i><sub>d</sub> ≤ "
                           "<i>q</i><sub>0</sub>；降深：基坑内最小降深 ≥ 要求降深 <i>s</i> = %2 m")
                .arg(V(kInflowMargin), V(check.RequiredDrawdown))});
    b.Step(3, QStringLiteral("本设计"),
           {vocabulary::CapacityLine(check, PaperVerdict),
            vocabulary::YieldLine(check, sheet.steps, PaperVerdict),
            vocabulary::DrawdownLine(check, PaperVerdict)});

    // Ten widths for ten columns, adding up to 1 as shares of the table's width.
    doc::Table variants{{0.12, 0.1, 0.1, 0.06, 0.11, 0.09, 0.11, 0.11, 0.11, 0.09}, {}, 1, true, true};
    variants.rows.push_back(HeadingRow(vocabulary::VariantColumnHeadings()));
    for (const VariantCheck& variant : check.Variants)
        variants.rows.push_back(VariantTableRow(vocabulary::VariantRowOf(variant)));
    variants.rows.push_back(VariantTableRow(vocabulary::RecommendedRowOf(*sheet.recommended)));
    if (PlacesWells(sheet))
        variants.rows.push_back(VariantTableRow(CustomRow(sheet)));
    b.Captioned(QStringLiteral("（4）") + vocabulary::VariantsTableCaption(PlacesWells(sheet)),
                std::move(variants));
    // Both notes are added straight after Captioned and so stay with the table. They differ
    // because the recommended row is a mere comparison once wells are placed by hand, and a
    // further row then needs explaining.
    if (PlacesWells(sheet))
        b.Add(
            Para(Style::Note,
                 vocabulary::VariantsExplained() +
                     QStringLiteral("%1：沿基坑周边布井、由验算反求，列此以资比较，其降深按要求降深 %2 验算；"
                                    "%3：井位由设计人布置，见“%4”，其降深亦按 %2 验算。")
                         .arg(vocabulary::RecommendedCaption(), S("s_d"), vocabulary::CustomLayoutCaption(),
                              SeventhSection(sheet))));
    else
        b.Add(Para(Style::Note, vocabulary::VariantsExplained() +
                                    QStringLiteral("%1：见“七、推荐降水方案”，其降深按要求降深 %2 验算。")
                                        .arg(vocabulary::RecommendedCaption(), S("s_d"))));
    // The recommended layout is passed only if one was found, since its fields mean nothing
    // otherwise. A null pointer stands for a layout that is absent, for the placed wells too.
    const QString rules = vocabulary::LayoutRulesNote(
        sheet.recommended->Reason ? nullptr : &sheet.recommended->Layout, sheet.custom.get(),
        sheet.recommended->Basis, vocabulary::TextForm::Markup);
    if (!rules.isEmpty())
        b.Add(Para(Style::Note, rules));

    doc::Table points{{0.4, 0.2, 0.2, 0.2}, {}, 1, true, true};
    points.rows.push_back(HeadingRow(vocabulary::PointColumnHeadings()));
    // The loop index is used both as a position in Points and as a PitPoint, so the enumerators
    // must count from zero in the order in which the points are stored. Without points the row is
    // still printed, and PointRow fills it with words.
    for (std::size_t i = 0; i < kPitPointCount; ++i) {
        const auto point = design.Points ? std::optional((*design.Points)[i]) : std::nullopt;
        points.rows.push_back(PointRow(vocabulary::PitPointCaption(static_cast<PitPoint>(i)), point));
    }
    points.rows.push_back(PointRow(vocabulary::LeastPointCaption(), design.Least));
    b.Captioned(QStringLiteral("（5）") + vocabulary::PointsTableCaption(), std::move(points));

    b.Captioned(QStringLiteral("（6）") + vocabulary::DrawdownMapCaption(),
                doc::Figure{QStringLiteral("drawdown-map"),
                            QSizeF(kDrawdownMapWidthPoints, kDrawdownMapHeightPoints),
                            [shared](QPainter& painter, const QRectF& area, double unit) {
                                DrawDrawdownMap(painter, area, *shared, unit);
                            }});

    // An empty list still prints the heading, followed by "无", so the reader sees that there was
    // nothing to note. Otherwise the notes are added to the heading's group and stay on its page.
    const QStringList notes = vocabulary::NoteItems(check, true);
    b.Paragraph(Style::Body, QStringLiteral("（7）") + vocabulary::NotesHeading() +
                                 (notes.isEmpty() ? QStringLiteral("：无。") : QString()));
    for (qsizetype i = 0; i < notes.size(); ++i)
        b.Add(Para(Style::Body, QStringLiteral("%1. %2").arg(i + 1).arg(notes[i])));
    // Stays empty when the settings were refused, because no required drawdown was then
    // established to compare the variants with.
    QString againstRaised;
    if (sheet.recommended->Reason != NoDesign::InvalidSettings)
        againstRaised = vocabulary::VariantsAgainstRaisedDrawdown(check, sheet.recommended->Basis.Required,
                                                                  vocabulary::TextForm::Markup);
    QString layouts = QStringLiteral("%1（见“七、推荐降水方案”）：%2")
                          .arg(vocabulary::RecommendedCaption(), RecommendedConclusion(sheet));
    // Replaces the sentence above: the recommended design is now only listed for comparison, and
    // the adopted wells get a conclusion of their own. Both come from the functions that serve
    // section seven, so the two sections agree.
    if (PlacesWells(sheet))
        layouts = QStringLiteral("%1（列于上表以资比较）：%2采用方案（见“%3”）：%4")
                      .arg(vocabulary::RecommendedCaption(), RecommendedConclusion(sheet),
                           SeventhSection(sheet), CustomConclusion(sheet));
    b.Paragraph(Style::Body, QStringLiteral("<b>验算结论：</b>") + vocabulary::ConclusionSentence(check) +
                                 againstRaised + layouts);
}

// ---------------------------------------------------------------------------
// 推荐降水方案
// ---------------------------------------------------------------------------

// "≤" or "&gt;" as the comparison came out.
QString AtMost(bool holds)
{
    // The sign follows the outcome, not the requirement, so a failed comparison still prints a
    // true statement such as "12 > 10" ahead of its verdict. AtLeast is the counterpart for values
    // that must not fall below a limit.
    return holds ? QStringLiteral("≤") : QStringLiteral("&gt;");
}

QString AtLeast(bool holds)
{
    return holds ? QStringLiteral("≥") : QStringLiteral("&lt;");
}

// A setting's value as the check read it; a value it could not read, as
// typed.
QString SettingValue(double value, const QString& typed)
{
    // A value that could not be read arrives here as a number that is not finite. Printing the
    // typed text instead shows the engineer what was refused.
    return std::isfinite(value) ? V(value) : Typed(typed);
}

// "井位外移距离 e = 1.5 m；布井方式：四角优先", "基坑开挖深度 D：未填；降水后水位低于坑底 Δ = 0.5 m"
QStringList SettingsLines(const Sheet& sheet)
{
    // Returns two lines, and their order matters: CustomSection takes only the last one, to leave
    // out the offset and the arrangement, which do not concern placed wells. A line added at the
    // end would displace the one it needs.
    const CheckSettings& settings = sheet.settings;
    const files::CheckSettingsTexts& typed = sheet.design.check;
    const auto named = [](CheckSetting setting) {
        const vocabulary::CheckSettingName& name = vocabulary::CheckSettingNameOf(setting);
        return QStringLiteral("%1 %2").arg(QString::fromUtf8(name.caption), S(name.symbol));
    };
    // The text brings its own separator, an equals sign or a colon, so the template below puts %2
    // directly after the name. An excavation depth left blank is allowed and leaves the typed
    // drawdown as the requirement.
    const QString depth =
        settings.ExcavationDepth
            ? QStringLiteral(" = %1 m").arg(SettingValue(*settings.ExcavationDepth, typed.excavationDepth))
            : QStringLiteral("：未填");
    return {QStringLiteral("%1 = %2 m；%3：%4")
                .arg(named(CheckSetting::WellOffset), SettingValue(settings.WellOffset, typed.wellOffset),
                     vocabulary::ArrangementSettingCaption(),
                     vocabulary::ArrangementCaption(settings.Layout)),
            QStringLiteral("%1%2；%3 = %4 m")
                .arg(named(CheckSetting::ExcavationDepth), depth, named(CheckSetting::LevelBelowBottom),
                     SettingValue(settings.LevelBelowBottom, typed.levelBelowBottom))};
}

// s_d, with its derivation where the excavation depth is given.
QString RequiredDrawdownLine(const Sheet& sheet, const RequiredDrawdown& required)
{
    const QString s = Sym(Quantity::Drawdown);
    // Without an excavation depth the requirement is simply the typed drawdown. With one, the
    // water must also fall to Δ below the pit's bottom: with s = 4 m, D = 6 m, Δ = 0.5 m and the
    // water table at 1 m, that is max(4, 6 + 0.5 − 1) = 5.5 m. The test on the setting also guards
    // its dereference below.
    if (!required.FromExcavation || !sheet.settings.ExcavationDepth)
        return QStringLiteral("要求降深 %1 = %2 = %3")
            .arg(S("s_d"), s, Result(V(required.Value), QStringLiteral("m")));
    return QStringLiteral("要求降深 %1 = max(%2, %3 + %4 − %5) = max(%6, %7 + %8 − %9) = max(%6, %10) = %11")
        .arg(S("s_d"), s, S("D"), S("Δ"), Sym(Quantity::WaterTableDepth), V(required.Typed),
             V(*sheet.settings.ExcavationDepth), V(sheet.settings.LevelBelowBottom),
             V(sheet.steps.Inputs.WaterTableDepth), N(*required.FromExcavation),
             Result(N(required.Value), QStringLiteral("m")));
}

// How the recommended design is solved, with the physics of the check.
// Two paragraphs, each short enough to stay on one page with what keeps
// to it: where the wells stand and how their drawdowns add up, then how
// the flow and the count are chosen.
QStringList RecommendedMethod(const Sheet& sheet)
{
    // The text describes the solver's rules in words: the rounding up to 0.01 m³/d, the first
    // count and the three conditions that end the search. It has to be revised when those rules
    // change, because nothing connects the two.
    const DesignCheck& check = *sheet.check;
    const QString field =
        QStringLiteral(
            "推荐方案由降水验算反求：降水井布置在基坑边线外 %1 处的矩形布井线上，自左上角 J1 起顺时针编号，"
            "各井以同一单井设计流量 %2 抽水，降深按“六、降水验算”的井流公式叠加（ln 为自然对数，π 取真值，"
            "影响半径取本设计的 <i>R</i> = %3 m，<i>r</i><sub><i>j</i></sub> 不小于井半径 %4 = <i>d</i>/2 = "
            "%5 m，"
            "<i>r</i><sub><i>j</i></sub> ≥ <i>R</i> 的井不计入）。")
            .arg(S("e"), S("q_d"), N(check.InfluenceRadius), S("r_w"), N(check.WellRadius));
    const QString solve =
        QStringLiteral(
            "%1 取使基坑内最小降深达到要求降深 %2 的单井流量 %3（向上取至 0.01 m³/d）与 %4<i>Q</i>/<i>n</i> "
            "的较大者；井数 <i>n</i> 自 ⌈%4<i>Q</i>/%5⌉ 起逐一增加，取 %1 不大于单井流量上限 %5 = "
            "min(<i>q</i>, "
            "%6)、且各井井内水位不低于滤管顶的最少井数。<i>q</i> "
            "为本设计的单井出水量（井数计算所用的经验公式，"
            "不是 JGJ 120-2012 的公式），%6 = "
            "120π·<i>r</i><sub>s</sub>·<i>l</i>·<i>k</i><sup>1/3</sup>（参见 "
            "JGJ 120-2012 第 7.3.16 条）；备用井为工程常用做法，不引自规范条文，不计入 <i>n</i>。")
            .arg(S("q_d"), S("s_d"), S("q_req"), V(kInflowMargin), S("q_lim"), S("q_0"));
    return {field, solve};
}

// q_lim = min(q, q0) and which governs.
QStringList FlowLimitLines(const Sheet& sheet, const LayoutBasis& basis)
{
    const DesignInputs& in = sheet.steps.Inputs;
    const QString flow = QStringLiteral("m³/d");
    QStringList lines;
    lines << QStringLiteral("<i>q</i> = %1（本设计的单井出水量，见“四、计算过程”）")
                 .arg(Result(N(basis.WellCapacity), flow));
    // Where the second limit has no usable value, the design's own capacity is the limit by
    // itself, and the function returns before the lines that dereference Yield.
    if (!basis.Yield) {
        lines << QStringLiteral("%1 超出数值范围，%2 = <i>q</i> = %3")
                     .arg(S("q_0"), S("q_lim"), Result(N(basis.LimitFlow), flow));
        return lines;
    }
    // The cube root acts on k alone. With a filter radius of 0.15 m, l = 3 m and k = 8 m/d the
    // flow is 120π × 0.15 × 3 × 2 = 339.3 m³/d. This line uses the true π, unlike section four.
    lines << QStringLiteral(
                 "%1 = 120π·%2·%3·%4<sup>1/3</sup> = 120π × %5 × %6 × %7<sup>1/3</sup> = %8（%2 = %9/2）")
                 .arg(S("q_0"), S("r_s"), Sym(Quantity::FilterLength), Sym(Quantity::Permeability),
                      N(sheet.check->FilterRadius), V(in.FilterLength), V(in.Permeability),
                      Result(N(*basis.Yield), flow), Sym(Quantity::WellDiameter));
    lines << QStringLiteral("%1 = min(<i>q</i>, %2) = min(%3, %4) = %5，由%6 控制")
                 .arg(S("q_lim"), S("q_0"), N(basis.WellCapacity), N(*basis.Yield),
                      Result(N(basis.LimitFlow), flow),
                      vocabulary::FlowLimitWords(basis.LimitBy, vocabulary::TextForm::Markup));
    return lines;
}

// Where the count started and where it ended.
QStringList CountLines(const RecommendedDesign& design)
{
    const LayoutBasis& basis = design.Basis;
    const QString n = Sym(Quantity::WellCount);
    QStringList lines;
    // Here the quotient is rounded up, whereas section four truncates it. With 1.1 × 900 / 100 =
    // 9.9 the search begins at 10 wells, while section four settles on 9. The max with 1 keeps the
    // search from beginning at zero.
    lines << QStringLiteral("%1<i>Q</i>/%2 = %1 × %3 / %4 = %5，自 %6 = max(1, ⌈%5⌉) = %7 口起逐一试算")
                 .arg(V(kInflowMargin), S("q_lim"), N(basis.TotalInflow), N(basis.LimitFlow),
                      N(basis.RequiredTotalFlow / basis.LimitFlow), n,
                      V(static_cast<double>(design.FirstCount)));
    const QString count = Result(V(static_cast<double>(design.WellCount)), QStringLiteral("口"));
    // If the first count already holds, there is no range of failed counts to print. Otherwise the
    // range ends one below the result: a start at 10 and a result of 13 reads "10 ~ 12" as not
    // sufficient.
    if (design.WellCount == design.FirstCount)
        lines << QStringLiteral("%1 = %2 即满足要求").arg(n, count);
    else
        lines << QStringLiteral("%1 = %2 ~ %3 口不满足要求，取满足要求的最少井数 %1 = %4")
                     .arg(n, V(static_cast<double>(design.FirstCount)),
                          V(static_cast<double>(design.WellCount - 1)), count);
    return lines;
}

// q_req from Σ*, for the aquifer of the check.
QStringList RequiredFlowLines(const Sheet& sheet, const LayoutBasis& basis, const LayoutCheck& layout)
{
    const WellField& physics = basis.Physics;
    // The exact flow with the digits that tell it from the hundredth below
    // it, so that its rounding up never looks like a step of its own.
    const double below = std::floor(layout.RequiredFlow * 100) / 100;
    // Six digits would show both 12345.6712 and the hundredth below it, 12345.67, as 12345.7. The
    // second text of the pair is not needed, as it only sets how many digits the first one gets.
    const QString exact = vocabulary::UnequalTexts(layout.RequiredFlow, below, kStepPrecision).first;
    const QString rounded =
        QStringLiteral("向上取至 0.01 m³/d，取 %1 = %2")
            .arg(S("q_req"),
                 Result(vocabulary::NumberText(layout.RoundedRequiredFlow, vocabulary::kConclusionLength),
                        QStringLiteral("m³/d")));
    // The confined formula of SuperpositionFormula solved for the flow. With k = 10, M = 10, a
    // required drawdown of 4 and Σ* = 8 it gives 2π × 10 × 10 × 4 / 8 = 314.2 m³/d.
    if (physics.Type == Aquifer::Confined)
        return {QStringLiteral("承压含水层，<i>M</i> = %1 m").arg(N(physics.Thickness)),
                QStringLiteral("%1 = 2π·<i>k</i>·<i>M</i>·%2 / Σ* = 2π × %3 × %4 × %5 / %6 = %7 m³/d")
                    .arg(S("q_req"), S("s_d"), V(physics.Permeability), N(physics.Thickness),
                         N(basis.Required.Value), N(layout.LeastSum), exact),
                rounded};
    // For an unconfined aquifer H² − (H − s)² equals s(2H − s), which gives the product in the
    // formula. With k = 10, s = 4, H = 10 and Σ* = 8 it is π × 10 × 4 × 16 / 8 = 251.3 m³/d. The
    // well type only decides which symbol H is equated with; the number is the thickness used in
    // the check.
    const QString H = sheet.steps.Type == WellType::UnconfinedIncomplete ? H0 : QStringLiteral("<i>M</i>");
    return {QStringLiteral("潜水含水层，<i>H</i> = %1 = %2 m").arg(H, N(physics.Thickness)),
            QStringLiteral(
                "%1 = π·<i>k</i>·%2·(2<i>H</i> − %2) / Σ* = π × %3 × %4 × (2 × %5 − %4) / %6 = %7 m³/d")
                .arg(S("q_req"), S("s_d"), V(physics.Permeability), N(basis.Required.Value),
                     N(physics.Thickness), N(layout.LeastSum), exact),
            rounded};
}

// A flow per well of the recommended design: to the hundredth where it was
// solved on that grid.
QString Flow(double value)
{
    return vocabulary::NumberText(value, vocabulary::HundredthsWhereExact(value));
}

// A layout's flow per well: as typed, with all its digits, or as solved.
QString FlowOf(const LayoutCheck& layout)
{
    return layout.Typed ? V(layout.DesignFlow) : Flow(layout.DesignFlow);
}

// q_d held against q_lim and 1.1 Q.
QStringList FlowCheckLines(const LayoutBasis& basis, const LayoutCheck& layout)
{
    const QString n = V(static_cast<double>(layout.Field.Wells.size()));
    QStringList lines;
    const bool within = layout.Flow == Verdict::Satisfied;
    // The two numbers are formatted as a pair so that different values do not print alike. At six
    // digits a flow of 100.0001 against a limit of 100 would read "100 > 100". The same is done
    // below for the total flow, the drawdown and the water level.
    const auto [typed, limit] = vocabulary::UnequalTexts(layout.DesignFlow, basis.LimitFlow, kStepPrecision);
    // A solved flow lies on the 0.01 m³/d grid and reads as the step above
    // gave it, unless that reads as the limit it differs from.
    const QString q = layout.Typed || FlowOf(layout) == limit ? typed : FlowOf(layout);
    lines << QStringLiteral("%1 = %2 m³/d %3 %4 = %5 m³/d，%6")
                 .arg(S("q_d"), q, AtMost(within), S("q_lim"), limit, PaperVerdict(layout.Flow));
    const bool enough = layout.Total == Verdict::Satisfied;
    const auto [total, required] =
        vocabulary::UnequalTexts(layout.TotalFlow, basis.RequiredTotalFlow, kStepPrecision);
    lines << QStringLiteral("<i>n</i>·%1 = %2 × %3 = %4 m³/d %5 %6<i>Q</i> = %7 m³/d，%8")
                 .arg(S("q_d"), n, FlowOf(layout), total, AtLeast(enough), V(kInflowMargin), required,
                      PaperVerdict(layout.Total));
    return lines;
}

// q_d as solved, and what it is held against: q_lim and 1.1 Q.
QStringList DesignFlowLines(const LayoutBasis& basis, const LayoutCheck& layout)
{
    const QString flow = QStringLiteral("m³/d");
    const QString n = V(static_cast<double>(layout.Field.Wells.size()));
    // Two demands meet here: enough flow for the drawdown, and an equal share of the inflow with
    // its margin. With q_req = 95.30 and 990 / 10 = 99 the second governs and the flow is 99 m³/d.
    const double chosen = std::max(layout.RoundedRequiredFlow, layout.InflowShare);
    QStringList lines;
    lines << QStringLiteral("%1 = max(%2, %3<i>Q</i>/<i>n</i>) = max(%4, %3 × %5 / %6) = max(%4, %7) = %8")
                 .arg(S("q_d"), S("q_req"), V(kInflowMargin),
                      vocabulary::NumberText(layout.RoundedRequiredFlow, vocabulary::kConclusionLength),
                      N(basis.TotalInflow), n, N(layout.InflowShare), Result(Flow(chosen), flow));
    // A flow different from the larger of the two was raised afterwards, because the drawdown was
    // still slightly short. Without this line the reader would find a flow in the checks that the
    // step above does not explain.
    if (layout.DesignFlow != chosen)
        lines << QStringLiteral("按叠加计算，基坑内最小降深仍略小于 %1，%2 增至 %3")
                     .arg(S("s_d"), S("q_d"), Result(Flow(layout.DesignFlow), flow));
    return lines + FlowCheckLines(basis, layout);
}

// The check at q_d: the least drawdown against s_d, the deepest water in a
// well against the filter's top.
QStringList CheckLines(const Sheet& sheet, const LayoutBasis& basis, const LayoutCheck& layout)
{
    // The list stays empty when there is neither a least drawdown nor any evaluated well.
    // CustomSection tests for that and prints a sentence instead.
    QStringList lines;
    if (layout.Least) {
        const bool enough = layout.Drawdown == Verdict::Satisfied;
        const auto [least, required] =
            vocabulary::UnequalTexts(layout.Least->Drawdown, basis.Required.Value, kStepPrecision);
        lines << QStringLiteral("基坑内最小降深 %1 m（<i>x</i> = %2 m，<i>y</i> = %3 m）%4 %5 = %6 m，%7")
                     .arg(least, N(layout.Least->X), N(layout.Least->Y), AtLeast(enough), S("s_d"), required,
                          PaperVerdict(layout.Drawdown));
    }
    // Levels are depths below ground, so the largest is the lowest water. If that well stays above
    // the filter's top the others do too, and one line is enough. Among equals the first is taken.
    // An empty list yields end(), which the test below must rule out before the iterator is used.
    const auto deepest = std::max_element(
        layout.Wells.begin(), layout.Wells.end(),
        [](const LayoutWell& a, const LayoutWell& b) { return a.LevelDepth < b.LevelDepth; });
    if (deepest != layout.Wells.end()) {
        const bool holds = layout.Levels == Verdict::Satisfied;
        const auto [level, filter] =
            vocabulary::UnequalTexts(deepest->LevelDepth, basis.FilterTopDepth, kStepPrecision);
        const DesignInputs& in = sheet.steps.Inputs;
        // The filter's top is found from the bottom up: a well 15 m deep with 1 m of settling
        // length and 3 m of filter has it at 11 m.
        lines << QStringLiteral("滤管顶埋深 %1 − %2 − %3 = %4 − %5 − %6 = %7 m")
                     .arg(Sym(Quantity::WellDepth), Sym(Quantity::SettlingLength),
                          Sym(Quantity::FilterLength), N(basis.WellDepth), V(in.SettlingLength),
                          V(in.FilterLength), filter);
        // Wells are numbered from J1, hence the 1 added to the position: the third element is J3,
        // as in WellTable and LeastSumLines' table of positions.
        lines << QStringLiteral("井内水位埋深最大为 J%1：%2 + %3 = %4 m %5 %6 m，%7")
                     .arg(V(static_cast<double>(deepest - layout.Wells.begin() + 1)),
                          Sym(Quantity::WaterTableDepth), S("s_w"), level, AtMost(holds), filter,
                          PaperVerdict(layout.Levels));
    }
    return lines;
}

// J1 ... Jn: where each stands, its drawdown and its water's depth; where
// no flow was found to check them at, where each stands only.
// The standby wells beside n wells, as the step states them.
QString StandbyLine(std::size_t count)
{
    // The rule is printed as text, while the result comes from StandbyWells, so the two must be
    // changed together. By the printed rule 5 wells need max(1, ⌈0.5⌉) = 1 standby well and 12
    // need ⌈1.2⌉ = 2.
    return QStringLiteral("max(1, ⌈0.1<i>n</i>⌉) = max(1, ⌈0.1 × %1⌉) = %2（工程常用做法，不计入 <i>n</i>）")
        .arg(V(static_cast<double>(count)),
             Result(V(static_cast<double>(StandbyWells(count))), QStringLiteral("口")));
}

doc::Table WellTable(const LayoutCheck& layout)
{
    doc::Table table{{0.12, 0.2, 0.2, 0.22, 0.26}, {}, 1, true, true};
    table.rows.push_back(HeadingRow(vocabulary::WellColumnHeadings()));
    const std::vector<LayoutWell>& wells = layout.Wells;
    // Fewer results than positions means that the wells were not evaluated. The positions are
    // known all the same, so they are printed and the last two columns say "not computed". Going
    // on to the loop below would drop those wells from the table.
    if (wells.size() != layout.Field.Wells.size()) {
        for (std::size_t i = 0; i < layout.Field.Wells.size(); ++i) {
            const PlanPoint& at = layout.Field.Wells[i];
            table.rows.push_back({CellOf(QStringLiteral("J%1").arg(i + 1), Align::Centre),
                                  CellOf(N(at.X), Align::Right), CellOf(N(at.Y), Align::Right),
                                  NumberCell(false, 0), NumberCell(false, 0)});
        }
        return table;
    }
    for (std::size_t i = 0; i < wells.size(); ++i) {
        const LayoutWell& well = wells[i];
        const QString drawdown = N(well.Drawdown) + (well.Drained ? QStringLiteral("（疏干）") : QString());
        // A level below the filter's top fails the check: said in the cell.
        const QString level = well.LevelHolds
                                  ? N(well.LevelDepth)
                                  : QStringLiteral("<b>%1（低于滤管顶）</b>").arg(N(well.LevelDepth));
        table.rows.push_back({CellOf(QStringLiteral("J%1").arg(i + 1), Align::Centre),
                              CellOf(N(well.At.X), Align::Right), CellOf(N(well.At.Y), Align::Right),
                              CellOf(drawdown, Align::Right), CellOf(level, Align::Right)});
    }
    return table;
}

doc::Figure RecommendedPlanFigure(const Sheet& sheet, const RecommendedDesign& design)
{
    // PlanData is filled in three ways. This one gives a ring with its offset, arrangement and
    // positions; CustomPlanFigure gives positions alone; Plan gives neither, only the count and
    // the spacing. The spacing is 0 in the first two, where the positions place the wells.
    PlanData plan{sheet.steps.Inputs.PitLength,
                  sheet.steps.Inputs.PitWidth,
                  static_cast<double>(design.WellCount),
                  0,
                  PlanRing{design.Settings.WellOffset, design.Settings.Layout, design.Layout.Field.Wells},
                  std::nullopt};
    return doc::Figure{
        QStringLiteral("recommended-plan"), QSizeF(kPlanWidthPoints, kPlanHeightPoints),
        [plan](QPainter& painter, const QRectF& area, double unit) { DrawPlan(painter, area, plan, unit); }};
}

// The drawing function keeps a share of the subject, so the map can be drawn after the Sheet is
// gone. It dereferences the subject without a test; both callers return early in the cases where
// MakeSheet left their map null.
doc::Figure LayoutMapFigure(const QString& name, const std::shared_ptr<const DrawdownMapSubject>& subject)
{
    return doc::Figure{name, QSizeF(kDrawdownMapWidthPoints, kDrawdownMapHeightPoints),
                       [subject](QPainter& painter, const QRectF& area, double unit) {
                           DrawDrawdownMap(painter, area, *subject, unit);
                       }};
}

// Σ*, the least over the pit of the wells' sum at a unit flow, and where.
QStringList LeastSumLines(const LayoutCheck& layout)
{
    // Σ* depends on where the wells stand and not on how much they pump. It can therefore be given
    // before the flow, which the next step obtains by dividing by it.
    return {
        QStringLiteral("按 <i>n</i> = %1 口井的井位（见表），Σ* = %2，位于 <i>x</i> = %3 m，<i>y</i> = %4 m")
            .arg(V(static_cast<double>(layout.Field.Wells.size())), Result(N(layout.LeastSum)),
                 N(layout.LeastSumAt.X), N(layout.LeastSumAt.Y))};
}

// 推荐降水方案: the settings and s_d, how it is solved, each step with its
// numbers, the wells, the plan and the map; or why there is none.
void RecommendedSection(Builder& b, const Sheet& sheet)
{
    const RecommendedDesign& design = *sheet.recommended;
    b.Section(QStringLiteral("七、推荐降水方案"));
    for (const QString& paragraph : RecommendedMethod(sheet))
        b.Paragraph(Style::Body, paragraph);
    const vocabulary::TextForm markup = vocabulary::TextForm::Markup;
    // With refused settings the reason is printed but no required drawdown, since none was
    // established. The same flag holds back the note on a raised drawdown, even though its text
    // has already been asked for.
    const bool usable = design.Reason != NoDesign::InvalidSettings;
    QStringList settings = SettingsLines(sheet);
    if (usable)
        settings << RequiredDrawdownLine(sheet, design.Basis.Required);
    b.Step(1, QStringLiteral("设计验算参数"), settings);
    const QString raised = vocabulary::RaisedDrawdownNote(
        design.Basis.Required, sheet.steps.Inputs.WaterTableDepth, sheet.settings, markup);
    if (usable && design.Basis.Required.ExceedsTyped && !raised.isEmpty())
        b.Add(Para(Style::Note, QStringLiteral("提示：") + raised));
    const QString incomplete = vocabulary::IncompleteAsCompleteNote(sheet.steps.Type, markup);
    if (!incomplete.isEmpty())
        b.Add(Para(Style::Note, QStringLiteral("提示：") + incomplete));
    // What follows needs a solved layout and its map, and neither exists when there is a reason.
    // The section then ends with its settings and the explanation.
    if (design.Reason) {
        b.Paragraph(Style::Body, QStringLiteral("<b>结论：</b>") + RecommendedConclusion(sheet));
        return;
    }
    const LayoutCheck& layout = design.Layout;
    // Each step uses the one before it: the limit gives the first count, the final count fixes the
    // positions behind Σ*, Σ* gives the required flow, that flow gives the design flow, and the
    // check is made at the design flow. The captions carry on with （9） to （11） by hand.
    b.Step(2, QStringLiteral("单井流量上限 ") + S("q_lim"), FlowLimitLines(sheet, design.Basis));
    b.Step(3, QStringLiteral("井数 <i>n</i>"), CountLines(design));
    b.Step(4, QStringLiteral("叠加项最小值 Σ*"), LeastSumLines(layout));
    b.Step(5, QStringLiteral("所需单井流量 ") + S("q_req"), RequiredFlowLines(sheet, design.Basis, layout));
    b.Step(6, QStringLiteral("单井设计流量 ") + S("q_d"), DesignFlowLines(design.Basis, layout));
    b.Step(7, QStringLiteral("验算"), CheckLines(sheet, design.Basis, layout));
    b.Step(8, QStringLiteral("备用井"), {StandbyLine(design.WellCount)});
    b.Captioned(
        QStringLiteral(
            "（9）推荐方案降水井井位及井内水位（<i>x</i> 沿基坑长度、<i>y</i> 沿宽度，自基坑左上角起）"),
        WellTable(layout));
    b.Add(Para(Style::Note, QStringLiteral("井内降深 %1 为各井在井位处的叠加降深，本井按井半径 %2 "
                                           "计；各井水位埋深均应不大于滤管顶埋深 %3 m。")
                                .arg(S("s_w"), S("r_w"), N(design.Basis.FilterTopDepth))));
    b.Captioned(QStringLiteral("（10）推荐方案降水井平面布置图"), RecommendedPlanFigure(sheet, design));
    b.Captioned(QStringLiteral("（11）降深等值线图（推荐方案）"),
                LayoutMapFigure(QStringLiteral("recommended-map"), sheet.recommendedMap));
}

// How the wells placed by hand are checked, with the physics of the check:
// where they stand and how their drawdowns add up, then how the flow is
// had and what it is held against.
QStringList CustomMethod(const Sheet& sheet)
{
    const DesignCheck& check = *sheet.check;
    // Counted from the design and not from sheet.custom, because this text is also printed when
    // the wells could not be checked.
    const std::size_t count = sheet.design.check.wells.size();
    const QString field =
        QStringLiteral(
            "本方案的降水井由设计人逐一布置（%1）：%2 口井的坐标见表（<i>x</i> 沿基坑长度、<i>y</i> "
            "沿宽度，自基坑左上角起），按表中顺序编号 %3；各井以同一单井设计流量 %4 抽水，"
            "降深按“六、降水验算”的井流公式叠加（ln 为自然对数，π 取真值，影响半径取本设计的 <i>R</i> = %5 "
            "m，"
            "<i>r</i><sub><i>j</i></sub> 不小于井半径 %6 = <i>d</i>/2 = %7 m，"
            "<i>r</i><sub><i>j</i></sub> ≥ <i>R</i> 的井不计入）。")
            .arg(vocabulary::CustomLayoutCaption(), V(static_cast<double>(count)),
                 vocabulary::PlacedWellNumbers(count), S("q_d"), N(check.InfluenceRadius), S("r_w"),
                 N(check.WellRadius));
    // An empty flow field means that the flow is solved for these wells; a filled one is taken as
    // the engineer's decision. The steps in CustomSection make the same distinction through
    // layout.Typed.
    const QString flow =
        sheet.design.check.flowPerWell.isEmpty()
            ? QStringLiteral("%1 取使基坑内最小降深达到要求降深 %2 的单井流量 %3（向上取至 0.01 m³/d）与 "
                             "%4<i>Q</i>/<i>n</i> 的较大者")
                  .arg(S("q_d"), S("s_d"), S("q_req"), V(kInflowMargin))
            : QStringLiteral("%1 为设计人输入的单井设计流量，不另行求解").arg(S("q_d"));
    const QString held =
        QStringLiteral(
            "%1；按 %2 验算：%2 不大于单井流量上限 %3 = min(<i>q</i>, %4)，总抽水量 <i>n</i>·%2 不小于 "
            "%5<i>Q</i>，各井井内水位不低于滤管顶，基坑内最小降深不小于 %6。<i>q</i> "
            "为本设计的单井出水量（井数计算所用的经验公式，不是 JGJ 120-2012 的公式），%4 = "
            "120π·<i>r</i><sub>s</sub>·<i>l</i>·<i>k</i><sup>1/3</sup>（参见 JGJ 120-2012 第 7.3.16 条）。"
            "沿基坑周边布井、由验算反求的%7列于“六、降水验算”的方案表，以资比较。")
            .arg(flow, S("q_d"), S("q_lim"), S("q_0"), V(kInflowMargin), S("s_d"),
                 vocabulary::RecommendedCaption());
    return {field, held};
}

doc::Figure CustomPlanFigure(const Sheet& sheet, const LayoutCheck& layout)
{
    PlanData plan{sheet.steps.Inputs.PitLength,
                  sheet.steps.Inputs.PitWidth,
                  static_cast<double>(layout.Field.Wells.size()),
                  0,
                  std::nullopt,
                  layout.Field.Wells};
    return doc::Figure{
        QStringLiteral("custom-plan"), QSizeF(kPlanWidthPoints, kPlanHeightPoints),
        [plan](QPainter& painter, const QRectF& area, double unit) { DrawPlan(painter, area, plan, unit); }};
}

// 采用降水方案（自定义布井）: the wells the engineer placed, checked as the
// recommended design is, at the flow solved for them or typed; their
// table, plan and map, the notes on wells to look at again, and the
// conclusion; or why they were not checked.
void CustomSection(Builder& b, const Sheet& sheet)
{
    const RecommendedDesign& recommended = *sheet.recommended;
    const vocabulary::TextForm markup = vocabulary::TextForm::Markup;
    b.Section(SeventhSection(sheet));
    for (const QString& paragraph : CustomMethod(sheet))
        b.Paragraph(Style::Body, paragraph);
    // The offset and the arrangement place the recommended ring only.
    const bool usable = recommended.Reason != NoDesign::InvalidSettings;
    // Takes the last of the two setting lines, the one with the excavation depth and the level
    // below the bottom.
    QStringList settings = {SettingsLines(sheet).back()};
    if (usable)
        settings << RequiredDrawdownLine(sheet, recommended.Basis.Required);
    b.Step(1, QStringLiteral("设计验算参数"), settings);
    const QString raised = vocabulary::RaisedDrawdownNote(
        recommended.Basis.Required, sheet.steps.Inputs.WaterTableDepth, sheet.settings, markup, true);
    if (usable && recommended.Basis.Required.ExceedsTyped && !raised.isEmpty())
        b.Add(Para(Style::Note, QStringLiteral("提示：") + raised));
    const QString incomplete = vocabulary::IncompleteAsCompleteNote(sheet.steps.Type, markup, true);
    if (!incomplete.isEmpty())
        b.Add(Para(Style::Note, QStringLiteral("提示：") + incomplete));
    // Past this point the layout and its map are dereferenced, and MakeSheet sets both or neither.
    if (!sheet.custom) {
        b.Paragraph(Style::Body, QStringLiteral("<b>结论：</b>") + PlacedWellsUnchecked(sheet));
        return;
    }
    const LayoutCheck& layout = *sheet.custom;
    const LayoutBasis& basis = recommended.Basis;
    // Put together before the steps because two places print it: the early return for a very large
    // number of wells, and the end of the section. The recommended design is pointed out unless
    // the placed wells satisfy the whole check.
    const QString conclusion =
        QStringLiteral("<b>结论：</b>") + CustomConclusion(sheet) +
        (layout.Overall == Verdict::Satisfied ? QString()
                                              : QStringLiteral("%1可供参考（见“六、降水验算”的方案表）。")
                                                    .arg(vocabulary::RecommendedCaption()));
    // Above kMaxSearchedWells the steps, the table and both figures are left out and only the
    // conclusion is printed. A layout of exactly that many wells still gets them all.
    if (!(static_cast<double>(layout.Field.Wells.size()) <= kMaxSearchedWells)) {
        b.Paragraph(Style::Body, conclusion);
        return;
    }
    b.Step(2, QStringLiteral("单井流量上限 ") + S("q_lim"), FlowLimitLines(sheet, basis));
    b.Step(3, QStringLiteral("叠加项最小值 Σ*"), LeastSumLines(layout));
    const bool typed = layout.Typed.has_value();
    const QString noFlow = vocabulary::NoFlowSentence(layout, basis, markup);
    // The required flow is shown even when the engineer typed one, marked as a comparison. It has
    // no finite value when Σ* is zero, for instance when a point of the pit lies at least R from
    // every well; a sentence then replaces the formula, which would divide by zero.
    b.Step(
        4, QStringLiteral("所需单井流量 ") + S("q_req") + (typed ? QStringLiteral("（供比较）") : QString()),
        std::isfinite(layout.RequiredFlow) ? RequiredFlowLines(sheet, basis, layout) : QStringList{noFlow});
    // Both flows are tested, because the total for many wells can overflow although the flow of a
    // single well is still finite.
    const bool finite = std::isfinite(layout.DesignFlow) && std::isfinite(layout.TotalFlow);
    QStringList flowLines;
    // A typed flow is not the larger of two demands, so DesignFlowLines would describe a
    // calculation that did not take place. Only the comparisons with the limits are printed for
    // it.
    if (typed)
        flowLines << QStringLiteral("%1 = %2（设计人输入）")
                         .arg(S("q_d"), Result(FlowOf(layout), QStringLiteral("m³/d")))
                  << FlowCheckLines(basis, layout);
    else if (finite)
        flowLines = DesignFlowLines(basis, layout);
    else
        flowLines << QStringLiteral("%1 无有限值（见上），%2").arg(S("q_d"), PaperVerdict(layout.Flow));
    b.Step(5, QStringLiteral("单井设计流量 ") + S("q_d"), flowLines);
    QStringList checkLines = CheckLines(sheet, basis, layout);
    if (checkLines.isEmpty())
        checkLines << QStringLiteral("无有限的单井设计流量，未计算降深");
    b.Step(6, QStringLiteral("验算"), checkLines);
    b.Step(7, QStringLiteral("备用井"), {StandbyLine(layout.Field.Wells.size())});
    b.Captioned(
        QStringLiteral("（8）%1降水井井位及井内水位（<i>x</i> 沿基坑长度、<i>y</i> 沿宽度，自基坑左上角起）")
            .arg(vocabulary::CustomLayoutCaption()),
        WellTable(layout));
    b.Add(Para(Style::Note, QStringLiteral("井内降深 %1 为各井在井位处的叠加降深，本井按井半径 %2 "
                                           "计；各井水位埋深均应不大于滤管顶埋深 %3 m。")
                                .arg(S("s_w"), S("r_w"), N(basis.FilterTopDepth))));
    // The vocabulary returns an empty text for a note that does not apply. Those that do apply are
    // added to the table's group, so they stay beside the wells they speak of.
    for (const QString& note :
         {vocabulary::CloseWellsNote(layout, markup), vocabulary::WellsOutOfReachNote(layout, markup)}) {
        if (!note.isEmpty())
            b.Add(Para(Style::Note, QStringLiteral("提示：") + note));
    }
    b.Captioned(QStringLiteral("（9）%1降水井平面布置图").arg(vocabulary::CustomLayoutCaption()),
                CustomPlanFigure(sheet, layout));
    b.Captioned(QStringLiteral("（10）降深等值线图（%1）").arg(vocabulary::CustomLayoutCaption()),
                LayoutMapFigure(QStringLiteral("custom-map"), sheet.customMap));
    b.Paragraph(Style::Body, conclusion);
}

void Plan(Builder& b, const Sheet& sheet)
{
    // This section draws the design of section four, evenly spaced wells around the pit, even when
    // section seven adopts others. The sentence below then tells the reader which plan is the
    // adopted one.
    b.Section(EighthSection(sheet));
    if (PlacesWells(sheet))
        b.Paragraph(Style::Body,
                    QStringLiteral("本图为本设计（第四、五节的井数与井距）沿基坑周边等距布置的井位，"
                                   "供比较；采用的%1井位见“%2”。")
                        .arg(vocabulary::CustomLayoutCaption(), SeventhSection(sheet)));
    const PlanData plan{sheet.steps.Inputs.PitLength,
                        sheet.steps.Inputs.PitWidth,
                        sheet.steps.Layout.WellCount,
                        sheet.steps.Layout.WellSpacing,
                        std::nullopt,
                        std::nullopt};
    b.Add(doc::Figure{
        QStringLiteral("plan"), QSizeF(kPlanWidthPoints, kPlanHeightPoints),
        [plan](QPainter& painter, const QRectF& area, double unit) { DrawPlan(painter, area, plan, unit); }});
}

void Review(Builder& b, const Sheet& sheet)
{
    b.Section(QStringLiteral("九、校核与说明"));
    const WellLayout& w = sheet.steps.Layout;
    // Shows what truncation did to the count: a quotient of 9.9 gives 9 wells here and 10 if
    // rounded up. A quotient that is already whole gives the same number twice.
    b.Paragraph(
        Style::Body,
        QStringLiteral("1. 井数按截尾取整为 %1 口（%2 × <i>Q</i> / <i>q</i> = %3）；若向上取整，则为 %4 口。")
            .arg(V(w.WellCount), V(kInflowMargin), N(w.UntruncatedCount), V(std::ceil(w.UntruncatedCount))));
    b.Paragraph(Style::Body, QStringLiteral("2. 计算结果应按现行有关规范校核。"));
}

bool IsDirectionControl(QChar c)
{
    // Goes by the character's direction class, so the nine embeddings, overrides, isolates and
    // their terminators match. The simple left-to-right and right-to-left marks have the class of
    // ordinary letters and are kept.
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
        // A whole pair must be recognised first, because each of its halves also counts as a
        // surrogate in the next test and would be replaced. Both halves are copied and the index
        // moves past the second. The bound keeps a first half at the very end of the text from
        // reading beyond it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            printable += c;
            printable += text[++i];
        } else if (c.isSurrogate() || c.isNonCharacter()) {
            printable += QChar(QChar::ReplacementCharacter);
        } else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                   c == QChar::ParagraphSeparator) {
            // A space and not nothing, so that the words on either side of a line break do not run
            // together.
            printable += QLatin1Char(' ');
        } else if (!IsDirectionControl(c)) {
            printable += c;
        }
    }
    // Comes last so that the spaces put in above are tidied as well: a carriage return with a line
    // feed becomes two spaces in the loop and one here.
    return printable.simplified();
}

// The design's texts and its project's as the sheet prints them.
files::Design Printable(files::Design design)
{
    // Works on a copy received by value. The caller's design keeps its texts as typed, and
    // MakeSheet reads the numbers from those.
    for (QString& text : design.texts)
        text = PrintableText(text);
    for (QString files::ProjectInfo::*field : files::kProjectFields)
        design.project.*field = PrintableText(design.project.*field);
    design.check.flowPerWell = PrintableText(design.check.flowPerWell);
    return design;
}

}  // namespace

// Computes everything the sheet will print, in an order fixed by need: the steps from the inputs,
// the check from the steps, the recommended design from steps and settings, and last the placed
// wells, whose map borrows the recommended design's basis. Calculations read the original design;
// only the printed texts come from the cleaned copy.
Sheet MakeSheet(const files::Design& design, const QString& projectName, const QDate& date)
{
    // The numbers are read from the texts as typed; the sheet prints them
    // made printable.
    const DesignInputs inputs = files::InputsOf(design);
    const files::Design printable = Printable(design);
    Sheet sheet{printable,
                PrintableText(projectName),
                date,
                {},
                ComputeDesignSteps(inputs, design.type),
                nullptr,
                {},
                nullptr,
                nullptr,
                nullptr,
                nullptr};
    // A name typed in the project replaces the one passed in. The test is made on the cleaned
    // text, so a name of nothing but spaces counts as empty and the fallback remains. The date
    // below is treated alike, and a typed date is printed as text without being parsed.
    if (!printable.project.name.isEmpty())
        sheet.projectName = printable.project.name;
    sheet.dateText = printable.project.date.isEmpty() ? date.toString(QStringLiteral("yyyy年M月d日"))
                                                      : printable.project.date;
    sheet.check = std::make_shared<const DesignCheck>(CheckDesign(sheet.steps));
    // The settings as typed: a refused one leaves the recommended design
    // unsolved, and the sheet says why.
    sheet.settings = files::CheckSettingsOf(design).settings;
    sheet.recommended =
        std::make_shared<const RecommendedDesign>(SolveRecommendedDesign(sheet.steps, sheet.settings));
    // A reason means that there is no layout to map, so the pointer stays null. RecommendedSection
    // returns on the same condition before it would use the map.
    if (!sheet.recommended->Reason)
        sheet.recommendedMap = std::make_shared<const DrawdownMapSubject>(LayoutMapSubject(
            vocabulary::RecommendedCaption(), sheet.recommended->Basis, sheet.recommended->Layout));
    // The wells placed by hand, checked as the command line's report checks
    // them, from the texts as typed.
    if (std::optional<LayoutCheck> custom = files::CheckPlacedWells(design, sheet.steps)) {
        // The layout is moved into shared ownership first, and the map is then built from
        // *sheet.custom. The local optional must not be read after the move.
        sheet.custom = std::make_shared<const LayoutCheck>(std::move(*custom));
        sheet.customMap = std::make_shared<const DrawdownMapSubject>(
            LayoutMapSubject(vocabulary::CustomLayoutCaption(), sheet.recommended->Basis, *sheet.custom));
    }
    return sheet;
}

// Calls the section functions in the order of the Chinese numerals that their headings carry as
// fixed text, so moving or adding a section means renumbering the headings and the references to
// them.
doc::Document SheetModel(const Sheet& sheet)
{
    Builder b;
    Title(b, sheet);
    Basis(b);
    Method(b, sheet);
    Inputs(b, sheet);
    b.Section(QStringLiteral("四、计算过程"));
    // One counter for both halves of section four, passed by reference, so that the well steps
    // continue the numbers of the inflow steps. The other sections number their steps themselves.
    int step = 0;
    InflowSteps(b, sheet, step);
    WellSteps(b, sheet, step);
    Results(b, sheet);
    CheckSection(b, sheet);
    // The two functions are alternatives for section seven. Where wells are placed by hand, the
    // recommended design appears only in section six's table and conclusion.
    if (PlacesWells(sheet))
        CustomSection(b, sheet);
    else
        RecommendedSection(b, sheet);
    Plan(b, sheet);
    Review(b, sheet);
    doc::Document document = b.Take();
    // The title is a plain string and not markup, so the project's name goes in unescaped;
    // escaping it here would show entities to the reader.
    document.title = sheet.projectName.isEmpty()
                         ? QStringLiteral("基坑管井降水计算书")
                         : QStringLiteral("基坑管井降水计算书（%1）").arg(sheet.projectName);
    // The version is joined to the literal by the compiler, so PITWELL_VERSION must be defined as
    // a string literal.
    document.creator = QStringLiteral("Pitwell " PITWELL_VERSION);
    return document;
}

std::unique_ptr<QTextDocument> BuildSheetDocument(const Sheet& sheet, Figure figure, QPaintDevice* device)
{
    // The model is built afresh on each call from the stored results. Nothing is calculated again,
    // so repeated calls for different devices print the same numbers.
    return RenderTextDocument(SheetModel(sheet), figure, device);
}

QString ResultsTable(const Sheet& sheet)
{
    // A plain text version of the results with tabs between term and symbol, value and unit, and a
    // line break after each result. It takes the plain symbols of kResultNames and FormatNumber's
    // text instead of Sym and N, because markup would appear as raw tags here.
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
