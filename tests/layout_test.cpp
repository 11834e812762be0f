// The window's fixed layout, checked against a table of the expected pixel
// geometry written out by hand, independently of the window's own table:
// every control's container, kind, caption, pixel rectangle (twips / 15,
// rounded) and tab index.
#include "form1_layout.h"
#include "vocabulary.h"
#include "window_fixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace pitwell::ui::testing {
namespace {

// IsKind ties each kind to one Qt class. The focus and colour tests also select rows by kind, so a
// new kind has to be weighed in those conditions too.
enum class K { Frame, Label, TextBox, Button, Option };

// One expected control. The table holds 46 rows, the number the first sweep demands from the
// window, so adding a control means adding a row and raising that number.
struct Row {
    const char* name;
    K kind;
    // Null means the control is a direct child of the window, whose object name is "form1".
    const char* container;
    // Null means no caption is compared. A text box with null must be empty instead, while
    // Label12's long text is left to NotesWrapToFifteenLines.
    const char* caption;
    // Relative to the container, not to the window: Text1 at (104, 32) inside Frame2 at (344, 0)
    // stands at (448, 32) on the window.
    QRect rect;
    // Unique over the table, running from 0 to 45. Frames and labels hold numbers as well although
    // they take no focus, so the focusable controls have gaps in theirs.
    int tabIndex;
};

// clang-format off
const Row kExpected[] = {
    {"Frame1", K::Frame, nullptr, "请选择管井类型", {8, 32, 137, 217}, 1},
    {"Frame2", K::Frame, nullptr, "请输入以下参数", {344, 0, 217, 281}, 7},
    {"Frame3", K::Frame, nullptr, "计算成果", {8, 8, 169, 265}, 28},
    {"Label12", K::Label, nullptr, nullptr, {168, 40, 153, 217}, 26},
    {"Command1", K::Button, nullptr, "开始计算", {320, 280, 65, 20}, 0},
    {"Command2", K::Button, nullptr, "退出", {432, 280, 57, 20}, 2},
    {"Command5", K::Button, nullptr, "继续", {208, 272, 57, 20}, 27},
    {"Option1", K::Option, "Frame1", "无压不完整井", {16, 48, 113, 17}, 3},
    {"Option2", K::Option, "Frame1", "无压完整井", {16, 88, 113, 17}, 4},
    {"Option3", K::Option, "Frame1", "有压不完整井", {16, 128, 113, 17}, 5},
    {"Option4", K::Option, "Frame1", "有压完整井", {16, 168, 113, 17}, 6},
    {"Label3", K::Label, "Frame2", "基坑长度", {16, 32, 57, 17}, 15},
    {"Text1", K::TextBox, "Frame2", nullptr, {104, 32, 49, 18}, 8},
    {"Label4", K::Label, "Frame2", "基坑宽度", {16, 56, 57, 17}, 16},
    {"Text2", K::TextBox, "Frame2", nullptr, {104, 56, 49, 18}, 9},
    {"Label5", K::Label, "Frame2", "渗透系数", {16, 80, 57, 17}, 17},
    {"Text3", K::TextBox, "Frame2", nullptr, {104, 80, 49, 18}, 10},
    {"Label6", K::Label, "Frame2", "水位降深", {16, 104, 57, 17}, 18},
    {"Text4", K::TextBox, "Frame2", nullptr, {104, 104, 49, 18}, 11},
    {"Label7", K::Label, "Frame2", "滤管长度", {16, 128, 57, 17}, 19},
    {"Text5", K::TextBox, "Frame2", nullptr, {104, 128, 49, 18}, 12},
    {"Label8", K::Label, "Frame2", "井径", {16, 152, 41, 17}, 20},
    {"Text6", K::TextBox, "Frame2", nullptr, {104, 152, 49, 18}, 13},
    {"Label10", K::Label, "Frame2", "0.3-0.5", {160, 152, 41, 17}, 24},
    {"Label9", K::Label, "Frame2", "沉淀管长度", {16, 176, 65, 17}, 21},
    {"Text7", K::TextBox, "Frame2", nullptr, {104, 176, 49, 18}, 14},
    {"Label11", K::Label, "Frame2", "2-6", {168, 176, 33, 9}, 25},
    {"Label1", K::Label, "Frame2", "地下水位埋深", {8, 200, 73, 25}, 41},
    {"Text13", K::TextBox, "Frame2", nullptr, {104, 200, 49, 18}, 42},
    {"Label2", K::Label, "Frame2", "含水层厚度", {8, 224, 73, 17}, 43},
    {"Text14", K::TextBox, "Frame2", nullptr, {104, 224, 49, 18}, 44},
    {"Command8", K::Button, "Frame2", "重选井型", {16, 248, 57, 17}, 45},
    {"Command3", K::Button, "Frame2", "注意事项!", {80, 248, 65, 17}, 22},
    {"Command4", K::Button, "Frame2", "进行计算", {152, 248, 57, 17}, 23},
    {"Label13", K::Label, "Frame3", "基坑总涌水量", {16, 24, 73, 17}, 29},
    {"Text8", K::TextBox, "Frame3", nullptr, {96, 24, 49, 18}, 30},
    {"Label14", K::Label, "Frame3", "单井涌水量", {16, 56, 73, 17}, 31},
    {"Text9", K::TextBox, "Frame3", nullptr, {96, 56, 49, 18}, 32},
    {"Label15", K::Label, "Frame3", "总井数", {16, 88, 49, 17}, 33},
    {"Text10", K::TextBox, "Frame3", nullptr, {96, 88, 49, 18}, 34},
    {"Label16", K::Label, "Frame3", "单井井深", {16, 120, 57, 17}, 35},
    {"Text11", K::TextBox, "Frame3", nullptr, {96, 120, 49, 18}, 36},
    {"Label17", K::Label, "Frame3", "井间距", {16, 152, 41, 17}, 37},
    {"Text12", K::TextBox, "Frame3", nullptr, {96, 152, 49, 18}, 38},
    {"Command6", K::Button, "Frame3", "重新计算", {16, 216, 65, 17}, 39},
    {"Command7", K::Button, "Frame3", "离开", {104, 216, 49, 17}, 40},
};
// clang-format on

bool IsKind(QWidget* widget, K kind)
{
    // The cast yields null for a widget of another class, and also for a null widget. QPushButton
    // and QRadioButton are siblings under QAbstractButton, so neither passes for the other.
    switch (kind) {
    case K::Frame: return qobject_cast<QGroupBox*>(widget) != nullptr;
    case K::Label: return qobject_cast<QLabel*>(widget) != nullptr;
    case K::TextBox: return qobject_cast<QLineEdit*>(widget) != nullptr;
    case K::Button: return qobject_cast<QPushButton*>(widget) != nullptr;
    case K::Option: return qobject_cast<QRadioButton*>(widget) != nullptr;
    }
    return false;
}

// Tries the classes in turn, because Qt has no common accessor for a title, a label's text and a
// button's text. The widget must be one of the table's kinds: whatever is no frame, label or
// button is taken for a line edit, and that last cast is used without a test.
QString CaptionOf(QWidget* widget)
{
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
        return frame->title();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    // The shared base class covers push buttons and radio buttons in one step.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    return qobject_cast<QLineEdit*>(widget)->text();
}

using LayoutTest = WindowTest;

TEST_F(LayoutTest, WindowHasItsCaptionAndClientSize)
{
    EXPECT_EQ(form.objectName(), QStringLiteral("form1"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("欢迎使用"));
    EXPECT_EQ(form.size(), QSize(590, 305));
    EXPECT_FALSE(form.windowIcon().isNull());
}

TEST_F(LayoutTest, EveryControlStandsWhereTheLayoutPutsIt)
{
    // The search is recursive, so controls inside frames count too. The anchored pattern keeps out
    // the window's helper widgets with other names. Together with the lookup of each row below,
    // the total exposes a control that exists in the window but not in the table.
    const QList<QWidget*> all = form.findChildren<QWidget*>(
        QRegularExpression(QStringLiteral("^(Frame|Label|Text|Command|Option)\\d+$")));
    EXPECT_EQ(all.size(), 46);
    for (const Row& row : kExpected) {
        SCOPED_TRACE(row.name);
        QWidget* widget = Find(row.name);
        // ASSERT rather than EXPECT, since the lines below dereference the widget.
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(IsKind(widget, row.kind));
        const QString container =
            row.container ? QString::fromLatin1(row.container) : QStringLiteral("form1");
        // parentWidget() is the immediate parent, so a control wrapped in an extra widget inside
        // its frame would fail here.
        EXPECT_EQ(widget->parentWidget()->objectName(), container);
        EXPECT_EQ(widget->geometry(), row.rect);
        if (row.caption)
            EXPECT_EQ(CaptionOf(widget), QString::fromUtf8(row.caption));
        else if (row.kind == K::TextBox)
            EXPECT_TRUE(CaptionOf(widget).isEmpty());
    }
}

// Messages, design files and the calculation sheet name each input by the
// caption of the label beside its box.
TEST_F(LayoutTest, EachInputIsNamedAsItsLabelReads)
{
    for (const InputBox& input : ui::kInputBoxes) {
        SCOPED_TRACE(input.box);
        const QList<QLabel*> labels = form.findChildren<QLabel*>();
        // The label is found through its buddy link, not by position or name, so the test also
        // requires that each input box has a label tied to it. The list is held in a local because
        // both iterators must point into the same list.
        const auto label = std::find_if(labels.begin(), labels.end(),
                                        [&](const QLabel* l) { return l->buddy() == Find(input.box); });
        ASSERT_NE(label, labels.end());
        EXPECT_EQ((*label)->text(), vocabulary::Caption(input.quantity));
    }
}

// Every control as the window built it, frames' children included, lies
// wholly inside the client area at the initial size.
TEST_F(LayoutTest, EveryControlFitsTheClientArea)
{
    for (const Row& row : kExpected) {
        QWidget* widget = Find(row.name);
        // mapTo adds the offsets of the frames in between. Text14 at (104, 224) in Frame2 maps to
        // (448, 224), and its 49 x 18 pixels end before x = 497 and y = 242, inside 590 x 305.
        const QRect onWindow(widget->mapTo(&form, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(form.rect().contains(onWindow)) << row.name;
    }
}

// Focus moves in ascending tab index over every control that takes it, and
// from the last back to the first.
TEST_F(LayoutTest, FocusChainFollowsTheTabIndex)
{
    std::vector<const Row*> focusable;
    for (const Row& row : kExpected) {
        if (row.kind != K::Frame && row.kind != K::Label)
            focusable.push_back(&row);
    }
    // std::sort does not keep the order of equal elements; the result is definite because no two
    // rows share a tab index.
    std::sort(focusable.begin(), focusable.end(), [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t i = 0; i < focusable.size(); ++i) {
        // The modulo makes the first control follow the last: after Command8 (45) comes Command1
        // (0).
        const Row* next = focusable[(i + 1) % focusable.size()];
        QWidget* widget = Find(focusable[i]->name)->nextInFocusChain();
        // Qt's chain is a ring through all the window's widgets, including the form, frames and
        // labels, so these are stepped over. From Command1 (0) the walk must reach Command2 (2),
        // since Frame1 holds 1. Only the focus policy is asked, not visibility, so controls hidden
        // on the current view still count.
        while (widget->focusPolicy() == Qt::NoFocus || widget == &form)
            widget = widget->nextInFocusChain();
        EXPECT_EQ(widget->objectName().toStdString(), next->name) << "after " << focusable[i]->name;
    }
    for (const Row& row : kExpected) {
        if (row.kind == K::Frame || row.kind == K::Label)
            EXPECT_EQ(Find(row.name)->focusPolicy(), Qt::NoFocus) << row.name;
    }
}

// Later siblings lie above earlier ones.
TEST_F(LayoutTest, StackingDecidesTheOverlaps)
{
    // Qt keeps child widgets in stacking order, the topmost last, so a larger index means nearer
    // the viewer. Indexes are comparable only between children of the same parent.
    auto position = [this](const char* name) {
        QWidget* widget = Find(name);
        return widget->parentWidget()->children().indexOf(widget);
    };
    // All seven direct children of the window, topmost first. The order shows where they overlap:
    // Frame3 covers x from 8 to 176 and Label12 starts at 168, so Frame3 hides the label's left
    // edge.
    const char* const windowTopDown[] = {"Frame3", "Command5", "Frame2", "Command2",
                                         "Frame1", "Command1", "Label12"};
    // Comparing neighbours is enough, because the order carries over from pair to pair.
    for (std::size_t i = 1; i < std::size(windowTopDown); ++i)
        EXPECT_GT(position(windowTopDown[i - 1]), position(windowTopDown[i])) << windowTopDown[i];
    // Label1 starts at y = 200 and is 25 high, so its last pixel row is 224, the row where Label2
    // begins. Label2 has to win that row.
    EXPECT_GT(position("Label2"), position("Label1"));
    // Direct children only, because a deeper widget's index belongs to another parent's list.
    for (QWidget* child : Find("Frame2")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(child) == nullptr)
            EXPECT_GT(position(qPrintable(child->objectName())), position("Label1"))
                << child->objectName().toStdString();
    }
}

TEST_F(LayoutTest, FramesLabelsAndOptionsAreOpaqueTeal)
{
    for (const Row& row : kExpected) {
        if (row.kind != K::Frame && row.kind != K::Label && row.kind != K::Option)
            continue;
        QWidget* widget = Find(row.name);
        // Without this flag Qt does not fill a child's background from the palette, and the
        // picture behind would show through whatever colour is set.
        EXPECT_TRUE(widget->autoFillBackground()) << row.name;
        // The role is asked of the widget instead of being assumed, so the check reads the palette
        // entry the widget uses for its background.
        EXPECT_EQ(widget->palette().color(widget->backgroundRole()), QColor(0, 128, 128)) << row.name;
        EXPECT_EQ(widget->palette().color(widget->foregroundRole()), QColor(Qt::black)) << row.name;
    }
    // Whatever the system's palette, boxes are black on white.
    for (const char* box : {"Text1", "Text8"}) {
        EXPECT_EQ(Find(box)->palette().color(QPalette::Text), QColor(Qt::black)) << box;
        EXPECT_EQ(Find(box)->palette().color(QPalette::Base), QColor(Qt::white)) << box;
    }
    // Rendered, not just configured: the middle of an empty frame area is teal.
    Click("Command1");
    const QImage shot = form.grab().toImage();
    // Inside Frame1 this is y = 240 - 32 = 208, below Option4, which ends at 185, and above the
    // frame's lower edge at 217. Sample points count image pixels, which match window pixels at
    // 100 % scale.
    EXPECT_EQ(shot.pixelColor(70, 240), QColor(0, 128, 128));
}

// Enlarging the window uncovers more of the picture, unscaled, and beyond
// its 1024 x 768 pixels the plain dialog colour; nothing moves.
TEST_F(LayoutTest, EnlargingUncoversThePictureUnscaled)
{
    const QImage picture(QStringLiteral(":/pitwell/background.jpg"));
    ASSERT_EQ(picture.size(), QSize(1024, 768));
    // Copied before the resize, to be compared with the geometry afterwards.
    const QRect frame2 = Find("Frame2")->geometry();
    form.resize(1100, 800);
    const QImage shot = form.grab().toImage();
    // Outside the initial 590 x 305 but inside the picture. Equal colours at equal coordinates
    // mean that the picture is neither scaled nor shifted; the next point lies just beyond the old
    // right edge.
    EXPECT_EQ(shot.pixelColor(1000, 700), picture.pixelColor(1000, 700));
    EXPECT_EQ(shot.pixelColor(600, 10), picture.pixelColor(600, 10));
    // Right of the picture's 1024 columns; the next point lies below its 768 rows. Both are still
    // inside the 1100 x 800 window.
    EXPECT_EQ(shot.pixelColor(1050, 100), form.palette().color(QPalette::Window));
    EXPECT_EQ(shot.pixelColor(100, 790), form.palette().color(QPalette::Window));
    EXPECT_EQ(Find("Frame2")->geometry(), frame2);
}

TEST_F(LayoutTest, NoButtonIsDefaultSoEnterAndEscPressNothing)
{
    // These two clicks lead to the parameter entry view, which the keys below must not leave.
    Click("Command1");
    Click("Option2");
    Type("Text1", QStringLiteral("60"));
    QTest::keyClick(Find("Text1"), Qt::Key_Return);
    QTest::keyClick(Find("Text1"), Qt::Key_Escape);
    // Escape goes to the form as well as to the box, since either may be the one that handles it.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(Screen(), ScreenState::ParameterEntry);
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        // Checked besides isDefault() because an auto-default button in a Qt dialog becomes the
        // default one as soon as it gets the focus.
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
}

// Any text, up to what a design file may give an input box; a result box
// has no limit of its own.
TEST_F(LayoutTest, TextBoxesTakeAnyTextUpToTheirLength)
{
    // Both pairs must deduce to the same type for the braced list to compile, hence the explicit
    // qsizetype. A QLineEdit stops at 32767 characters unless told otherwise, so 100000 shows that
    // the result box's limit was raised.
    for (const auto& [name, length] :
         {std::pair{"Text1", files::kMaxInputTextLength}, std::pair{"Text8", qsizetype{100000}}}) {
        QLineEdit* box = Find<QLineEdit>(name);
        box->setText(QString(length, QLatin1Char('x')));
        // setText cuts what exceeds the maximum length without any error, so the size is what
        // reveals a limit that is too low.
        EXPECT_EQ(box->text().size(), length) << name;
        box->setText(QStringLiteral("abc 基坑"));
        EXPECT_EQ(box->text(), QStringLiteral("abc 基坑"));
        EXPECT_FALSE(box->isReadOnly());
        EXPECT_EQ(box->validator(), nullptr);
    }
}

// These tests compare exact pixel metrics, which hold only for particular fonts, so they are
// skipped where another font would be used.
class FontTest : public WindowTest {
protected:
    void SetUp() override
    {
        // QFontInfo names the font actually matched, whereas QFont would return the family asked
        // for even when the system substitutes another.
        const QString family = QFontInfo(DefaultFont()).family();
        if (family != QStringLiteral("SimSun") && !family.startsWith(QStringLiteral("AR PL UMing")))
            GTEST_SKIP() << "neither SimSun nor AR PL UMing is installed; found " << family.toStdString();
    }
};

TEST_F(FontTest, DefaultFontHasSimSunMetrics)
{
    const QFontMetrics metrics(Find("Label3")->font());
    // A Chinese character is as wide as the font's 12 pixels and a Latin letter half that; the
    // wrapping of the notes rests on this ratio.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("基")), 12);
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("m")), 6);
    EXPECT_EQ(metrics.lineSpacing(), 12);
    EXPECT_EQ(Find("Label10")->font().pixelSize(), 10);
    EXPECT_EQ(Find("Label11")->font().pixelSize(), 10);
    // The hint's line is taller than its 9-pixel label: it is clipped, not grown.
    EXPECT_GT(QFontMetrics(Find("Label11")->font()).height(), Find("Label11")->height());
}

// The runs of blanks fill out lines so that the heading stands alone, 48
// pixels in, and each note starts a line: 15 lines of 12 pixels.
TEST_F(FontTest, NotesWrapToFifteenLines)
{
    auto* notes = Find<QLabel>("Label12");
    // Length and blank count pin the text itself, since one blank more or less can move every line
    // break after it.
    EXPECT_EQ(notes->text().size(), 205);
    EXPECT_EQ(notes->text().count(QLatin1Char(' ')), 47);
    EXPECT_EQ(notes->heightForWidth(notes->width()), 180);

    // The text is laid out a second time because QLabel does not tell where it breaks its lines.
    // It must use the label's own font, width and word wrapping to give the same breaks.
    QTextLayout layout(notes->text(), notes->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    // createLine() returns an invalid line once the text is used up, which ends the loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's length is read, because it decides where the
        // line breaks.
        line.setLineWidth(notes->width());
        lines << notes->text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("用户必读："));
    // Position 8 comes after eight blanks of 6 pixels each: 8 x 6 = 48.
    EXPECT_EQ(layout.lineAt(0).cursorToX(8), 48);
    for (const QString& note : {QStringLiteral("1、"), QStringLiteral("2、"), QStringLiteral("3、"),
                                QStringLiteral("4、"), QStringLiteral("5、"), QStringLiteral("6、")}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            return l.startsWith(note);
        })) << note.toStdString();
    }
}

}  // namespace
}  // namespace pitwell::ui::testing

namespace pitwell::ui::testing {
namespace {

using HighDpiTest = WindowTest;

// At 200 % the window draws the picture made at twice the size, pixel for
// pixel, not the 1x picture enlarged. Run with QT_SCALE_FACTOR=2 (its own
// CTest entry); at 100 % there is nothing to see.
TEST_F(HighDpiTest, TwiceTheScaleShowsTheSharperPicture)
{
    if (form.devicePixelRatioF() != 2)
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    // Loaded by its full name, so the comparison does not depend on how Qt chooses between the two
    // pictures.
    const QImage sharp(QStringLiteral(":/pitwell/background@2x.jpg"));
    ASSERT_EQ(sharp.size(), QSize(2048, 1536));
    const QImage shot = form.grab().toImage();
    // pixelColor counts device pixels, two per window pixel each way. So (400, 120) and (401, 121)
    // below fall in the same window pixel, (200, 60), and test detail that exists only in the
    // larger picture.
    ASSERT_EQ(shot.devicePixelRatio(), 2);
    // The title area shows between the panels on the welcome view.
    for (const QPoint at : {QPoint(400, 120), QPoint(401, 121), QPoint(500, 200), QPoint(620, 260)})
        EXPECT_EQ(shot.pixelColor(at), sharp.pixelColor(at)) << at.x() << "," << at.y();
}

}  // namespace
}  // namespace pitwell::ui::testing
