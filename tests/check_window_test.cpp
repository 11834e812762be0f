// 设计验算… in the window: offered exactly when the sheet's commands are,
// for the calculation the results show, from a box by its shortcut too, and
// its dialog with the worked example's verdicts.
#include "check_dialog.h"
#include "drawdown_map_widget.h"
#include "notes_cases.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTextDocumentFragment>

namespace pitwell::ui::testing {
namespace {

using S = ScreenState;

class CheckWindowTest : public WindowTest {
protected:
    // Whether 设计验算… is offered, checked against the sheet's commands.
    bool CheckOffered()
    {
        const bool offered = Action("设计验算…")->isEnabled();
        EXPECT_EQ(offered, Action("导出计算书…")->isEnabled());
        return offered;
    }

    check::CheckDialog* Dialog() { return form.findChild<check::CheckDialog*>(); }

    check::CheckDialog* OpenDialog()
    {
        Action("设计验算…")->trigger();
        check::CheckDialog* dialog = Dialog();
        if (dialog != nullptr)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }

    static QString Cell(QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }

    // Delivered at once: the offscreen platform has no pointer to move.
    static void MoveMouse(QWidget* widget, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
};

TEST_F(CheckWindowTest, OfferedExactlyWhenTheSheetCommandsAre)
{
    EXPECT_FALSE(CheckOffered());
    CalculateWorkedExample("Option4");
    EXPECT_TRUE(CheckOffered());
    Click("Command6");
    EXPECT_FALSE(CheckOffered());
    answerer.Expect(QMessageBox::Ok);
    CalculateWorkedExample("Option4", "");  // M = 0 fails
    EXPECT_EQ(Screen(), S::Results);
    EXPECT_FALSE(CheckOffered());
    Action("设计验算…")->trigger();  // a disabled command does nothing
    EXPECT_EQ(Dialog(), nullptr);
    Click("Command6");
    CalculateWorkedExample("Option4");
    EXPECT_TRUE(CheckOffered());
    EXPECT_EQ(Action("设计验算…")->shortcut(), QKeySequence(Form1::kCheckShortcut));
}

// The shortcut works with the focus in a box, and no other command of the
// window has it.
TEST_F(CheckWindowTest, ShortcutOpensTheDialogFromInsideABox)
{
    CalculateWorkedExample("Option4");
    QLineEdit* box = Find<QLineEdit>("Text8");
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_F7);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->isModal());
    int holders = 0;
    for (QAction* action : form.actions())
        holders += action->shortcut() == QKeySequence(Form1::kCheckShortcut) ? 1 : 0;
    EXPECT_EQ(holders, 1);
}

// The check is of the calculation the results show, not of what the boxes
// hold since.
TEST_F(CheckWindowTest, ChecksTheShownCalculationNotTheBoxes)
{
    CalculateWorkedExample("Option4");
    Find<QLineEdit>("Text1")->setText(QStringLiteral("100"));
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Check().PitLength, 60);
}

TEST_F(CheckWindowTest, DialogShowsTheWorkedExamplesVerdictsInWords)
{
    CalculateWorkedExample("Option4");
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("设计验算"));

    auto* variants = dialog->findChild<QTableWidget*>(QStringLiteral("VariantsTable"));
    ASSERT_NE(variants, nullptr);
    ASSERT_EQ(variants->rowCount(), 3);
    // Columns: variant, Q, n, q_d, least drawdown, capacity, yield, drawdown, overall.
    struct Row {
        const char* variant;
        const char* count;
        const char* capacity;
        const char* yield;
        const char* drawdown;
        const char* overall;
    };
    const Row rows[] = {{"本设计", "5", "不满足", "满足", "不满足", "不满足"},
                        {"井数向上取整", "6", "满足", "满足", "不满足", "不满足"},
                        {"常用对数", "12", "满足", "满足", "满足", "满足"}};
    for (int row = 0; row < 3; ++row) {
        const Row& expected = rows[row];
        EXPECT_EQ(Cell(variants, row, 0), QString::fromUtf8(expected.variant));
        EXPECT_EQ(Cell(variants, row, 3), QString::fromUtf8(expected.count));
        EXPECT_EQ(Cell(variants, row, 6), QString::fromUtf8(expected.capacity)) << row;
        EXPECT_EQ(Cell(variants, row, 7), QString::fromUtf8(expected.yield)) << row;
        EXPECT_EQ(Cell(variants, row, 8), QString::fromUtf8(expected.drawdown)) << row;
        EXPECT_EQ(Cell(variants, row, 9), QString::fromUtf8(expected.overall)) << row;
    }
    EXPECT_EQ(Cell(variants, 0, 5), QStringLiteral("3.46552"));
    EXPECT_EQ(Cell(variants, 2, 1), QStringLiteral("6072.54"));
    // The total pumped by the checked variants is 1.1 Q: 1.1 x 6072.54.
    EXPECT_EQ(Cell(variants, 2, 2), QStringLiteral("6679.8"));
    // The colour repeats the words and tells the two verdicts apart.
    EXPECT_NE(variants->item(0, 9)->foreground().color(), variants->item(2, 9)->foreground().color());

    auto* points = dialog->findChild<QTableWidget*>(QStringLiteral("PointsTable"));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(Cell(points, 0, 0), QStringLiteral("基坑中心"));
    EXPECT_EQ(Cell(points, 0, 3), QStringLiteral("4.102"));
    EXPECT_EQ(Cell(points, points->rowCount() - 1, 3), QStringLiteral("3.46552"));

    const QString conclusion = dialog->findChild<QLabel*>(QStringLiteral("Conclusion"))->text();
    EXPECT_TRUE(conclusion.contains(QStringLiteral("不满足"))) << conclusion.toStdString();
    const QString findings = dialog->findChild<QLabel*>(QStringLiteral("Findings"))->text();
    EXPECT_TRUE(findings.contains(QStringLiteral("<i>r</i><sub>s</sub> = <i>d</i>/2 = 0.2 m")))
        << findings.toStdString();
    EXPECT_TRUE(findings.contains(QStringLiteral("974.643 m³/d")));
    EXPECT_TRUE(findings.contains(QStringLiteral("2880 m³/d &lt; 1.1<i>Q</i> = 2901 m³/d")));
}

// The readout is the drawdown at the point under the mouse, computed from
// the wells; the keyboard's probe reads the same way, from the pit's centre.
TEST_F(CheckWindowTest, MapReadsTheDrawdownUnderTheMouseAndTheProbe)
{
    CalculateWorkedExample("Option4");
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* map = dialog->findChild<check::DrawdownMapWidget*>();
    auto* readout = dialog->findChild<QLabel*>(QStringLiteral("Readout"));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(readout, nullptr);

    EXPECT_TRUE(map->hasFocus());  // the map comes first, its probe at the centre
    EXPECT_EQ(readout->text(), QStringLiteral("x = 30.00 m，y = 20.00 m：降深 s = 4.102 m"));
    QTest::keyClick(map, Qt::Key_Right);  // a fortieth of the map's 80 m
    EXPECT_TRUE(readout->text().startsWith(QStringLiteral("x = 32.00 m，y = 20.00 m")))
        << readout->text().toStdString();
    QTest::keyClick(map, Qt::Key_Home);
    EXPECT_TRUE(readout->text().startsWith(QStringLiteral("x = 30.00 m，y = 20.00 m")));

    // Near the top-right corner, where the drawdown is least.
    const QPoint corner = map->Geometry().ToDevice({59.5, 0.5}).toPoint();
    MoveMouse(map, corner);
    const std::optional<PlanPoint> under = map->Geometry().ToPlan(QPointF(corner));
    ASSERT_TRUE(under.has_value());
    EXPECT_EQ(readout->text(), map->ReadoutAt(*under));
    const QString text = readout->text();
    const double shown =
        text.mid(text.indexOf(QStringLiteral("s = ")) + 4).section(QLatin1Char(' '), 0, 0).toDouble();
    EXPECT_NEAR(shown, 3.47, 0.05) << text.toStdString();

    MoveMouse(map, QPoint(1, 1));  // off the map
    EXPECT_EQ(readout->text(), check::DrawdownMapWidget::ReadoutHint());
}

// Tab runs map, points, variants, close; every part has a name; Esc closes.
TEST_F(CheckWindowTest, DialogWorksByKeyboardAndIsNamed)
{
    CalculateWorkedExample("Option4");
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focused);
        order << accessible->text(QAccessible::Name);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(order, QStringList({QStringLiteral("降深等值线图"), QStringLiteral("各点降深"),
                                  QStringLiteral("三种方案的验算"), QStringLiteral("关闭")}));
    EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<check::DrawdownMapWidget*>());
    // Read out are the reading and the verdicts themselves, not a caption.
    auto accessibleName = [&](const char* name) {
        QLabel* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
        return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    };
    EXPECT_TRUE(accessibleName("Readout").startsWith(QStringLiteral("x = 30.00 m")));
    EXPECT_TRUE(accessibleName("Conclusion").contains(QStringLiteral("本设计验算结论：不满足")));
    EXPECT_TRUE(accessibleName("Findings").contains(QStringLiteral("降深：基坑内最小降深 3.46552 m")));

    QPointer<check::CheckDialog> open(dialog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
    EXPECT_EQ(Screen(), S::Results);
}

// The dialog's words for the design: its well type as the sheet names it,
// and the tables' headings with their symbols' subscripts, read out plain.
TEST_F(CheckWindowTest, DialogSpeaksAsTheSheetDoes)
{
    CalculateWorkedExample("Option4");
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const QString conclusion = dialog->findChild<QLabel*>(QStringLiteral("Conclusion"))->text();
    EXPECT_TRUE(conclusion.contains(
        QStringLiteral("承压完整井（有压完整井），基坑 60 m × 40 m，要求降深 <i>s</i> = 6 m")))
        << conclusion.toStdString();
    auto* variants = dialog->findChild<QTableWidget*>(QStringLiteral("VariantsTable"));
    ASSERT_NE(variants, nullptr);
    QTableWidgetItem* flow = variants->horizontalHeaderItem(4);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->text(), QStringLiteral("单井设计流量 qd (m³/d)"));
    EXPECT_EQ(flow->data(Qt::UserRole + 1).toString(),
              QStringLiteral("单井设计流量 <i>q</i><sub>d</sub> (m³/d)"));
    EXPECT_EQ(variants->horizontalHeaderItem(6)->text(), QStringLiteral("单井出水量 qd ≤ q"));
    EXPECT_EQ(variants->horizontalHeaderItem(7)->text(), QStringLiteral("出水能力 qd ≤ q0"));
    for (int column = 0; column < variants->columnCount(); ++column)
        EXPECT_FALSE(variants->horizontalHeaderItem(column)->text().contains(u'_')) << column;
    // Wide enough for the heading that wraps nothing.
    EXPECT_GE(variants->horizontalHeader()->sectionSize(4),
              variants->horizontalHeader()->fontMetrics().horizontalAdvance(flow->text()));
}

class CheckDialogNotesTest : public ::testing::TestWithParam<test_support::NoteCase> {};

// The notes (提示) in the dialog: under their heading, one a line, each
// sentence with its symbols set; what was left out of the design itself is
// told in its drawdown line, not here.
TEST_P(CheckDialogNotesTest, ListsTheNotesWithTheirSymbolsSet)
{
    const test_support::NoteCase& c = GetParam();
    const files::Design design = test_support::DesignOf(c);
    const DesignSteps steps = ComputeDesignSteps(files::InputsOf(design), design.type);
    check::CheckDialog dialog(steps, std::make_shared<const DesignCheck>(CheckDesign(steps)));
    const QString markup = dialog.findChild<QLabel*>(QStringLiteral("Notes"))->text();
    QString text = QTextDocumentFragment::fromHtml(markup).toPlainText();
    QStringList lines = text.replace(QChar::LineSeparator, u'\n').split(u'\n');
    const QStringList expected = test_support::ShownNotes(c, true);
    const QString heading = QStringLiteral("提示（仅供判断适用条件，不影响计算成果）");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeFirst(), expected.isEmpty() ? heading + QStringLiteral("：无。") : heading);
    QStringList shown;
    for (const QString& line : lines)
        shown << (line.startsWith(u'・') ? line.mid(1) : QStringLiteral("(no bullet) ") + line);
    EXPECT_EQ(shown, expected) << text.toStdString();
    EXPECT_TRUE(markup.contains(QString::fromUtf8(c.symbolMarkup))) << markup.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Notes, CheckDialogNotesTest, ::testing::ValuesIn(test_support::kNoteCases),
                         [](const ::testing::TestParamInfo<test_support::NoteCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pitwell::ui::testing
