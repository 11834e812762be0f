// The calculation sheet: what it says for the worked example, and writing
// it as PDF and ODT without ever leaving half a file.
#include "sheet_export.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include "file_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace pitwell::sheet {
namespace {

files::Design WorkedExample(WellType type)
{
    files::Design design;
    design.type = type;
    const char* const texts[] = {"60m", "40", "10", "6", "6", "0.4", "4", "2", "20"};
    for (std::size_t i = 0; i < kInputCount; ++i)
        design.texts[i] = QString::fromUtf8(texts[i]);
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
            "基坑管井降水计算书", "工程名称：一号坑", "日期：2026年12月13日", "计算：", "校对：", "审核：",
            "有压完整井", "60m", "r0 = √(L × B / 3.14) = √(60 × 40 / 3.14) = 27.6465 m",
            "R = 2s × √(k × M) = 2 × 6 × √(10 × 20) = 169.706 m",
            "R0 = r0 + R = 27.6465 + 169.706 = 197.352 m",
            "s' = s + 0.1 × r0 = 6 + 0.1 × 27.6465 = 8.76465 m",
            "F = ln R - ln r0 = ln 169.706 - ln 27.6465 = 1.81456",
            "= 2.73 × 10 × 20 × 8.76465 / 1.81456 = 2637.27 m³/d",
            "5 < k ≤ 15，取 α = 100", "q = 24000 × l × d / α = 24000 × 6 × 0.4 / 100 = 576 m³/d",
            "1.1 × Q / q = (2637.27 / 576) × 1.1 = 5.03646", "n = 5 口",
            "= 0.2 + 2 + 8.76465 + 6 + 4 + 5 = 25.9647 m", "a = (2L + 2B) / n = (2 × 60 + 2 × 40) / 5 = 40 m",
            "2637.27220871127", "25.9646540655045", "若向上取整，则为 6 口",
            "Q = 6072.54 m³/d，井数 n = 11 口", "计算结果应按现行有关规范校核"}},
        TextCase{"UnconfinedIncomplete", WellType::UnconfinedIncomplete, {
            "无压不完整井", "s/(s+l) = 6/(6+6) = 0.5，0.3 < s/(s+l) ≤ 0.5，取 f = 1.7",
            "H0 = f × (s+l) = 1.7 × (6+6) = 20.4 m", "R = 2s × √(k × H0) = 2 × 6 × √(10 × 20.4) = 171.394 m",
            "h = H0 - s' = 20.4 - 8.76465 = 11.6353 m", "1666.28 m³/d", "n = 3 口", "66.6666666666667"}},
        TextCase{"UnconfinedComplete", WellType::UnconfinedComplete, {
            "= 1.366 × 10 × (2 × 20 - 8.76465) × 8.76465 / 1.81456 = 2060.91 m³/d"}},
        TextCase{"ConfinedIncomplete", WellType::ConfinedIncomplete, {
            "p1 = √(l / M) = √(6 / 20) = 0.547723", "1649.41 m³/d"}}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });
// clang-format on

// When R <= r0 the sheet shows the log term the engine took, with R0.
TEST(SheetText, SmallInfluenceRadiusShowsTheReachRadius)
{
    files::Design design = WorkedExample(WellType::ConfinedComplete);
    design.texts = {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("1"),
                    QStringLiteral("1"),   QStringLiteral("6"),   QStringLiteral("0.4"),
                    QStringLiteral("4"),   QStringLiteral("2"),   QStringLiteral("10")};
    const QString text = PlainText(MakeSheet(design, QString(), QDate(2026, 1, 2)));
    EXPECT_TRUE(
        text.contains(QStringLiteral("R ≤ r0，F = ln R0 - ln r0 = ln 62.7578 - ln 56.4333 = 0.106224")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("工程名称：＿")));
}

TEST(SheetText, FailingDesignMakesNoSheet)
{
    files::Design design = WorkedExample(WellType::ConfinedComplete);
    design.texts[3] = QStringLiteral("0");
    EXPECT_THROW(MakeSheet(design, QString(), QDate(2026, 1, 2)), CalculationError);
}

TEST(SheetResults, CopiedAsTabSeparatedLines)
{
    EXPECT_EQ(
        ResultsTable(WorkedSheet(WellType::ConfinedComplete)),
        QStringLiteral("基坑总涌水量 Q\t2637.27220871127\tm³/d\n单井涌水量 q\t576\tm³/d\n总井数 n\t5\t口\n"
                       "单井井深 H_w\t25.9646540655045\tm\n井间距 a\t40\tm\n"));
}

using SheetExportTest = test_support::FileTest;

// The message for a failure, or an empty text for none.
QString Message(const std::optional<files::FileError>& error)
{
    return error ? files::FileErrorMessage(*error) : QString();
}

// The text of a PDF as pdftotext reads it; empty where it is not installed.
QString PdfText(const QString& path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    QProcess process;
    process.start(pdftotext, {path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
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
    for (const char* line : {"第 1 页 共 2 页", "第 2 页 共 2 页", "20.4 - 8.76465 = 11.6353 m",
                             "1666.28 m³/d", "66.6666666666667", "井数 n = 3 口，井间距 a = 66.6667 m"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\nnot in:\n" << text.toStdString();
}

TEST_F(SheetExportTest, OdtIsAnOpenDocumentText)
{
    const QString path = Path("计算书.ODT");
    ASSERT_EQ(Message(ExportSheet(path, WorkedSheet(WellType::ConfinedComplete))), QString());
    const QByteArray odt = Contents(path);
    EXPECT_TRUE(odt.startsWith("PK"));
    EXPECT_TRUE(odt.contains("application/vnd.oasis.opendocument.text"));
    EXPECT_TRUE(odt.contains("Pictures/"));  // the plan, as a picture
}

TEST_F(SheetExportTest, RefusesOtherFormats)
{
    const QString error = Message(ExportSheet(Path("sheet.docx"), WorkedSheet(WellType::ConfinedComplete)));
    EXPECT_TRUE(error.contains(QStringLiteral(".pdf 或 .odt"))) << error.toStdString();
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
    for (const char* name : {"sheet.pdf", "sheet.odt"}) {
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
    for (const char* name : {"一号坑.pdf", "一号坑.odt"}) {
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
