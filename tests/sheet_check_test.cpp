// The sheet's 降水验算 section: the three variants with their verdicts, the
// drawdown at the named points, the conclusion, the map in vector strokes
// on a PDF and as a picture in an ODT, what a design with too many wells
// leaves out, and no table or figure split from its heading. Its
// 推荐降水方案: the wells' table, the required drawdown an excavation
// depth raises, and why there is no recommended design when there is none.
// Wells placed by hand in its stead: their row beside it, their table,
// their notes, and why they were not checked when they were not.
#include "sheet_export.h"

#include "drawdown_map_figure.h"
#include "notes_cases.h"
#include "pdf_text.h"
#include "worked_design.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace pitwell::sheet {
namespace {

// The worked example: confined complete, 60/40/10/6/6/0.4/4/2/20.
Sheet MakeExample(const QString& diameter = QStringLiteral("0.4"))
{
    files::Design design = test_support::WorkedDesign(WellType::ConfinedComplete);
    design.texts[5] = diameter;
    return MakeSheet(design, QStringLiteral("一号坑"), QDate(2026, 12, 13));
}

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

std::vector<QTextTable*> Tables(const QTextDocument& document)
{
    std::vector<QTextTable*> tables;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.push_back(table);
    }
    return tables;
}

QString CellText(QTextTable* table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// The table whose top-left cell reads `corner`.
QTextTable* TableHeadedBy(const QTextDocument& document, const QString& corner)
{
    for (QTextTable* table : Tables(document)) {
        if (CellText(table, 0, 0) == corner)
            return table;
    }
    return nullptr;
}

QStringList Row(QTextTable* table, int row)
{
    QStringList cells;
    for (int column = 0; column < table->columns(); ++column)
        cells << CellText(table, row, column);
    return cells;
}

// The worked example fails its check as designed and holds with the
// base-10 inflow: the variants, the points and the conclusion say so, and
// the base-10 comparison is no longer a paragraph of its own.
TEST(SheetCheck, WorkedExampleStatesTheVariantsAndTheConclusion)
{
    const auto document = BuildSheetDocument(MakeExample(), Figure::Picture);
    QTextTable* variants = TableHeadedBy(*document, QStringLiteral("方案"));
    ASSERT_NE(variants, nullptr);
    ASSERT_EQ(variants->rows(), 5);
    EXPECT_EQ(Row(variants, 1), Texts({"本设计", "2637.27", "2901", "5", "580.2", "3.46552", "不满足", "满足",
                                       "不满足", "不满足"}));
    EXPECT_EQ(Row(variants, 2), Texts({"井数向上取整", "2637.27", "2901", "6", "483.5", "3.71646", "满足",
                                       "满足", "不满足", "不满足"}));
    EXPECT_EQ(Row(variants, 3), Texts({"常用对数", "6072.54", "6679.8", "12", "556.65", "8.4972", "满足",
                                       "满足", "满足", "满足"}));
    EXPECT_EQ(Row(variants, 4), Texts({"推荐方案", "2637.27", "4715.91", "9", "523.99", "6.00007", "满足",
                                       "满足", "满足", "满足"}));

    QTextTable* points = TableHeadedBy(*document, QStringLiteral("位置"));
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->rows(), 11);
    EXPECT_EQ(Row(points, 1), Texts({"基坑中心", "30", "20", "4.102"}));
    EXPECT_EQ(Row(points, 10).front(), QStringLiteral("最小降深点"));
    EXPECT_EQ(Row(points, 10).back(), QStringLiteral("3.46552"));

    const QString text = document->toPlainText();
    for (const char* line :
         {"验算结论：按本设计布井，基坑内最小降深 3.47 m，小于要求降深 6.00 m，不满足要求；"
          "井数 n·q = 2880 m³/d，小于 1.1Q = 2901 m³/d，不满足要求；"
          "单井设计流量 qd = 580 m³/d，不大于单井出水能力 q0 = 975 m³/d，满足要求；"
          "井数向上取整为 6 口时，最小降深 3.72 m，验算不满足要求；"
          "按常用对数计算涌水量（Q = 6073 m³/d）、井数取 12 口时，最小降深 8.50 m，验算满足要求。"
          "推荐方案（见“七、推荐降水方案”）：推荐采用 9 口降水井（另设备用井 1 口），"
          "每井设计流量 523.99 m³/d，基坑内最小降深不小于 6.00 m，满足要求。",
          "= 974.643 m³/d（参见 JGJ 120-2012 第 7.3.16 条；未单独给出滤管半径，取 rs = d/2 = 0.2 m）",
          "qd = 1.1Q/n = 1.1 × 2637.27 / 5 = 580.2 m³/d（参见 JGJ 120-2012 第 7.3.15 条）≤ q0"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\nnot in:\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("以 lg 代替 ln、其余公式不变，得"))) << text.toStdString();
}

// The sections in their order, each heading marked for the page breaks.
TEST(SheetCheck, SectionFollowsTheResults)
{
    const auto document = BuildSheetDocument(MakeExample(), Figure::Picture);
    QStringList headings;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.userState() == kSectionHeadingState)
            headings << block.text();
    }
    EXPECT_EQ(headings,
              Texts({"一、计算依据", "二、计算方法", "三、基本参数", "四、计算过程", "五、计算成果",
                     "六、降水验算", "七、推荐降水方案", "八、降水井平面布置图", "九、校核与说明"}));
}

struct OmissionCase {
    const char* name;
    const char* diameter;           // d: the smaller, the more wells
    std::vector<const char*> said;  // in the sheet's text
    bool pointsComputed;
};

void PrintTo(const OmissionCase& c, std::ostream* out)
{
    *out << c.name;
}

class SheetCheckOmissionTest : public testing::TestWithParam<OmissionCase> {};

// What a design with too many wells leaves out is said in words: in the
// tables, the notes, the map's place and the conclusion; never a blank.
TEST_P(SheetCheckOmissionTest, SaysWhatWasLeftOut)
{
    const Sheet sheet = MakeExample(QString::fromUtf8(GetParam().diameter));
    const auto document = BuildSheetDocument(sheet, Figure::Picture);
    const QString text = document->toPlainText();
    for (const char* line : GetParam().said)
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\nnot in:\n" << text.toStdString();

    QTextTable* points = TableHeadedBy(*document, QStringLiteral("位置"));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(Row(points, 10), Texts({"最小降深点", "未计算", "未计算", "未计算"}));
    EXPECT_EQ(CellText(points, 1, 3) == QStringLiteral("未计算"), !GetParam().pointsComputed);
    QTextTable* variants = TableHeadedBy(*document, QStringLiteral("方案"));
    ASSERT_NE(variants, nullptr);
    for (int row = 1; row < variants->rows(); ++row) {
        for (const QString& cell : Row(variants, row))
            EXPECT_FALSE(cell.isEmpty()) << "row " << row;
    }
    EXPECT_EQ(CellText(variants, 1, 5), QStringLiteral("未计算"));  // the least drawdown
    EXPECT_EQ(CellText(variants, 1, 8), QStringLiteral("未计算"));  // and its verdict
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TooManyWells, SheetCheckOmissionTest,
    testing::Values(
        // q = 0.144 m³/d: 20,145 wells, beyond the least point's and the map's 10,000.
        OmissionCase{"NoLeastPointNorMap", "0.0001", {
            "井数 20145 口，超过 10000 口，未绘制降深等值线图。",
            "本设计：井数 20145 口，超过 10000 口，未搜索最小降深，降深未作验算。",
            "结论：按本设计布井，基坑内最小降深未计算（井数 20145 口，超过 10000 口，未搜索最小降深，降深未作验算）；"}, true},
        // q = 0.000144 m³/d: some twenty million wells, beyond the points' 100,000.
        OmissionCase{"NoPoints", "0.0000001", {
            "未计算各点降深和最小降深，降深未作验算。", "未绘制降深等值线图。"}, false}),
    [](const testing::TestParamInfo<OmissionCase>& info) { return info.param.name; });
// clang-format on

struct CloseCall {
    const char* name;
    std::array<const char*, kInputCount> texts;  // confined complete
    std::vector<const char*> said;               // in the sheet's text
};

void PrintTo(const CloseCall& c, std::ostream* out)
{
    *out << c.name;
}

class SheetCloseCallTest : public testing::TestWithParam<CloseCall> {};

// The conclusions round lengths to the centimetre and flows to the cubic
// metre per day; two numbers the words call unequal are printed so that
// they differ, and a flow that is not zero never reads as 0. The numbers
// are tests/data/check_reference.py's.
TEST_P(SheetCloseCallTest, ConclusionNeverContradictsItself)
{
    files::Design design;
    design.type = WellType::ConfinedComplete;
    for (std::size_t i = 0; i < kInputCount; ++i)
        design.texts[i] = QString::fromUtf8(GetParam().texts[i]);
    const QString text =
        BuildSheetDocument(MakeSheet(design, QString(), QDate(2026, 12, 13)), Figure::Picture)->toPlainText();
    for (const char* line : GetParam().said)
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\nnot in:\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(" = 0 m³/d"))) << text.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rounding, SheetCloseCallTest,
    testing::Values(
        // n·q = 2900.88 against 1.1Q = 2900.999.
        CloseCall{"CountShortByAHair", {"60", "40", "10", "6", "6", "0.4029", "4", "2", "20"}, {
            "井数 n·q = 2900.9 m³/d，小于 1.1Q = 2901.0 m³/d，不满足要求"}},
        // The least drawdown 9.57788 against s = 9.58.
        CloseCall{"DrawdownShortByAHair", {"300", "200", "20", "9.58", "6", "0.4", "4", "2", "30"}, {
            "基坑内最小降深 9.578 m，小于要求降深 9.580 m，不满足要求"}},
        // q = 0.28944, q_d = 0.289463 and q0 = 0.489758 m³/d; n·q = 2900.77.
        CloseCall{"FlowsBelowOneCubicMetre", {"60", "40", "10", "6", "6", "0.000201", "4", "2", "20"}, {
            "单井出水量（单井涌水量） q = 0.29 m³/d",
            "单井设计流量 qd = 0.29 m³/d，不大于单井出水能力 q0 = 0.49 m³/d，满足要求",
            "井数 n·q = 2900.8 m³/d，小于 1.1Q = 2901.0 m³/d"}}),
    [](const testing::TestParamInfo<CloseCall>& info) { return info.param.name; });
// clang-format on

// A paragraph's runs written back in the markup they came from.
QString MarkupOf(const doc::Runs& runs)
{
    QString markup;
    for (const doc::Run& run : runs) {
        QString text = run.text;
        if (run.script == doc::Script::Subscript)
            text = QStringLiteral("<sub>%1</sub>").arg(text);
        if (run.italic)
            text = QStringLiteral("<i>%1</i>").arg(text);
        markup += text;
    }
    return markup;
}

class SheetNotesTest : public testing::TestWithParam<test_support::NoteCase> {};

// The notes (提示) on the sheet: under their heading, numbered, each
// sentence with its symbols set as symbols; what was left out of each
// variant and of the map after the notes on applicability.
TEST_P(SheetNotesTest, ListsTheNotesWithTheirSymbolsSet)
{
    const test_support::NoteCase& c = GetParam();
    const doc::Document document =
        SheetModel(MakeSheet(test_support::DesignOf(c), QString(), QDate(2026, 12, 13)));
    std::vector<const doc::Paragraph*> paragraphs;
    for (const doc::Section& section : document.sections) {
        for (const doc::Group& group : section.groups) {
            for (const doc::Block& block : group.blocks) {
                if (const auto* paragraph = std::get_if<doc::Paragraph>(&block))
                    paragraphs.push_back(paragraph);
            }
        }
    }
    const auto heading = std::find_if(paragraphs.begin(), paragraphs.end(), [](const doc::Paragraph* p) {
        return doc::PlainText(p->runs).startsWith(QStringLiteral("（7）提示"));
    });
    ASSERT_NE(heading, paragraphs.end());
    const QStringList expected = test_support::ShownNotes(c, false);
    EXPECT_EQ(doc::PlainText((*heading)->runs),
              QStringLiteral("（7）提示（仅供判断适用条件，不影响计算成果）") +
                  (expected.isEmpty() ? QStringLiteral("：无。") : QString()));
    QStringList shown;
    QString first;
    for (auto it = heading + 1; it != paragraphs.end(); ++it) {
        const QString text = doc::PlainText((*it)->runs);
        const QString number = QStringLiteral("%1. ").arg(shown.size() + 1);
        if (!text.startsWith(number))
            break;
        shown << text.mid(number.size());
        if (first.isEmpty())
            first = MarkupOf((*it)->runs);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(first.contains(QString::fromUtf8(c.symbolMarkup))) << first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Notes, SheetNotesTest, testing::ValuesIn(test_support::kNoteCases),
                         [](const testing::TestParamInfo<test_support::NoteCase>& info) {
                             return std::string(info.param.name);
                         });

// Painted (PDF, print), the map is the document's map object, under its
// caption; written to a file, it is a picture at 300 dots per inch.
TEST(SheetCheck, MapIsAnObjectWhenPaintedAndAPictureInAFile)
{
    const Sheet sheet = MakeExample();
    const QString caption = QStringLiteral("（6）降深等值线图（本设计）");
    {
        const auto document = BuildSheetDocument(sheet, Figure::Vector);
        QTextBlock block = document->begin();
        while (block.isValid() && block.text() != caption)
            block = block.next();
        ASSERT_TRUE(block.isValid());
        EXPECT_EQ(block.userState(), kCaptionState);
        const QTextBlock figure = block.next();
        ASSERT_EQ(figure.text(), QString(QChar::ObjectReplacementCharacter));
        const QTextCharFormat format = figure.begin().fragment().charFormat();
        EXPECT_EQ(format.objectType(), FigureObject::kFormatType);
        EXPECT_NE(document->documentLayout()->handlerForObject(FigureObject::kFormatType), nullptr);
    }
    const auto document = BuildSheetDocument(sheet, Figure::Picture);
    const QVariant picture =
        document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("pitwell://drawdown-map.png")));
    ASSERT_TRUE(picture.canConvert<QImage>());
    EXPECT_EQ(picture.value<QImage>().width(), qRound(kDrawdownMapWidthPoints * 300 / 72));
}

// The PDF draws both figures in strokes: no picture embedded, the map's
// legend and least point in its text.
TEST(SheetCheck, PdfDrawsTheMap)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_FALSE(ExportSheet(path, MakeExample()).has_value());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("/Subtype /Image"));

    if (!test_support::CanReadPdfText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = test_support::PdfText(path);
    for (const char* line : {"六、降水验算", "基坑内降深小于要求降深", "最小 3.47 m", "第1页共"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\nnot in:\n" << text.toStdString();
}

// On pages of any height, every table stays on one page with its heading
// or caption, and the map with its caption: a page ends early only for
// that.
TEST(SheetCheck, TablesAndFiguresStayWithTheirHeadings)
{
    const Sheet sheet = MakeExample();
    for (int height = 480; height < 1100; height += 53) {
        const double pageHeight = height;
        const auto document = BuildSheetDocument(sheet, Figure::Vector);
        QAbstractTextDocumentLayout* layout = document->documentLayout();
        LayOutOnPages(*document, QSizeF(600, pageHeight));
        const auto pageOf = [pageHeight](double y) { return static_cast<int>(y / pageHeight); };
        for (QTextTable* table : Tables(*document)) {
            const QTextBlock heading = table->firstCursorPosition().block().previous();
            const QRectF rect = layout->frameBoundingRect(table);
            EXPECT_EQ(pageOf(layout->blockBoundingRect(heading).top()), pageOf(rect.bottom() - 1))
                << heading.text().toStdString() << " on pages of " << pageHeight;
        }
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (block.text() != QString(QChar::ObjectReplacementCharacter))
                continue;
            EXPECT_EQ(pageOf(layout->blockBoundingRect(block.previous()).top()),
                      pageOf(layout->blockBoundingRect(block).bottom() - 1))
                << block.previous().text().toStdString() << " on pages of " << pageHeight;
        }
    }
}

// ---- 推荐降水方案 ----

QString PlainText(const Sheet& sheet)
{
    return BuildSheetDocument(sheet, Figure::Picture)->toPlainText();
}

// The worked example (confined complete) with the check's settings typed.
Sheet WithSettings(const char* wellOffset, const char* excavationDepth = "",
                   WellType type = WellType::ConfinedComplete)
{
    files::Design design = MakeExample().design;
    design.type = type;
    design.check.wellOffset = QString::fromUtf8(wellOffset);
    design.check.excavationDepth = QString::fromUtf8(excavationDepth);
    return MakeSheet(design, QStringLiteral("一号坑"), QDate(2026, 12, 13));
}

// The text of one section, from its heading's line to the next's.
QString SectionText(const QString& text, const QString& heading, const QString& next)
{
    const qsizetype from = text.indexOf(u'\n' + heading + u'\n');
    const qsizetype to = text.indexOf(u'\n' + next + u'\n', from);
    return from < 0 || to < 0 ? QString() : text.mid(from, to - from);
}

// J1 ... J9 where the ring puts them (corners first: a well at each corner,
// two more on a long side), each with its drawdown and its water's depth,
// h_w + s_w, which the filter's top is held against.
TEST(SheetRecommended, ListsEachWellWithItsWaterDepth)
{
    const auto document = BuildSheetDocument(MakeExample(), Figure::Picture);
    QTextTable* wells = TableHeadedBy(*document, QStringLiteral("井号"));
    ASSERT_NE(wells, nullptr);
    ASSERT_EQ(wells->rows(), 10);
    EXPECT_EQ(Row(wells, 0),
              Texts({"井号", "x (m)", "y (m)", "井内降深 sw (m)", "井内水位埋深 hw + sw (m)"}));
    EXPECT_EQ(Row(wells, 1), Texts({"J1", "0", "0", "7.51194", "9.51194"}));
    EXPECT_EQ(Row(wells, 3), Texts({"J3", "40", "0", "8.10515", "10.1051"}));
    EXPECT_EQ(Row(wells, 7), Texts({"J7", "30", "40", "7.7479", "9.7479"}));
    EXPECT_EQ(Row(wells, 9), Texts({"J9", "0", "20", "7.80097", "9.80097"}));
    const QString text = document->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("各井水位埋深均应不大于滤管顶埋深 15.9647 m。")))
        << text.toStdString();
    // J2 and J3 stand alike about the pit's middle; either is the deepest.
    EXPECT_TRUE(text.contains(QStringLiteral("滤管顶埋深 Hw − ls − l = 25.9647 − 4 − 6 = 15.9647 m\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("：hw + sw = 10.1051 m ≤ 15.9647 m，满足")))
        << text.toStdString();
}

// An excavation depth that asks more than the typed drawdown raises s_d,
// and the sheet shows how; one that asks less leaves s_d = s and says
// nothing more.
TEST(SheetRecommended, ShowsTheRequiredDrawdownAnExcavationDepthGives)
{
    {
        const QString text = PlainText(WithSettings("1.5", "8"));
        for (const char* line :
             {"井位外移距离 e = 1.5 m；布井方式：四角优先",
              "基坑开挖深度 D = 8 m；降水后水位低于坑底 Δ = 0.5 m",
              "要求降深 sd = max(s, D + Δ − hw) = max(6, 8 + 0.5 − 2) = max(6, 6.5) = 6.5 m",
              "提示：按基坑开挖深度，要求降深 sd = D + Δ − hw = 8 + 0.5 − 2 = 6.5 m，大于输入的水位降深 s = "
              "6 m",
              "qreq = 2π·k·M·sd / Σ* = 2π × 10 × 20 × 6.5 / ", "≥ sd = 6.5 m，满足",
              "推荐采用 10 口降水井（另设备用井 1 口），每井设计流量 507.02 m³/d，基坑内最小降深不小于 6.50 "
              "m，满足要求。"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\nnot in:\n"
                                                                << text.toStdString();
    }
    const QString text = PlainText(WithSettings("0", "7"));
    EXPECT_TRUE(text.contains(
        QStringLiteral("要求降深 sd = max(s, D + Δ − hw) = max(6, 7 + 0.5 − 2) = max(6, 5.5) = 6 m")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("按基坑开挖深度"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("基坑内最小降深不小于 6.00 m"))) << text.toStdString();
}

// The three variants keep their verdicts against the typed s, but where the
// excavation asks more, the check's conclusion says which of them fall
// short of s_d: D = 12 m asks 10.5 m, more than the base-10 variant's 8.50 m
// that passes against s = 6 m.
TEST(SheetRecommended, ConclusionSaysWhichVariantsFallShortOfARaisedDrawdown)
{
    const QString text = PlainText(WithSettings("0", "12"));
    const QString expected = QStringLiteral(
        "按基坑开挖深度所需的降深 sd = 10.50 m 计：本设计最小降深 3.47 m，不满足；井数向上取整最小降深 "
        "3.72 m，不满足；常用对数最小降深 8.50 m，不满足（上表中这三种方案的降深按输入的水位降深 s = 6.00 m "
        "验算）。");
    EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    EXPECT_FALSE(
        PlainText(WithSettings("0", "7")).contains(QStringLiteral("这三种方案的降深按输入的水位降深")));
}

struct NoDesignCase {
    const char* name;
    const char* wellOffset;
    const char* excavationDepth;
    WellType type;
    const char* why;  // the section's conclusion after "结论："
};

void PrintTo(const NoDesignCase& c, std::ostream* out)
{
    *out << c.name;
}

class SheetNoDesignTest : public testing::TestWithParam<NoDesignCase> {};

// Without a recommended design the section says why, in its conclusion and
// the check's, and across the variants table's row; it has no wells' table,
// no plan and no map of its own.
TEST_P(SheetNoDesignTest, SaysWhyAndShowsNoWells)
{
    const NoDesignCase& c = GetParam();
    const Sheet sheet = WithSettings(c.wellOffset, c.excavationDepth, c.type);
    ASSERT_TRUE(sheet.recommended->Reason.has_value());
    EXPECT_EQ(sheet.recommendedMap, nullptr);
    const auto document = BuildSheetDocument(sheet, Figure::Picture);
    const QString text = document->toPlainText();
    const QString why = QString::fromUtf8(c.why);
    const QString section =
        SectionText(text, QStringLiteral("七、推荐降水方案"), QStringLiteral("八、降水井平面布置图"));
    ASSERT_FALSE(section.isEmpty()) << text.toStdString();
    EXPECT_TRUE(section.contains(QStringLiteral("结论：") + why)) << section.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("推荐方案（见“七、推荐降水方案”）：") + why))
        << text.toStdString();
    EXPECT_FALSE(section.contains(QChar::ObjectReplacementCharacter)) << section.toStdString();
    for (const char* absent : {"（2）", "（9）", "推荐采用"})
        EXPECT_FALSE(section.contains(QString::fromUtf8(absent))) << absent;
    EXPECT_EQ(TableHeadedBy(*document, QStringLiteral("井号")), nullptr);

    QTextTable* variants = TableHeadedBy(*document, QStringLiteral("方案"));
    ASSERT_NE(variants, nullptr);
    ASSERT_EQ(variants->rows(), 5);
    EXPECT_EQ(CellText(variants, 4, 0), QStringLiteral("推荐方案"));
    EXPECT_EQ(variants->cellAt(4, 1).columnSpan(), 9);
    EXPECT_TRUE(why.startsWith(CellText(variants, 4, 1))) << CellText(variants, 4, 1).toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Reasons, SheetNoDesignTest,
    testing::Values(
        // R = 169.706 m; the pit's centre is 20 + 200 m from the ring.
        NoDesignCase{"Unreachable", "200", "", WellType::ConfinedComplete,
                     "影响半径 R = 169.706 m 不大于基坑短边之半与井位外移距离之和（220 m），基坑中心距每口井都不小于 R，"
                     "沿基坑周边布井无法降低基坑中心的水位，无推荐方案。"},
        // s_d = 30 + 0.5 - 2 = 28.5 m, below the unconfined aquifer's 20 m.
        NoDesignCase{"DrawdownTooDeep", "0", "30", WellType::UnconfinedComplete,
                     "潜水含水层的要求降深 sd = 28.5 m 不小于含水层厚度 H = 20 m，无法达到，无推荐方案。"},
        NoDesignCase{"InvalidSettings", "-1", "", WellType::ConfinedComplete,
                     "设计验算参数有误，未求解推荐方案。井位外移距离 e 不能为负数。"}),
    [](const testing::TestParamInfo<NoDesignCase>& info) { return info.param.name; });
// clang-format on

// ---- 采用降水方案（自定义布井） ----

Sheet PlacedSheet(const files::Design& design)
{
    return MakeSheet(design, QStringLiteral("方形坑"), QDate(2026, 12, 13));
}

// The wells placed by hand are the variants table's fifth row, beside the
// recommended design it keeps for comparison, with the numbers worked out
// by hand (see SquareWithPlacedWells): q_d beyond q and q0 fails, the least
// drawdown reaches s_d. Their own table lists J1 … J4 where they were
// placed, each with its drawdown and its water's depth; the sheet has no
// recommended section, and its results and check point to theirs.
TEST(SheetCustom, VariantsAndWellsTablesHoldTheWellsPlacedByHand)
{
    const Sheet sheet = PlacedSheet(test_support::SquareWithPlacedWells());
    ASSERT_NE(sheet.custom, nullptr);
    ASSERT_NE(sheet.customMap, nullptr);
    EXPECT_EQ(sheet.customMap->name, QStringLiteral("自定义布井"));
    const auto document = BuildSheetDocument(sheet, Figure::Picture);

    QTextTable* variants = TableHeadedBy(*document, QStringLiteral("方案"));
    ASSERT_NE(variants, nullptr);
    ASSERT_EQ(variants->rows(), 6);
    EXPECT_EQ(CellText(variants, 4, 0), QStringLiteral("推荐方案"));
    EXPECT_EQ(Row(variants, 5), Texts({"自定义布井", "2234.92", "5217.2", "4", "1304.3", "6", "不满足",
                                       "不满足", "满足", "不满足"}));

    QTextTable* wells = TableHeadedBy(*document, QStringLiteral("井号"));
    ASSERT_NE(wells, nullptr);
    ASSERT_EQ(wells->rows(), 5);
    EXPECT_EQ(Row(wells, 1), Texts({"J1", "0", "0", "11.4993", "13.4993"}));
    EXPECT_EQ(Row(wells, 2), Texts({"J2", "40", "0", "11.859", "13.859"}));
    // The centre well: 3 ln(R / 28.2843) + ln(R / 0.2) = 12.1188, times
    // q_d / (2 pi k M) = 1304.30 / 1256.64.
    EXPECT_EQ(Row(wells, 4), Texts({"J4", "20", "20", "12.5784", "14.5784"}));

    const QString text = document->toPlainText();
    EXPECT_FALSE(text.contains(QStringLiteral("七、推荐降水方案"))) << text.toStdString();
    for (const char* line :
         {"（4）三种方案、推荐方案及自定义布井的验算",
          "自定义布井：井位由设计人布置，见“七、采用降水方案（自定义布井）”，其降深亦按 sd 验算。",
          "（7）备用井", "max(1, ⌈0.1n⌉) = max(1, ⌈0.1 × 4⌉) = 1 口（工程常用做法，不计入 n）",
          "（9）自定义布井降水井平面布置图", "（10）降深等值线图（自定义布井）"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\nnot in:\n" << text.toStdString();
}

// Sixteen wells on the worked example's ring where the excavation depth
// asks for eighteen: only their levels fail. Each well below its filter's
// top is marked in the wells table, the note under the variants table
// names them, and the results' conclusion says the adopted wells fail.
TEST(SheetCustom, WellsBelowTheirFiltersAreMarkedAndTheAdoptedLayoutFails)
{
    files::Design design = test_support::WorkedDesign(WellType::ConfinedComplete);
    design.check.excavationDepth = QStringLiteral("13.5");
    design.check.wells = RingPositions(60, 40, 0, Arrangement::CornersFirst, 16);
    const Sheet sheet = PlacedSheet(design);
    ASSERT_NE(sheet.custom, nullptr);
    ASSERT_EQ(sheet.custom->Levels, Verdict::NotSatisfied);
    ASSERT_EQ(sheet.custom->Flow, Verdict::Satisfied);
    const auto document = BuildSheetDocument(sheet, Figure::Picture);

    QTextTable* wells = TableHeadedBy(*document, QStringLiteral("井号"));
    ASSERT_NE(wells, nullptr);
    for (std::size_t i = 0; i < sheet.custom->Wells.size(); ++i) {
        const LayoutWell& well = sheet.custom->Wells[i];
        const QString level = CellText(wells, static_cast<int>(i) + 1, 4);
        EXPECT_EQ(level.endsWith(QStringLiteral("（低于滤管顶）")), !well.LevelHolds)
            << i << level.toStdString();
    }
    const QString text = document->toPlainText();
    for (const char* line :
         {"（水位不低于滤管顶）。自定义布井：J3、J4、J11、J12 的井内水位低于滤管顶，不满足。",
          "采用方案（自定义布井，见“七、采用降水方案（自定义布井）”）验算不满足要求（井内水位不满足），应增加"
          "井数或加深降水井"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\nnot in:\n" << text.toStdString();
}

// Wells that stand too close together or out of every point's reach are
// named in the section's notes; where no well reaches some point of the
// pit, no flow lowers it, and the section says so rather than print a flow.
TEST(SheetCustom, NotesNameTheWellsAndNoFlowIsSaidSo)
{
    files::Design design = test_support::WorkedDesign(WellType::ConfinedComplete);
    design.check.wells = {{0, 0}, {60, 0}, {60, 40}, {30, 20}, {30.1, 20}, {400, 20}};
    {
        const QString section =
            SectionText(PlainText(PlacedSheet(design)), QStringLiteral("七、采用降水方案（自定义布井）"),
                        QStringLiteral("八、本设计降水井平面布置图"));
        EXPECT_TRUE(section.contains(QStringLiteral("提示：J4 与 J5 的间距小于两倍井半径 2rw = 0.4 m")))
            << section.toStdString();
        EXPECT_TRUE(section.contains(QStringLiteral("提示：J6 距基坑内各点均不小于影响半径 R = 169.706 m")))
            << section.toStdString();
    }
    design.check.wells = {{400, 20}, {500, 20}};
    const Sheet sheet = PlacedSheet(design);
    ASSERT_NE(sheet.custom, nullptr);
    const auto document = BuildSheetDocument(sheet, Figure::Picture);
    const QString section =
        SectionText(document->toPlainText(), QStringLiteral("七、采用降水方案（自定义布井）"),
                    QStringLiteral("八、本设计降水井平面布置图"));
    const char* const unreached = "处距各井均不小于影响半径 R = 169.706 "
                                  "m，不受任何井的影响，任何单井流量都不能使该处的降深达到要求降深 sd。";
    for (const char* line :
         {"提示：J1、J2 距基坑内各点均不小于影响半径 R = 169.706 m", unreached, "qd 无有限值（见上），不满足",
          "无有限的单井设计流量，未计算降深", "结论：自定义布井 2 口降水井（另设备用井 1 口）：基坑内 x = "})
        EXPECT_TRUE(section.contains(QString::fromUtf8(line))) << line << "\nnot in:\n"
                                                               << section.toStdString();
    EXPECT_TRUE(
        section.contains(QStringLiteral("任何单井流量都不能使该处的降深达到要求降深 sd，不满足要求。")))
        << section.toStdString();
    QTextTable* wells = TableHeadedBy(*document, QStringLiteral("井号"));
    ASSERT_NE(wells, nullptr);
    EXPECT_EQ(Row(wells, 2), Texts({"J2", "500", "20", "未计算", "未计算"}));
}

// Wells that cannot be checked, a setting or the typed flow refused (the
// window checks what is typed; a file with them does not open), still take
// section 七, which says why, as does their row of the variants table.
TEST(SheetCustom, SaysWhyTheWellsWereNotChecked)
{
    const struct {
        const char* excavationDepth;
        const char* flowPerWell;
        const char* why;
    } cases[] = {
        {"1", "", "设计验算参数有误，未验算自定义布井。基坑开挖深度 D 过小"},
        {"", "每井五百", "单井设计流量“每井五百”不能采用，未验算自定义布井：单井设计流量应为正数（m³/d）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        files::Design design = test_support::SquareWithPlacedWells(QString::fromUtf8(c.flowPerWell));
        design.check.excavationDepth = QString::fromUtf8(c.excavationDepth);
        const Sheet sheet = PlacedSheet(design);
        EXPECT_EQ(sheet.custom, nullptr);
        EXPECT_EQ(sheet.customMap, nullptr);
        const auto document = BuildSheetDocument(sheet, Figure::Picture);
        const QString why = QString::fromUtf8(c.why);
        const QString section =
            SectionText(document->toPlainText(), QStringLiteral("七、采用降水方案（自定义布井）"),
                        QStringLiteral("八、本设计降水井平面布置图"));
        EXPECT_TRUE(section.contains(QStringLiteral("结论：") + why)) << section.toStdString();
        EXPECT_FALSE(section.contains(QStringLiteral("（2）"))) << section.toStdString();
        EXPECT_EQ(TableHeadedBy(*document, QStringLiteral("井号")), nullptr);
        QTextTable* variants = TableHeadedBy(*document, QStringLiteral("方案"));
        ASSERT_NE(variants, nullptr);
        ASSERT_EQ(variants->rows(), 6);
        EXPECT_EQ(CellText(variants, 5, 0), QStringLiteral("自定义布井"));
        EXPECT_TRUE(CellText(variants, 5, 1).startsWith(why)) << CellText(variants, 5, 1).toStdString();
    }
}

}  // namespace
}  // namespace pitwell::sheet
