// Design files: what is read from them, what is refused and why, and
// saving that never loses an earlier file.
#include "design_file.h"
#include "file_messages.h"
#include "vocabulary.h"

#include <QDir>
#include <QFile>

#include "file_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace pitwell::files {
namespace {

const QByteArray kWorkedExample =
    R"({"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
 "inputs": {"pitLength": "60", "pitWidth": "40", "permeability": "10", "drawdown": "6", "filterLength": "6",
 "wellDiameter": "0.4", "settlingLength": "4", "waterTableDepth": "2", "aquiferThickness": "20"}})";

Design WorkedExample()
{
    Design design;
    design.type = WellType::ConfinedComplete;
    const char* const texts[] = {"60", "40", "10", "6", "6", "0.4", "4", "2", "20"};
    for (std::size_t i = 0; i < kInputCount; ++i)
        design.texts[i] = QString::fromLatin1(texts[i]);
    return design;
}

struct ContentCase {
    const char* name;
    QByteArray json;
    std::optional<WellType> type;  // nullopt: refused
    const char* expected;          // the first box's text, or a phrase of the refusal
};

void PrintTo(const ContentCase& c, std::ostream* out)
{
    *out << c.name;
}

class DesignContentTest : public testing::TestWithParam<ContentCase> {};

TEST_P(DesignContentTest, ReadsOrRefuses)
{
    const ContentCase& c = GetParam();
    const LoadedDesign loaded = DesignFromJson(c.json);
    if (c.type) {
        ASSERT_TRUE(loaded.design.has_value()) << loaded.error.toStdString();
        EXPECT_EQ(loaded.design->type, *c.type);
        EXPECT_EQ(loaded.design->texts[0], QString::fromUtf8(c.expected));
    } else {
        ASSERT_FALSE(loaded.design.has_value());
        EXPECT_TRUE(loaded.error.contains(QString::fromUtf8(c.expected))) << loaded.error.toStdString();
    }
}

using W = WellType;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Contents, DesignContentTest,
    testing::Values(
        ContentCase{"WorkedExample", kWorkedExample, W::ConfinedComplete, "60"},
        ContentCase{"EachWellType", R"({"format":"pitwell-design","version":1,"wellType":"unconfined-incomplete"})",
                    W::UnconfinedIncomplete, ""},
        ContentCase{"MissingInputsReadEmpty", R"({"format":"pitwell-design","version":1,"wellType":"unconfined-complete","inputs":{"pitWidth":"40"}})",
                    W::UnconfinedComplete, ""},
        ContentCase{"NumberTakenAsItsText", R"({"format":"pitwell-design","version":1,"wellType":"confined-incomplete","inputs":{"pitLength":60.5}})",
                    W::ConfinedIncomplete, "60.5"},
        ContentCase{"UnknownKeysIgnored", R"({"format":"pitwell-design","version":1,"wellType":"confined-complete","author":"x","inputs":{"pitLength":"60m","colour":1}})",
                    W::ConfinedComplete, "60m"},
        ContentCase{"TextKeptExactly", R"({"format":"pitwell-design","version":1,"wellType":"confined-complete","inputs":{"pitLength":"  ６０\u00a0m \"x\""}})",
                    W::ConfinedComplete, "  ６０\u00a0m \"x\""},
        ContentCase{"NotJson", "pit length 60", std::nullopt, "第 1 行第 1 列"},
        ContentCase{"BrokenJsonSaysWhere", "{\"format\": \"pitwell-design\",\n  \"版本\": 1,\n  \"wellType\" \"x\"}",
                    std::nullopt, "第 3 行第 14 列"},
        ContentCase{"EmptyFile", "", std::nullopt, "不是有效的 JSON"},
        ContentCase{"AnArray", "[1, 2]", std::nullopt, "不是 Pitwell 设计文件"},
        ContentCase{"AnotherFormat", R"({"format":"something-else","version":1,"wellType":"confined-complete"})",
                    std::nullopt, "不是 Pitwell 设计文件"},
        ContentCase{"NewerVersion", R"({"format":"pitwell-design","version":2,"wellType":"confined-complete"})",
                    std::nullopt, "格式版本 2"},
        ContentCase{"VersionMissing", R"({"format":"pitwell-design","wellType":"confined-complete"})",
                    std::nullopt, "格式版本无法识别"},
        ContentCase{"VersionAsText", R"({"format":"pitwell-design","version":"1","wellType":"confined-complete"})",
                    std::nullopt, "格式版本无法识别"},
        ContentCase{"WellTypeMissing", R"({"format":"pitwell-design","version":1})", std::nullopt, "没有注明管井类型"},
        ContentCase{"WellTypeUnknown", R"({"format":"pitwell-design","version":1,"wellType":"artesian"})",
                    std::nullopt, "“artesian”无法识别"},
        ContentCase{"WellTypeLongIsShortened", R"({"format":"pitwell-design","version":1,"wellType":"0123456789012345678901234567890123456789-and-more"})",
                    std::nullopt, "“0123456789012345678901234567890123456789…”无法识别"},
        ContentCase{"WellTypeNotText", R"({"format":"pitwell-design","version":1,"wellType":4})",
                    std::nullopt, "无法识别"},
        ContentCase{"InputsNotAnObject", R"({"format":"pitwell-design","version":1,"wellType":"confined-complete","inputs":[1]})",
                    std::nullopt, "不是一组键值"},
        ContentCase{"InputNeitherTextNorNumber", R"({"format":"pitwell-design","version":1,"wellType":"confined-complete","inputs":{"drawdown":true}})",
                    std::nullopt, "“水位降深”（\"drawdown\"）的值既不是文字也不是数字"},
        ContentCase{"InputNull", R"({"format":"pitwell-design","version":1,"wellType":"confined-complete","inputs":{"aquiferThickness":null}})",
                    std::nullopt, "含水层厚度"}),
    [](const testing::TestParamInfo<ContentCase>& info) { return info.param.name; });
// clang-format on

TEST(DesignFileKeys, AreTheOnesOtherToolsWrite)
{
    const QByteArray json = DesignToJson(WorkedExample());
    for (const char* key :
         {"\"format\": \"pitwell-design\"", "\"version\": 1", "\"wellType\": \"confined-complete\"",
          "\"pitLength\": \"60\"", "\"pitWidth\"", "\"permeability\"", "\"drawdown\"", "\"filterLength\"",
          "\"wellDiameter\": \"0.4\"", "\"settlingLength\"", "\"waterTableDepth\"",
          "\"aquiferThickness\": \"20\""})
        EXPECT_TRUE(json.contains(key)) << key;
    for (WellType type :
         {W::UnconfinedIncomplete, W::UnconfinedComplete, W::ConfinedIncomplete, W::ConfinedComplete})
        EXPECT_EQ(vocabulary::WellTypeFromKey(vocabulary::WellTypeKey(type)), type);
}

// Texts shown in messages and in the sheet's table are cut to a length, but
// never inside a character that takes two UTF-16 units.
TEST(Abbreviated, CutsAtWholeCharacters)
{
    struct Case {
        QString text;
        qsizetype shown;
        QString expected;
    };
    const QString wide = QStringLiteral("𠀀");  // two UTF-16 units
    const Case cases[] = {
        {QStringLiteral("60"), 2, QStringLiteral("60")},
        {QStringLiteral("606"), 2, QStringLiteral("60…")},
        {QString(), 0, QString()},
        {QStringLiteral("a") + wide, 2, QStringLiteral("a…")},
        {QStringLiteral("a") + wide, 3, QStringLiteral("a") + wide},
        {QStringLiteral("a") + wide + QStringLiteral("b"), 3,
         QStringLiteral("a") + wide + QStringLiteral("…")},
        {wide + wide, 1, QStringLiteral("…")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Abbreviated(c.text, c.shown), c.expected) << c.text.toStdString() << " " << c.shown;
}

using DesignFileTest = test_support::FileTest;

// Whatever is typed comes back exactly: full-width digits, units, quotes,
// blanks, control characters and a megabyte in one box.
TEST_F(DesignFileTest, RoundTripKeepsOddTextsExactly)
{
    Design design;
    design.type = W::UnconfinedIncomplete;
    design.texts = {QStringLiteral("６０"),
                    QStringLiteral("60m"),
                    QString(),
                    QStringLiteral(" 6 "),
                    QStringLiteral("\"\\/\n\t"),
                    QString(QChar(0)) + QStringLiteral("0.4"),
                    QStringLiteral("4\U0001F600"),
                    QStringLiteral("\u00A0"
                                   "2"),
                    QString(1 << 20, QLatin1Char('9'))};
    const QString path = Path("一号坑 设计.pitwell");
    ASSERT_EQ(WriteDesignFile(path, design), QString());
    const LoadedDesign loaded = ReadDesignFile(path);
    ASSERT_TRUE(loaded.design.has_value()) << loaded.error.toStdString();
    EXPECT_EQ(*loaded.design, design);
}

TEST_F(DesignFileTest, RefusesToReadWhatIsMissingOrTooLarge)
{
    const LoadedDesign missing = ReadDesignFile(Path("gone.pitwell"));
    EXPECT_TRUE(missing.error.contains(QStringLiteral("gone.pitwell"))) << missing.error.toStdString();
    EXPECT_TRUE(missing.error.contains(QStringLiteral("文件不存在")));

    EXPECT_TRUE(ReadDesignFile(folder.path()).error.contains(QStringLiteral("文件夹")));

    QFile huge(Path("huge.pitwell"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(kMaxDesignFileBytes + 1));
    huge.close();
    const LoadedDesign tooLarge = ReadDesignFile(huge.fileName());
    EXPECT_TRUE(tooLarge.error.contains(QStringLiteral("超过 16 MB"))) << tooLarge.error.toStdString();
}

// A design that would make a file too large to open again is not written,
// and the earlier file stays.
TEST_F(DesignFileTest, RefusesToWriteWhatCouldNotBeOpenedAgain)
{
    const QString path = Path("design.pitwell");
    ASSERT_EQ(WriteDesignFile(path, WorkedExample()), QString());
    Design huge = WorkedExample();
    huge.texts[0] = QString(kMaxDesignFileBytes, QLatin1Char('6'));
    const QString error = WriteDesignFile(path, huge);
    EXPECT_TRUE(error.contains(QStringLiteral("16 MB"))) << error.toStdString();
    EXPECT_EQ(ReadDesignFile(path).design, WorkedExample());
}

TEST_F(DesignFileTest, FolderInTheWayIsReported)
{
    const QString path = Path("design.pitwell");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("design.pitwell")));
    const QString error = WriteDesignFile(path, WorkedExample());
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("同名的文件夹"))) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(DesignFileTest, MissingFolderIsReported)
{
    const QString error = WriteDesignFile(Path("no-such-folder/design.pitwell"), WorkedExample());
    EXPECT_TRUE(error.contains(QStringLiteral("文件夹不存在"))) << error.toStdString();
}

#ifdef __linux__
// A disk that fills up while saving: the file-size limit makes the write
// fail part-way, as a full disk does. The earlier file must stay whole.
TEST_F(DesignFileTest, FailedWriteLeavesTheEarlierFileWhole)
{
    const QString path = Path("design.pitwell");
    ASSERT_EQ(WriteDesignFile(path, WorkedExample()), QString());
    const QByteArray before = Contents(path);

    Design larger = WorkedExample();
    larger.texts[8] = QString(qsizetype{64} * 1024, QLatin1Char('2'));
    QString error;
    {
        const test_support::FileSizeLimit limit(4096);
        error = WriteDesignFile(path, larger);
    }

    EXPECT_TRUE(error.contains(QStringLiteral("原有文件未作改动"))) << error.toStdString();
    EXPECT_EQ(Contents(path), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("design.pitwell")});
}
#endif

}  // namespace
}  // namespace pitwell::files
