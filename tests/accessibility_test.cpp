// What assistive tools and keyboard users get from the window.
#include "window_fixture.h"

#include <QAccessible>

namespace pitwell::ui::testing {
namespace {

// One control to look up by object name, with what an assistive tool should read for it; the
// accessible name is UTF-8 text.
struct NamedControl {
    const char* name;
    const char* accessibleName;
    QAccessible::Role role;
};

// clang-format off
const NamedControl kNamedControls[] = {
    {"Text1", "基坑长度", QAccessible::EditableText},      {"Text2", "基坑宽度", QAccessible::EditableText},
    {"Text3", "渗透系数", QAccessible::EditableText},      {"Text4", "水位降深", QAccessible::EditableText},
    {"Text5", "滤管长度", QAccessible::EditableText},      {"Text6", "井径", QAccessible::EditableText},
    {"Text7", "沉淀管长度", QAccessible::EditableText},    {"Text13", "地下水位埋深", QAccessible::EditableText},
    {"Text14", "含水层厚度", QAccessible::EditableText},   {"Text8", "基坑总涌水量", QAccessible::EditableText},
    {"Text9", "单井涌水量", QAccessible::EditableText},    {"Text10", "总井数", QAccessible::EditableText},
    {"Text11", "单井井深", QAccessible::EditableText},     {"Text12", "井间距", QAccessible::EditableText},
    {"Frame1", "请选择管井类型", QAccessible::Grouping},   {"Frame2", "请输入以下参数", QAccessible::Grouping},
    {"Frame3", "计算成果", QAccessible::Grouping},         {"Option1", "无压不完整井", QAccessible::RadioButton},
    {"Option4", "有压完整井", QAccessible::RadioButton},   {"Command1", "开始计算", QAccessible::Button},
    {"Command3", "注意事项!", QAccessible::Button},        {"Command4", "进行计算", QAccessible::Button},
    {"Command7", "离开", QAccessible::Button},
};
// clang-format on

using AccessibilityTest = WindowTest;

TEST_F(AccessibilityTest, EveryBoxIsNamedByItsLabel)
{
    for (const NamedControl& control : kNamedControls) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Find(control.name));
        // A control without an interface ends the test, since the checks after it would use a null
        // pointer; a wrong name or role is reported and the loop goes on.
        ASSERT_NE(accessible, nullptr) << control.name;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(control.accessibleName))
            << control.name;
        EXPECT_EQ(accessible->role(), control.role) << control.name;
    }
}

// One whole calculation with the keyboard alone: Space on buttons and
// options, Tab and Shift+Tab between the boxes.
TEST_F(AccessibilityTest, WholeCalculationByKeyboard)
{
    // The key goes to the widget that has the focus at that moment, not to a named one, so a
    // change in the tab order shows up as text in the wrong box or a failed check.
    auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    auto focused = [] { return QApplication::focusWidget()->objectName(); };

    ASSERT_EQ(focused(), QStringLiteral("Command1"));
    press(Qt::Key_Space);
    ASSERT_EQ(Screen(), ScreenState::TypeSelection);
    // The option group is one tab stop; Space selects the option in focus.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("Option1"));
    press(Qt::Key_Space);
    ASSERT_EQ(Screen(), ScreenState::ParameterEntry);
    ASSERT_EQ(focused(), QStringLiteral("Text1"));

    // Typing starts in Text1 and one Tab follows each value, so the seven values must stand in tab
    // order: length 60, width 40 and so on. The seventh Tab has to land on Command3.
    for (const char* value : {"60", "40", "10", "6", "6", "0.4", "4"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(value));
        press(Qt::Key_Tab);
    }
    EXPECT_EQ(focused(), QStringLiteral("Command3"));
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("Text13"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    press(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20"));
    // Back from the box after Text13: one step to Text13 and one to Command4, which stands just
    // before it in the tab order.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), QStringLiteral("Command4"));
    press(Qt::Key_Space);

    ASSERT_EQ(Screen(), ScreenState::Results);
    // Compared as text, so a change in the last of its 15 digits, or in the way numbers are
    // formatted, fails too.
    EXPECT_EQ(Text("Text8"), QStringLiteral("1666.27890993217"));
    EXPECT_EQ(Text("Text10"), QStringLiteral("3"));
    EXPECT_EQ(focused(), QStringLiteral("Command6"));
    press(Qt::Key_Space);
    EXPECT_EQ(Screen(), ScreenState::ParameterEntry);

    // Another well type: back to the types, where the arrow keys select.
    for (int i = 0; i < 30 && focused() != QStringLiteral("Command8"); ++i)
        press(Qt::Key_Tab);
    // The loop above gives up after 30 Tabs, so a Command8 out of reach fails here instead of
    // hanging the test.
    ASSERT_EQ(focused(), QStringLiteral("Command8"));
    press(Qt::Key_Space);
    ASSERT_EQ(focused(), QStringLiteral("Option1"));
    // Moving the selection is enough to open the parameters; no Space follows.
    press(Qt::Key_Down);
    EXPECT_TRUE(Selected("Option2"));
    EXPECT_EQ(Screen(), ScreenState::ParameterEntry);
}

}  // namespace
}  // namespace pitwell::ui::testing
