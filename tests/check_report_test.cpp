// The design check's JSON report and the exit code of `pitwell --check`.
#include "check_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace pitwell::check {
namespace {

DesignSteps WorkedExample()
{
    const DesignInputs inputs{60, 40, 10, 6, 6, 0.4, 4, 2, 20};
    return ComputeDesignSteps(inputs, WellType::ConfinedComplete);
}

QStringList Names(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

QJsonValue At(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key));
}

QJsonObject Parse(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                     << json.toStdString();
    return document.object();
}

// The keys of the report's top level, in the order they are written.
QStringList TopLevelKeys(const QByteArray& json)
{
    QStringList keys;
    for (const QByteArray& line : json.split('\n')) {
        if (line.startsWith("  \""))
            keys << QString::fromUtf8(line.mid(3, line.indexOf('"', 3) - 3));
    }
    return keys;
}

QStringList Keys(const QJsonObject& object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

QStringList Sorted(QStringList keys)
{
    keys.sort();
    return keys;
}

QStringList Sorted(std::initializer_list<const char*> names)
{
    return Sorted(Names(names));
}

const QStringList kVariantKeys =
    Names({"name", "inflow", "wellCount", "designFlowPerWell", "minimumDrawdown", "capacitySatisfied",
           "yieldSatisfied", "drawdownSatisfied", "satisfied"});

TEST(CheckReportTest, WorkedExampleHasEveryKeyInOrderAndEveryNumberExactly)
{
    const DesignSteps steps = WorkedExample();
    const DesignCheck check = CheckDesign(steps, CheckOptions{.WithMap = false});
    const QByteArray json = CheckReportJson(check, ResultsOf(steps));
    const QJsonObject report = Parse(json);

    EXPECT_EQ(TopLevelKeys(json),
              Names({"format", "version", "wellType", "results", "requiredDrawdown", "influenceRadius",
                     "designFlowPerWell", "yield", "points", "minimum", "drained", "capacitySatisfied",
                     "yieldSatisfied", "drawdownSatisfied", "satisfied", "variants", "notes"}));
    EXPECT_EQ(Keys(report), Sorted(TopLevelKeys(json)));
    EXPECT_EQ(At(report, "format").toString(), QStringLiteral("pitwell-check"));
    EXPECT_EQ(At(report, "version").toInt(), 1);
    EXPECT_EQ(At(report, "wellType").toString(), QStringLiteral("confined-complete"));

    const QJsonObject results = At(report, "results").toObject();
    EXPECT_EQ(Keys(results), Sorted({"inflow", "wellCapacity", "wellCount", "wellDepth", "wellSpacing"}));
    EXPECT_EQ(At(results, "inflow").toDouble(), ResultsOf(steps).TotalInflow);
    EXPECT_EQ(At(results, "wellCapacity").toDouble(), 576.0);
    EXPECT_EQ(At(results, "wellCount").toDouble(), 5.0);
    EXPECT_EQ(At(results, "wellDepth").toDouble(), ResultsOf(steps).WellDepth);
    EXPECT_EQ(At(results, "wellSpacing").toDouble(), 40.0);

    const VariantCheck& design = check.Of(CheckVariant::Design);
    EXPECT_EQ(At(report, "requiredDrawdown").toDouble(), 6.0);
    EXPECT_EQ(At(report, "influenceRadius").toDouble(), check.InfluenceRadius);
    EXPECT_EQ(At(report, "designFlowPerWell").toDouble(), design.FlowPerWell);
    ASSERT_TRUE(check.Yield.has_value());
    EXPECT_EQ(At(report, "yield").toDouble(), *check.Yield);

    const QJsonArray points = At(report, "points").toArray();
    ASSERT_EQ(points.size(), static_cast<qsizetype>(kPitPointCount));
    const char* const names[] = {"centre",
                                 "corner-top-left",
                                 "corner-top-right",
                                 "corner-bottom-right",
                                 "corner-bottom-left",
                                 "side-top",
                                 "side-right",
                                 "side-bottom",
                                 "side-left"};
    for (std::size_t i = 0; i < kPitPointCount; ++i) {
        const QJsonObject point = points[static_cast<qsizetype>(i)].toObject();
        EXPECT_EQ(Keys(point), Sorted({"name", "x", "y", "drawdown"}));
        EXPECT_EQ(At(point, "name").toString(), QString::fromLatin1(names[i]));
        EXPECT_EQ(At(point, "x").toDouble(), (*design.Points)[i].X);
        EXPECT_EQ(At(point, "y").toDouble(), (*design.Points)[i].Y);
        EXPECT_EQ(At(point, "drawdown").toDouble(), (*design.Points)[i].Drawdown) << names[i];
    }
    EXPECT_NEAR(At(points[0].toObject(), "drawdown").toDouble(), 4.102, 0.0005);

    const QJsonObject minimum = At(report, "minimum").toObject();
    EXPECT_EQ(Keys(minimum), Sorted({"x", "y", "drawdown"}));
    EXPECT_EQ(At(minimum, "drawdown").toDouble(), design.Least->Drawdown);
    EXPECT_NEAR(At(minimum, "drawdown").toDouble(), 3.46552, 0.00001);
    EXPECT_EQ(At(report, "drained"), QJsonValue(false));

    EXPECT_EQ(At(report, "capacitySatisfied"), QJsonValue(false));
    EXPECT_EQ(At(report, "yieldSatisfied"), QJsonValue(true));
    EXPECT_EQ(At(report, "drawdownSatisfied"), QJsonValue(false));
    EXPECT_EQ(At(report, "satisfied"), QJsonValue(false));

    const QJsonArray variants = At(report, "variants").toArray();
    ASSERT_EQ(variants.size(), 3);
    const char* const variantNames[] = {"design", "rounded-up", "base-10"};
    const bool satisfied[] = {false, false, true};
    const double counts[] = {5, 6, 12};
    for (qsizetype i = 0; i < 3; ++i) {
        const QJsonObject variant = variants[i].toObject();
        const VariantCheck& checked = check.Variants[static_cast<std::size_t>(i)];
        EXPECT_EQ(Keys(variant), Sorted(kVariantKeys));
        EXPECT_EQ(At(variant, "name").toString(), QString::fromLatin1(variantNames[i]));
        EXPECT_EQ(At(variant, "inflow").toDouble(), checked.TotalInflow);
        EXPECT_EQ(At(variant, "wellCount").toDouble(), counts[i]);
        EXPECT_EQ(At(variant, "designFlowPerWell").toDouble(), checked.FlowPerWell);
        EXPECT_EQ(At(variant, "minimumDrawdown").toDouble(), checked.Least->Drawdown);
        EXPECT_EQ(At(variant, "satisfied"), QJsonValue(satisfied[i])) << variantNames[i];
    }
    EXPECT_TRUE(At(report, "notes").isArray());
    EXPECT_EQ(CheckExitCode(check), kExitNotSatisfied);
}

// Beyond the wells the check searches, the least point is left out; a
// yield out of the range of a double is left out too. Each is null, and so
// is every verdict resting on it; nothing else is.
TEST(CheckReportTest, PartsNotComputedAreNullAndSoAreTheirVerdicts)
{
    const DesignSteps steps = WorkedExample();
    DesignCheck check = CheckDesign(steps, CheckOptions{.WithMap = false});
    VariantCheck& design = check.Variants[static_cast<std::size_t>(CheckVariant::Design)];
    design.Points.reset();
    design.Least.reset();
    design.Drained.reset();
    design.Shortfall.reset();
    design.Capacity = Verdict::Satisfied;
    design.Drawdown = Verdict::NotComputed;
    check.Yield.reset();
    design.Yield = Verdict::NotComputed;
    design.Overall = CombineVerdicts({design.Capacity, design.Yield, design.Drawdown});
    VariantCheck& base10 = check.Variants[static_cast<std::size_t>(CheckVariant::Base10)];
    base10 = VariantCheck{};
    base10.Variant = CheckVariant::Base10;
    base10.Omitted = Omission{OmissionReason::Base10Failed};

    const QJsonObject report = Parse(CheckReportJson(check, ResultsOf(steps)));
    for (const char* key :
         {"yield", "points", "minimum", "drained", "yieldSatisfied", "drawdownSatisfied", "satisfied"})
        EXPECT_TRUE(At(report, key).isNull()) << key;
    EXPECT_EQ(At(report, "capacitySatisfied"), QJsonValue(true));
    EXPECT_EQ(At(report, "designFlowPerWell").toDouble(), design.FlowPerWell);
    const QJsonObject variant = At(report, "variants").toArray()[2].toObject();
    EXPECT_EQ(Keys(variant), Sorted(kVariantKeys));
    EXPECT_EQ(At(variant, "name").toString(), QStringLiteral("base-10"));
    for (const QString& key : kVariantKeys) {
        if (key != QLatin1String("name"))
            EXPECT_TRUE(variant.value(key).isNull()) << key.toStdString();
    }
    EXPECT_EQ(CheckExitCode(check), kExitNotComputed);

    // A design variant whose flows leave the range of a double shows none.
    design.Computed = false;
    EXPECT_TRUE(At(Parse(CheckReportJson(check, ResultsOf(steps))), "designFlowPerWell").isNull());
}

TEST(CheckReportTest, ExitCodeFollowsTheDesignsThreeVerdicts)
{
    using V = Verdict;
    struct Case {
        V capacity, yield, drawdown;
        int code;
    };
    const Case cases[] = {
        {V::Satisfied, V::Satisfied, V::Satisfied, kExitSatisfied},
        {V::NotSatisfied, V::Satisfied, V::Satisfied, kExitNotSatisfied},
        {V::Satisfied, V::Satisfied, V::NotSatisfied, kExitNotSatisfied},
        {V::Satisfied, V::NotSatisfied, V::NotComputed, kExitNotSatisfied},
        {V::Satisfied, V::Satisfied, V::NotComputed, kExitNotComputed},
    };
    for (const Case& c : cases) {
        DesignCheck check;
        VariantCheck& design = check.Variants[0];
        design.Capacity = c.capacity;
        design.Yield = c.yield;
        design.Drawdown = c.drawdown;
        design.Overall = CombineVerdicts({c.capacity, c.yield, c.drawdown});
        // Another variant's verdict does not decide the code.
        check.Variants[2].Overall = V::NotSatisfied;
        EXPECT_EQ(CheckExitCode(check), c.code);
    }
}

// Every double reads back as itself, and each note's message reads back as
// the sentence the dialog and the sheet show, in plain text.
TEST(CheckReportTest, NumbersAndNotesReadBack)
{
    DesignCheck check;
    check.RequiredDrawdown = 0.1 + 0.2;
    check.InfluenceRadius = std::numeric_limits<double>::denorm_min();
    check.Yield = 1.7976931348623157e308;
    check.Variants[0].FlowPerWell = -0.0;
    check.Notes.push_back({NoteCode::LongPit, {240, 0}});
    check.Notes.push_back({NoteCode::RadiusNearPit, {-1e-300, 0.5, 1e300}});
    DesignResults results;
    results.TotalInflow = 2637.2722087112716;
    results.WellDepth = std::nan("");  // no number: null, not invalid JSON

    const QJsonObject report = Parse(CheckReportJson(check, results));
    EXPECT_EQ(At(report, "requiredDrawdown").toDouble(), 0.1 + 0.2);
    EXPECT_EQ(At(report, "influenceRadius").toDouble(), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(At(report, "yield").toDouble(), 1.7976931348623157e308);
    EXPECT_EQ(At(At(report, "results").toObject(), "inflow").toDouble(), 2637.2722087112716);
    EXPECT_TRUE(At(At(report, "results").toObject(), "wellDepth").isNull());
    const QJsonArray notes = At(report, "notes").toArray();
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(At(notes[0].toObject(), "code").toString(), QStringLiteral("long-pit"));
    EXPECT_EQ(At(notes[0].toObject(), "message").toString(),
              QStringLiteral(
                  "基坑长宽比 L/B，大于 10，大井法假定基坑平面近于圆形或方形，狭长基坑宜分段计算涌水量。"));
    EXPECT_EQ(At(notes[1].toObject(), "code").toString(), QStringLiteral("radius-near-pit"));
    EXPECT_EQ(
        At(notes[1].toObject(), "message").toString(),
        QStringLiteral("影响半径 R = −1e−300 m 仅略大于基坑等效半径 r0 = 0.5 m（不超过 1.1r0 = 1e+300 m），"
                       "R 越过 r0 时涌水量的对数项发生跳变，计算结果对渗透系数和降深极为敏感。"));
}

// Whole numbers are integers, for readers that take a count only as one;
// every other number keeps the shortest form that reads back the same. The
// expected texts are Python's int() and repr() of each value.
TEST(CheckReportTest, WholeNumbersAreWrittenAsIntegers)
{
    struct Case {
        double value;
        QByteArray text;
    };
    const Case cases[] = {
        {100000, "100000"},
        {5, "5"},
        {1234567, "1234567"},
        {1e21, "1000000000000000000000"},
        // Past 2^53 every double is whole: written as its exact value,
        // which reads back as itself.
        {1e23, "99999999999999991611392"},
        {1.7976931348623157e308,
         "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
         "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
         "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
         "168738177180919299881250404026184124858368"},
        {-0.0, "-0"},
        {-250, "-250"},
        {0.1, "0.1"},
        {1e-05, "1e-05"},
        {123456.5, "123456.5"},
        {2.5e-320, "2.5e-320"},
    };
    for (const Case& c : cases) {
        DesignResults results;
        results.TotalInflow = c.value;
        const QByteArray json = CheckReportJson(DesignCheck{}, results);
        EXPECT_TRUE(json.contains("\"inflow\": " + c.text + ", ")) << c.text.toStdString() << "\n"
                                                                   << json.toStdString();
        EXPECT_EQ(At(At(Parse(json), "results").toObject(), "inflow").toDouble(), c.value)
            << c.text.toStdString();
    }
}

}  // namespace
}  // namespace pitwell::check
