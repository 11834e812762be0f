// The calculate button, driven through the real window.
#include "window_fixture.h"

namespace pitwell::ui::testing {
namespace {

using S = ScreenState;

class CalculateTest : public WindowTest {
protected:
    void ChooseType(const char* option)
    {
        Click("Command1");
        Click(option);
    }

    void TypeInputs(const std::vector<QString>& values)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            Type(kInputBoxes[i], values[i]);
    }

    void TypeWorkedExample()
    {
        for (std::size_t i = 0; i < kInputCount; ++i)
            Type(kInputBoxes[i], QString::fromLatin1(test_support::kWorkedExampleTexts[i]));
    }

    QStringList Results()
    {
        QStringList texts;
        for (const char* name : kResultBoxes)
            texts << Text(name);
        return texts;
    }

    // Clicks Command4 expecting the error report, and returns its text.
    QString CalculateExpectingError()
    {
        answerer.Expect(QMessageBox::Ok);
        Click("Command4");
        EXPECT_TRUE(answerer.AllAnswered());
        if (answerer.Seen().empty())
            return {};
        const SeenBox& box = answerer.Seen().back();
        EXPECT_EQ(box.title, QStringLiteral("计算错误"));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        return box.text;
    }

    const QStringList kEmpty{QString(), QString(), QString(), QString(), QString()};
};

// How a text gets into a box: typed key by key, committed by a Chinese
// input method, or pasted whole.
enum class Entry { Typed, Committed, Pasted };

struct BoxText {
    const char* box;
    QString text;
    Entry entry = Entry::Typed;
};

struct SuccessCase {
    const char* name;
    const char* option;
    std::vector<BoxText> changes;  // to the worked example
    QStringList results;
};

void PrintTo(const SuccessCase& c, std::ostream* out)
{
    *out << c.name;
}

class SuccessfulCalculationTest : public CalculateTest, public ::testing::WithParamInterface<SuccessCase> {};

// The worked example, as typed or with texts that read as the same numbers:
// the five boxes show every digit, and the typed texts stay as they were.
TEST_P(SuccessfulCalculationTest, ShowsAllFiveResults)
{
    const SuccessCase& c = GetParam();
    ChooseType(c.option);
    TypeWorkedExample();
    for (const BoxText& change : c.changes) {
        switch (change.entry) {
        case Entry::Typed: Type(change.box, change.text); break;
        case Entry::Committed: Commit(change.box, change.text); break;
        case Entry::Pasted: Find<QLineEdit>(change.box)->setText(change.text); break;
        }
    }
    Click("Command4");
    EXPECT_EQ(Screen(), S::Results);
    EXPECT_EQ(Results(), c.results);
    for (const BoxText& change : c.changes)
        EXPECT_EQ(Text(change.box), change.text) << change.box;
    EXPECT_TRUE(Selected(c.option));
    // Long numbers show their leading digits, not their tails.
    EXPECT_EQ(Find<QLineEdit>("Text8")->cursorPosition(), 0);
}

const QStringList kConfinedComplete{QStringLiteral("2637.27220871127"), QStringLiteral("576"),
                                    QStringLiteral("5"), QStringLiteral("25.9646540655045"),
                                    QStringLiteral("40")};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, SuccessfulCalculationTest,
    ::testing::Values(
        SuccessCase{"ConfinedComplete", "Option4", {}, kConfinedComplete},
        SuccessCase{"UnconfinedIncompleteNeedsThreeWells", "Option1", {},
                    {QStringLiteral("1666.27890993217"), QStringLiteral("576"), QStringLiteral("3"),
                     QStringLiteral("25.9646540655045"), QStringLiteral("66.6666666666667")}},
        SuccessCase{"TrailingUnitIgnoredAndKept", "Option4", {{"Text1", QStringLiteral("60m")}}, kConfinedComplete},
        SuccessCase{"FullWidthFromAnInputMethod", "Option4",
                    {{"Text1", QStringLiteral("６０"), Entry::Committed},
                     {"Text6", QStringLiteral("０．４"), Entry::Committed}}, kConfinedComplete},
        // Pasted from a document: invisible characters before the number.
        SuccessCase{"NoBreakSpaceBeforeTheWaterTable", "Option4",
                    {{"Text13", QStringLiteral("\u00A0" "2"), Entry::Pasted}}, kConfinedComplete},
        SuccessCase{"ByteOrderMarkAndZeroWidthSpace", "Option4",
                    {{"Text1", QStringLiteral("\uFEFF\u200B" "60"), Entry::Pasted},
                     {"Text14", QStringLiteral("\u202A" "20\u202C"), Entry::Pasted}}, kConfinedComplete},
        // The longest text a box holds, or any Unicode at all, reads as the
        // number at its start.
        SuccessCase{"HugeAndStrangeTexts", "Option4",
                    {{"Text1", QStringLiteral("60") + QString(files::kMaxInputTextLength - 2, QChar(0x6C34)), Entry::Pasted},
                     {"Text7", QString::fromUtf8("4\xF0\x9F\x98\x80\xE2\x80\xAE\x00z", 9), Entry::Pasted}},
                    kConfinedComplete}),
    [](const ::testing::TestParamInfo<SuccessCase>& info) { return info.param.name; });
// clang-format on

TEST_F(CalculateTest, EmptyBoxesSwitchToResultsThenReport)
{
    ChooseType("Option4");
    const QString message = CalculateExpectingError();
    EXPECT_EQ(Screen(), S::Results);
    EXPECT_EQ(Results(), kEmpty);
    EXPECT_TRUE(message.contains(QStringLiteral("基坑长度"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("空白的输入框按0计"))) << message.toStdString();
}

// Q < q / 1.1: the count truncates to 0 and the spacing fails; the four
// values computed before it are not shown either.
TEST_F(CalculateTest, PitThatNeedsLessThanOneWell)
{
    ChooseType("Option4");
    TypeInputs({QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1"),
                QStringLiteral("6"), QStringLiteral("0.4"), QString(), QString(), QStringLiteral("20")});
    const QString message = CalculateExpectingError();
    EXPECT_EQ(Results(), kEmpty);
    EXPECT_TRUE(message.contains(QStringLiteral("总井数为0"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("井间距"))) << message.toStdString();
}

// A failed recalculation empties the boxes: the old results must not stand
// beside inputs that have changed since.
TEST_F(CalculateTest, FailedRecalculationLeavesNoOldResults)
{
    ChooseType("Option4");
    TypeWorkedExample();
    Click("Command4");
    ASSERT_EQ(Text("Text10"), QStringLiteral("5"));
    Click("Command6");
    Type("Text4", QStringLiteral("0"));
    const QString message = CalculateExpectingError();
    EXPECT_EQ(Screen(), S::Results);
    EXPECT_EQ(Results(), kEmpty);
    EXPECT_TRUE(message.contains(QStringLiteral("水位降深"))) << message.toStdString();

    // The window goes on: recalculate with a sound value, then leave.
    Click("Command6");
    Type("Text4", QStringLiteral("6"));
    Click("Command4");
    EXPECT_EQ(Text("Text10"), QStringLiteral("5"));
    answerer.Expect(QMessageBox::No);
    Click("Command7");
    EXPECT_EQ(Screen(), S::Results);
}

struct MessageCase {
    const char* name;
    const char* option;
    std::vector<const char*> inputs;
    std::vector<const char*> mentions;
};

void PrintTo(const MessageCase& c, std::ostream* out)
{
    *out << c.name;
}

class ErrorMessageTest : public CalculateTest, public ::testing::WithParamInterface<MessageCase> {};

// The report names the box to look at and the kind of failure.
TEST_P(ErrorMessageTest, NamesTheInputAndTheKind)
{
    const MessageCase& c = GetParam();
    ChooseType(c.option);
    std::vector<QString> values;
    for (const char* v : c.inputs)
        values.push_back(QString::fromUtf8(v));
    TypeInputs(values);
    const QString message = CalculateExpectingError();
    for (const char* mention : c.mentions)
        EXPECT_TRUE(message.contains(QString::fromUtf8(mention)))
            << message.toStdString() << " lacks " << mention;
    EXPECT_EQ(Results(), kEmpty);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Reports, ErrorMessageTest,
    ::testing::Values(
        MessageCase{"NegativeInput", "Option2", {"60", "40", "10", "6", "-1", "0.4", "4", "2", "20"},
                    {"“滤管长度”为负数", "参数无效"}},
        MessageCase{"TooLarge", "Option4", {"60", "1e999", "10", "6", "6", "0.4", "4", "2", "20"},
                    {"“基坑宽度”的数值过大", "数值溢出"}},
        MessageCase{"ZeroPermeability", "Option4", {"60", "40", "", "6", "6", "0.4", "4", "2", "20"},
                    {"渗透系数", "除数为零"}},
        MessageCase{"CorrectedDrawdownAboveDepth", "Option1", {"60", "40", "10", "1", "1", "0.4", "4", "2", "20"},
                    {"大于抽水影响深度 H0", "无压不完整井"}},
        MessageCase{"NegativeInflow", "Option2", {"60", "40", "10", "6", "6", "0.4", "4", "2", "2"},
                    {"基坑总涌水量为负数", "含水层厚度"}},
        MessageCase{"ZeroDiameter", "Option3", {"60", "40", "10", "6", "6", "0", "4", "2", "20"},
                    {"单井涌水量为0", "井径"}},
        MessageCase{"ZeroThicknessConfinedIncomplete", "Option3", {"60", "40", "10", "6", "6", "0.4", "4", "2", ""},
                    {"“含水层厚度”为0", "有压不完整井"}},
        MessageCase{"HugePitLogTermZero", "Option4", {"1e36", "40", "10", "6", "6", "0.4", "4", "2", "20"},
                    {"对数项 F 为0", "“基坑长度”和“基坑宽度”是否过大"}},
        MessageCase{"FilterTooLongConfined", "Option3", {"60", "40", "10", "6", "50", "0.4", "4", "2", "20"},
                    {"“滤管长度”大于“含水层厚度”的2倍"}}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.name; });
// clang-format on

// With none of the first three options selected the command selects Option4
// (which runs no handler) and the window ends on Results.
TEST_F(CalculateTest, SelectsOption4WhenNoneOfTheFirstThreeIs)
{
    Find("Frame2")->show();
    Find("Command1")->hide();
    ASSERT_EQ(Screen(), S::ParameterEntry);
    TypeWorkedExample();
    Click("Command4");
    EXPECT_TRUE(Selected("Option4"));
    EXPECT_EQ(Screen(), S::Results);
    EXPECT_EQ(Text("Text10"), QStringLiteral("5"));
}

TEST_F(CalculateTest, Option2AndOption3LeaveOption4Alone)
{
    for (const char* option : {"Option2", "Option3"}) {
        if (Shown("Frame3"))
            Click("Command6"), Click("Command8");
        else
            Click("Command1");
        Click(option);
        TypeWorkedExample();
        Click("Command4");
        EXPECT_FALSE(Selected("Option4")) << option;
        EXPECT_TRUE(Selected(option));
    }
}

}  // namespace
}  // namespace pitwell::ui::testing
