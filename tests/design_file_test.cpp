// Design files: what is read from them, what is refused and why, and
// saving that never loses an earlier file.
#include "design_file.h"
#include "file_messages.h"
#include "vocabulary.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "file_fixture.h"
#include "worked_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
    return test_support::WorkedDesign(WellType::ConfinedComplete);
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
    const DesignContents read = DesignFromJson(c.json);
    if (c.type) {
        ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
        EXPECT_EQ(read.design->type, *c.type);
        EXPECT_EQ(read.design->texts[0], QString::fromUtf8(c.expected));
    } else {
        ASSERT_FALSE(read.design.has_value());
        EXPECT_TRUE(read.problem.contains(QString::fromUtf8(c.expected))) << read.problem.toStdString();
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
                    std::nullopt, "含水层厚度"},
        ContentCase{"ProjectPartlyGiven", R"({"format":"pitwell-design","version":1,"wellType":"confined-complete","inputs":{"pitLength":"60"},"project":{"name":"一号楼"}})",
                    W::ConfinedComplete, "60"},
        ContentCase{"ProjectNotAnObject", R"({"format":"pitwell-design","version":1,"wellType":"confined-complete","project":"一号楼"})",
                    std::nullopt, "工程信息（\"project\"）不是一组键值"},
        ContentCase{"ProjectNull", R"({"format":"pitwell-design","version":1,"wellType":"confined-complete","project":null})",
                    std::nullopt, "（\"project\"）不是一组键值"},
        ContentCase{"ProjectTextANumber", R"({"format":"pitwell-design","version":1,"wellType":"confined-complete","project":{"location":5}})",
                    std::nullopt, "“工程地点”（\"project\" 中的 \"location\"）的值不是文字"},
        ContentCase{"ProjectTextNull", R"({"format":"pitwell-design","version":1,"wellType":"confined-complete","project":{"date":null}})",
                    std::nullopt, "“计算日期”（\"project\" 中的 \"date\"）的值不是文字"},
        ContentCase{"ProjectTextTooLong", R"({"format":"pitwell-design","version":1,"wellType":"confined-complete","project":{"checkedBy":")" +
                    QByteArray(kMaxInputTextLength + 1, 'x') + R"("}})",
                    std::nullopt, "“校对”（\"project\" 中的 \"checkedBy\"）的文字超过 1000 个字符"}),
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

// A file written before the project's information existed opens with none,
// and a design without any is written as it always was, byte for byte.
TEST(DesignFileProject, OldFileOpensWithoutAndIsWrittenAsBefore)
{
    const DesignContents read = DesignFromJson(kWorkedExample);
    ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
    EXPECT_EQ(read.design->project, ProjectInfo{});
    EXPECT_EQ(read.design->check, CheckSettingsTexts{});
    EXPECT_TRUE(read.design->unknownKeys.isEmpty());
    EXPECT_EQ(DesignToJson(*read.design), QByteArray(R"({
    "format": "pitwell-design",
    "inputs": {
        "aquiferThickness": "20",
        "drawdown": "6",
        "filterLength": "6",
        "permeability": "10",
        "pitLength": "60",
        "pitWidth": "40",
        "settlingLength": "4",
        "waterTableDepth": "2",
        "wellDiameter": "0.4"
    },
    "version": 1,
    "wellType": "confined-complete"
}
)"));
}

ProjectInfo FullProject()
{
    ProjectInfo project;
    const char* const texts[] = {"南京市某住宅小区一号楼基坑降水",
                                 "南京市江宁区",
                                 "某房地产开发有限公司",
                                 "某建筑设计研究院",
                                 "张三",
                                 "李四",
                                 "王五 \"总工\"",
                                 "2024年5月6日"};
    for (std::size_t i = 0; i < kProjectFields.size(); ++i)
        project.*kProjectFields[i] = QString::fromUtf8(texts[i]);
    return project;
}

TEST(DesignFileProject, KeysAndCaptionsAreTheOnesOtherToolsAndTheSheetUse)
{
    Design design = WorkedExample();
    design.project = FullProject();
    const QByteArray json = DesignToJson(design);
    for (const char* key :
         {"\"project\": {", "\"name\": \"南京市某住宅小区一号楼基坑降水\"", "\"location\": \"南京市江宁区\"",
          "\"client\": \"某房地产开发有限公司\"", "\"designer\": \"某建筑设计研究院\"",
          "\"calculatedBy\": \"张三\"", "\"checkedBy\": \"李四\"", "\"approvedBy\": \"王五 \\\"总工\\\"\"",
          "\"date\": \"2024年5月6日\""})
        EXPECT_TRUE(json.contains(key)) << key;
    QStringList captions;
    for (const vocabulary::ProjectFieldName& name : vocabulary::kProjectFieldNames)
        captions << QString::fromUtf8(name.caption);
    EXPECT_EQ(captions.join(QLatin1Char(' ')),
              QStringLiteral("工程名称 工程地点 建设单位 设计单位 计算 校对 审核 计算日期"));
}

// What a later version adds, at the top or inside "project", comes back
// from a save by this one; none of it can stand in for a key this version
// writes.
TEST(DesignFileProject, KeysOfALaterVersionSurviveASave)
{
    const QByteArray later =
        R"({"format":"pitwell-design","version":1,"wellType":"unconfined-complete","inputs":{"pitLength":"60"},
            "soilLayers":[{"name":"粉质黏土","k":0.5}],"author":null,"note":"复核",
            "project":{"name":"一号楼","projectNumber":"2024-017","stamps":{"seal":true}}})";
    const DesignContents read = DesignFromJson(later);
    ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
    EXPECT_EQ(read.design->unknownKeys.keys(),
              (QStringList{QStringLiteral("author"), QStringLiteral("note"), QStringLiteral("soilLayers")}));
    EXPECT_EQ(read.design->project.name, QStringLiteral("一号楼"));
    EXPECT_EQ(read.design->project.unknownKeys.keys(),
              (QStringList{QStringLiteral("projectNumber"), QStringLiteral("stamps")}));

    const DesignContents again = DesignFromJson(DesignToJson(*read.design));
    ASSERT_TRUE(again.design.has_value()) << again.problem.toStdString();
    EXPECT_EQ(*again.design, *read.design);
    EXPECT_EQ(
        again.design->unknownKeys.value(QStringLiteral("soilLayers"))[0][QStringLiteral("k")].toDouble(),
        0.5);
    EXPECT_TRUE(again.design->unknownKeys.value(QStringLiteral("author")).isNull());

    Design clashing = *read.design;
    clashing.unknownKeys.insert(QStringLiteral("wellType"), QStringLiteral("artesian"));
    clashing.unknownKeys.insert(QStringLiteral("project"), 5);
    clashing.unknownKeys.insert(QStringLiteral("check"), QStringLiteral("even"));
    clashing.project = ProjectInfo{};
    const DesignContents kept = DesignFromJson(DesignToJson(clashing));
    ASSERT_TRUE(kept.design.has_value()) << kept.problem.toStdString();
    EXPECT_EQ(kept.design->type, W::UnconfinedComplete);
    EXPECT_EQ(kept.design->project, ProjectInfo{});
    EXPECT_EQ(kept.design->check, CheckSettingsTexts{});
}

// Saving writes a project text when it is filled or the file gave it, and
// adds no empty one: what opened saves as it was, plus what was typed.
TEST(DesignFileProject, SavingAddsNoEmptyText)
{
    struct Case {
        const char* name;
        QByteArray project;  // the file's "project" member, or nothing
        std::function<void(ProjectInfo&)> edit;
        const char* saved;  // the keys of the saved "project", sorted; empty: none saved
    };
    const auto none = [](ProjectInfo&) {};
    const Case cases[] = {
        {"None", "", none, ""},
        {"OneText", R"("project": {"name": "一号楼"})", none, "name"},
        {"AnEmptyTextKept", R"("project": {"name": "一号楼", "location": ""})", none, "location name"},
        {"OnlyEmptyTexts", R"("project": {"date": "", "client": ""})", none, "client date"},
        {"ALaterMember", R"("project": {"projectNumber": "2024-017"})", none, "projectNumber"},
        {"EmptyObject", R"("project": {})", none, ""},
        {"TextTyped", R"("project": {"name": "一号楼"})",
         [](ProjectInfo& p) { p.checkedBy = QStringLiteral("李四"); }, "checkedBy name"},
        {"TextClearedStays", R"("project": {"name": "一号楼"})", [](ProjectInfo& p) { p.name.clear(); },
         "name"},
        {"TypedThenClearedIsNotAdded", "",
         [](ProjectInfo& p) {
             p.client = QStringLiteral("某公司");
             p.client.clear();
         },
         ""},
    };
    for (const Case& c : cases) {
        QByteArray json = R"({"format":"pitwell-design","version":1,"wellType":"confined-complete")";
        if (!c.project.isEmpty())
            json += "," + c.project;
        json += "}";
        DesignContents read = DesignFromJson(json);
        ASSERT_TRUE(read.design.has_value()) << c.name << ": " << read.problem.toStdString();
        c.edit(read.design->project);
        const QJsonObject saved = QJsonDocument::fromJson(DesignToJson(*read.design)).object();
        const QStringList keys = saved.value(QStringLiteral("project")).toObject().keys();
        EXPECT_EQ(keys.join(QLatin1Char(' ')).toStdString(), c.saved) << c.name;
        EXPECT_EQ(saved.contains(QStringLiteral("project")), *c.saved != '\0') << c.name;
    }
}

// A design file with `check` as its "check" member, the water table at
// h_w = 2 m.
QByteArray WithCheck(const QByteArray& check)
{
    QByteArray json = R"({"format":"pitwell-design","version":1,"wellType":"confined-complete",)"
                      R"("inputs":{"pitLength":"60","pitWidth":"40","waterTableDepth":"2"})";
    if (!check.isEmpty())
        json += R"(,"check":)" + check;
    return json + "}";
}

struct CheckCase {
    const char* name;
    QByteArray check;                        // the "check" member
    std::optional<CheckSettingsTexts> read;  // nullopt: refused
    const char* phrase = "";                 // a phrase of the refusal
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.name;
}

CheckSettingsTexts Texts(const char* offset, const char* arrangement, const char* depth, const char* below)
{
    CheckSettingsTexts texts;
    const char* const given[] = {offset, arrangement, depth, below};
    for (std::size_t i = 0; i < kCheckSettingFields.size(); ++i) {
        texts.inFile[i] = given[i] != nullptr;
        texts.*kCheckSettingFields[i] = QString::fromUtf8(given[i] != nullptr ? given[i] : "");
    }
    return texts;
}

class CheckSettingsReadTest : public testing::TestWithParam<CheckCase> {};

// The check's settings are texts read with the window's number rules; a
// member of another kind, an arrangement of neither name or a value the
// check cannot use refuses the file, naming the member and its text. The
// worked example's water table lies at h_w = 2 m, so with Δ = 0.5 m an
// excavation depth of 1.5 m lowers nothing.
TEST_P(CheckSettingsReadTest, ReadsOrRefusesByName)
{
    const CheckCase& c = GetParam();
    const DesignContents read = DesignFromJson(WithCheck(c.check));
    if (c.read) {
        ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
        EXPECT_EQ(read.design->check, *c.read);
        EXPECT_EQ(read.design->check.inFile, c.read->inFile);
        EXPECT_TRUE(read.design->unknownKeys.isEmpty());
    } else {
        ASSERT_FALSE(read.design.has_value());
        EXPECT_TRUE(read.problem.contains(QString::fromUtf8(c.phrase))) << read.problem.toStdString();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Check, CheckSettingsReadTest,
    testing::Values(
        CheckCase{"AllGiven", R"({"wellOffset":"1.5","arrangement":"even","excavationDepth":"7.5","levelBelowBottom":"1"})",
                  Texts("1.5", "even", "7.5", "1")},
        CheckCase{"EmptyTextsAreDefaults", R"({"wellOffset":"","arrangement":"","excavationDepth":"","levelBelowBottom":""})",
                  Texts("", "", "", "")},
        CheckCase{"EmptyObject", "{}", Texts(nullptr, nullptr, nullptr, nullptr)},
        CheckCase{"CornersFirst", R"({"arrangement":"corners-first"})", Texts(nullptr, "corners-first", nullptr, nullptr)},
        CheckCase{"NumberAtTheStartAsInABox", R"({"wellOffset":"2 m","excavationDepth":"7.5米"})",
                  Texts("2 m", nullptr, "7.5米", nullptr)},
        CheckCase{"DepthJustDeepEnough", R"({"excavationDepth":"1.6"})", Texts(nullptr, nullptr, "1.6", nullptr)},
        CheckCase{"LargerDeltaMakesItDeepEnough", R"({"excavationDepth":"1.5","levelBelowBottom":"0.6"})",
                  Texts(nullptr, nullptr, "1.5", "0.6")},
        CheckCase{"ZeroOffsetAndDelta", R"({"wellOffset":"0","levelBelowBottom":"0","excavationDepth":"3"})",
                  Texts("0", nullptr, "3", "0")},
        CheckCase{"NotAnObject", R"("even")", std::nullopt, "设计验算参数（\"check\"）不是一组键值"},
        CheckCase{"Null", "null", std::nullopt, "设计验算参数（\"check\"）不是一组键值"},
        CheckCase{"AList", R"(["1.5"])", std::nullopt, "设计验算参数（\"check\"）不是一组键值"},
        CheckCase{"OffsetANumber", R"({"wellOffset":1.5})", std::nullopt,
                  "“井位外移距离”（\"check\" 中的 \"wellOffset\"）的值不是文字"},
        CheckCase{"DepthNull", R"({"excavationDepth":null})", std::nullopt,
                  "“基坑开挖深度”（\"check\" 中的 \"excavationDepth\"）的值不是文字"},
        CheckCase{"DeltaAnObject", R"({"levelBelowBottom":{"value":"0.5"}})", std::nullopt,
                  "“降水后水位低于坑底”（\"check\" 中的 \"levelBelowBottom\"）的值不是文字"},
        CheckCase{"ArrangementTrue", R"({"arrangement":true})", std::nullopt,
                  "“布井方式”（\"check\" 中的 \"arrangement\"）的值不是文字"},
        CheckCase{"TextTooLong", R"({"wellOffset":")" + QByteArray(kMaxInputTextLength + 1, '1') + R"("})",
                  std::nullopt, "“井位外移距离”（\"check\" 中的 \"wellOffset\"）的文字超过 1000 个字符"},
        CheckCase{"ArrangementUnknown", R"({"arrangement":"corners"})", std::nullopt,
                  "“布井方式”（\"check\" 中的 \"arrangement\"）的值“corners”无法识别。"
                  "应为 corners-first（四角优先）或 even（沿周边等距）"},
        CheckCase{"ArrangementInCaptionWords", R"({"arrangement":"四角优先"})", std::nullopt, "的值“四角优先”无法识别"},
        CheckCase{"ArrangementOtherCase", R"({"arrangement":"Even"})", std::nullopt, "的值“Even”无法识别"},
        CheckCase{"OffsetNegative", R"({"wellOffset":"-1"})", std::nullopt,
                  "“井位外移距离”（\"check\" 中的 \"wellOffset\"）的值“-1”不能采用。井位外移距离 e 不能为负数。"},
        CheckCase{"OffsetBeyondADouble", R"({"wellOffset":"1e400"})", std::nullopt,
                  "的值“1e400”不能采用。井位外移距离 e 不是有限的数值。"},
        CheckCase{"DeltaNegative", R"({"levelBelowBottom":"-0.1"})", std::nullopt,
                  "“降水后水位低于坑底”（\"check\" 中的 \"levelBelowBottom\"）的值“-0.1”不能采用。"
                  "降水后水位低于坑底 Δ 不能为负数。"},
        CheckCase{"DepthBeyondADouble", R"({"excavationDepth":"-1e999"})", std::nullopt,
                  "基坑开挖深度 D 不是有限的数值。"},
        CheckCase{"DepthLowersNothing", R"({"excavationDepth":"1.5"})", std::nullopt,
                  "“基坑开挖深度”（\"check\" 中的 \"excavationDepth\"）的值“1.5”不能采用。基坑开挖深度 D 过小"},
        CheckCase{"DepthReadAsZero", R"({"excavationDepth":"深度 8 m"})", std::nullopt,
                  "的值“深度 8 m”不能采用。基坑开挖深度 D 过小"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });
// clang-format on

// Every setting given, and members of a later version inside "check",
// come back from a save; the keys are the ones the engine and the report
// name; the file's format version stays 1.
TEST(DesignFileCheck, RoundTripKeepsSettingsAndALaterVersionsMembers)
{
    const DesignContents read = DesignFromJson(WithCheck(
        R"({"wellOffset":"1.5","arrangement":"even","excavationDepth":"7.50","levelBelowBottom":"",
            "layoutNote":"东侧为施工便道","later":{"points":[[1,2]]}})"));
    ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
    EXPECT_EQ(read.design->check.unknownKeys.keys(),
              (QStringList{QStringLiteral("later"), QStringLiteral("layoutNote")}));
    const QByteArray json = DesignToJson(*read.design);
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(root.value(QStringLiteral("version")), QJsonValue(1));
    const QJsonObject check = root.value(QStringLiteral("check")).toObject();
    EXPECT_EQ(check.value(QString::fromUtf8(CheckSettingName(CheckSetting::WellOffset))).toString(),
              QStringLiteral("1.5"));
    EXPECT_EQ(check.value(QStringLiteral("arrangement")).toString(), QStringLiteral("even"));
    EXPECT_EQ(check.value(QString::fromUtf8(CheckSettingName(CheckSetting::ExcavationDepth))).toString(),
              QStringLiteral("7.50"));
    EXPECT_EQ(check.value(QString::fromUtf8(CheckSettingName(CheckSetting::LevelBelowBottom))),
              QJsonValue(QString()));
    EXPECT_EQ(check.value(QStringLiteral("later"))[QStringLiteral("points")][0][1].toInt(), 2);

    const DesignContents again = DesignFromJson(json);
    ASSERT_TRUE(again.design.has_value()) << again.problem.toStdString();
    EXPECT_EQ(*again.design, *read.design);
    EXPECT_EQ(DesignToJson(*again.design), json);

    const ReadCheckSettings settings = CheckSettingsOf(*again.design);
    EXPECT_TRUE(settings.problems.empty());
    EXPECT_EQ(settings.settings, (CheckSettings{1.5, Arrangement::Even, 7.5, 0.5}));
}

// Saving writes a setting when it is filled or the file gave it, and adds
// no empty one: a design at its defaults is saved without "check".
TEST(DesignFileCheck, SavingAddsNoEmptySetting)
{
    struct Case {
        const char* name;
        QByteArray check;  // the file's "check" member, or nothing
        std::function<void(CheckSettingsTexts&)> edit;
        const char* saved;  // the keys of the saved "check", sorted; empty: none saved
    };
    const auto none = [](CheckSettingsTexts&) {};
    const Case cases[] = {
        {"None", "", none, ""},
        {"EmptyObject", "{}", none, ""},
        {"OneText", R"({"wellOffset":"1"})", none, "wellOffset"},
        {"AnEmptyTextKept", R"({"excavationDepth":"","arrangement":"even"})", none,
         "arrangement excavationDepth"},
        {"ALaterMember", R"({"later":[1]})", none, "later"},
        {"SettingTyped", "", [](CheckSettingsTexts& c) { c.levelBelowBottom = QStringLiteral("1"); },
         "levelBelowBottom"},
        {"SettingClearedStays", R"({"wellOffset":"1"})", [](CheckSettingsTexts& c) { c.wellOffset.clear(); },
         "wellOffset"},
        {"TypedThenClearedIsNotAdded", "",
         [](CheckSettingsTexts& c) {
             c.arrangement = QStringLiteral("even");
             c.arrangement.clear();
         },
         ""},
    };
    for (const Case& c : cases) {
        DesignContents read = DesignFromJson(WithCheck(c.check));
        ASSERT_TRUE(read.design.has_value()) << c.name << ": " << read.problem.toStdString();
        c.edit(read.design->check);
        const QJsonObject saved = QJsonDocument::fromJson(DesignToJson(*read.design)).object();
        const QStringList keys = saved.value(QStringLiteral("check")).toObject().keys();
        EXPECT_EQ(keys.join(QLatin1Char(' ')).toStdString(), c.saved) << c.name;
        EXPECT_EQ(saved.contains(QStringLiteral("check")), *c.saved != '\0') << c.name;
        EXPECT_EQ(saved.value(QStringLiteral("version")), QJsonValue(1)) << c.name;
    }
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
        // An escape sequence, a line break and a right-to-left override
        // quoted from a file stand as replacement characters.
        {QStringLiteral("1\x1b[31m\r\n2"), 20, QStringLiteral("1\uFFFD[31m\uFFFD\uFFFD2")},
        {QStringLiteral("1\u202E5"), 20, QStringLiteral("1\uFFFD5")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Abbreviated(c.text, c.shown), c.expected) << c.text.toStdString() << " " << c.shown;
}

using DesignFileTest = test_support::FileTest;

// The message for a failure, or an empty text for none.
QString Message(const std::optional<FileError>& error)
{
    return error ? FileErrorMessage(*error) : QString();
}

// Whatever is typed comes back exactly: full-width digits, units, quotes,
// blanks, control characters and the longest text a box holds.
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
                    QString(kMaxInputTextLength, QLatin1Char('9'))};
    design.project = FullProject();
    design.project.location = QString(kMaxInputTextLength, QChar(0x5730));
    design.project.designer = QStringLiteral("\t\n\U0001F600");
    const QString path = Path("一号坑 设计.pitwell");
    ASSERT_EQ(Message(WriteDesignFile(path, design)), QString());
    const LoadedDesign loaded = ReadDesignFile(path);
    ASSERT_TRUE(loaded.design.has_value()) << Message(loaded.error).toStdString();
    EXPECT_EQ(*loaded.design, design);
}

// A text longer than a box holds makes the window slow and large; such a
// file is refused, naming the input.
TEST(DesignFileText, LongerThanABoxHoldsIsRefused)
{
    const auto withPitLength = [](qsizetype length) {
        return R"({"format":"pitwell-design","version":1,"wellType":"confined-complete","inputs":{"pitLength":")" +
               QByteArray(length, '6') + R"("}})";
    };
    const DesignContents longest = DesignFromJson(withPitLength(kMaxInputTextLength));
    ASSERT_TRUE(longest.design.has_value()) << longest.problem.toStdString();
    EXPECT_EQ(longest.design->texts[0].size(), kMaxInputTextLength);

    const DesignContents tooLong = DesignFromJson(withPitLength(kMaxInputTextLength + 1));
    EXPECT_FALSE(tooLong.design.has_value());
    EXPECT_TRUE(tooLong.problem.contains(QStringLiteral("“基坑长度”（\"pitLength\"）的文字超过 1000 个字符")))
        << tooLong.problem.toStdString();
}

class ReadRefusalTest;

struct ReadRefusal {
    const char* name;
    std::function<QString(ReadRefusalTest&)> make;  // makes the path to read
    const char* phrase;
};

void PrintTo(const ReadRefusal& c, std::ostream* out)
{
    *out << c.name;
}

class ReadRefusalTest : public test_support::FileTest, public testing::WithParamInterface<ReadRefusal> {
public:
    using FileTest::Path;
    QString Folder() const { return folder.path(); }
#ifdef __linux__
    std::optional<test_support::Fifo> fifo;
#endif
};

// What cannot be a design file is refused before it is read, saying what
// it is and naming it. A pipe would make the program wait for ever in
// open().
TEST_P(ReadRefusalTest, SaysWhatItIs)
{
    const QString path = GetParam().make(*this);
    const LoadedDesign loaded = ReadDesignFile(path);
    ASSERT_FALSE(loaded.design.has_value());
    const QString message = Message(loaded.error);
    EXPECT_TRUE(message.contains(QStringLiteral("无法打开设计文件“%1”").arg(QDir::toNativeSeparators(path))))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().phrase))) << message.toStdString();
#ifdef __linux__
    if (fifo)
        EXPECT_FALSE(fifo->WasOpened());
#endif
}

#ifdef __linux__
// Symbolic links, as Windows has none that QFile::link makes (it makes
// shortcuts).
QString LinkTo(const QString& link, const QString& target)
{
    EXPECT_TRUE(QFile::link(target, link));
    return link;
}
#endif

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Paths, ReadRefusalTest,
    testing::Values(
        ReadRefusal{"Missing", [](auto& t) { return t.Path("gone.pitwell"); }, "文件不存在"},
        ReadRefusal{"AFolder", [](auto& t) { return t.Folder(); }, "这是一个文件夹"},
#ifdef __linux__
        ReadRefusal{"APipe", [](auto& t) {
            t.fifo.emplace(t.Path("pipe.pitwell"));
            return t.Path("pipe.pitwell"); }, "不是普通文件"},
        ReadRefusal{"LinkToADevice", [](auto& t) {
            return LinkTo(t.Path("device.pitwell"), QStringLiteral("/dev/zero")); }, "不是普通文件"},
        ReadRefusal{"LinkLoop", [](auto& t) {
            LinkTo(t.Path("b.pitwell"), t.Path("a.pitwell"));
            return LinkTo(t.Path("a.pitwell"), t.Path("b.pitwell")); }, "符号链接构成循环"},
        ReadRefusal{"NameTooLong", [](auto& t) {
            return t.Path("x") + QString(300, QLatin1Char('x')) + QStringLiteral(".pitwell"); }, "路径太长"},
#endif
        ReadRefusal{"OverSixteenMegabytes", [](auto& t) {
            QFile huge(t.Path("huge.pitwell"));
            EXPECT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(kMaxDesignFileBytes + 1));
            return huge.fileName(); }, "超过 16 MB"}),
    [](const testing::TestParamInfo<ReadRefusal>& info) { return info.param.name; });
// clang-format on

// A design that could not be opened again is not written, and the earlier
// file stays.
TEST_F(DesignFileTest, RefusesToWriteWhatCouldNotBeOpenedAgain)
{
    struct Case {
        std::function<void(Design&)> spoil;
        QString phrase;
    };
    const Case cases[] = {
        {[](Design& d) { d.texts[0] = QString(kMaxInputTextLength + 1, QLatin1Char('6')); },
         QStringLiteral("“基坑长度”中的文字超过 1000 个字符")},
        {[](Design& d) { d.project.approvedBy = QString(kMaxInputTextLength + 1, QChar(0x738B)); },
         QStringLiteral("“审核”中的文字超过 1000 个字符")},
        {[](Design& d) { d.check.levelBelowBottom = QString(kMaxInputTextLength + 1, QLatin1Char('1')); },
         QStringLiteral("“降水后水位低于坑底”中的文字超过 1000 个字符")},
        // The water table typed after the settings, deeper than the pit
        // goes: the file would be refused on opening.
        {[](Design& d) {
             d.check.excavationDepth = QStringLiteral("8");
             d.texts[7] = QStringLiteral("9");
         },
         QStringLiteral("设计验算参数中“基坑开挖深度”（\"check\" 中的 \"excavationDepth\"）的值“8”不能采用。"
                        "基坑开挖深度 D 过小")},
        {[](Design& d) { d.check.arrangement = QStringLiteral("random"); },
         QStringLiteral("“布井方式”（\"check\" 中的 \"arrangement\"）的值“random”无法识别")},
        // A later version's key read compact can grow past the size a file
        // may have when written indented.
        {[](Design& d) {
             d.unknownKeys.insert(QStringLiteral("later"), QString(kMaxDesignFileBytes, QLatin1Char('x')));
         },
         QStringLiteral("设计超过 16 MB")},
    };
    const QString path = Path("design.pitwell");
    ASSERT_EQ(Message(WriteDesignFile(path, WorkedExample())), QString());
    for (const Case& c : cases) {
        Design spoilt = WorkedExample();
        c.spoil(spoilt);
        const QString error = Message(WriteDesignFile(path, spoilt));
        EXPECT_TRUE(error.contains(c.phrase)) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("原有文件未作改动"))) << error.toStdString();
        EXPECT_EQ(ReadDesignFile(path).design, WorkedExample());
    }
}

// A later version's many keys, read compact, fit the limit only written
// compact: the design is saved so, and opens again the same.
TEST_F(DesignFileTest, DesignTooLargeIndentedIsWrittenCompact)
{
    // Deep in nesting, each of a few thousand numbers takes a line of
    // some two thousand blanks when indented.
    QJsonArray nested;
    for (int i = 0; i < 9000; ++i)
        nested.append(i % 10);
    for (int depth = 0; depth < 500; ++depth)
        nested = QJsonArray{nested};
    Design design = WorkedExample();
    design.unknownKeys.insert(QStringLiteral("later"), nested);
    ASSERT_GT(DesignToJson(design).size(), kMaxDesignFileBytes);
    const QString path = Path("design.pitwell");
    ASSERT_EQ(Message(WriteDesignFile(path, design)), QString());
    EXPECT_LE(QFileInfo(path).size(), kMaxDesignFileBytes);
    EXPECT_EQ(ReadDesignFile(path).design, design);
}

// A design file just under the limit, with one project text, opens and
// saves unchanged: the save adds nothing that would take it over.
TEST_F(DesignFileTest, DesignJustUnderTheLimitSavesUnchanged)
{
    QJsonObject root = QJsonDocument::fromJson(kWorkedExample).object();
    root.insert(QStringLiteral("project"), QJsonObject{{QStringLiteral("name"), QStringLiteral("一号楼")}});
    root.insert(QStringLiteral("later"), QString());
    const qsizetype room = kMaxDesignFileBytes - QJsonDocument(root).toJson(QJsonDocument::Compact).size();
    root.insert(QStringLiteral("later"), QString(room - 1, QLatin1Char('x')));
    const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Compact);
    ASSERT_EQ(json.size(), kMaxDesignFileBytes - 1);
    const QString path = Path("design.pitwell");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(json) == json.size());
    file.close();

    const LoadedDesign loaded = ReadDesignFile(path);
    ASSERT_TRUE(loaded.design.has_value()) << Message(loaded.error).toStdString();
    EXPECT_EQ(Message(WriteDesignFile(path, *loaded.design)), QString());
    EXPECT_EQ(Contents(path), json);
}

TEST_F(DesignFileTest, FolderInTheWayIsReported)
{
    const QString path = Path("design.pitwell");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("design.pitwell")));
    const QString error = Message(WriteDesignFile(path, WorkedExample()));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("同名的文件夹"))) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(DesignFileTest, MissingFolderIsReported)
{
    const QString error = Message(WriteDesignFile(Path("no-such-folder/design.pitwell"), WorkedExample()));
    EXPECT_TRUE(error.contains(QStringLiteral("文件夹不存在"))) << error.toStdString();
}

#ifdef __linux__
struct WriteRefusal {
    const char* name;
    std::function<QString(const QString& folder)> make;  // the path to write; empty where it cannot be made
    const char* phrase;
};

void PrintTo(const WriteRefusal& c, std::ostream* out)
{
    *out << c.name;
}

class WriteRefusalTest : public test_support::FileTest, public testing::WithParamInterface<WriteRefusal> {};

// Only a new file or a regular one is written. Saving over a link to a
// device would put the design in place of the device node.
TEST_P(WriteRefusalTest, LeavesWhatIsThere)
{
    const QString path = GetParam().make(folder.path());
    if (path.isEmpty())
        GTEST_SKIP() << "making a device node takes root";
    const QStringList before =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    struct stat targetBefore = {};
    const bool targetExists = stat(QFile::encodeName(path).constData(), &targetBefore) == 0;

    const QString error = Message(WriteDesignFile(path, WorkedExample()));

    EXPECT_TRUE(error.contains(QStringLiteral("无法保存设计文件“%1”").arg(QDir::toNativeSeparators(path))))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().phrase))) << error.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), before);
    struct stat targetAfter = {};
    if (targetExists) {
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &targetAfter), 0);
        EXPECT_EQ(targetAfter.st_mode, targetBefore.st_mode);
        EXPECT_EQ(targetAfter.st_ino, targetBefore.st_ino);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Targets, WriteRefusalTest,
    testing::Values(
        WriteRefusal{"APipe", [](const QString& folder) {
            QString pipe = folder + QStringLiteral("/pipe.pitwell");
            EXPECT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            return pipe; }, "不是普通文件"},
        WriteRefusal{"LinkToAPipe", [](const QString& folder) {
            EXPECT_EQ(mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe")).constData(), 0600), 0);
            return LinkTo(folder + QStringLiteral("/design.pitwell"), folder + QStringLiteral("/pipe")); },
            "不是普通文件"},
        WriteRefusal{"LinkToADevice", [](const QString& folder) {
            if (!test_support::MakeDevice(folder + QStringLiteral("/full")))
                return QString();
            return LinkTo(folder + QStringLiteral("/design.pitwell"), folder + QStringLiteral("/full")); },
            "不是普通文件"},
        WriteRefusal{"LinkLoop", [](const QString& folder) {
            LinkTo(folder + QStringLiteral("/b.pitwell"), folder + QStringLiteral("/a.pitwell"));
            return LinkTo(folder + QStringLiteral("/a.pitwell"), folder + QStringLiteral("/b.pitwell")); },
            "符号链接构成循环"},
        WriteRefusal{"NameTooLong", [](const QString& folder) {
            return folder + QStringLiteral("/") + QString(300, QLatin1Char('x')) + QStringLiteral(".pitwell"); },
            "路径太长"}),
    [](const testing::TestParamInfo<WriteRefusal>& info) { return info.param.name; });
// clang-format on

Design ChangedExample(qsizetype textLength)
{
    Design design = WorkedExample();
    design.texts[0] = QString(textLength, QLatin1Char('7'));
    return design;
}

// A write that fails part-way, under a file-size limit, must leave the
// earlier file whole. A small design is the case that hides it: all of it
// waits in a buffer, and only the flush when the file is committed fails.
TEST_F(DesignFileTest, FailedWriteLeavesTheEarlierFileWhole)
{
    const QString path = Path("design.pitwell");
    for (const qsizetype textLength : {qsizetype{2}, kMaxInputTextLength}) {
        ASSERT_EQ(Message(WriteDesignFile(path, WorkedExample())), QString());
        const QByteArray before = Contents(path);
        const QString error = test_support::WithFileSizeLimit(
            64, [&] { return Message(WriteDesignFile(path, ChangedExample(textLength))); });

        EXPECT_TRUE(error.contains(QStringLiteral("写入失败"))) << textLength << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("原有文件未作改动"))) << error.toStdString();
        EXPECT_EQ(Contents(path), before) << textLength;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("design.pitwell")});
    }
}

// Ctrl+S on a full disk: the old file stays whole and the failure is
// reported, naming the file.
TEST(DesignFileOnAFullDisk, SaveLeavesTheEarlierFileWhole)
{
    const test_support::SmallDisk disk(64);
    if (!disk.SkipReason().isEmpty())
        GTEST_SKIP() << disk.SkipReason().toStdString();
    const QString path = disk.Path("一号坑.pitwell");
    ASSERT_EQ(Message(WriteDesignFile(path, WorkedExample())), QString());
    const QByteArray before = test_support::FileTest::Contents(path);
    disk.Fill();

    const QString error = Message(WriteDesignFile(path, ChangedExample(2)));

    EXPECT_TRUE(error.contains(
        QStringLiteral("无法保存设计文件“%1”：写入失败，磁盘可能已满").arg(QDir::toNativeSeparators(path))))
        << error.toStdString();
    EXPECT_EQ(test_support::FileTest::Contents(path), before);
    EXPECT_EQ(ReadDesignFile(path).design, WorkedExample());
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("filler"), QStringLiteral("一号坑.pitwell")}));
}
#endif

// Wells placed by hand are numbers, written so that each reads back as the
// same double (a tenth, the smallest subnormal, a long mantissa, a well far
// off the pit; minus zero as zero, the same place), and the typed flow is a
// text.
TEST(DesignFileWells, WrittenAsTheyWereAndReadBackBitForBit)
{
    DesignContents read = DesignFromJson(WithCheck(""));
    ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
    read.design->check.wells = {
        {0.1, 0.2}, {5e-324, -0.0}, {123456.78901234567, 1e300}, {-2.5, 40.000000000000007}, {60, 40}};
    read.design->check.flowPerWell = QStringLiteral("520.5");
    const QByteArray json = DesignToJson(*read.design);
    const QJsonObject check =
        QJsonDocument::fromJson(json).object().value(QStringLiteral("check")).toObject();
    EXPECT_EQ(check.keys(), (QStringList{QStringLiteral("flowPerWell"), QStringLiteral("wells")}));
    EXPECT_EQ(check.value(QStringLiteral("wells")).toArray().size(), 5);
    EXPECT_TRUE(json.contains(R"("x": 60)")) << json.toStdString();

    const DesignContents again = DesignFromJson(json);
    ASSERT_TRUE(again.design.has_value()) << again.problem.toStdString();
    EXPECT_EQ(again.design->check, read.design->check);
    for (std::size_t i = 0; i < read.design->check.wells.size(); ++i) {
        EXPECT_EQ(again.design->check.wells[i].X, read.design->check.wells[i].X) << i;
        EXPECT_EQ(again.design->check.wells[i].Y, read.design->check.wells[i].Y) << i;
    }
    EXPECT_EQ(again.design->check.wells[1].X, 5e-324);
    EXPECT_EQ(DesignToJson(*again.design), json);
    const ReadCheckSettings settings = CheckSettingsOf(*again.design);
    EXPECT_EQ(settings.typedFlow, 520.5);

    // Without wells and with the flow solved, nothing is added.
    Design plain = *again.design;
    plain.check.wells.clear();
    plain.check.flowPerWell.clear();
    EXPECT_FALSE(QJsonDocument::fromJson(DesignToJson(plain)).object().contains(QStringLiteral("check")));
}

// A well that is not an object of two finite numbers, more wells than the
// check takes, or a typed flow that is not a positive number refuses the
// file, naming the member and the well.
TEST(DesignFileWells, RefusedByName)
{
    QByteArray tooMany = "[";
    for (std::size_t i = 0; i <= kMaxPlacedWells; ++i)
        tooMany += i == 0 ? R"({"x":1,"y":2})" : R"(,{"x":1,"y":2})";
    tooMany += "]";
    struct Case {
        const char* name;
        QByteArray check;
        const char* phrase;
    };
    const Case cases[] = {
        {"NotAList", R"({"wells":{"x":1,"y":2}})", "“自定义布井”（\"check\" 中的 \"wells\"）不是一组井位"},
        {"TooMany", R"({"wells":)" + tooMany + "}", "有 10001 口井，超过 10000 口"},
        {"TextCoordinate", R"({"wells":[{"x":1,"y":2},{"x":"3","y":4}]})",
         "的第 2 口井（J2）不是由两个有限数"},
        {"MissingY", R"({"wells":[{"x":1}]})", "的第 1 口井（J1）"},
        {"AnotherMember", R"({"wells":[{"x":1,"y":2,"z":0}]})", "的第 1 口井（J1）"},
        {"APair", R"({"wells":[[1,2]]})", "的第 1 口井（J1）"},
        {"Null", R"({"wells":[null]})", "的第 1 口井（J1）"},
        {"FlowANumber", R"({"flowPerWell":520})",
         "“单井设计流量”（\"check\" 中的 \"flowPerWell\"）的值不是文字"},
        {"FlowZero", R"({"flowPerWell":"0"})", "的值“0”不能采用。单井设计流量应为正数"},
        {"FlowNegative", R"({"flowPerWell":"-5"})", "的值“-5”不能采用"},
        {"FlowNotANumber", R"({"flowPerWell":"abc"})", "的值“abc”不能采用"},
        {"FlowTooLong", R"({"flowPerWell":")" + QByteArray(kMaxInputTextLength + 1, '1') + R"("})",
         "的文字超过 1000 个字符"},
    };
    for (const Case& c : cases) {
        const DesignContents read = DesignFromJson(WithCheck(c.check));
        ASSERT_FALSE(read.design.has_value()) << c.name;
        EXPECT_TRUE(read.problem.contains(QString::fromUtf8(c.phrase)))
            << c.name << ": " << read.problem.toStdString();
    }
    // A coordinate beyond a double is refused, whether by the parser or as
    // not finite.
    EXPECT_FALSE(DesignFromJson(WithCheck(R"({"wells":[{"x":1e400,"y":0}]})")).design.has_value());
}

}  // namespace
}  // namespace pitwell::files
