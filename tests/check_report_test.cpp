// The design check's JSON report and the exit code of `pitwell --check`.
#include "check_report.h"
#include "vocabulary.h"
#include "worked_example.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace pitwell::check {
namespace {

// The inputs are the shared worked example and only the well type varies. The default type gives
// the figures the tests below quote: 5 wells, 40 m spacing and a well capacity of 576 m³/d.
DesignSteps WorkedExample(WellType type = WellType::ConfinedComplete)
{
    return ComputeDesignSteps(test_support::kWorkedExample, type);
}

// The report of a design with the check's settings.
QByteArray Report(const DesignSteps& steps, const CheckSettings& settings = {})
{
    // One set of steps feeds the check, the results and the solver, so the parts of the report
    // describe the same design. The settings reach only the solver, which is why the design's own
    // keys must not move when a test varies them.
    return CheckReportJson(CheckDesign(steps, CheckOptions{.WithMap = false}), ResultsOf(steps),
                           SolveRecommendedDesign(steps, settings));
}

// A report's recommended part for checks made up by hand, where no design
// was solved.
RecommendedDesign NoneSolved()
{
    // The default-built design is given a reason because a report without a recommended design has
    // to say why. This one adds no note of its own, so a test using it can count exactly the notes
    // it put into the check.
    RecommendedDesign none;
    none.Reason = NoDesign::InvalidSettings;
    return none;
}

// Keeps the order given, so a comparison with keys read from the raw text also checks the order in
// which they were written. Use Sorted where only the set of keys matters.
QStringList Names(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

// A missing key gives an undefined value, not a null one, and isNull() is false for it. A test
// that expects null therefore also fails when the key was left out of the report.
QJsonValue At(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key));
}

// EXPECT is used because a fatal assertion needs a function returning void. After a parse error
// the returned object is empty, so the caller's lookups yield undefined values and fail as
// ordinary expectations.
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
    // The raw text is scanned because QJsonObject does not keep the written order. A top-level
    // member starts its line with exactly two spaces and a quote; deeper members have another
    // space there and are passed over. In `  "yield": 5` the name starts at index 3 and the next
    // quote is at 8, so 5 characters are taken.
    QStringList keys;
    for (const QByteArray& line : json.split('\n')) {
        if (line.startsWith("  \""))
            keys << QString::fromUtf8(line.mid(3, line.indexOf('"', 3) - 3));
    }
    return keys;
}

// Sorted the same way as the Sorted helpers below, so comparing the two lists compares the keys as
// sets.
QStringList Keys(const QJsonObject& object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// The list is taken by value, so sorting it leaves the caller's written order intact.
QStringList Sorted(QStringList keys)
{
    keys.sort();
    return keys;
}

QStringList Sorted(std::initializer_list<const char*> names)
{
    return Sorted(Names(names));
}

// Each variant carries all of these keys even when it was not computed; the values are then null.
// Comparisons go through Sorted, so the order here is not tested.
const QStringList kVariantKeys =
    Names({"name", "inflow", "wellCount", "designFlowPerWell", "minimumDrawdown", "capacitySatisfied",
           "yieldSatisfied", "drawdownSatisfied", "satisfied"});

// The check is computed once and serves both as the source of the JSON and as the expected values.
// Comparisons are exact where the report must repeat a computed double digit for digit; the few
// EXPECT_NEAR lines pin the calculation itself to known figures.
TEST(CheckReportTest, WorkedExampleHasEveryKeyInOrderAndEveryNumberExactly)
{
    const DesignSteps steps = WorkedExample();
    const DesignCheck check = CheckDesign(steps, CheckOptions{.WithMap = false});
    const QByteArray json = CheckReportJson(check, ResultsOf(steps), SolveRecommendedDesign(steps, {}));
    const QJsonObject report = Parse(json);

    // This list is in written order, so moving a key in the report fails here even though a JSON
    // reader would not notice.
    EXPECT_EQ(TopLevelKeys(json), Names({"format",
                                         "version",
                                         "wellType",
                                         "results",
                                         "requiredDrawdown",
                                         "influenceRadius",
                                         "designFlowPerWell",
                                         "yield",
                                         "points",
                                         "minimum",
                                         "drained",
                                         "capacitySatisfied",
                                         "yieldSatisfied",
                                         "drawdownSatisfied",
                                         "satisfied",
                                         "variants",
                                         "notes",
                                         "settings",
                                         "recommended",
                                         "recommendedReason",
                                         "custom"}));
    // Checks the line scan against the real parser: a top-level key sharing a line with another,
    // or written twice, would make the two lists differ.
    EXPECT_EQ(Keys(report), Sorted(TopLevelKeys(json)));
    EXPECT_EQ(At(report, "format").toString(), QStringLiteral("pitwell-check"));
    EXPECT_TRUE(json.contains("\n  \"version\": 2,\n"));
    EXPECT_EQ(At(report, "wellType").toString(), QStringLiteral("confined-complete"));

    const QJsonObject results = At(report, "results").toObject();
    EXPECT_EQ(Keys(results), Sorted({"inflow", "wellCapacity", "wellCount", "wellDepth", "wellSpacing"}));
    EXPECT_EQ(At(results, "inflow").toDouble(), ResultsOf(steps).TotalInflow);
    // These three follow from each other: 1.1 x 2637.27 / 576 is about 5.04, which truncates to 5
    // wells, and the 200 m perimeter divided by 5 gives 40 m.
    EXPECT_EQ(At(results, "wellCapacity").toDouble(), 576.0);
    EXPECT_EQ(At(results, "wellCount").toDouble(), 5.0);
    EXPECT_EQ(At(results, "wellDepth").toDouble(), ResultsOf(steps).WellDepth);
    EXPECT_EQ(At(results, "wellSpacing").toDouble(), 40.0);

    // The top level repeats the figures of the Design variant; the other variants appear only in
    // the variants array.
    const VariantCheck& design = check.Of(CheckVariant::Design);
    EXPECT_EQ(At(report, "requiredDrawdown").toDouble(), 6.0);
    EXPECT_EQ(At(report, "influenceRadius").toDouble(), check.InfluenceRadius);
    EXPECT_EQ(At(report, "designFlowPerWell").toDouble(), design.FlowPerWell);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(check.Yield.has_value());
    EXPECT_EQ(At(report, "yield").toDouble(), *check.Yield);

    const QJsonArray points = At(report, "points").toArray();
    ASSERT_EQ(points.size(), static_cast<qsizetype>(kPitPointCount));
    // The order must match that of the check's Points, since entry i of both is compared: the
    // centre, the corners clockwise from the top left, then the sides clockwise from the top. The
    // y axis points down, so the bottom side has the larger y.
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
    // An absolute figure, since the loop above only compares the report with the check it was made
    // from. Five wells 40 m apart round the pit, starting at the top-left corner, lie 36.06,
    // 22.36, 30, 22.36 and 36.06 m from the centre. The sum of ln(169.7 / r) is 8.884, and 580.2 /
    // (2 pi x 200) x 8.884 = 4.102 m.
    EXPECT_NEAR(At(points[0].toObject(), "drawdown").toDouble(), 4.102, 0.0005);

    const QJsonObject minimum = At(report, "minimum").toObject();
    EXPECT_EQ(Keys(minimum), Sorted({"x", "y", "drawdown"}));
    EXPECT_EQ(At(minimum, "drawdown").toDouble(), design.Least->Drawdown);
    // Well under the required 6 m, which is why drawdownSatisfied is false below.
    EXPECT_NEAR(At(minimum, "drawdown").toDouble(), 3.46552, 0.00001);
    // Comparing with QJsonValue(false) tells false from null and from a missing key; toBool()
    // would give false for all three.
    EXPECT_EQ(At(report, "drained"), QJsonValue(false));

    // The flow per well is 1.1 x 2637.27 / 5 = 580.2 m³/d, just over the capacity of 576, because
    // truncating 5.04 wells to 5 leaves each well a little more to pump.
    EXPECT_EQ(At(report, "capacitySatisfied"), QJsonValue(false));
    EXPECT_EQ(At(report, "yieldSatisfied"), QJsonValue(true));
    EXPECT_EQ(At(report, "drawdownSatisfied"), QJsonValue(false));
    EXPECT_EQ(At(report, "satisfied"), QJsonValue(false));

    const QJsonArray variants = At(report, "variants").toArray();
    ASSERT_EQ(variants.size(), 3);
    // The three tables are indexed together and follow the order of check.Variants. About 5.04
    // wells are needed, so the design has 5 and the rounded-up variant 6.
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
        // Only the last variant passes. That does not help the report as a whole: the top-level
        // verdict and the exit code follow the design variant.
        EXPECT_EQ(At(variant, "satisfied"), QJsonValue(satisfied[i])) << variantNames[i];
    }
    // The worked example has no notes, and the key must still hold an array, not null.
    EXPECT_TRUE(At(report, "notes").isArray());
    EXPECT_EQ(CheckExitCode(check), kExitNotSatisfied);
}

// Beyond the wells the check searches, the least point is left out; a
// yield out of the range of a double is left out too. Each is null, and so
// is every verdict resting on it; nothing else is.
TEST(CheckReportTest, PartsNotComputedAreNullAndSoAreTheirVerdicts)
{
    const DesignSteps steps = WorkedExample();
    // Starts from a real check and takes parts away by hand, which reaches the partly computed
    // state without a design of very many wells.
    DesignCheck check = CheckDesign(steps, CheckOptions{.WithMap = false});
    // A reference into the check, so the edits below reach the report and the exit code.
    VariantCheck& design = check.Variants[static_cast<std::size_t>(CheckVariant::Design)];
    design.Points.reset();
    design.Least.reset();
    design.Drained.reset();
    design.Shortfall.reset();
    // The worked example really fails this verdict. It is set to Satisfied because one failed
    // verdict would settle the overall one, and this test needs it to stay undecided.
    design.Capacity = Verdict::Satisfied;
    design.Drawdown = Verdict::NotComputed;
    check.Yield.reset();
    design.Yield = Verdict::NotComputed;
    // The overall verdict is a stored field, so it has to be combined again after the three it
    // rests on were changed.
    design.Overall = CombineVerdicts({design.Capacity, design.Yield, design.Drawdown});
    VariantCheck& base10 = check.Variants[static_cast<std::size_t>(CheckVariant::Base10)];
    // Assigning a fresh VariantCheck clears every figure, so the variant's identity has to be put
    // back; the report still names a variant it could not compute.
    base10 = VariantCheck{};
    base10.Variant = CheckVariant::Base10;
    base10.Omitted = Omission{OmissionReason::Base10Failed};

    const QJsonObject report = Parse(CheckReportJson(check, ResultsOf(steps), NoneSolved()));
    // Null here must mean an explicit null: a key dropped from the report would give an undefined
    // value and fail.
    for (const char* key :
         {"yield", "points", "minimum", "drained", "yieldSatisfied", "drawdownSatisfied", "satisfied"})
        EXPECT_TRUE(At(report, key).isNull()) << key;
    // What was computed stays in the report beside the nulls: the capacity verdict and the flow do
    // not rest on the points or the yield.
    EXPECT_EQ(At(report, "capacitySatisfied"), QJsonValue(true));
    EXPECT_EQ(At(report, "designFlowPerWell").toDouble(), design.FlowPerWell);
    const QJsonObject variant = At(report, "variants").toArray()[2].toObject();
    EXPECT_EQ(Keys(variant), Sorted(kVariantKeys));
    EXPECT_EQ(At(variant, "name").toString(), QStringLiteral("base-10"));
    for (const QString& key : kVariantKeys) {
        if (key != QLatin1String("name"))
            EXPECT_TRUE(variant.value(key).isNull()) << key.toStdString();
    }
    // Nothing failed but two verdicts are unknown, so the code is neither that of success nor that
    // of failure.
    EXPECT_EQ(CheckExitCode(check), kExitNotComputed);

    // A design variant whose flows leave the range of a double shows none.
    design.Computed = false;
    // FlowPerWell still holds its number; clearing the Computed flag alone must be enough to make
    // the key null.
    EXPECT_TRUE(
        At(Parse(CheckReportJson(check, ResultsOf(steps), NoneSolved())), "designFlowPerWell").isNull());
}

// Only the overall verdict of the design decides, as combined from its three parts.
TEST(CheckReportTest, ExitCodeFollowsTheDesignsThreeVerdicts)
{
    using V = Verdict;
    struct Case {
        V capacity, yield, drawdown;
        int code;
    };
    // A failure outranks an unknown: Satisfied, NotSatisfied, NotComputed gives the not-satisfied
    // code, since computing the last part could not rescue the design. Without a failure, one
    // unknown is enough for the not-computed code.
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
        // Kept consistent with the three parts above, as in a check made by CheckDesign.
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
    // The sum is 0.30000000000000004, not 0.3, so a writer that stops at 15 or 16 digits fails.
    // The next two values are the smallest and the largest positive doubles.
    check.RequiredDrawdown = 0.1 + 0.2;
    check.InfluenceRadius = std::numeric_limits<double>::denorm_min();
    check.Yield = 1.7976931348623157e308;
    check.Variants[0].FlowPerWell = -0.0;
    check.Notes.push_back({NoteCode::LongPit, {240, 0}});
    // The three values do not fit together as a radius and a pit; they exercise the number format
    // of the message. The expected sentence has a true minus sign in both the mantissa and the
    // exponent of −1e−300, and a plus in 1e+300.
    check.Notes.push_back({NoteCode::RadiusNearPit, {-1e-300, 0.5, 1e300}});
    DesignResults results;
    results.TotalInflow = 2637.2722087112716;
    results.WellDepth = std::nan("");  // no number: null, not invalid JSON

    const QJsonObject report = Parse(CheckReportJson(check, results, NoneSolved()));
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
    // Negative zero keeps its sign in the text. The comparison of the parsed value further down
    // cannot see that, as -0.0 equals 0.0, so the text alone pins it.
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
        const QByteArray json = CheckReportJson(DesignCheck{}, results, NoneSolved());
        // The trailing comma and space close the number: without them the text 5 would also match
        // the start of 5.0 or 50.
        EXPECT_TRUE(json.contains("\"inflow\": " + c.text + ", ")) << c.text.toStdString() << "\n"
                                                                   << json.toStdString();
        EXPECT_EQ(At(At(Parse(json), "results").toObject(), "inflow").toDouble(), c.value)
            << c.text.toStdString();
    }
}

// The keys of a multi-line object's members, in the order they are
// written: those indented `depth` steps.
QStringList MemberKeys(const QByteArray& json, const char* object, qsizetype depth)
{
    // The object's own line is looked up at the two-space indent of the top level, so a nested
    // member of the same name is not taken for it.
    const QByteArray start = "\n  \"" + QByteArray(object) + "\": {\n";
    const qsizetype from = json.indexOf(start);
    // The closing brace stands one step further out than the members. With a depth of 2 it is a
    // line starting with two spaces and a brace, while members start with four spaces and a quote.
    const QByteArray end = "\n" + QByteArray(2 * (depth - 1), ' ') + "}";
    const QByteArray body = json.mid(from + start.size() - 1, json.indexOf(end, from) - from);
    // The quote is part of the prefix, so lines nested deeper, which have another space there, are
    // skipped.
    const QByteArray indent = QByteArray(2 * depth, ' ') + '"';
    QStringList keys;
    for (const QByteArray& line : body.split('\n')) {
        if (line.startsWith(indent))
            keys << QString::fromUtf8(
                line.mid(indent.size(), line.indexOf('"', indent.size()) - indent.size()));
    }
    return keys;
}

// The recommended design of the worked example (60/40/10/6/6/0.4/4/2/20,
// s_d = s = 6 m, corners first), computed independently of this program:
// the least count whose ring gives 6 m everywhere in the pit with each well
// within q = 576 m³/d. The confined incomplete well is checked as the
// confined complete one.
TEST(CheckReportRecommended, WorkedExampleGivesTheCountsWorkedByHand)
{
    struct Case {
        WellType type;
        double offset;
        double count;
        double flow;   // q_d
        double total;  // n q_d
    };
    // The totals are the count times the rounded flow: 9 x 523.99 = 4715.91. Moving the ring 1 m
    // outwards takes the wells further from the pit, so the same nine wells must each pump 533.15
    // instead of 523.99 m³/d.
    const Case cases[] = {
        {WellType::ConfinedComplete, 0, 9, 523.99, 4715.91},
        {WellType::ConfinedComplete, 1, 9, 533.15, 4798.35},
        {WellType::ConfinedIncomplete, 0, 9, 523.99, 4715.91},
        {WellType::UnconfinedComplete, 0, 8, 490.10, 3920.80},
        {WellType::UnconfinedIncomplete, 0, 8, 498.61, 3988.88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vocabulary::WellTypeKey(c.type).toStdString() + " e = " + std::to_string(c.offset));
        CheckSettings settings;
        settings.WellOffset = c.offset;
        const DesignSteps steps = WorkedExample(c.type);
        const QByteArray json = Report(steps, settings);
        const QJsonObject report = Parse(json);

        EXPECT_EQ(
            MemberKeys(json, "recommended", 2),
            Names({"wellCount", "standbyWells", "designFlowPerWell", "requiredFlowPerWell",
                   "limitFlowPerWell", "limitBy", "totalFlow", "points", "minimum", "wells", "satisfied"}));
        const QJsonObject recommended = At(report, "recommended").toObject();
        EXPECT_EQ(Keys(recommended), Sorted(MemberKeys(json, "recommended", 2)));
        // Compared as text, so that a count written as 9.0 fails.
        EXPECT_TRUE(json.contains("\n    \"wellCount\": " + QByteArray::number(c.count) + ",\n"));
        EXPECT_TRUE(json.contains("\n    \"standbyWells\": 1,\n"));
        EXPECT_TRUE(json.contains("\n    \"limitFlowPerWell\": 576,\n"));
        // Names which bound on a well's flow is the tighter one; here it is the well's own
        // capacity, the 576 on the line above.
        EXPECT_EQ(At(recommended, "limitBy").toString(), QStringLiteral("q"));
        const double flow = At(recommended, "designFlowPerWell").toDouble();
        // The tolerance only covers binary rounding: the design flow is already rounded to 0.01
        // m³/d, so the table's two decimals are the whole number.
        EXPECT_NEAR(flow, c.flow, 1e-9);
        EXPECT_NEAR(At(recommended, "totalFlow").toDouble(), c.total, 1e-9);
        // q_req before its rounding up to 0.01 m³/d.
        const double required = At(recommended, "requiredFlowPerWell").toDouble();
        // Together with the next line this shows the rounding goes up, by less than one step.
        // Rounding down would leave the pit short of the required drawdown.
        EXPECT_LE(required, flow);
        EXPECT_GT(required, flow - 0.01);
        EXPECT_EQ(At(recommended, "satisfied"), QJsonValue(true));
        EXPECT_TRUE(At(report, "recommendedReason").isNull());

        const QJsonObject minimum = At(recommended, "minimum").toObject();
        EXPECT_EQ(Keys(minimum), Sorted({"x", "y", "drawdown"}));
        EXPECT_GE(At(minimum, "drawdown").toDouble(), 6.0);
        // The rounded-up flow overshoots only slightly. For 523.99 m³/d the excess is at most 0.01
        // / 523.98 of 6 m, about 0.0001 m.
        EXPECT_LT(At(minimum, "drawdown").toDouble(), 6.001);
        if (c.type == WellType::ConfinedComplete && c.offset == 0) {
            // A tie between two mirror-image points on the bottom side.
            const double x = At(minimum, "x").toDouble();
            // Either of the two points, at about 10.83 or 49.17 m, may be reported; folding x
            // about the middle of the 60 m side accepts both.
            EXPECT_NEAR(std::min(x, 60 - x), 10.83, 0.005);
            EXPECT_EQ(At(minimum, "y").toDouble(), 40.0);
        }

        // J1 at the ring's top-left corner, a well at each corner; every
        // well's water stays above its filter's top, H_w - l_s - l below
        // the ground.
        const QJsonArray wells = At(recommended, "wells").toArray();
        // Fatal, because the first well is read by index next.
        ASSERT_EQ(wells.size(), static_cast<qsizetype>(c.count));
        EXPECT_EQ(Keys(wells[0].toObject()), Sorted({"x", "y", "drawdown", "levelDepth"}));
        // The offset e moves each side of the ring outwards, so its top-left corner is at (-e, -e)
        // in coordinates that start at the pit's own corner.
        EXPECT_EQ(At(wells[0].toObject(), "x").toDouble(), -c.offset);
        EXPECT_EQ(At(wells[0].toObject(), "y").toDouble(), -c.offset);
        // With a well depth of 25.96 m this is 25.96 - 4 - 6 = 15.96 m below the ground.
        const double filterTop = (ResultsOf(steps).WellDepth - 4) - 6;
        int corners = 0;
        for (const auto& well : wells) {
            const QJsonObject w = well.toObject();
            const double x = At(w, "x").toDouble();
            const double y = At(w, "y").toDouble();
            // Adds 1 for a well exactly on a corner of the ring. With e = 1 the corners have x at
            // -1 or 61 and y at -1 or 41, and exact comparison works because these are whole
            // numbers.
            corners += (x == -c.offset || x == 60 + c.offset) && (y == -c.offset || y == 40 + c.offset);
            EXPECT_GT(At(w, "drawdown").toDouble(), 6.0);
            EXPECT_LE(At(w, "levelDepth").toDouble(), filterTop);
        }
        EXPECT_EQ(corners, 4);

        const QJsonObject settingsRead = At(report, "settings").toObject();
        // Without an excavation depth the settings show null for it, and the required drawdown
        // stays at the typed 6 m. The text match also fixes the key order and the single-line
        // form.
        EXPECT_TRUE(json.contains("\n  \"settings\": {\"wellOffset\": " + QByteArray::number(c.offset) +
                                  ", \"arrangement\": \"corners-first\", \"excavationDepth\": null, "
                                  "\"levelBelowBottom\": 0.5, \"requiredDrawdown\": 6},\n"))
            << json.toStdString();
        EXPECT_EQ(Keys(settingsRead), Sorted({"wellOffset", "arrangement", "excavationDepth",
                                              "levelBelowBottom", "requiredDrawdown"}));
        // Only this one note is ruled out; notes about the well type or the pit may be present.
        for (const auto& note : At(report, "notes").toArray())
            EXPECT_NE(At(note.toObject(), "code").toString(), QStringLiteral("required-drawdown-raised"));
    }
}

// The excavation depth raises the drawdown the recommended design is
// solved for only where D + Δ - h_w is more than the typed s; then a note
// says so, after the check's own notes. The design's own keys stay as
// they were.
TEST(CheckReportRecommended, ExcavationDepthRaisesTheRequiredDrawdownWithANote)
{
    struct Case {
        double depth;  // D, with Δ = 0.5 and h_w = 2
        const char* arrangement;
        double required;  // s_d
        bool noted;
    };
    // With Δ = 0.5 and h_w = 2, a depth of 9 m gives 9 + 0.5 - 2 = 7.5 m, above s = 6 and so
    // raised. A depth of 7 m gives 5.5 m, and the typed 6 m stands.
    const Case cases[] = {
        {9, "even", 7.5, true},
        {7, "corners-first", 6, false},
        {7.5, "even", 6, false},  // D + Δ - h_w = s: not raised
    };
    const DesignSteps steps = WorkedExample();
    // The report with default settings is the baseline that the variants of each case must equal.
    const QJsonObject plain = Parse(Report(steps));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        CheckSettings settings;
        settings.ExcavationDepth = c.depth;
        // The names in the table must be ones ArrangementFromName accepts, since its result is
        // dereferenced at once.
        settings.Layout = *ArrangementFromName(c.arrangement);
        const QJsonObject report = Parse(Report(steps, settings));
        const QJsonObject read = At(report, "settings").toObject();
        EXPECT_EQ(At(read, "excavationDepth").toDouble(), c.depth);
        EXPECT_EQ(At(read, "arrangement").toString(), QString::fromLatin1(c.arrangement));
        EXPECT_EQ(At(read, "requiredDrawdown").toDouble(), c.required);
        // Two keys share this name: the one in the settings is s_d, which the recommended design
        // is solved for, and this top-level one is the typed s, which the design is checked
        // against.
        EXPECT_EQ(At(report, "requiredDrawdown").toDouble(), 6.0);
        EXPECT_EQ(At(report, "variants"), At(plain, "variants"));
        EXPECT_GE(At(At(report, "recommended").toObject(), "minimum")[QStringLiteral("drawdown")].toDouble(),
                  c.required);
        const QJsonArray notes = At(report, "notes").toArray();
        // The worked example's own check has no notes, so the count is exactly that of the
        // raised-drawdown note.
        ASSERT_EQ(notes.size(), c.noted ? 1 : 0);
        if (c.noted) {
            EXPECT_EQ(At(notes[0].toObject(), "code").toString(), QStringLiteral("required-drawdown-raised"));
            EXPECT_EQ(At(notes[0].toObject(), "message").toString(),
                      QStringLiteral("按基坑开挖深度，要求降深 s_d = D + Δ − h_w = 9 + 0.5 − 2 = 7.5 m，"
                                     "大于输入的水位降深 s = 6 m：输入的水位降深不足以使水位降至坑底以下；"
                                     "推荐方案按 s_d 求解，其余方案仍按 s 验算。"));
        }
    }
}

// Where no ring can be found the report says why, with its code and the
// sentence the dialog shows; the design's own keys and exit code are those
// of its check alone.
TEST(CheckReportRecommended, NoDesignGivesTheReasonInsteadOfTheDesign)
{
    struct Case {
        const char* code;
        DesignInputs inputs;
        WellType type;
        CheckSettings settings;
        const char* phrase;
    };
    CheckSettings farRing;
    farRing.WellOffset = 200;  // R = 169.7 m <= 20 + 200 m
    CheckSettings deepPit;
    deepPit.ExcavationDepth = 25;  // s_d = 23.5 m >= H = 20 m
    CheckSettings negative;
    negative.WellOffset = -1;
    const DesignInputs workedExample = test_support::kWorkedExample;
    // A 20 km trench: 1.1 Q / q is some 42,560 wells.
    const DesignInputs trench{20000, 20, 50, 6, 1, 0.1, 4, 2, 20};
    // Each row reaches its reason in its own way: through a ring offset, an excavation depth or a
    // negative offset, or through the trench's inputs with default settings. Only a characteristic
    // part of each message is matched.
    const Case cases[] = {
        {"unreachable", workedExample, WellType::ConfinedComplete, farRing, "影响半径 R = 169.706 m 不大于"},
        {"drawdown-too-deep", workedExample, WellType::UnconfinedComplete, deepPit,
         "要求降深 s_d = 23.5 m 不小于含水层厚度 H = 20 m"},
        {"too-many-wells", trench, WellType::ConfinedComplete, {}, "井数增至 10000 口仍无满足要求的布置"},
        {"invalid-settings", workedExample, WellType::ConfinedComplete, negative, "设计验算参数有误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const DesignSteps steps = ComputeDesignSteps(c.inputs, c.type);
        const DesignCheck check = CheckDesign(steps, CheckOptions{.WithMap = false});
        const QByteArray json =
            CheckReportJson(check, ResultsOf(steps), SolveRecommendedDesign(steps, c.settings));
        const QJsonObject report = Parse(json);
        // The key stays in the report as an explicit null, and the reason takes its place under
        // recommendedReason.
        EXPECT_TRUE(json.contains("\n  \"recommended\": null,\n"));
        const QJsonObject reason = At(report, "recommendedReason").toObject();
        EXPECT_EQ(Keys(reason), Sorted({"code", "message"}));
        EXPECT_EQ(At(reason, "code").toString(), QString::fromLatin1(c.code));
        EXPECT_TRUE(At(reason, "message").toString().contains(QString::fromUtf8(c.phrase)))
            << At(reason, "message").toString().toStdString();
        // Only settings that cannot be used leave the required drawdown out.
        EXPECT_EQ(At(At(report, "settings").toObject(), "requiredDrawdown").isNull(),
                  std::string_view(c.code) == "invalid-settings");
        // This is the verdict of the typed design, which fails its check in each of these cases
        // whatever the solver found.
        EXPECT_EQ(At(report, "satisfied"), QJsonValue(false));
    }
}

// Wells placed by hand, checked by hand: a 40 m square pit (the worked
// example's other inputs, so R = 2 x 6 x sqrt(10 x 20) = 169.7056 m) with
// wells at three corners and the fourth moved to the centre. The least
// lies at the empty corner (0, 40), 40, 56.5685, 40 and 28.2843 m from the
// wells: Σ* = 2 ln(R/40) + ln(R/56.5685) + ln(R/28.2843) = 5.780743515792,
// and q_req = 2 pi k M s / Σ* = 2 pi x 10 x 20 x 6 / Σ* = 1304.29975798.
TEST(CheckReportCustom, SquareWithOneCornerWellMovedToTheCentre)
{
    const DesignSteps steps =
        ComputeDesignSteps({40, 40, 10, 6, 6, 0.4, 4, 2, 20}, WellType::ConfinedComplete);
    const DesignCheck check = CheckDesign(steps, CheckOptions{.WithMap = false});
    const RecommendedDesign recommended = SolveRecommendedDesign(steps, {});
    // The corner left without a well is (0, 40), the bottom left, as y grows downwards.
    const std::vector<PlanPoint> wells = {{0, 0}, {40, 0}, {40, 40}, {20, 20}};
    // Both layouts below are checked on this one basis, so they differ only in where the flow
    // comes from.
    const LayoutBasis basis = MakeLayoutBasis(steps, {});

    // Without a flow argument the check solves for the least flow that reaches the required
    // drawdown everywhere in the pit.
    const LayoutCheck solved = CheckLayout(basis, wells);
    const QByteArray json = CheckReportJson(check, ResultsOf(steps), recommended, &solved);
    const QJsonObject custom = At(Parse(json), "custom").toObject();
    // The same members as the recommended design, plus flowRule after the flow, which tells a
    // solved flow from a typed one.
    EXPECT_EQ(MemberKeys(json, "custom", 2),
              Names({"wellCount", "standbyWells", "designFlowPerWell", "flowRule", "requiredFlowPerWell",
                     "limitFlowPerWell", "limitBy", "totalFlow", "points", "minimum", "wells", "satisfied"}));
    EXPECT_TRUE(json.contains("\n    \"wellCount\": 4,\n"));
    EXPECT_EQ(At(custom, "flowRule").toString(), QStringLiteral("solved"));
    EXPECT_NEAR(At(custom, "requiredFlowPerWell").toDouble(), 1304.29975798, 1e-6);
    // The required 1304.29975798 rounded up to the next 0.01 m³/d.
    EXPECT_EQ(At(custom, "designFlowPerWell").toDouble(), 1304.3);
    const QJsonObject least = At(custom, "minimum").toObject();
    EXPECT_EQ(At(least, "x").toDouble(), 0);
    EXPECT_EQ(At(least, "y").toDouble(), 40);
    // Not exactly 6, because the rounded flow is used: 6 x 1304.3 / 1304.29975798 exceeds it by
    // about a millionth of a metre.
    EXPECT_NEAR(At(least, "drawdown").toDouble(), 6, 1e-4);
    EXPECT_EQ(At(custom, "points").toArray().size(), 9);
    EXPECT_EQ(At(custom, "wells").toArray().size(), 4);
    EXPECT_FALSE(At(custom, "satisfied").toBool());  // 1304.3 m³/d is more than a well's q = 576

    // 500 m³/d typed: the least drawdown is 500 Σ* / (2 pi x 200).
    const LayoutCheck typed = CheckLayout(basis, wells, 500.0);
    const QJsonObject typedReport =
        At(Parse(CheckReportJson(check, ResultsOf(steps), recommended, &typed)), "custom").toObject();
    EXPECT_EQ(At(typedReport, "flowRule").toString(), QStringLiteral("typed"));
    // A typed flow is taken as it is, and the total is 4 x 500 = 2000.
    EXPECT_EQ(At(typedReport, "designFlowPerWell").toDouble(), 500);
    EXPECT_EQ(At(typedReport, "totalFlow").toDouble(), 2000);
    // About 2.30 m. For this confined well the drawdown is proportional to the flow, so it is also
    // 6 x 500 / 1304.3.
    EXPECT_NEAR(At(At(typedReport, "minimum").toObject(), "drawdown").toDouble(),
                500 * 5.780743515792 / (2 * 3.141592653589793 * 200), 1e-6);

    // Without wells of its own the design's custom part is null.
    EXPECT_TRUE(At(Parse(CheckReportJson(check, ResultsOf(steps), recommended)), "custom").isNull());
}

// Wells too close together and a well beyond reach are noted by name.
TEST(CheckReportCustom, NotesNameTheWells)
{
    const DesignSteps steps = WorkedExample();
    const DesignCheck check = CheckDesign(steps, CheckOptions{.WithMap = false});
    // Wells are named J1 onwards in the order given. J4 and J5 are 0.1 m apart, less than 0.4 m.
    // J6 is 340 m from the nearest point of the pit, far beyond R = 169.7 m.
    const LayoutCheck layout =
        CheckLayout(MakeLayoutBasis(steps, {}), {{0, 0}, {60, 0}, {60, 40}, {30, 20}, {30.1, 20}, {400, 20}});
    const QJsonArray notes =
        At(Parse(CheckReportJson(check, ResultsOf(steps), SolveRecommendedDesign(steps, {}), &layout)),
           "notes")
            .toArray();
    // The notes on the layout come last, so they are read from the end and earlier notes do not
    // shift them. At least two must exist before indexing.
    ASSERT_GE(notes.size(), 2);
    const QJsonObject close = notes.at(notes.size() - 2).toObject();
    const QJsonObject idle = notes.at(notes.size() - 1).toObject();
    EXPECT_EQ(At(close, "code").toString(), QStringLiteral("wells-too-close"));
    EXPECT_TRUE(At(close, "message")
                    .toString()
                    .startsWith(QStringLiteral("J4 与 J5 的间距小于两倍井半径 2r_w = 0.4 m")))
        << At(close, "message").toString().toStdString();
    EXPECT_EQ(At(idle, "code").toString(), QStringLiteral("wells-out-of-reach"));
    EXPECT_TRUE(At(idle, "message")
                    .toString()
                    .startsWith(QStringLiteral("J6 距基坑内各点均不小于影响半径 R = 169.706 m")))
        << At(idle, "message").toString().toStdString();
}

}  // namespace
}  // namespace pitwell::check
