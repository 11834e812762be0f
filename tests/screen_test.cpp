// The screens of the window and the clicks that move between them.
#include "window_fixture.h"

#include <QEventLoop>

#include <random>
#include <string>

namespace pitwell::ui::testing {
namespace {

using S = ScreenState;

using ScreenTest = WindowTest;

TEST_F(ScreenTest, OpensOnTheWelcomeViewWithNothingChosenOrTyped)
{
    EXPECT_EQ(Screen(), S::Welcome);
    for (const char* name : {"Command1", "Command2"})
        EXPECT_TRUE(Shown(name)) << name;
    for (const char* name : {"Frame1", "Frame2", "Frame3", "Label12", "Command5"})
        EXPECT_FALSE(Shown(name)) << name;
    for (const char* name : {"Option1", "Option2", "Option3", "Option4"})
        EXPECT_FALSE(Selected(name)) << name;
    for (QLineEdit* box : form.findChildren<QLineEdit*>())
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
}

struct PathCase {
    const char* name;
    std::vector<const char*> clicks;
    ScreenState expected;
};

void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << c.name;
}

void FillWorkedExample(Form1& form);

class ScreenPathTest : public WindowTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ScreenPathTest, EndsOnTheExpectedScreen)
{
    FillWorkedExample(form);
    for (const char* control : GetParam().clicks) {
        ASSERT_TRUE(Shown(control)) << control << " is not on screen";
        Click(control);
        ASSERT_TRUE(Screen().has_value()) << "after " << control;
    }
    EXPECT_EQ(Screen(), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Transitions, ScreenPathTest,
    ::testing::Values(
        PathCase{"StartShowsTheTypes", {"Command1"}, S::TypeSelection},
        PathCase{"StartTwiceChangesNothing", {"Command1", "Command1"}, S::TypeSelection},
        PathCase{"Option1GoesToParameters", {"Command1", "Option1"}, S::ParameterEntry},
        PathCase{"Option4GoesToParameters", {"Command1", "Option4"}, S::ParameterEntry},
        PathCase{"NotesReplaceTheParameters", {"Command1", "Option2", "Command3"}, S::Notes},
        PathCase{"ContinueLeavesTheNotes", {"Command1", "Option2", "Command3", "Command5"}, S::ParameterEntry},
        PathCase{"ReselectHidesTheStartButton", {"Command1", "Option3", "Command8"}, S::TypeReselection},
        PathCase{"ReselectAnotherType", {"Command1", "Option3", "Command8", "Option1"}, S::ParameterEntry},
        PathCase{"ReselectTheSameType", {"Command1", "Option3", "Command8", "Option3"}, S::ParameterEntry},
        PathCase{"CalculateShowsResults", {"Command1", "Option4", "Command4"}, S::Results},
        PathCase{"RecalculateGoesBack", {"Command1", "Option4", "Command4", "Command6"}, S::ParameterEntry},
        PathCase{"AgainAndAgain", {"Command1", "Option4", "Command4", "Command6", "Command4"}, S::Results}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });
// clang-format on

// The worked example, so that every calculation in these tests succeeds.
void FillWorkedExample(Form1& form)
{
    const char* const values[] = {"60", "40", "10", "6", "6", "0.4", "4", "2", "20"};
    for (std::size_t i = 0; i < std::size(kInputBoxes); ++i)
        form.findChild<QLineEdit*>(QString::fromLatin1(kInputBoxes[i]))
            ->setText(QString::fromLatin1(values[i]));
}

TEST_F(ScreenTest, StartButtonNeverReturnsAfterTheFirstChoice)
{
    Click("Command1");
    EXPECT_TRUE(Shown("Command1"));
    Click("Option2");
    EXPECT_FALSE(Shown("Command1"));
    Click("Command8");
    EXPECT_FALSE(Shown("Command1"));
    EXPECT_TRUE(Selected("Option2"));
}

TEST_F(ScreenTest, TextsSurviveEveryChangeOfScreen)
{
    FillWorkedExample(form);
    Click("Command1");
    Click("Option4");
    for (const char* control : {"Command3", "Command5", "Command8", "Option4", "Command4", "Command6"})
        Click(control);
    EXPECT_EQ(Text("Text1"), QStringLiteral("60"));
    EXPECT_EQ(Text("Text14"), QStringLiteral("20"));
    EXPECT_EQ(Text("Text10"), QStringLiteral("5"));  // results kept while the panel is hidden
}

// Arrow keys in the option group select, and selecting goes on.
TEST_F(ScreenTest, KeyboardSelectionRunsTheOptionHandler)
{
    Click("Command1");
    Find("Option1")->setFocus();
    QTest::keyClick(Find("Option1"), Qt::Key_Space);
    EXPECT_EQ(Screen(), S::ParameterEntry);
    Click("Command8");
    QTest::keyClick(Find("Option1"), Qt::Key_Down);
    EXPECT_TRUE(Selected("Option2"));
    EXPECT_EQ(Screen(), S::ParameterEntry);
}

// Only the user's click moves on: an option selected from code (as opening
// a design or the calculate command does) runs no handler.
TEST_F(ScreenTest, SelectingAnOptionFromCodeRunsNoHandler)
{
    Click("Command1");
    Find<QRadioButton>("Option3")->setChecked(true);
    EXPECT_EQ(Screen(), S::TypeSelection);
    EXPECT_TRUE(Selected("Option3"));
    Click("Option3");
    EXPECT_EQ(Screen(), S::ParameterEntry);
}

// On the parameter panel Tab runs through the boxes in the layout's order,
// Text13 and Text14 after the buttons, then Command2 and back to Text1.
TEST_F(ScreenTest, TabOrderOnTheParameterPanel)
{
    Click("Command1");
    Click("Option1");
    Find("Text7")->setFocus();
    QStringList visited;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited.join(QLatin1Char(' ')).toStdString(),
              "Command3 Command4 Text13 Text14 Command8 Command2 Text1 Text2");
}

// Thousands of clicks on whatever shows: the window is always on one of its
// six screens, the typed texts never change, and the well type changes only
// when an option is clicked.
TEST_F(ScreenTest, RandomWalkKeepsTheScreensWhole)
{
    FillWorkedExample(form);
    const char* const controls[] = {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6",
                                    "Command7", "Command8", "Option1",  "Option2",  "Option3",  "Option4"};
    std::mt19937 random(1213);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(controls) - 1);
    auto selection = [this] {
        std::string chosen;
        for (const char* name : {"Option1", "Option2", "Option3", "Option4"})
            chosen += Selected(name) ? '1' : '0';
        return chosen;
    };
    int clicks = 0;
    while (clicks < 3000) {
        const char* control = controls[pick(random)];
        if (!Shown(control))
            continue;
        const bool exit = std::string(control) == "Command2" || std::string(control) == "Command7";
        if (exit)
            answerer.Expect(QMessageBox::No);
        const std::string before = selection();
        Click(control);
        ++clicks;
        if (exit)
            QTRY_VERIFY_WITH_TIMEOUT(answerer.AllAnswered(), 2000);
        ASSERT_TRUE(Screen().has_value()) << "after click " << clicks << " on " << control;
        if (std::string(control).rfind("Option", 0) != 0)
            ASSERT_EQ(selection(), before) << "after click " << clicks << " on " << control;
        ASSERT_EQ(Text("Text1"), QStringLiteral("60"));
        ASSERT_EQ(Text("Text6"), QStringLiteral("0.4"));
        ASSERT_EQ(Text("Text14"), QStringLiteral("20"));
    }
}

TEST_F(ScreenTest, ExitPromptAsksAndNoLeavesEverything)
{
    FillWorkedExample(form);
    Click("Command1");
    Click("Option3");
    Click("Command4");
    const QString inflow = Text("Text8");
    for (const char* exitButton : {"Command2", "Command7"}) {
        answerer.Expect(QMessageBox::No);
        Click(exitButton);
        EXPECT_EQ(Screen(), S::Results);
        EXPECT_EQ(Text("Text8"), inflow);
        EXPECT_TRUE(Selected("Option3"));
        EXPECT_TRUE(form.isVisible());
    }
    ASSERT_EQ(answerer.Seen().size(), 2u);
    for (const SeenBox& box : answerer.Seen()) {
        EXPECT_EQ(box.title, QStringLiteral("退出"));
        EXPECT_EQ(box.text, QStringLiteral("确实是想退出？"));
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.buttons, (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
        EXPECT_EQ(box.defaultButton, QStringLiteral("是"));
    }
}

// Yes ends the program: the running event loop is told to stop with 0.
// Enter answers Yes, since Yes is the default button.
TEST_F(ScreenTest, EnterAtTheExitPromptEndsTheProgram)
{
    answerer.ExpectKey(Qt::Key_Return);
    QEventLoop loop;
    QTimer::singleShot(0, &form, [this] { Click("Command2"); });
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0);

    // Asking the application to end leaves every later event loop refusing
    // to run until the application's own loop starts again; start and end
    // it once so that the tests after this one can show message boxes.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();
}

// Closing the window otherwise asks nothing.
TEST_F(ScreenTest, ClosingTheWindowAsksNothing)
{
    Click("Command1");
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(answerer.Seen().empty());
}

}  // namespace
}  // namespace pitwell::ui::testing
