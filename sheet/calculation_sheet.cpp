#include "calculation_sheet.h"

#include "check_wording.h"
#include "drawdown_map_figure.h"
#include "file_messages.h"
#include "plan_figure.h"
#include "vocabulary.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace pitwell::sheet {
namespace {

// Formulas in a Latin serif face, where the filter length l and the digit 1
// look different; Chinese text in them falls back to the Song faces.
QString FormulaFonts()
{
    QStringList families{QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif"),
                         QStringLiteral("Liberation Serif")};
    families << vocabulary::SongFonts();
    return QLatin1Char('\'') + families.join(QStringLiteral("','")) + QLatin1Char('\'');
}

const QString kFormulaFonts = FormulaFonts();

// Intermediate values: six significant digits.
QString N(double value)
{
    return QString::fromStdString(FormatSignificant(value, 6));
}

// A number with all its digits, as the window shows it: an input as the
// engine read it, a result.
QString V(double value)
{
    return QString::fromStdString(FormatNumber(value));
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// A typed text short enough for a table cell; the value read from it is in
// the next column anyway.
QString Typed(const QString& text)
{
    const QString shown = files::Abbreviated(text, 24);
    return shown.isEmpty() ? QStringLiteral("（空）") : Escaped(shown);
}

// A symbol in HTML, its part after '_' a subscript: "l<sub>s</sub>".
QString SymbolHtml(const char* symbol)
{
    const QStringList parts = QString::fromUtf8(symbol).split(QLatin1Char('_'));
    return parts.size() == 2 ? QStringLiteral("%1<sub>%2</sub>").arg(parts[0], parts[1]) : parts[0];
}

// A result's caption and symbol: "单井井深 H<sub>w</sub>".
QString ResultHeading(Quantity result)
{
    const vocabulary::ResultName& name = vocabulary::ResultNameOf(result);
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(name.caption), SymbolHtml(name.symbol));
}

QString WellTypeWords(WellType type)
{
    switch (type) {
    case WellType::UnconfinedIncomplete: return QStringLiteral("潜水（无压）含水层，管井未穿透含水层");
    case WellType::UnconfinedComplete: return QStringLiteral("潜水（无压）含水层，管井穿透含水层");
    case WellType::ConfinedIncomplete: return QStringLiteral("承压（有压）含水层，管井未穿透含水层");
    case WellType::ConfinedComplete: break;
    }
    return QStringLiteral("承压（有压）含水层，管井穿透含水层");
}

// Vertical margins and paddings in a document's HTML are CSS pixels (1/96
// inch) that the layout scales to the device; a left margin is taken in the
// device's own pixels. The sheet gives both in points.
class Html {
public:
    explicit Html(double dpi) : devicePixelsPerPoint_(dpi / 72) {}

    QString Indent(double points) const
    {
        return QStringLiteral("%1px").arg(qRound(points * devicePixelsPerPoint_));
    }
    QString Px(double points) const { return QStringLiteral("%1px").arg(qRound(points * pixelsPerPoint_)); }

    // A section's heading, its block marked as one for the page breaks.
    void Heading(const QString& text)
    {
        html_ +=
            QStringLiteral("<p style=\"font-size:12pt; font-weight:bold; margin-top:%1; margin-bottom:%2; "
                           "-qt-user-state:%3\">%4</p>")
                .arg(Px(12), Px(4))
                .arg(kSectionHeadingState)
                .arg(text);
    }
    void Paragraph(const QString& text)
    {
        html_ += QStringLiteral("<p style=\"margin-top:%1; margin-bottom:%1\">%2</p>").arg(Px(3), text);
    }
    // A step: its name, then the formula, then the numbers put in and the result.
    void Step(int number, const QString& name, const QStringList& lines)
    {
        html_ += QStringLiteral("<p style=\"margin-top:%1; margin-bottom:%2\"><b>（%3）%4</b></p>")
                     .arg(Px(6), Px(1))
                     .arg(number)
                     .arg(name);
        for (const QString& line : lines)
            html_ += QStringLiteral("<p style=\"margin-left:%1; margin-top:%2; margin-bottom:%2; "
                                    "font-family:%3; font-size:9.5pt\">%4</p>")
                         .arg(Indent(20), Px(1), kFormulaFonts, line);
    }
    // A table's or a figure's caption, its block marked as one for the
    // page breaks.
    void Caption(const QString& text)
    {
        html_ += QStringLiteral("<p style=\"font-weight:bold; margin-top:%1; margin-bottom:%2; "
                                "-qt-user-state:%3\">%4</p>")
                     .arg(Px(6), Px(3))
                     .arg(kCaptionState)
                     .arg(text);
    }
    void Raw(const QString& text) { html_ += text; }
    // A table in a smaller face, for many columns.
    void SmallTable(const QString& rows)
    {
        html_ += QStringLiteral("<table class=\"grid\" width=\"100%\" cellspacing=\"0\" cellpadding=\"%1\" "
                                "style=\"font-size:9pt\">%2</table>")
                     .arg(qRound(2 * pixelsPerPoint_))
                     .arg(rows);
    }
    void Table(const QString& rows)
    {
        html_ += QStringLiteral(
                     "<table class=\"grid\" width=\"100%\" cellspacing=\"0\" cellpadding=\"%1\">%2</table>")
                     .arg(qRound(3 * pixelsPerPoint_))
                     .arg(rows);
    }
    // What has been written since the last time, which is then forgotten.
    QString Take() { return std::exchange(html_, QString()); }

private:
    static constexpr double pixelsPerPoint_ = 96.0 / 72.0;
    double devicePixelsPerPoint_;
    QString html_;
};

void Title(Html& html, const Sheet& sheet)
{
    const QString project = sheet.projectName.isEmpty() ? QStringLiteral("＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿")
                                                        : Escaped(sheet.projectName);
    html.Raw(
        QStringLiteral("<p align=\"center\" style=\"font-size:18pt; font-weight:bold; margin-bottom:%1\">"
                       "基坑管井降水计算书</p>")
            .arg(html.Px(14)));
    html.Raw(QStringLiteral("<table class=\"head\" width=\"100%\"><tr><td>工程名称：%1</td>"
                            "<td align=\"right\">日期：%2</td></tr></table>")
                 .arg(project, sheet.date.toString(QStringLiteral("yyyy年M月d日"))));
    html.Raw(QStringLiteral("<table class=\"head\" width=\"100%\"><tr><td>计算：＿＿＿＿＿＿</td>"
                            "<td align=\"center\">校对：＿＿＿＿＿＿</td>"
                            "<td align=\"right\">审核：＿＿＿＿＿＿</td></tr></table>"));
}

void Method(Html& html, const Sheet& sheet)
{
    html.Heading(QStringLiteral("一、计算方法"));
    html.Paragraph(
        QStringLiteral("采用大井法：将降水管井所围的矩形基坑概化为一口等效半径为 r<sub>0</sub> 的大井，"
                       "井型为%1（%2），按其涌水量公式计算基坑总涌水量；再由单井涌水量确定井数，"
                       "并计算井深和沿基坑周边的井间距。式中 ln 为自然对数，π 取 3.14。")
            .arg(vocabulary::Caption(sheet.steps.Type), WellTypeWords(sheet.steps.Type)));
}

void Inputs(Html& html, const Sheet& sheet)
{
    html.Heading(QStringLiteral("二、基本参数"));
    QString rows =
        QStringLiteral("<tr><th>参数</th><th>符号</th><th>输入值</th><th>计算取值</th><th>单位</th></tr>");
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const vocabulary::InputName& input = vocabulary::kInputNames[i];
        const double value = sheet.steps.Inputs.*Describe(input.quantity).input;
        rows +=
            QStringLiteral(
                "<tr><td>%1</td><td align=\"center\" style=\"font-family:%6\">%2</td><td>%3</td><td>%4</td>"
                "<td align=\"center\">%5</td></tr>")
                .arg(QString::fromUtf8(input.caption), SymbolHtml(input.symbol), Typed(sheet.design.texts[i]),
                     V(value), QString::fromUtf8(input.unit), kFormulaFonts);
    }
    html.Table(rows);
}

// The range of a table's row as the sheet prints it, for the quantity
// written `x`: "x ≤ 0.2", "0.2 < x ≤ 0.3", "x > 0.8".
QString RangeText(std::span<const RangeRow> rows, std::size_t row, const QString& x)
{
    if (row == 0)
        return QStringLiteral("%1 ≤ %2").arg(x, V(rows[0].UpTo));
    const QString lower = V(rows[row - 1].UpTo);
    if (row + 1 == rows.size())
        return QStringLiteral("%1 > %2").arg(x, lower);
    return QStringLiteral("%1 &lt; %2 ≤ %3").arg(lower, x, V(rows[row].UpTo));
}

QString DepthFactorRule(const PitInflow& inflow)
{
    return QStringLiteral("%1，取 f = %2")
        .arg(RangeText(kDepthFactors, inflow.DepthFactorRow, QStringLiteral("s/(s+l)")),
             V(inflow.DepthFactor));
}

QString CapacityDivisorRule(double k, const WellLayout& layout)
{
    return QStringLiteral("k = %1 m/d，%2，取 α = %3")
        .arg(V(k), RangeText(kCapacityDivisors, layout.CapacityDivisorRow, QStringLiteral("k")),
             V(layout.CapacityDivisor));
}

void InflowSteps(Html& html, const Sheet& sheet, int& n)
{
    const DesignSteps& st = sheet.steps;
    const DesignInputs& in = st.Inputs;
    const PitInflow& f = st.Inflow;
    const PitGeometry& g = f.Geometry;
    const bool ui = st.Type == WellType::UnconfinedIncomplete;
    if (ui) {
        html.Step(++n, QStringLiteral("有效深度 H<sub>0</sub>"),
                  {QStringLiteral("s/(s+l) = %1/(%1+%2) = %3，%4")
                       .arg(V(in.Drawdown), V(in.FilterLength), N(f.DepthRatio), DepthFactorRule(f)),
                   QStringLiteral("H<sub>0</sub> = f × (s+l) = %1 × (%2+%3) = <b>%4 m</b>")
                       .arg(V(f.DepthFactor), V(in.Drawdown), V(in.FilterLength), N(g.EffectiveDepth))});
    }
    html.Step(++n, QStringLiteral("基坑等效半径 r<sub>0</sub>"),
              {QStringLiteral("r<sub>0</sub> = √(L × B / 3.14) = √(%1 × %2 / 3.14) = <b>%3 m</b>")
                   .arg(V(in.PitLength), V(in.PitWidth), N(g.EquivalentRadius))});
    const QString T = ui ? QStringLiteral("H<sub>0</sub>") : QStringLiteral("M");
    const QString Tvalue = ui ? N(g.EffectiveDepth) : V(in.AquiferThickness);
    html.Step(++n, QStringLiteral("影响半径 R"),
              {QStringLiteral("R = 2s × √(k × %1) = 2 × %2 × √(%3 × %4) = <b>%5 m</b>")
                   .arg(T, V(in.Drawdown), V(in.Permeability), Tvalue, N(g.InfluenceRadius))});
    html.Step(++n, QStringLiteral("引用影响半径 R<sub>0</sub>"),
              {QStringLiteral("R<sub>0</sub> = r<sub>0</sub> + R = %1 + %2 = <b>%3 m</b>")
                   .arg(N(g.EquivalentRadius), N(g.InfluenceRadius), N(g.ReachRadius))});
    html.Step(++n, QStringLiteral("修正后的水位降深 s'"),
              {QStringLiteral("s' = s + 0.1 × r<sub>0</sub> = %1 + 0.1 × %2 = <b>%3 m</b>")
                   .arg(V(in.Drawdown), N(g.EquivalentRadius), N(g.CorrectedDrawdown))});
    html.Step(
        ++n, QStringLiteral("对数项 F"),
        {f.LogTermOuter == LogTermRadius::InfluenceRadius
             ? QStringLiteral("r<sub>0</sub> &lt; R，F = ln R - ln r<sub>0</sub> = ln %1 - ln %2 = <b>%3</b>")
                   .arg(N(g.InfluenceRadius), N(g.EquivalentRadius), N(g.LogTerm))
             : QStringLiteral("R ≤ r<sub>0</sub>，F = ln R<sub>0</sub> - ln r<sub>0</sub> = ln %1 - ln %2 = "
                              "<b>%3</b>")
                   .arg(N(g.ReachRadius), N(g.EquivalentRadius), N(g.LogTerm))});

    const QString Q = N(f.TotalInflow);
    const QString k = V(in.Permeability);
    const QString M = V(in.AquiferThickness);
    const QString sp = N(g.CorrectedDrawdown);
    const QString F = N(g.LogTerm);
    // "基坑总涌水量 Q（有压完整井）"
    const QString name =
        QStringLiteral("%1（%2）").arg(ResultHeading(Quantity::TotalInflow), vocabulary::Caption(st.Type));
    switch (st.Type) {
    case WellType::UnconfinedIncomplete:
        html.Step(++n, name,
                  {QStringLiteral("h = H<sub>0</sub> - s' = %1 - %2 = %3 m")
                       .arg(N(g.EffectiveDepth), sp, N(f.PartialDepth)),
                   QStringLiteral("p<sub>1</sub> = √(l / h) = √(%1 / %2) = %3")
                       .arg(V(in.FilterLength), N(f.PartialDepth), N(f.FilterRatio)),
                   QStringLiteral("p<sub>2</sub> = ⁴√((2h - l) / h) = ⁴√((2 × %1 - %2) / %1) = %3")
                       .arg(N(f.PartialDepth), V(in.FilterLength), N(f.PenetrationFactor)),
                   QStringLiteral("Q = 1.366k(2H<sub>0</sub> - s')s' / F × p<sub>1</sub> × p<sub>2</sub>"),
                   QStringLiteral("&nbsp;&nbsp;= 1.366 × %1 × (2 × %2 - %3) × %3 / %4 × %5 × %6")
                       .arg(k, N(g.EffectiveDepth), sp, F, N(f.FilterRatio), N(f.PenetrationFactor)),
                   QStringLiteral("&nbsp;&nbsp;= <b>%1 m³/d</b>").arg(Q)});
        break;
    case WellType::UnconfinedComplete:
        html.Step(++n, name,
                  {QStringLiteral("Q = 1.366k(2M - s')s' / F"),
                   QStringLiteral("&nbsp;&nbsp;= 1.366 × %1 × (2 × %2 - %3) × %3 / %4 = <b>%5 m³/d</b>")
                       .arg(k, M, sp, F, Q)});
        break;
    case WellType::ConfinedIncomplete:
        html.Step(++n, name,
                  {QStringLiteral("p<sub>1</sub> = √(l / M) = √(%1 / %2) = %3")
                       .arg(V(in.FilterLength), M, N(f.FilterRatio)),
                   QStringLiteral("p<sub>2</sub> = ⁴√((2M - l) / M) = ⁴√((2 × %1 - %2) / %1) = %3")
                       .arg(M, V(in.FilterLength), N(f.PenetrationFactor)),
                   QStringLiteral("Q = 2.73kMs' / F × p<sub>1</sub> × p<sub>2</sub>"),
                   QStringLiteral("&nbsp;&nbsp;= 2.73 × %1 × %2 × %3 / %4 × %5 × %6")
                       .arg(k, M, sp, F, N(f.FilterRatio), N(f.PenetrationFactor)),
                   QStringLiteral("&nbsp;&nbsp;= <b>%1 m³/d</b>").arg(Q)});
        break;
    case WellType::ConfinedComplete:
        html.Step(
            ++n, name,
            {QStringLiteral("Q = 2.73kMs' / F"),
             QStringLiteral("&nbsp;&nbsp;= 2.73 × %1 × %2 × %3 / %4 = <b>%5 m³/d</b>").arg(k, M, sp, F, Q)});
        break;
    }
}

void WellSteps(Html& html, const Sheet& sheet, int& n)
{
    const DesignSteps& st = sheet.steps;
    const DesignInputs& in = st.Inputs;
    const WellLayout& w = st.Layout;
    html.Step(++n, QStringLiteral("单井出水能力系数 α"), {CapacityDivisorRule(in.Permeability, w)});
    html.Step(++n, ResultHeading(Quantity::WellCapacity),
              {QStringLiteral("q = 24000 × l × d / α = 24000 × %1 × %2 / %3 = <b>%4 m³/d</b>")
                   .arg(V(in.FilterLength), V(in.WellDiameter), V(w.CapacityDivisor), N(w.WellCapacity))});
    html.Step(++n, QStringLiteral("井数 n"),
              {QStringLiteral("1.1 × Q / q = (%1 / %2) × 1.1 = %3")
                   .arg(N(st.Inflow.TotalInflow), N(w.WellCapacity), N(w.UntruncatedCount)),
               QStringLiteral("n 取其整数部分（截尾取整，不进位）：n = <b>%1 口</b>").arg(V(w.WellCount))});
    html.Step(++n, ResultHeading(Quantity::WellDepth),
              {QStringLiteral("H<sub>w</sub> = 0.2 + h<sub>w</sub> + s' + l + l<sub>s</sub> + 5"),
               QStringLiteral("&nbsp;&nbsp;= 0.2 + %1 + %2 + %3 + %4 + 5 = <b>%5 m</b>")
                   .arg(V(in.WaterTableDepth), N(st.Inflow.Geometry.CorrectedDrawdown), V(in.FilterLength),
                        V(in.SettlingLength), N(w.WellDepth))});
    html.Step(++n, ResultHeading(Quantity::WellSpacing),
              {QStringLiteral("a = (2L + 2B) / n = (2 × %1 + 2 × %2) / %3 = <b>%4 m</b>")
                   .arg(V(in.PitLength), V(in.PitWidth), V(w.WellCount), N(w.WellSpacing))});
}

void Results(Html& html, const Sheet& sheet)
{
    html.Heading(QStringLiteral("四、计算成果"));
    const DesignResults results = ResultsOf(sheet.steps);
    QString rows = QStringLiteral("<tr><th>成果</th><th>数值</th><th>单位</th></tr>");
    for (const vocabulary::ResultName& result : vocabulary::kResultNames) {
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td align=\"center\">%3</td></tr>")
                    .arg(ResultHeading(result.quantity), V(results.*result.field),
                         QString::fromUtf8(result.unit));
    }
    html.Table(rows);
}

void Review(Html& html, const Sheet& sheet)
{
    html.Heading(QStringLiteral("七、校核与说明"));
    const WellLayout& w = sheet.steps.Layout;
    html.Paragraph(QStringLiteral("1. 井数按截尾取整为 %1 口（1.1 × Q / q = %2）；若向上取整，则为 %3 口。")
                       .arg(V(w.WellCount), N(w.UntruncatedCount), V(std::ceil(w.UntruncatedCount))));
    html.Paragraph(QStringLiteral("2. 计算结果应按现行有关规范校核。"));
}

// A verdict on paper: its words, a failing one bold.
QString PaperVerdict(Verdict verdict)
{
    const QString words = VerdictWords(verdict);
    return verdict == Verdict::NotSatisfied ? QStringLiteral("<b>%1</b>").arg(words) : words;
}

// A column heading shared with the dialog, its subscripts set as such.
QString ColumnHtml(const QString& heading)
{
    QString html = Escaped(heading);
    html.replace(QStringLiteral("q_d"), QStringLiteral("q<sub>d</sub>"));
    html.replace(QStringLiteral("q0"), QStringLiteral("q<sub>0</sub>"));
    return html;
}

QString HeadingRow(const QStringList& headings)
{
    QString row;
    for (const QString& heading : headings)
        row += QStringLiteral("<th>%1</th>").arg(ColumnHtml(heading));
    return QStringLiteral("<tr>%1</tr>").arg(row);
}

// Cells of a checked number, or the words that say it was not computed.
QString NumberCell(bool computed, double value)
{
    return QStringLiteral("<td align=\"right\">%1</td>")
        .arg(computed ? CheckNumber(value) : VerdictWords(Verdict::NotComputed));
}

QString VerdictCell(Verdict verdict)
{
    return QStringLiteral("<td align=\"center\" style=\"white-space:nowrap\">%1</td>")
        .arg(PaperVerdict(verdict));
}

QString VariantRow(const VariantCheck& variant)
{
    const bool computed = variant.Computed;
    const bool least = computed && variant.Least.has_value();
    return QStringLiteral("<tr><td style=\"white-space:nowrap\">%1</td>")
               .arg(CheckText(CheckVariantCaption(variant.Variant))) +
           NumberCell(computed, variant.TotalInflow) + NumberCell(computed, variant.WellCount) +
           NumberCell(computed, variant.FlowPerWell) +
           NumberCell(least, least ? variant.Least->Drawdown : 0) + VerdictCell(variant.Capacity) +
           VerdictCell(variant.Yield) + VerdictCell(variant.Drawdown) + VerdictCell(variant.Overall) +
           QStringLiteral("</tr>");
}

QString PointRow(const QString& name, const std::optional<DrawdownPoint>& point)
{
    if (!point) {
        const QString none =
            QStringLiteral("<td align=\"center\">%1</td>").arg(VerdictWords(Verdict::NotComputed));
        return QStringLiteral("<tr><td>%1</td>%2%2%2</tr>").arg(name, none);
    }
    return QStringLiteral("<tr><td>%1</td>%2%3<td align=\"right\">%4</td></tr>")
        .arg(name, NumberCell(true, point->X), NumberCell(true, point->Y), PointDrawdown(*point));
}

// How the drawdown is added up, with the design's numbers.
QString SuperpositionFormula(const DesignSteps& steps)
{
    const PitGeometry& g = steps.Inflow.Geometry;
    switch (steps.Type) {
    case WellType::ConfinedIncomplete:
    case WellType::ConfinedComplete:
        return QStringLiteral("承压含水层：s = Σ q<sub>d</sub> / (2πkM) · ln(R / r<sub>j</sub>)，M = %1 m")
            .arg(V(steps.Inputs.AquiferThickness));
    case WellType::UnconfinedIncomplete:
        return QStringLiteral("潜水含水层：s = H - √(H² - Σ q<sub>d</sub> / (πk) · ln(R / r<sub>j</sub>))，"
                              "H = H<sub>0</sub> = %1 m")
            .arg(N(g.EffectiveDepth));
    case WellType::UnconfinedComplete: break;
    }
    return QStringLiteral(
               "潜水含水层：s = H - √(H² - Σ q<sub>d</sub> / (πk) · ln(R / r<sub>j</sub>))，H = M = %1 m")
        .arg(V(steps.Inputs.AquiferThickness));
}

// 降水验算 up to its map: how the check is made, the yield of a tube well,
// the three variants and the drawdown at the named points.
void CheckSection(Html& html, const Sheet& sheet)
{
    const DesignCheck& check = *sheet.check;
    const VariantCheck& design = check.Of(CheckVariant::Design);
    html.Heading(QStringLiteral("五、降水验算"));
    html.Paragraph(
        QStringLiteral(
            "按本设计的井数与井位（沿基坑周边自左上角起等距布置，见平面布置图），各井均以单井设计流量 "
            "q<sub>d</sub> = 1.1Q/n 抽水，按稳定流井流公式叠加计算基坑内各点的降深。式中 ln 为自然对数，"
            "π 取真值；影响半径取 R = %1 m；r<sub>j</sub> 为计算点至第 j 口井的距离，不小于井半径 "
            "r<sub>w</sub> = d/2 = %2 m，r<sub>j</sub> ≥ R 的井不计入。")
            .arg(N(check.InfluenceRadius), N(check.WellRadius)));
    html.Step(1, QStringLiteral("降深叠加"), {SuperpositionFormula(sheet.steps)});
    html.Step(2, QStringLiteral("验算项目"),
              {QStringLiteral("井数：n·q ≥ 1.1Q；出水能力：q<sub>d</sub> ≤ q<sub>0</sub>；"
                              "降深：基坑内最小降深 ≥ 要求降深 s = %1 m")
                   .arg(V(check.RequiredDrawdown))});
    html.Step(3, QStringLiteral("本设计"),
              {CapacityLine(check, PaperVerdict), YieldLine(check, sheet.steps, PaperVerdict),
               DrawdownLine(check, PaperVerdict)});

    html.Caption(QStringLiteral("（4）") + VariantsTableCaption());
    QString rows = HeadingRow(VariantColumnHeadings());
    for (const VariantCheck& variant : check.Variants)
        rows += VariantRow(variant);
    html.SmallTable(rows);
    html.Paragraph(QStringLiteral("<span style=\"font-size:9pt\">井数向上取整：涌水量同本设计，n 取 1.1 × Q "
                                  "/ q 向上取整；常用对数：以 lg 代替"
                                  " ln、其余公式不变计算涌水量（教材中与系数 1.366、2.73 配用的多为常用对数 "
                                  "lg），n 向上取整。</span>"));

    html.Caption(QStringLiteral("（5）") + PointsTableCaption());
    rows = HeadingRow(PointColumnHeadings());
    for (std::size_t i = 0; i < kPitPointCount; ++i) {
        const auto point = design.Points ? std::optional((*design.Points)[i]) : std::nullopt;
        rows += PointRow(CheckText(PitPointCaption(static_cast<PitPoint>(i))), point);
    }
    rows += PointRow(LeastPointCaption(), design.Least);
    html.SmallTable(rows);
    html.Caption(QStringLiteral("（6）") + DrawdownMapCaption());
}

// 降水验算 after its map: the notes and the conclusion.
void CheckConclusion(Html& html, const Sheet& sheet)
{
    const DesignCheck& check = *sheet.check;
    const QStringList notes = NoteItems(check, true);
    html.Paragraph(QStringLiteral("（7）") + NotesHeading() +
                   (notes.isEmpty() ? QStringLiteral("：无。") : QString()));
    for (qsizetype i = 0; i < notes.size(); ++i)
        html.Paragraph(QStringLiteral("%1. %2").arg(i + 1).arg(notes[i]));
    html.Paragraph(QStringLiteral("<b>结论：</b>") + ConclusionSentence(check));
}

const char* const kStyle = R"(
table.grid { border-style: solid; border-color: #000; border-width: 1px; border-collapse: collapse; }
table.grid th, table.grid td { border-style: solid; border-color: #000; border-width: 1px; }
table.head td { padding-top: 4pt; padding-bottom: 4pt; }
)";

QFont SheetFont()
{
    QFont font(vocabulary::PaperFonts());
    font.setPointSizeF(10.5);  // 五号, the size of a Chinese report's body text
    return font;
}

// A centred paragraph of its own for a figure, at the cursor.
void InsertFigureBlock(QTextCursor& cursor)
{
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    centred.setTopMargin(12);  // the margins of a paragraph of the HTML around it
    centred.setBottomMargin(12);
    cursor.insertBlock(centred, QTextCharFormat());
}

// A figure as a picture at 300 dots per inch, shown at its size in points:
// for a document written to a file rather than painted.
template <typename Draw>
void InsertPicture(QTextCursor& cursor, const QString& name, QSizeF points, double dpi, Draw draw)
{
    constexpr double kPictureDpi = 300;
    const double unit = kPictureDpi / 72;
    QImage picture(QSize(int(points.width() * unit), int(points.height() * unit)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setDotsPerMeterX(int(kPictureDpi / 0.0254));
    picture.setDotsPerMeterY(int(kPictureDpi / 0.0254));
    QPainter painter(&picture);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(picture.size())), unit);
    painter.end();
    const QUrl url(QStringLiteral("pitwell://%1.png").arg(name));
    cursor.document()->addResource(QTextDocument::ImageResource, url, picture);
    QTextImageFormat image;
    image.setName(url.toString());
    image.setWidth(points.width() * dpi / 72);
    image.setHeight(points.height() * dpi / 72);
    cursor.insertImage(image);
}

// The plan in a centred paragraph of its own, at the cursor.
void InsertPlan(QTextCursor& cursor, const Sheet& sheet, Figure figure, double dpi)
{
    InsertFigureBlock(cursor);
    const PlanData plan{sheet.steps.Inputs.PitLength, sheet.steps.Inputs.PitWidth,
                        sheet.steps.Layout.WellCount, sheet.steps.Layout.WellSpacing};
    if (figure == Figure::Vector) {
        QTextCharFormat format;
        format.setObjectType(PlanObject::kFormatType);
        format.setProperty(PlanObject::Length, plan.length);
        format.setProperty(PlanObject::Width, plan.width);
        format.setProperty(PlanObject::Count, plan.count);
        format.setProperty(PlanObject::Spacing, plan.spacing);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
        return;
    }
    InsertPicture(
        cursor, QStringLiteral("plan"), QSizeF(kPlanWidthPoints, kPlanHeightPoints), dpi,
        [&plan](QPainter& painter, const QRectF& area, double unit) { DrawPlan(painter, area, plan, unit); });
}

// The drawdown map in a centred paragraph of its own, at the cursor. Drawn
// as vectors, the document's map object draws the sheet's check.
void InsertDrawdownMap(QTextCursor& cursor, const Sheet& sheet, Figure figure, double dpi)
{
    InsertFigureBlock(cursor);
    if (figure == Figure::Vector) {
        QTextCharFormat format;
        format.setObjectType(DrawdownMapObject::kFormatType);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
        return;
    }
    InsertPicture(cursor, QStringLiteral("drawdown-map"),
                  QSizeF(kDrawdownMapWidthPoints, kDrawdownMapHeightPoints), dpi,
                  [&sheet](QPainter& painter, const QRectF& area, double unit) {
                      DrawDrawdownMap(painter, area, *sheet.check, unit);
                  });
}

// Appends HTML after the block the cursor stands in. The fragment's first
// paragraph would join that block and take its format; an empty paragraph
// takes that place.
void AppendHtml(QTextCursor& cursor, const QString& html)
{
    cursor.insertHtml(QStringLiteral("<p style=\"-qt-paragraph-type:empty\"><br /></p>") + html);
}

}  // namespace

Sheet MakeSheet(const files::Design& design, const QString& projectName, const QDate& date)
{
    const DesignInputs inputs = files::InputsOf(design);
    Sheet sheet{design, projectName, date, ComputeDesignSteps(inputs, design.type), nullptr};
    sheet.check = std::make_shared<const DesignCheck>(CheckDesign(sheet.steps));
    return sheet;
}

std::unique_ptr<QTextDocument> BuildSheetDocument(const Sheet& sheet, Figure figure, QPaintDevice* device)
{
    const double dpi = device != nullptr ? device->logicalDpiX() : 96.0;
    Html html(dpi);
    Title(html, sheet);
    Method(html, sheet);
    Inputs(html, sheet);
    html.Heading(QStringLiteral("三、计算过程"));
    int step = 0;
    InflowSteps(html, sheet, step);
    WellSteps(html, sheet, step);
    Results(html, sheet);
    CheckSection(html, sheet);

    auto document = std::make_unique<QTextDocument>();
    // Fonts are measured on the device the pages are painted on.
    if (device != nullptr)
        document->documentLayout()->setPaintDevice(device);
    document->setDocumentMargin(0);
    document->setDefaultFont(SheetFont());
    document->setDefaultStyleSheet(QString::fromLatin1(kStyle));
    if (figure == Figure::Vector) {
        QAbstractTextDocumentLayout* layout = document->documentLayout();
        layout->registerHandler(PlanObject::kFormatType, new PlanObject(document.get()));
        layout->registerHandler(DrawdownMapObject::kFormatType,
                                new DrawdownMapObject(sheet.check, document.get()));
    }
    // No layout while the sheet is put together: a null page size holds it
    // back until the whole is there.
    const QSizeF pageSize = document->pageSize();
    document->setPageSize(QSizeF(0, 0));
    // The figures go in where the sheet has got to, never where a text says.
    document->setHtml(html.Take());
    QTextCursor cursor(document.get());
    cursor.movePosition(QTextCursor::End);
    InsertDrawdownMap(cursor, sheet, figure, dpi);
    CheckConclusion(html, sheet);
    html.Heading(QStringLiteral("六、降水井平面布置图"));
    AppendHtml(cursor, html.Take());
    InsertPlan(cursor, sheet, figure, dpi);
    Review(html, sheet);
    AppendHtml(cursor, html.Take());
    document->setPageSize(pageSize);
    return document;
}

QString ResultsTable(const Sheet& sheet)
{
    const DesignResults results = ResultsOf(sheet.steps);
    QString text;
    for (const vocabulary::ResultName& result : vocabulary::kResultNames) {
        text += QStringLiteral("%1 %2\t%3\t%4\n")
                    .arg(QString::fromUtf8(result.caption), QString::fromUtf8(result.symbol),
                         V(results.*result.field), QString::fromUtf8(result.unit));
    }
    return text;
}

}  // namespace pitwell::sheet
