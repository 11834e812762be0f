// The sheet's 降水验算 section: the three variants with their verdicts, the
// drawdown at the named points, the conclusion, the map in vector strokes
// on a PDF and as a picture in an ODT, what a design with too many wells
// leaves out, and no table or figure split from its heading.
#include "sheet_export.h"

#include "drawdown_map_figure.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

namespace pitwell::sheet {
namespace {

// The worked example: confined complete, 60/40/10/6/6/0.4/4/2/20.
Sheet MakeExample(const QString& diameter = QStringLiteral("0.4"))
{
    files::Design design;
    design.type = WellType::ConfinedComplete;
    const char* const texts[] = {"60", "40", "10", "6", "6", "0.4", "4", "2", "20"};
    for (std::size_t i = 0; i < kInputCount; ++i)
        design.texts[i] = QString::fromUtf8(texts[i]);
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
    ASSERT_EQ(variants->rows(), 4);
    EXPECT_EQ(Row(variants, 1),
              Texts({"本设计", "2637.27", "5", "580.2", "3.46552", "不满足", "满足", "不满足", "不满足"}));
    EXPECT_EQ(Row(variants, 2), Texts({"井数向上取整", "2637.27", "6", "483.5", "3.71646", "满足", "满足",
                                       "不满足", "不满足"}));
    EXPECT_EQ(Row(variants, 3),
              Texts({"常用对数", "6072.54", "12", "556.65", "8.4972", "满足", "满足", "满足", "满足"}));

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
          "按常用对数计算涌水量（Q = 6073 m³/d）、井数取 12 口时，最小降深 8.50 m，验算满足要求。",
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
    EXPECT_EQ(headings, Texts({"一、计算依据", "二、计算方法", "三、基本参数", "四、计算过程", "五、计算成果",
                               "六、降水验算", "七、降水井平面布置图", "八、校核与说明"}));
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
    EXPECT_EQ(CellText(variants, 1, 4), QStringLiteral("未计算"));
    EXPECT_EQ(CellText(variants, 1, 7), QStringLiteral("未计算"));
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

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess process;
    process.start(pdftotext, {path, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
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
        document->setPageSize(QSizeF(600, pageHeight));
        KeepHeadingsWithTheirSections(*document, pageHeight);
        document->markContentsDirty(0, document->characterCount());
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

}  // namespace
}  // namespace pitwell::sheet
