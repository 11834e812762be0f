// The calculation sheet: what it says for the worked example, and writing
// it as PDF, ODT and Word without ever leaving half a file.
#include "sheet_export.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QXmlStreamReader>

#include "file_fixture.h"
#include "pdf_text.h"
#include "worked_design.h"
#include "zip_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <utility>
#include <variant>
#include <vector>

namespace pitwell::sheet {
namespace {

using test_support::PdfText;

// The worked example, its length typed with its unit.
files::Design WorkedExample(WellType type)
{
    files::Design design = test_support::WorkedDesign(type);
    design.texts[0] = QStringLiteral("60m");
    return design;
}

Sheet WorkedSheet(WellType type)
{
    return MakeSheet(WorkedExample(type), QStringLiteral("一号坑"), QDate(2026, 12, 13));
}

QString PlainText(const Sheet& sheet)
{
    return BuildSheetDocument(sheet, Figure::Picture)->toPlainText();
}

struct TextCase {
    const char* name;
    WellType type;
    std::vector<const char*> lines;  // each must appear in the sheet's text
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class SheetTextTest : public testing::TestWithParam<TextCase> {};

// Every step with the numbers put in, and the results as the window shows.
TEST_P(SheetTextTest, ShowsEveryStepWithItsNumbers)
{
    const QString text = PlainText(WorkedSheet(GetParam().type));
    for (const char* line : GetParam().lines)
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\nnot in:\n" << text.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, SheetTextTest,
    testing::Values(
        TextCase{"ConfinedComplete", WellType::ConfinedComplete, {
            "基坑管井降水计算书", "工程名称：一号坑", "计算日期：2026年12月13日", "计算：", "校对：", "审核：",
            "承压完整井（有压完整井）", "过滤器长度（滤管长度）", "沉砂管长度（沉淀管长度）", "60m", "r0 = √(L × B / 3.14) = √(60 × 40 / 3.14) = 27.6465 m",
            "R = 2s × √(k × M) = 2 × 6 × √(10 × 20) = 169.706 m",
            "R0 = r0 + R = 27.6465 + 169.706 = 197.352 m",
            "s′ = s + i · r0，水力坡度 i 取 1/10", "s′ = 6 + 0.1 × 27.6465 = 8.76465 m",
            "F = ln R − ln r0 = ln 169.706 − ln 27.6465 = 1.81456",
            "= 2.73 × 10 × 20 × 8.76465 / 1.81456 = 2637.27 m³/d",
            "5 < k ≤ 15，取 α = 100", "q = 24000 × l × d / α = 24000 × 6 × 0.4 / 100 = 576 m³/d",
            "1.1 × Q / q = (2637.27 / 576) × 1.1 = 5.03646", "n = 5 口",
            "= 0.2 + 2 + 8.76465 + 6 + 4 + 5 = 25.9647 m", "a = (2L + 2B) / n = (2 × 60 + 2 × 40) / 5 = 40 m",
            "结论：基坑总涌水量 Q = 2637 m³/d，单井出水量（单井涌水量） q = 576 m³/d，总井数 n = 5 口，单井井深 Hw = 25.96 m，井间距 a = 40.00 m；按“六、降水验算”，本设计验算不满足要求（井数、降深不满足），应调整设计，推荐方案见“七、推荐降水方案”。",
            "若向上取整，则为 6 口",
            "计算结果应按现行有关规范校核"}},
        TextCase{"UnconfinedIncomplete", WellType::UnconfinedIncomplete, {
            "潜水非完整井（无压不完整井）", "抽水影响深度 H0", "s/(s+l) = 6/(6+6) = 0.5，0.3 < s/(s+l) ≤ 0.5，取 f = 1.7",
            "H0 = f × (s+l) = 1.7 × (6+6) = 20.4 m", "R = 2s × √(k × H0) = 2 × 6 × √(10 × 20.4) = 171.394 m",
            "h = H0 − s′ = 20.4 − 8.76465 = 11.6353 m", "1666.28 m³/d", "n = 3 口", "井间距 a = 66.67 m"}},
        TextCase{"UnconfinedComplete", WellType::UnconfinedComplete, {
            "= 1.366 × 10 × (2 × 20 − 8.76465) × 8.76465 / 1.81456 = 2060.91 m³/d"}},
        TextCase{"ConfinedIncomplete", WellType::ConfinedIncomplete, {
            "p1 = √(l / M) = √(6 / 20) = 0.547723", "1649.41 m³/d"}}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });
// clang-format on

// Each quantity is named on paper by the standard's term, the window's
// caption in brackets where it differs, in its step, the tables and the
// conclusion alike; the names it once had are gone.
TEST(SheetText, EveryQuantityByItsTermOnPaper)
{
    const QString text = PlainText(WorkedSheet(WellType::UnconfinedIncomplete));
    for (const char* named :
         {"（1）抽水影响深度 H0", "（2）基坑等效半径 r0", "（3）影响半径 R", "（4）引用影响半径 R0",
          "（5）大井井壁处水位降深 s′", "（6）对数项 F", "（7）基坑总涌水量 Q，潜水非完整井（无压不完整井）",
          "（9）单井出水量（单井涌水量） q，经验公式", "（10）总井数 n", "（11）单井井深 Hw",
          "（12）井间距 a", "过滤器长度（滤管长度）", "沉砂管长度（沉淀管长度）",
          "单井出水量（单井涌水量） q = 576 m³/d，总井数 n = 3 口"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(named))) << named << "\nnot in:\n" << text.toStdString();
    for (const WellType type : {WellType::UnconfinedIncomplete, WellType::UnconfinedComplete,
                                WellType::ConfinedIncomplete, WellType::ConfinedComplete}) {
        const QString sheet = PlainText(WorkedSheet(type));
        for (const char* retired : {"有效深度", "修正后的水位降深", "单井出水量 q ="})
            EXPECT_FALSE(sheet.contains(QString::fromUtf8(retired))) << retired;
    }
}

// When R <= r0 the sheet shows the log term the engine took, with R0.
TEST(SheetText, SmallInfluenceRadiusShowsTheReachRadius)
{
    files::Design design = WorkedExample(WellType::ConfinedComplete);
    design.texts = {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("1"),
                    QStringLiteral("1"),   QStringLiteral("6"),   QStringLiteral("0.4"),
                    QStringLiteral("4"),   QStringLiteral("2"),   QStringLiteral("10")};
    const QString text = PlainText(MakeSheet(design, QString(), QDate(2026, 1, 2)));
    EXPECT_TRUE(
        text.contains(QStringLiteral("R ≤ r0，F = ln R0 − ln r0 = ln 62.7578 − ln 56.4333 = 0.106224")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("工程名称：＿")));
}

struct RuleCase {
    const char* name;
    WellType type;
    const char* inputs;  // the nine texts, separated by blanks
    const char* line;    // the rule line as the sheet prints it
};

void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.name;
}

class SheetRuleTest : public testing::TestWithParam<RuleCase> {};

// The depth factor, the capacity divisor and the log term name the row or
// the branch the calculation took; each upper bound belongs to its own row.
TEST_P(SheetRuleTest, NamesTheRowTheCalculationTook)
{
    const QStringList texts = QString::fromUtf8(GetParam().inputs).split(QLatin1Char(' '));
    ASSERT_EQ(texts.size(), kInputCount);
    files::Design design;
    design.type = GetParam().type;
    std::copy(texts.begin(), texts.end(), design.texts.begin());
    const QString text = PlainText(MakeSheet(design, QString(), QDate(2026, 1, 2)));
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().line))) << GetParam().line << "\nnot in:\n"
                                                                   << text.toStdString();
}

constexpr WellType kUI = WellType::UnconfinedIncomplete;
constexpr WellType kCC = WellType::ConfinedComplete;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Thresholds, SheetRuleTest,
    testing::Values(
        RuleCase{"Ratio0_2", kUI, "60 40 10 2 8 0.4 4 2 20", "2/(2+8) = 0.2，s/(s+l) ≤ 0.2，取 f = 1.3"},
        RuleCase{"Ratio0_25", kUI, "60 40 10 2 6 0.4 4 2 20", "= 0.25，0.2 < s/(s+l) ≤ 0.3，取 f = 1.5"},
        RuleCase{"Ratio0_3", kUI, "60 40 10 3 7 0.4 4 2 20", "= 0.3，0.2 < s/(s+l) ≤ 0.3，取 f = 1.5"},
        RuleCase{"Ratio0_5", kUI, "60 40 10 6 6 0.4 4 2 20", "= 0.5，0.3 < s/(s+l) ≤ 0.5，取 f = 1.7"},
        RuleCase{"Ratio0_8", kUI, "60 40 10 8 2 0.4 4 2 20", "= 0.8，0.5 < s/(s+l) ≤ 0.8，取 f = 1.85"},
        RuleCase{"Ratio0_9", kUI, "60 40 10 9 1 0.4 4 2 20", "= 0.9，s/(s+l) > 0.8，取 f = 1.85"},
        RuleCase{"K5", kCC, "60 40 5 6 6 0.4 4 2 20", "k = 5 m/d，k ≤ 5，取 α = 130"},
        RuleCase{"K15", kCC, "60 40 15 6 6 0.4 4 2 20", "k = 15 m/d，5 < k ≤ 15，取 α = 100"},
        RuleCase{"K30", kCC, "60 40 30 6 6 0.4 4 2 20", "k = 30 m/d，15 < k ≤ 30，取 α = 70"},
        RuleCase{"K30_5", kCC, "60 40 30.5 6 6 0.4 4 2 20", "k = 30.5 m/d，k > 30，取 α = 50"},
        RuleCase{"RBeyondR0", kCC, "60 40 10 6 6 0.4 4 2 20", "r0 < R，F = ln R − ln r0 = ln 169.706 − ln 27.6465"},
        // r0 = sqrt(3.14 x 100 / 3.14) = 10 and R = 2 x 1 x sqrt(25 x 1) = 10, exactly.
        RuleCase{"REqualsR0", kCC, "3.14 100 25 1 1 0.1 4 2 1", "R ≤ r0，F = ln R0 − ln r0 = ln 20 − ln 10 = 0.693147"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });
// clang-format on

// With the common logarithm the inflow grows by ln 10. Where that takes the
// count beyond the range of a double the base-10 variant gives no design;
// the sheet is the natural logarithm's all the same.
TEST(SheetText, SaysWhenTheCommonLogarithmGivesNoDesign)
{
    files::Design design = WorkedExample(WellType::ConfinedComplete);
    // q = 2.88e-305, so (Q / q) x 1.1 = 1.007e308 with ln and beyond 1.8e308 with lg.
    design.texts[4] = QStringLiteral("1e-154");
    design.texts[5] = QStringLiteral("1.2e-153");
    const Sheet sheet = MakeSheet(design, QString(), QDate(2026, 1, 2));
    EXPECT_FALSE(sheet.check->Of(CheckVariant::Base10).Computed);
    const QString text = PlainText(sheet);
    EXPECT_TRUE(text.contains(QStringLiteral("常用对数：按常用对数计算的设计未能完成")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("按常用对数计算未能得出设计。"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("n = 1.007291468605e+308 口"))) << text.toStdString();
}

TEST(SheetText, FailingDesignMakesNoSheet)
{
    files::Design design = WorkedExample(WellType::ConfinedComplete);
    design.texts[3] = QStringLiteral("0");
    EXPECT_THROW(MakeSheet(design, QString(), QDate(2026, 1, 2)), CalculationError);
}

// A design named after a marker, or a box holding one, is only text: the
// plan stands under its heading whatever the texts say, and once.
TEST(SheetPlan, StandsUnderItsHeadingWhateverTheTextsSay)
{
    files::Design design = WorkedExample(WellType::ConfinedComplete);
    design.texts[0] = QStringLiteral("60{{plan}}");
    const Sheet sheet = MakeSheet(design, QStringLiteral("{{plan}}"), QDate(2026, 1, 2));
    const QString figure(QChar::ObjectReplacementCharacter);
    for (const Figure kind : {Figure::Picture, Figure::Vector}) {
        const QString text = BuildSheetDocument(sheet, kind)->toPlainText();
        const QStringList lines = text.split(QLatin1Char('\n'));
        const qsizetype heading = lines.indexOf(QStringLiteral("八、降水井平面布置图"));
        ASSERT_GE(heading, 0) << text.toStdString();
        EXPECT_EQ(lines.value(heading + 1), figure) << text.toStdString();
        // The check's map, the recommended design's plan and map, the plan.
        EXPECT_EQ(text.count(figure), 4) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("工程名称：{{plan}}"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("60{{plan}}"))) << text.toStdString();
    }
}

TEST(SheetResults, CopiedAsTabSeparatedLines)
{
    EXPECT_EQ(
        ResultsTable(WorkedSheet(WellType::ConfinedComplete)),
        QStringLiteral("基坑总涌水量 Q\t2637.27220871127\tm³/d\n单井涌水量 q\t576\tm³/d\n总井数 n\t5\t口\n"
                       "单井井深 H_w\t25.9646540655045\tm\n井间距 a\t40\tm\n"));
}

QTextBlock BlockReading(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block;
    }
    return {};
}

// A section heading that would be the last line of a page starts the next
// page, with its section; a heading with its section's first line on the
// same page stays.
TEST(SheetPages, AHeadingNeverEndsAPage)
{
    const auto document = BuildSheetDocument(WorkedSheet(WellType::ConfinedComplete), Figure::Picture);
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const double width = 600;
    document->setPageSize(QSizeF(width, 1e6));
    const QTextBlock heading = BlockReading(*document, QStringLiteral("九、校核与说明"));
    const QTextBlock earlier = BlockReading(*document, QStringLiteral("八、降水井平面布置图"));
    ASSERT_TRUE(heading.isValid() && earlier.isValid());
    const QRectF onOnePage = layout->blockBoundingRect(heading);
    const QRectF earlierOnOnePage = layout->blockBoundingRect(earlier);
    // The page ends just below the heading: its section begins on the next.
    const double pageHeight = onOnePage.bottom() + 1;
    document->setPageSize(QSizeF(width, pageHeight));
    ASSERT_LT(layout->blockBoundingRect(heading).top(), pageHeight);
    ASSERT_GE(layout->blockBoundingRect(heading.next()).top(), pageHeight);

    LayOutOnPages(*document, QSizeF(width, pageHeight));

    EXPECT_GE(layout->blockBoundingRect(heading).top(), pageHeight);
    EXPECT_EQ(layout->blockBoundingRect(earlier), earlierOnOnePage);
    EXPECT_NE(earlier.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

using SheetExportTest = test_support::FileTest;

// The message for a failure, or an empty text for none.
QString Message(const std::optional<files::FileError>& error)
{
    return error ? files::FileErrorMessage(*error) : QString();
}

// A4 pages, the plan drawn in vector strokes, and the text a reviewer
// reads: pdftotext of the file holds the steps and the page numbers.
TEST_F(SheetExportTest, PdfHoldsTheSheet)
{
    const QString path = Path("计算书.pdf");
    ASSERT_EQ(Message(ExportSheet(path, WorkedSheet(WellType::UnconfinedIncomplete))), QString());
    const QByteArray pdf = Contents(path);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595"));  // A4 is 595 x 842 points

    const QString text = PdfText(path);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const char* line : {"第1页共6页", "第6页共6页", "20.4 − 8.76465 = 11.6353 m", "1666.28 m³/d",
                             "66.6667", "井数 n = 3 口，井间距 a = 66.6667 m"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\nnot in:\n" << text.toStdString();
    const QString creator = QStringLiteral("Pitwell %1").arg(QLatin1String(PITWELL_VERSION));
    EXPECT_TRUE(text.contains(creator)) << text.toStdString();
}

// The paragraphs of an ODT's content.xml (a table's cells included), each
// as its text reads.
QStringList OdtParagraphs(const QByteArray& content)
{
    const QString ns = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    QStringList paragraphs;
    int depth = 0;
    QXmlStreamReader reader(content);
    while (!reader.atEnd()) {
        reader.readNext();
        const bool paragraph =
            reader.namespaceUri() == ns && (reader.name() == u"p" || reader.name() == u"h");
        if (reader.isStartElement() && paragraph) {
            if (depth++ == 0)
                paragraphs << QString();
        } else if (reader.isEndElement() && paragraph) {
            --depth;
        } else if (depth == 0) {
            continue;
        } else if (reader.isCharacters()) {
            // No-break spaces as plain spaces, as a text document's plain text has them.
            paragraphs.back() += reader.text().toString().replace(QChar::Nbsp, u' ');
        } else if (reader.isStartElement() && reader.namespaceUri() == ns) {
            if (reader.name() == u"s") {
                const QStringView count = reader.attributes().value(ns, QStringLiteral("c"));
                paragraphs.back() += QString(count.isEmpty() ? 1 : count.toInt(), u' ');
            } else if (reader.name() == u"tab") {
                paragraphs.back() += u'\t';
            } else if (reader.name() == u"line-break") {
                paragraphs.back() += u'\n';
            }
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return paragraphs;
}

bool AllWhite(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        if (std::any_of(line, line + rgb.width(), [](QRgb pixel) { return qGray(pixel) != 255; }))
            return false;
    }
    return true;
}

// The ODT's text is the sheet's: every paragraph and cell of the text
// document in order, the steps and the results among them, and the
// figures as pictures at 300 dpi, each of its size in points.
TEST_F(SheetExportTest, OdtIsAnOpenDocumentText)
{
    const QString path = Path("计算书.ODT");
    const Sheet sheet = WorkedSheet(WellType::ConfinedComplete);
    ASSERT_EQ(Message(ExportSheet(path, sheet)), QString());
    const QByteArray odt = Contents(path);
    EXPECT_TRUE(odt.startsWith("PK"));
    EXPECT_TRUE(odt.contains("application/vnd.oasis.opendocument.text"));
    EXPECT_TRUE(odt.contains("Pictures/"));  // the plan, as a picture

    const std::optional<test_support::Parts> parts = test_support::Unzip(odt);
    ASSERT_TRUE(parts.has_value()) << "libzip cannot read the ODT";
    ASSERT_EQ(parts->count(QStringLiteral("content.xml")), 1u);
    const QByteArray& content = parts->at(QStringLiteral("content.xml"));
    const QStringList paragraphs = OdtParagraphs(content);
    const QString all = paragraphs.join(u'\n');
    qsizetype at = 0;
    const QString figure(QChar::ObjectReplacementCharacter);
    for (const QString& line : BuildSheetDocument(sheet, Figure::Picture)->toPlainText().split(u'\n')) {
        if (line.isEmpty() || line == figure)
            continue;
        const qsizetype found = paragraphs.indexOf(line, at);
        EXPECT_GE(found, 0) << line.toStdString() << "\nnot in order in:\n" << all.toStdString();
        at = std::max(at, found);
    }
    // Worked by hand: r0 = sqrt(60 x 40 / 3.14), Q = 2.73 k M s' / ln(R / r0),
    // q = 24000 l d / alpha, n = floor(1.1 Q / q), Hw and a = (2L + 2B) / n.
    for (const char* line : {"r0 = √(L × B / 3.14) = √(60 × 40 / 3.14) = 27.6465 m",
                             "= 2.73 × 10 × 20 × 8.76465 / 1.81456 = 2637.27 m³/d",
                             "q = 24000 × l × d / α = 24000 × 6 × 0.4 / 100 = 576 m³/d", "n = 5 口",
                             "= 0.2 + 2 + 8.76465 + 6 + 4 + 5 = 25.9647 m",
                             "a = (2L + 2B) / n = (2 × 60 + 2 × 40) / 5 = 40 m", "2637.27", "576", "25.9647"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line;

    std::vector<QSizeF> figureSizes;
    for (const doc::Section& section : SheetModel(sheet).sections) {
        for (const doc::Group& group : section.groups) {
            for (const doc::Block& block : group.blocks) {
                if (const auto* figure = std::get_if<doc::Figure>(&block))
                    figureSizes.push_back(figure->points);
            }
        }
    }
    QStringList pictures;
    QXmlStreamReader reader(content);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"image")
            pictures << reader.attributes()
                            .value(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href"))
                            .toString();
    }
    ASSERT_EQ(pictures.size(), qsizetype(figureSizes.size()));
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        ASSERT_EQ(parts->count(pictures[i]), 1u) << pictures[i].toStdString();
        const QImage image = QImage::fromData(parts->at(pictures[i]), "PNG");
        const QSizeF points = figureSizes[static_cast<std::size_t>(i)];
        EXPECT_EQ(image.size(), QSize(qRound(points.width() * 300 / 72), qRound(points.height() * 300 / 72)))
            << pictures[i].toStdString();
        EXPECT_EQ(image.dotsPerMeterX(), qRound(300 / 0.0254));
        EXPECT_FALSE(AllWhite(image)) << pictures[i].toStdString();
    }
}

// The lines of the sheet's figures, each painted alone on a page of a PDF
// at `path`, as pdftotext reads them: the labels two plans or two maps
// share are there twice.
QStringList FigureLines(const Sheet& sheet, const QString& path)
{
    {
        QPdfWriter writer(path);
        writer.setResolution(720);
        QPainter painter(&writer);
        const double unit = writer.resolution() / 72.0;
        bool first = true;
        for (const doc::Section& section : SheetModel(sheet).sections) {
            for (const doc::Group& group : section.groups) {
                for (const doc::Block& block : group.blocks) {
                    const auto* figure = std::get_if<doc::Figure>(&block);
                    if (figure == nullptr)
                        continue;
                    if (!std::exchange(first, false))
                        writer.newPage();
                    figure->draw(painter, QRectF(QPointF(), figure->points * unit), unit);
                }
            }
        }
    }
    QStringList lines;
    for (const QString& line : PdfText(path).split(u'\n'))
        lines << QString(line).remove(u'\f').trimmed();
    return lines;
}

// Each line of the sheet is painted on its own page only: a paragraph that
// starts a page was painted again, clipped, below the previous page's
// footer, where search, copy and screen readers found it twice. A line of
// the PDF's text is there as often as the sheet has it, the footer's
// program name once a page, a figure's label as often as the figures
// have it.
class SheetPaintedOnceTest : public test_support::FileTest, public testing::WithParamInterface<WellType> {};

TEST_P(SheetPaintedOnceTest, EachLineOfThePdfOnce)
{
    files::Design design = WorkedExample(GetParam());
    design.texts[0] = QStringLiteral("60");
    const Sheet sheet = MakeSheet(design, QStringLiteral("一号坑"), QDate(2026, 12, 13));
    const QString path = Path("计算书.pdf");
    ASSERT_EQ(Message(ExportSheet(path, sheet)), QString());
    const QString text = PdfText(path);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList own = BuildSheetDocument(sheet, Figure::Vector)->toPlainText().split(u'\n');
    const QStringList drawn = FigureLines(sheet, Path("图.pdf"));
    const QString creator = SheetModel(sheet).creator;
    std::map<QString, int> seen;
    for (QString line : text.split(u'\n')) {
        line.remove(u'\f');
        line = line.trimmed();
        // Shorter ones are a figure's labels and a table's numbers, which repeat.
        if (line.size() >= 8)
            ++seen[line];
    }
    ASSERT_GT(seen.size(), 50u) << text.toStdString();
    for (const auto& [line, count] : seen) {
        const auto often =
            line == creator ? text.count(u'\f') : std::max<qsizetype>(1, own.count(line) + drawn.count(line));
        EXPECT_EQ(count, often) << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExample, SheetPaintedOnceTest,
                         testing::Values(WellType::ConfinedComplete, WellType::ConfinedIncomplete,
                                         WellType::UnconfinedComplete, WellType::UnconfinedIncomplete),
                         [](const testing::TestParamInfo<WellType>& info) {
                             return vocabulary::WellTypeKey(info.param).replace(u'-', u'_').toStdString();
                         });

TEST_F(SheetExportTest, RefusesOtherFormats)
{
    const QString error = Message(ExportSheet(Path("sheet.doc"), WorkedSheet(WellType::ConfinedComplete)));
    EXPECT_TRUE(error.contains(QStringLiteral(".pdf、.odt 或 .docx"))) << error.toStdString();
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// A folder that cannot be written: here a file stands where the folder
// should be. Nothing is written, and the message names the path.
TEST_F(SheetExportTest, UnwritableFolderIsReported)
{
    QFile blocker(Path("notAFolder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = Path("notAFolder/sheet.pdf");
    const QString error = Message(ExportSheet(path, WorkedSheet(WellType::ConfinedComplete)));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("不是文件夹"))) << error.toStdString();
}

#ifdef __linux__
// The disk fills up part-way, under a file-size limit: the earlier sheet
// stays, and no temporary file is left behind.
TEST_F(SheetExportTest, FailedWriteLeavesNothingHalfWritten)
{
    for (const char* name : {"sheet.pdf", "sheet.odt", "sheet.docx"}) {
        const QString path = Path(name);
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier sheet");
        earlier.close();

        const QString error = test_support::WithFileSizeLimit(
            2048, [&] { return Message(ExportSheet(path, WorkedSheet(WellType::ConfinedComplete))); });

        EXPECT_TRUE(error.contains(
            QStringLiteral("无法导出计算书“%1”：写入失败").arg(QDir::toNativeSeparators(path))))
            << error.toStdString();
        EXPECT_EQ(Contents(path), QByteArray("earlier sheet"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(name)});
        QFile::remove(path);
    }
}

// A disk with room for half the sheet: QPdfWriter wrote what fitted and
// said nothing. The export fails, and leaves the earlier sheet whole.
TEST(SheetOnANearlyFullDisk, ExportLeavesTheEarlierSheetWhole)
{
    const test_support::SmallDisk disk(256);
    if (!disk.SkipReason().isEmpty())
        GTEST_SKIP() << disk.SkipReason().toStdString();
    const QTemporaryDir roomy;
    for (const char* name : {"一号坑.pdf", "一号坑.odt", "一号坑.docx"}) {
        const Sheet sheet = WorkedSheet(WellType::ConfinedComplete);
        const QString whole = roomy.filePath(QString::fromUtf8(name));
        ASSERT_EQ(Message(ExportSheet(whole, sheet)), QString());
        const QString path = disk.Path(name);
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier sheet");
        earlier.close();
        disk.LeaveFree(QFileInfo(whole).size() / 2);

        const QString error = Message(ExportSheet(path, sheet));

        EXPECT_TRUE(error.contains(
            QStringLiteral("无法导出计算书“%1”：写入失败，磁盘可能已满").arg(QDir::toNativeSeparators(path))))
            << error.toStdString();
        EXPECT_EQ(test_support::FileTest::Contents(path), QByteArray("earlier sheet"));
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files),
                  (QStringList{QStringLiteral("filler"), QString::fromUtf8(name)}));
        QFile::remove(path);
        QFile::remove(disk.Path("filler"));
    }
}

// Exporting through a link to a device would put the sheet in place of the
// device node; a pipe is no place for it either.
class SheetTargetTest : public test_support::FileTest {
protected:
    void ExpectRefusedThroughALinkTo(const QString& target)
    {
        const QString link = Path("sheet.pdf");
        ASSERT_TRUE(QFile::link(target, link));
        const QString error = Message(ExportSheet(link, WorkedSheet(WellType::ConfinedComplete)));
        EXPECT_TRUE(error.contains(QStringLiteral("无法导出计算书“%1”").arg(QDir::toNativeSeparators(link))))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("不是普通文件"))) << error.toStdString();
        EXPECT_FALSE(QFileInfo(target).isFile()) << "replaced by the sheet";
    }
};

TEST_F(SheetTargetTest, LinkToAPipeIsRefused)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    ExpectRefusedThroughALinkTo(Path("pipe"));
}

TEST_F(SheetTargetTest, LinkToADeviceIsRefused)
{
    if (!test_support::MakeDevice(Path("full")))
        GTEST_SKIP() << "making a device node takes root";
    ExpectRefusedThroughALinkTo(Path("full"));
}
#endif

}  // namespace
}  // namespace pitwell::sheet

namespace pitwell::sheet {
namespace {

// What the project's information fills in on the sheet's header, and the
// lines it leaves to write on where nothing was given.
TEST(SheetHeader, PrintsTheProjectAndLinesForWhatIsMissing)
{
    files::Design design = WorkedExample(WellType::ConfinedComplete);
    design.project.name = QStringLiteral("滨江花园 <二期> & 地下室");
    design.project.location = QStringLiteral("杭州市");
    design.project.designer = QStringLiteral("某设计院");
    design.project.calculatedBy = QStringLiteral("张三");
    design.project.date = QStringLiteral("2026年12月1日");
    const QString text = PlainText(MakeSheet(design, QStringLiteral("file-name"), QDate(2026, 12, 13)));
    for (const QString& line :
         {QStringLiteral("工程名称：滨江花园 <二期> & 地下室"), QStringLiteral("工程地点：杭州市"),
          QStringLiteral("设计单位：某设计院"), QStringLiteral("建设单位：＿＿＿"),
          QStringLiteral("计算：张三　签名：＿＿＿"), QStringLiteral("校对：＿＿＿"),
          QStringLiteral("审核：＿＿＿"), QStringLiteral("计算日期：2026年12月1日"),
          QStringLiteral("日期：＿＿＿＿年＿＿月＿＿日")})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\nnot in:\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("file-name")));
    EXPECT_FALSE(text.contains(QStringLiteral("2026年12月13日")));
}

// The results table gives six significant digits, as the steps do, and n
// as a whole number; the window and the copied results keep every digit.
TEST(SheetResults, TableAtEngineeringPrecision)
{
    const auto document = BuildSheetDocument(WorkedSheet(WellType::UnconfinedIncomplete), Figure::Picture);
    QStringList rows;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextTable* table = QTextCursor(block).currentTable();
        if (table == nullptr ||
            table->cellAt(0, 0).firstCursorPosition().block().text() != QStringLiteral("成果"))
            continue;
        for (int row = 1; row < table->rows(); ++row)
            rows << table->cellAt(row, 1).firstCursorPosition().block().text();
        break;
    }
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1666.28"), QStringLiteral("576"), QStringLiteral("3"),
                                 QStringLiteral("25.9647"), QStringLiteral("66.6667")}));
}

// On pages of any height, a step's name, formula, numbers and result stay
// on one page: the page of its first line is the page of its last.
TEST(SheetPages, NoStepIsSplitAcrossPages)
{
    const Sheet sheet = WorkedSheet(WellType::UnconfinedIncomplete);
    for (int height = 300; height < 1000; height += 37) {
        const double pageHeight = height;
        const auto document = BuildSheetDocument(sheet, Figure::Vector);
        QAbstractTextDocumentLayout* layout = document->documentLayout();
        LayOutOnPages(*document, QSizeF(600, pageHeight));
        const auto pageOf = [pageHeight](double y) { return static_cast<int>(y / pageHeight); };
        int steps = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() != 2)
                continue;
            QTextBlock last = block;
            while (last.next().isValid() && last.next().blockFormat().leftMargin() > 0)
                last = last.next();
            ASSERT_NE(last, block) << block.text().toStdString();
            const QTextLayout* first = block.layout();
            const QTextLayout* end = last.layout();
            const double top = layout->blockBoundingRect(block).top() + first->lineAt(0).y();
            const QTextLine lastLine = end->lineAt(end->lineCount() - 1);
            const double bottom = layout->blockBoundingRect(last).top() + lastLine.y() + lastLine.height();
            EXPECT_EQ(pageOf(top), pageOf(bottom - 1))
                << block.text().toStdString() << " on pages of " << pageHeight;
            ++steps;
        }
        EXPECT_GE(steps, 12);
    }
}

// On pages of any height, no paragraph runs from one page onto the next:
// the layout would paint it whole on both. The project's name is long
// enough here to take lines of its own.
TEST(SheetPages, NoParagraphIsSplitAcrossPages)
{
    files::Design design = WorkedExample(WellType::UnconfinedIncomplete);
    design.project.name = QString(60, u'坑');
    const Sheet sheet = MakeSheet(design, QString(), QDate(2026, 1, 2));
    int split = 0;
    for (int height = 350; height < 1000; height += 17) {
        const double pageHeight = height;
        const auto document = BuildSheetDocument(sheet, Figure::Vector);
        QAbstractTextDocumentLayout* layout = document->documentLayout();
        LayOutOnPages(*document, QSizeF(300, pageHeight));
        const auto pageOf = [pageHeight](double y) { return static_cast<int>(y / pageHeight); };
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* lines = block.layout();
            layout->blockBoundingRect(block);
            if (lines->lineCount() < 2 || QTextCursor(block).currentTable() != nullptr)
                continue;
            const double top = lines->position().y() + lines->lineAt(0).y();
            const QTextLine end = lines->lineAt(lines->lineCount() - 1);
            const double bottom = lines->position().y() + end.y() + end.height();
            if (bottom - top > pageHeight)
                continue;
            split += pageOf(top) != pageOf(bottom - 0.5);
            EXPECT_EQ(pageOf(top), pageOf(bottom - 0.5))
                << block.text().toStdString() << " on pages of " << pageHeight;
        }
    }
    EXPECT_EQ(split, 0);
}

}  // namespace
}  // namespace pitwell::sheet

namespace pitwell::sheet {
namespace {

// Texts from a file print as one line each, a broken character pair as the
// replacement character (an ODT's or a Word document's XML cannot hold
// half a pair), and without overrides that would print a name backwards.
TEST(SheetHeader, PrintsEveryTextAsACleanLine)
{
    files::Design design = WorkedExample(WellType::ConfinedComplete);
    design.project.name = QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B");
    design.project.client = QStringLiteral("  甲\n\t乙\u2028丙 ");
    design.project.location = QStringLiteral("工程\u202EABC\u202C结束");
    const Sheet sheet = MakeSheet(design, QString(), QDate(2026, 1, 2));
    const QString text = PlainText(sheet);
    EXPECT_TRUE(text.contains(QStringLiteral("工程名称：A\uFFFDB"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("建设单位：甲 乙 丙"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("工程地点：工程ABC结束"))) << text.toStdString();
    EXPECT_EQ(sheet.design.project.name, QStringLiteral("A\uFFFDB"));
}

}  // namespace
}  // namespace pitwell::sheet

namespace pitwell::sheet {
namespace {

// ---- 推荐降水方案 ----

struct RecommendedCase {
    const char* name;
    WellType type;
    std::vector<const char*> lines;  // each in the PDF's text, blanks aside
};

void PrintTo(const RecommendedCase& c, std::ostream* out)
{
    *out << c.name;
}

// A text without its blanks: a line of the PDF wraps where the sheet's
// paragraph does, and drops the blank it wraps at.
QString Unblanked(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// Each line somewhere in the PDF's text, blanks aside.
void ExpectLinesIn(const QString& text, const std::vector<const char*>& lines)
{
    const QString unblanked = Unblanked(text);
    for (const char* line : lines)
        EXPECT_TRUE(unblanked.contains(Unblanked(QString::fromUtf8(line)))) << line << "\nnot in:\n"
                                                                            << text.toStdString();
}

class SheetRecommendedTest : public test_support::FileTest,
                             public testing::WithParamInterface<RecommendedCase> {};

// The recommended design of the worked example as the PDF states it: each
// step with its numbers, and the conclusion that names it.
TEST_P(SheetRecommendedTest, PdfStatesTheSolveWithItsNumbers)
{
    files::Design design = WorkedExample(GetParam().type);
    design.texts[0] = QStringLiteral("60");
    const QString path = Path("计算书.pdf");
    ASSERT_EQ(Message(ExportSheet(path, MakeSheet(design, QStringLiteral("一号坑"), QDate(2026, 12, 13)))),
              QString());
    const QString text = PdfText(path);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ExpectLinesIn(text, GetParam().lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, SheetRecommendedTest,
    testing::Values(
        RecommendedCase{"ConfinedComplete", WellType::ConfinedComplete, {
            "七、推荐降水方案",
            "井位外移距离 e = 0 m；布井方式：四角优先", "基坑开挖深度 D：未填；降水后水位低于坑底 Δ = 0.5 m",
            "要求降深 sd = s = 6 m",
            "q0 = 120π·rs·l·k1/3 = 120π × 0.2 × 6 × 101/3 = 974.643 m³/d",
            "qlim = min(q, q0) = min(576, 974.643) = 576 m³/d，由单井出水量（单井涌水量） q 控制",
            "1.1Q/qlim = 1.1 × 2637.27 / 576 = 5.03646，自 n = max(1, ⌈5.03646⌉) = 6 口起逐一试算",
            "n = 6 ~ 8 口不满足要求，取满足要求的最少井数 n = 9 口",
            "Σ* = 14.3894，位于 x = 49.1658 m，y = 40 m",
            "承压含水层，M = 20 m",
            "qreq = 2π·k·M·sd / Σ* = 2π × 10 × 20 × 6 / 14.3894 = 523.984 m³/d", "向上取至 0.01 m³/d，取 qreq = 523.99 m³/d",
            "qd = max(qreq, 1.1Q/n) = max(523.99, 1.1 × 2637.27 / 9) = max(523.99, 322.333) = 523.99 m³/d",
            "qd = 523.99 m³/d ≤ qlim = 576 m³/d，满足",
            "n·qd = 9 × 523.99 = 4715.91 m³/d ≥ 1.1Q = 2901 m³/d，满足",
            "基坑内最小降深 6.00007 m（x = 49.1658 m，y = 40 m）≥ sd = 6 m，满足",
            "滤管顶埋深 Hw − ls − l = 25.9647 − 4 − 6 = 15.9647 m", "= 10.1051 m ≤ 15.9647 m，满足",
            "max(1, ⌈0.1n⌉) = max(1, ⌈0.1 × 9⌉) = 1 口",
            "井数 n = 9 口，四角优先，布置在基坑边线上，自左上角 J1 起顺时针编号",
            "推荐方案 9 口井，单井设计流量 523.99 m³/d",
            "推荐采用 9 口降水井（另设备用井 1 口），每井设计流量 523.99 m³/d，基坑内最小降深不小于 6.00 m，满足要求。",
            "八、降水井平面布置图", "九、校核与说明"}},
        RecommendedCase{"ConfinedIncomplete", WellType::ConfinedIncomplete, {
            "提示：降深叠加按完整井公式计算，承压非完整井的推荐方案与承压完整井相同。",
            "推荐采用 9 口降水井（另设备用井 1 口），每井设计流量 523.99 m³/d"}},
        RecommendedCase{"UnconfinedComplete", WellType::UnconfinedComplete, {
            "潜水含水层，H = M = 20 m",
            "qreq = π·k·sd·(2H − sd) / Σ* = π × 10 × 6 × (2 × 20 − 6) / 13.0767 = 490.096 m³/d",
            "向上取至 0.01 m³/d，取 qreq = 490.10 m³/d",
            "取满足要求的最少井数 n = 8 口", "max(1, ⌈0.1 × 8⌉) = 1 口",
            "推荐采用 8 口降水井（另设备用井 1 口），每井设计流量 490.10 m³/d，基坑内最小降深不小于 6.00 m，满足要求。"}},
        RecommendedCase{"UnconfinedIncomplete", WellType::UnconfinedIncomplete, {
            "潜水含水层，H = H0 = 20.4 m", "Σ* = 13.1559",
            "推荐采用 8 口降水井（另设备用井 1 口），每井设计流量 498.61 m³/d"}}),
    [](const testing::TestParamInfo<RecommendedCase>& info) { return info.param.name; });
// clang-format on

// ---- 采用降水方案（自定义布井） ----

struct CustomCase {
    const char* name;
    const char* flowPerWell;          // empty: solved
    std::vector<const char*> lines;   // each in the PDF's text, blanks aside
    std::vector<const char*> absent;  // none in it
};

void PrintTo(const CustomCase& c, std::ostream* out)
{
    *out << c.name;
}

class SheetCustomTest : public test_support::FileTest, public testing::WithParamInterface<CustomCase> {};

// Wells placed by hand take section 七 from the recommended design: the
// PDF states how their flow was had, each step with the numbers worked out
// by hand (see SquareWithPlacedWells), every verdict, failing ones too,
// and the conclusion; the recommended design stays in the check's
// conclusion for comparison.
TEST_P(SheetCustomTest, PdfStatesTheCheckWithItsNumbers)
{
    const QString path = Path("计算书.pdf");
    const files::Design design =
        test_support::SquareWithPlacedWells(QString::fromUtf8(GetParam().flowPerWell));
    ASSERT_EQ(Message(ExportSheet(path, MakeSheet(design, QStringLiteral("方形坑"), QDate(2026, 12, 13)))),
              QString());
    const QString text = PdfText(path);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ExpectLinesIn(text, GetParam().lines);
    const QString unblanked = Unblanked(text);
    for (const char* line : GetParam().absent)
        EXPECT_FALSE(unblanked.contains(Unblanked(QString::fromUtf8(line)))) << line;
}

// clang-format off
// The conclusions, each one sentence the sheet breaks where it must.
constexpr const char* kSolvedConclusion =
    "结论：自定义布井 4 口降水井（另设备用井 1 口），每井设计流量 1304.30 m³/d（按基坑内最小降深达到要求降深求得），"
    "验算不满足要求：单井设计流量 qd 大于单井流量上限 qlim = 576 m³/d，qlim 由单井出水量（单井涌水量） q 控制；"
    "应增加井数或调整井位。";
constexpr const char* kTypedConclusion =
    "结论：自定义布井 4 口降水井（另设备用井 1 口），每井设计流量 500 m³/d（设计人输入），验算不满足要求："
    "总抽水量 n·qd = 2000 m³/d 小于 1.1Q = 2458 m³/d；基坑内最小降深 2.30 m 小于要求降深 sd = 6.00 m；"
    "所需单井流量 qreq = 1304.3 m³/d 大于单井流量上限 qlim = 576 m³/d，加大单井设计流量亦不能满足；"
    "应增加井数或调整井位。";

// What the results' conclusion, the note under the variants table and
// section 八 say of the wells placed by hand.
constexpr const char* kSolvedResults =
    "按“六、降水验算”，本设计验算不满足要求（井数、降深不满足）；采用方案（自定义布井，见“七、采用降水方案（自定义布井）”）"
    "验算不满足要求（单井流量不满足），应增加井数或调整井位。";
constexpr const char* kRulesNote =
    "推荐方案、自定义布井的结论另计入表中未列的两项：总抽水量 n·qd 不小于 1.1Q = 2458 m³/d；"
    "各井井内水位埋深 hw + sw 不大于滤管顶埋深 15.4573 m（水位不低于滤管顶）。均满足。";
constexpr const char* kDesignPlanNamed =
    "本图为本设计（第四、五节的井数与井距）沿基坑周边等距布置的井位，供比较；"
    "采用的自定义布井井位见“七、采用降水方案（自定义布井）”。";
constexpr const char* kTypedResults =
    "本设计验算不满足要求（井数、降深不满足）；采用方案（自定义布井，见“七、采用降水方案（自定义布井）”）"
    "验算不满足要求（总抽水量、基坑内最小降深不满足），应增加井数或调整井位。";

INSTANTIATE_TEST_SUITE_P(
    Square, SheetCustomTest,
    testing::Values(
        CustomCase{"Solved", "", {
            kSolvedResults,
            kRulesNote,
            "推荐方案（列于上表以资比较）：推荐采用 8 口降水井",
            "采用方案（见“七、采用降水方案（自定义布井）”）：自定义布井 4 口降水井（另设备用井 1 口），每井设计流量 1304.30 m³/d",
            "七、采用降水方案（自定义布井）",
            "本方案的降水井由设计人逐一布置（自定义布井）：4 口井的坐标见表",
            "qd 取使基坑内最小降深达到要求降深 sd 的单井流量 qreq（向上取至 0.01 m³/d）与 1.1Q/n 的较大者",
            "基坑开挖深度 D：未填；降水后水位低于坑底 Δ = 0.5 m", "要求降深 sd = s = 6 m",
            "qlim = min(q, q0) = min(576, 974.643) = 576 m³/d",
            "按 n = 4 口井的井位（见表），Σ* = 5.78074，位于 x = 0 m，y = 40 m",
            "qreq = 2π·k·M·sd / Σ* = 2π × 10 × 20 × 6 / 5.78074 = 1304.3 m³/d",
            "向上取至 0.01 m³/d，取 qreq = 1304.30 m³/d",
            "qd = max(qreq, 1.1Q/n) = max(1304.30, 1.1 × 2234.92 / 4) = max(1304.30, 614.604) = 1304.30 m³/d",
            "qd = 1304.30 m³/d > qlim = 576 m³/d，不满足",
            "n·qd = 4 × 1304.30 = 5217.2 m³/d ≥ 1.1Q = 2458.41 m³/d，满足",
            "基坑内最小降深 6.000001 m（x = 0 m，y = 40 m）≥ sd = 6 m，满足",
            "井内水位埋深最大为 J4：hw + sw = 14.5784 m ≤ 15.4573 m，满足",
            "（8）自定义布井降水井井位及井内水位",
            "井数 n = 4 口，自定义布井，按井位表的坐标布置，J1 ~ J4 按表中顺序编号",
            "自定义布井 4 口井，单井设计流量 1304.30 m³/d，影响半径 169.71 m",
            kSolvedConclusion,
            "八、本设计降水井平面布置图",
            kDesignPlanNamed}, {
            "七、推荐降水方案", "设计人输入", "（供比较）"}},
        CustomCase{"Typed", "500", {
            "qd 为设计人输入的单井设计流量，不另行求解",
            "Σ* = 5.78074，位于 x = 0 m，y = 40 m",
            "所需单井流量 qreq（供比较）", "取 qreq = 1304.30 m³/d",
            "qd = 500 m³/d（设计人输入）",
            "qd = 500 m³/d ≤ qlim = 576 m³/d，满足",
            "n·qd = 4 × 500 = 2000 m³/d < 1.1Q = 2458.41 m³/d，不满足",
            "基坑内最小降深 2.30008 m（x = 0 m，y = 40 m）< sd = 6 m，不满足",
            "自定义布井 4 口井，单井设计流量 500 m³/d",
            kTypedResults,
            kTypedConclusion}, {
            "七、推荐降水方案", "按基坑内最小降深达到要求降深求得", "qd = max("}}),
    [](const testing::TestParamInfo<CustomCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace pitwell::sheet
