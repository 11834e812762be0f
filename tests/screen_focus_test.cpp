// Where the focus goes as the screen changes, and what that does to the
// texts of the boxes: a box that takes the focus as Tab gives it selects
// its text, one that loses it keeps its cursor where that left it.
#include "window_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace pitwell::ui::testing {
namespace {

using S = ScreenState;

// Longer than their boxes, so that where the cursor stands shows.
const char* const kLongTexts[] = {
    "60.000000000000000000000001", "40.000000000000000000000002", "10.000000000000000000000003",
    "6.0000000000000000000000004", "6.0000000000000000000000005", "0.4000000000000000000000006",
    "4.0000000000000000000000007", "2.0000000000000000000000008", "20.000000000000000000000009"};

// The focus moves only in the active window, as it does for a user.
class ScreenFocusTest : public WindowTest {
protected:
    ScreenFocusTest()
    {
        for (std::size_t i = 0; i < std::size(kInputBoxes); ++i)
            Find<QLineEdit>(kInputBoxes[i])->setText(QString::fromLatin1(kLongTexts[i]));
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

// A well type, the first or a later one, leaves 基坑长度 with its text
// selected: the value typed next replaces it.
TEST_F(ScreenFocusTest, ChoosingATypeSelectsTheTextOfTheFirstBox)
{
    for (const std::vector<const char*>& clicks :
         {std::vector{"Command1", "Option2"}, std::vector{"Command8", "Option3"}}) {
        for (const char* control : clicks)
            Click(control);
        ASSERT_EQ(Screen(), S::ParameterEntry);
        ASSERT_EQ(QApplication::focusWidget(), Find("Text1")) << clicks.front();
        EXPECT_EQ(Find<QLineEdit>("Text1")->selectedText(), QString::fromLatin1(kLongTexts[0]))
            << clicks.front();
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("75"));
    EXPECT_EQ(Text("Text1"), QStringLiteral("75"));
}

struct OpenCase {
    const char* name;
    std::vector<const char*> clicks;  // to the screen the design is opened on
};

void PrintTo(const OpenCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpenFocusTest : public ScreenFocusTest, public ::testing::WithParamInterface<OpenCase> {};

// From whatever screen, and wherever the focus stood, an opened design
// shows every text from its beginning, none selected, the focus in the
// first box.
TEST_P(OpenFocusTest, EveryTextShowsItsBeginning)
{
    for (const char* control : GetParam().clicks)
        Click(control);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("design.pitwell"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray inputs;
    const char* const keys[] = {"pitLength",      "pitWidth",        "permeability",
                                "drawdown",       "filterLength",    "wellDiameter",
                                "settlingLength", "waterTableDepth", "aquiferThickness"};
    for (std::size_t i = 0; i < std::size(keys); ++i)
        inputs += QByteArray(i == 0 ? "" : ", ") + '"' + keys[i] + "\": \"" + kLongTexts[i] + "0\"";
    file.write(R"({"format": "pitwell-design", "version": 1, "wellType": "confined-complete", "inputs": {)" +
               inputs + "}}");
    file.close();

    form.OpenDesign(path);
    ASSERT_EQ(Screen(), S::ParameterEntry);
    EXPECT_EQ(QApplication::focusWidget(), Find("Text1"));
    for (const char* box : kInputBoxes) {
        EXPECT_EQ(Find<QLineEdit>(box)->cursorPosition(), 0) << box;
        EXPECT_FALSE(Find<QLineEdit>(box)->hasSelectedText()) << box;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    FromEveryScreen, OpenFocusTest,
    ::testing::Values(
        OpenCase{"Welcome", {}},
        OpenCase{"TypeSelection", {"Command1"}},
        OpenCase{"TypeReselection", {"Command1", "Option1", "Command8"}},
        OpenCase{"ParameterEntry", {"Command1", "Option1"}},
        OpenCase{"Notes", {"Command1", "Option1", "Command3"}},
        OpenCase{"Results", {"Command1", "Option1", "Command4"}}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace pitwell::ui::testing
