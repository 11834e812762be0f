// A stand-in for the sheet's model until calculation_sheet.cpp builds it:
// a few sections of every kind of block, with the design's own numbers.
#include "calculation_sheet.h"
#include "plan_figure.h"
#include "vocabulary.h"

#include <utility>

namespace pitwell::sheet {
namespace {

using namespace doc;

// Each hyphen in the formatted text becomes U+2212, the true minus sign, not just a leading one.
QString N(double value)
{
    return QString::fromStdString(FormatSignificant(value, 6)).replace(u'-', QChar(0x2212));
}

Paragraph Line(Style style, const QString& markup, Align align = Align::Left)
{
    return Paragraph{style, FromMarkup(markup), align};
}

Cell C(const QString& markup, Align align = Align::Left)
{
    return Cell{FromMarkup(markup), align};
}

// The fold appends the blocks in argument order, which is the order they are written in. Named
// variables such as `table` are copied into the group, temporaries are moved.
template <typename... Blocks> Group GroupOf(Blocks&&... blocks)
{
    Group group;
    (group.blocks.emplace_back(std::forward<Blocks>(blocks)), ...);
    return group;
}

// Heading and formulas share one group, since a group is what the page breaks hold together; split
// up, the heading could stay alone at the foot of a page.
Group Step(const QString& heading, const std::vector<QString>& lines)
{
    Group group;
    group.blocks.emplace_back(Line(Style::Heading2, heading));
    for (const QString& line : lines)
        group.blocks.emplace_back(Line(Style::Formula, line));
    return group;
}

}  // namespace

Document SheetModel(const Sheet& sheet)
{
    const DesignInputs& in = sheet.steps.Inputs;
    const PitGeometry& g = sheet.steps.Inflow.Geometry;
    const WellLayout& layout = sheet.steps.Layout;
    // PITWELL_VERSION has to be a string literal, because it is joined to the text before it at
    // compile time.
    Document document{QStringLiteral("基坑管井降水计算书"), QStringLiteral("Pitwell " PITWELL_VERSION), {}};

    Section head;
    Table fields{{0.5, 0.5}, {}, 0, false, false};
    fields.rows.push_back(
        {C(QStringLiteral("工程名称：") + sheet.projectName), C(QStringLiteral("工程地点："))});
    fields.rows.push_back(
        {C(QStringLiteral("计算：")),
         C(QStringLiteral("日期：") + sheet.date.toString(QStringLiteral("yyyy年M月d日")))});
    head.groups.push_back(
        GroupOf(Line(Style::Title, QStringLiteral("基坑管井降水计算书"), Align::Centre), fields));
    document.sections.push_back(head);

    Section steps;
    // The result is read from the geometry, not worked out here, so the printed formula has to
    // agree with the code that fills it. For L = 60 and B = 40 it gives √(2400 / 3.14), about
    // 27.65.
    Group heading = Step(
        QStringLiteral("（1）等效半径 <i>r</i><sub>0</sub>"),
        {QStringLiteral("<i>r</i><sub>0</sub> = √(<i>L</i> × <i>B</i> / 3.14) = √(%1 × %2 / 3.14) = %3 m")
             .arg(N(in.PitLength), N(in.PitWidth), N(g.EquivalentRadius))});
    // The section's heading goes to the front of the first step's group. In a group of its own it
    // would be the last block, with nothing tying it to the step.
    heading.blocks.insert(heading.blocks.begin(), Line(Style::Heading1, QStringLiteral("三、计算过程")));
    steps.groups.push_back(heading);
    steps.groups.push_back(Step(
        QStringLiteral("（2）影响半径 <i>R</i>"),
        {QStringLiteral("<i>R</i> = 2<i>s</i> × √(<i>k</i> × <i>M</i>) = %1 m").arg(N(g.InfluenceRadius)),
         QStringLiteral("<i>R</i><sub>0</sub> = <i>r</i><sub>0</sub> + <i>R</i> = %1 m")
             .arg(N(g.ReachRadius))}));
    // The area and the difference are worked out here. N rounds each number on its own, so the
    // printed terms may miss the printed difference in the last digit.
    steps.groups.push_back(
        Step(QStringLiteral("（3）对数项 <i>F</i>"),
             {QStringLiteral("<i>F</i> = ln <i>R</i> − ln <i>r</i><sub>0</sub> = %1").arg(N(g.LogTerm)),
              QStringLiteral("面积 <i>A</i> = <i>L</i> × <i>B</i> = %1 m<sup>2</sup>")
                  .arg(N(in.PitLength * in.PitWidth)),
              QStringLiteral("差值 %1 − %2 = %3 m")
                  .arg(N(in.Drawdown), N(g.CorrectedDrawdown), N(in.Drawdown - g.CorrectedDrawdown))}));
    steps.groups.push_back(Step(QStringLiteral("（4）基坑总涌水量 <i>Q</i>"),
                                {QStringLiteral("<i>Q</i> = %1 m³/d").arg(N(sheet.steps.Inflow.TotalInflow)),
                                 QStringLiteral("<i>q</i> = 24000 × <i>l</i> × <i>d</i> / <i>α</i> = %1 m³/d")
                                     .arg(N(layout.WellCapacity)),
                                 QStringLiteral("<i>n</i> = %1 口，<i>a</i> = %2 m")
                                     .arg(N(layout.WellCount), N(layout.WellSpacing))}));
    document.sections.push_back(steps);

    Section results;
    Table table{{0.4, 0.15, 0.25, 0.2}, {}, 1, true, false};
    table.rows.push_back({C(QStringLiteral("成果")), C(QStringLiteral("符号")),
                          C(QStringLiteral("数值"), Align::Right), C(QStringLiteral("单位"))});
    const DesignResults values = ResultsOf(sheet.steps);
    // Each entry names its value by a pointer to a member of DesignResults, so the list alone
    // decides the rows and their order.
    for (const vocabulary::ResultName& result : vocabulary::kResultNames) {
        table.rows.push_back({C(QString::fromUtf8(result.caption)),
                              C(QStringLiteral("<i>%1</i>").arg(QString::fromUtf8(result.symbol))),
                              C(N(values.*result.field), Align::Right), C(QString::fromUtf8(result.unit))});
    }
    results.groups.push_back(GroupOf(Line(Style::Heading1, QStringLiteral("四、计算成果")),
                                     Line(Style::Caption, QStringLiteral("表 1 计算成果"), Align::Centre),
                                     table, Line(Style::Note, QStringLiteral("注：数值取 6 位有效数字。"))));
    document.sections.push_back(results);

    Section plan;
    // The drawing function below captures this by value because it runs after SheetModel has
    // returned, when references to the locals would dangle.
    const PlanData data{in.PitLength, in.PitWidth, layout.WellCount, layout.WellSpacing};
    // The name becomes part of the picture's address in the text document, so another figure needs
    // a different one.
    doc::Figure figure{
        QStringLiteral("plan"), QSizeF(kPlanWidthPoints, kPlanHeightPoints),
        [data](QPainter& painter, const QRectF& area, double unit) { DrawPlan(painter, area, data, unit); }};
    plan.groups.push_back(
        GroupOf(Line(Style::Heading1, QStringLiteral("六、降水井平面布置图")), figure,
                Line(Style::Caption, QStringLiteral("图 1 降水井平面布置图"), Align::Centre)));
    // A group of its own, so this closing remark may move to another page than the plan.
    plan.groups.push_back(GroupOf(Line(
        Style::Body, QStringLiteral("本计算书由程序按大井法生成，各步数值取 6 位有效数字；井数向下取整。"),
        Align::Justify)));
    document.sections.push_back(plan);
    return document;
}

}  // namespace pitwell::sheet
