// 设计验算… in the window: offered exactly when the sheet's commands are,
// for the calculation the results show, from a box by its shortcut too, and
// its dialog with the worked example's verdicts; the recommended design
// solved again as its settings change, on a worker, its map and wells
// shown on request, and the settings kept by the window.
#include "check_dialog.h"
#include "check_settings_panel.h"
#include "drawdown_map_widget.h"
#include "notes_cases.h"
#include "number_format.h"
#include "recommended_solver.h"
#include "recommended_words.h"
#include "window_fixture.h"
#include "worked_design.h"

#include <QAccessible>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QThreadPool>

namespace pitwell::ui::testing {
namespace {

using S = ScreenState;

class CheckWindowTest : public WindowTest {
protected:
    // The worked example's other texts with some replaced.
    void CalculateWith(const char* option, const char* const (&values)[9])
    {
        if (Screen() == S::Welcome)
            Click("Command1");
        if (Screen() == S::TypeSelection || Screen() == S::TypeReselection)
            Click(option);
        for (std::size_t i = 0; i < std::size(kInputBoxes); ++i)
            Find<QLineEdit>(kInputBoxes[i])->setText(QString::fromLatin1(values[i]));
        Click("Command4");
    }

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

    // The variants table's row of the recommended design.
    static constexpr int kRecommendedRow = 3;
    static QTableWidget* Variants(check::CheckDialog* dialog)
    {
        return dialog->findChild<QTableWidget*>(QStringLiteral("VariantsTable"));
    }

    // Until the solve under way, if any, has delivered. (The guard only
    // keeps a broken solve from hanging the suite.)
    static void WaitForTheSolve(check::CheckDialog* dialog)
    {
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->Solving(); }, 120000));
    }

    // Types into a setting's box as the user does, key by key.
    static void TypeSetting(check::CheckDialog* dialog, const char* name, const QString& text)
    {
        auto* box = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // Types a whole text into a setting's box at once, as an input method
    // commits it: no part of it is read on the way.
    static void CommitSetting(check::CheckDialog* dialog, const char* name, const QString& text)
    {
        auto* box = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        box->selectAll();
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(box, &event);
    }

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
    ASSERT_EQ(variants->rowCount(), 4);  // and 推荐方案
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

// From the map, Tab runs points, wells, variants, the findings, close,
// the settings and the map's choice back to the map; every part has a name; Esc closes.
TEST_F(CheckWindowTest, DialogWorksByKeyboardAndIsNamed)
{
    CalculateWorkedExample("Option4");
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    WaitForTheSolve(dialog);
    QStringList order;
    for (int i = 0; i < 13; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focused);
        order << accessible->text(QAccessible::Name);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    ASSERT_EQ(order.size(), 13);
    const QString comboSaid =
        order.at(7) == QStringLiteral("布井方式") ? order.at(7) : QStringLiteral("四角优先");
    EXPECT_EQ(order,
              QStringList({QStringLiteral("降深等值线图"), QStringLiteral("各点降深"),
                           QStringLiteral("各井降深与水位"), QStringLiteral("三种方案及推荐方案的验算"),
                           QStringLiteral("验算结果与提示"), QStringLiteral("关闭"),
                           QStringLiteral("井位外移距离 e"),
                           // A combo box is read out by its value here and by
                           // its name under Windows: either tells the setting.
                           comboSaid, QStringLiteral("基坑开挖深度 D"),
                           QStringLiteral("降水后水位低于坑底 Δ"), QStringLiteral("本设计"),
                           // Undo and redo wait, disabled, until there is an
                           // edit, and the typed flow until there are wells
                           // placed by hand.
                           QStringLiteral("编辑布井"), QStringLiteral("恢复为推荐方案")}));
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

// 推荐方案 is solved as the dialog opens and again as a setting changes,
// with no button: the worked example's confined complete well takes 9
// wells of 523.99 m³/d on the pit's edge, 533.15 m³/d a metre outside it.
TEST_F(CheckWindowTest, RecommendedRowFollowsTheSettings)
{
    CalculateWorkedExample("Option4");
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    WaitForTheSolve(dialog);
    QTableWidget* variants = Variants(dialog);
    ASSERT_EQ(variants->rowCount(), 4);
    const auto row = [&](int column) { return Cell(variants, kRecommendedRow, column); };
    EXPECT_EQ(row(0), QStringLiteral("推荐方案"));
    EXPECT_EQ(row(1), QStringLiteral("2637.27"));  // the design's Q
    EXPECT_EQ(row(2), QStringLiteral("4715.91"));
    EXPECT_EQ(row(3), QStringLiteral("9"));
    EXPECT_EQ(row(4), QStringLiteral("523.99"));
    for (int column = 6; column < 10; ++column)
        EXPECT_EQ(row(column), QStringLiteral("满足")) << column;

    TypeSetting(dialog, "wellOffset", QStringLiteral("1"));
    WaitForTheSolve(dialog);
    EXPECT_EQ(row(3), QStringLiteral("9"));
    EXPECT_EQ(row(4), QStringLiteral("533.15"));
    ASSERT_NE(dialog->Recommended(), nullptr);
    EXPECT_EQ(dialog->Recommended()->Settings.WellOffset, 1);

    // Evenly spaced, from the top-left corner: another ring, solved again.
    auto* arrangement = dialog->findChild<QComboBox*>(QStringLiteral("arrangement"));
    ASSERT_NE(arrangement, nullptr);
    arrangement->setFocus();
    QTest::keyClick(arrangement, Qt::Key_Down);
    WaitForTheSolve(dialog);
    EXPECT_EQ(dialog->Recommended()->Settings.Layout, Arrangement::Even);
    EXPECT_EQ(dialog->Settings().arrangement, QStringLiteral("even"));
}

// An excavation no well of the design can drain: no recommended design,
// the row saying why across its cells, the note that D raised the
// drawdown, and nothing to show on the map.
TEST_F(CheckWindowTest, NoRecommendedDesignIsSaidInItsRow)
{
    CalculateWorkedExample("Option4");
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    WaitForTheSolve(dialog);
    auto* showRecommended = dialog->findChild<QRadioButton*>(QStringLiteral("ShowRecommended"));
    ASSERT_NE(showRecommended, nullptr);
    showRecommended->click();
    EXPECT_EQ(dialog->ShownDesign(), check::CheckDialog::Shown::Recommended);

    TypeSetting(dialog, "excavationDepth", QStringLiteral("14.5"));
    WaitForTheSolve(dialog);
    const RecommendedDesign* design = dialog->Recommended();
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(design->Reason.has_value());
    QTableWidget* variants = Variants(dialog);
    EXPECT_EQ(variants->columnSpan(kRecommendedRow, 1), variants->columnCount() - 1);
    auto* sentence = qobject_cast<QLabel*>(variants->cellWidget(kRecommendedRow, 1));
    ASSERT_NE(sentence, nullptr);
    EXPECT_EQ(sentence->text(), vocabulary::NoDesignSentence(*design, vocabulary::TextForm::Markup));
    EXPECT_EQ(variants->item(kRecommendedRow, 1)->data(Qt::AccessibleTextRole).toString(),
              QTextDocumentFragment::fromHtml(sentence->text()).toPlainText());
    const QString notes = dialog->findChild<QLabel*>(QStringLiteral("Notes"))->text();
    EXPECT_TRUE(notes.contains(vocabulary::RaisedDrawdownNote(design->Basis.Required, 2, design->Settings,
                                                              vocabulary::TextForm::Markup)))
        << notes.toStdString();
    EXPECT_FALSE(showRecommended->isEnabled());
    EXPECT_EQ(dialog->ShownDesign(), check::CheckDialog::Shown::Design);

    // Back to a design: the row's numbers, no sentence over them.
    TypeSetting(dialog, "excavationDepth", QString());
    WaitForTheSolve(dialog);
    EXPECT_EQ(variants->columnSpan(kRecommendedRow, 1), 1);
    EXPECT_EQ(variants->cellWidget(kRecommendedRow, 1), nullptr);
    EXPECT_EQ(Cell(variants, kRecommendedRow, 4), QStringLiteral("523.99"));
    EXPECT_TRUE(showRecommended->isEnabled());
}

// The confined incomplete well's recommended design is the complete one's,
// and the notes say so.
TEST_F(CheckWindowTest, IncompleteWellsRecommendedDesignIsSaidToBeTheCompleteOnes)
{
    CalculateWorkedExample("Option3");
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    WaitForTheSolve(dialog);
    EXPECT_EQ(Cell(Variants(dialog), kRecommendedRow, 4), QStringLiteral("523.99"));
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("Notes"))
                    ->text()
                    .contains(vocabulary::IncompleteAsCompleteNote(WellType::ConfinedIncomplete,
                                                                   vocabulary::TextForm::Markup)));
}

struct RefusedCase {
    const char* setting;  // the box's name
    const char* text;
    SettingProblem problem;
};

// A refused value: its sentence beside its box, nothing solved, the row as
// it was, nothing handed to the window; put right, the hint comes back.
TEST_F(CheckWindowTest, RefusedValueIsSaidBesideItsBoxAndChangesNothing)
{
    const RefusedCase cases[] = {
        {"wellOffset", "-1", {CheckSetting::WellOffset, SettingFault::Negative}},
        {"wellOffset", "1e999", {CheckSetting::WellOffset, SettingFault::NotFinite}},
        {"levelBelowBottom", "-0.5", {CheckSetting::LevelBelowBottom, SettingFault::Negative}},
        // D + Δ = 1.5 m, not below the water table at 2 m.
        {"excavationDepth", "1", {CheckSetting::ExcavationDepth, SettingFault::NoDrawdownNeeded}},
    };
    CalculateWorkedExample("Option4");
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    WaitForTheSolve(dialog);
    auto* panel = dialog->findChild<check::CheckSettingsPanel*>();
    ASSERT_NE(panel, nullptr);
    QSignalSpy handed(dialog, &check::CheckDialog::SettingsChanged);
    QTableWidget* variants = Variants(dialog);
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.text);
        const QString hint = panel->Remark(c.problem.Setting)->text();
        CommitSetting(dialog, c.setting, QString::fromLatin1(c.text));
        EXPECT_FALSE(dialog->Solving());
        EXPECT_EQ(panel->Remark(c.problem.Setting)->text(),
                  vocabulary::SettingProblemSentence(c.problem, vocabulary::TextForm::Markup));
        EXPECT_EQ(Cell(variants, kRecommendedRow, 4), QStringLiteral("523.99"));
        EXPECT_EQ(dialog->Recommended()->Settings, CheckSettings{});
        TypeSetting(dialog, c.setting, QString());
        EXPECT_FALSE(dialog->Solving());
        EXPECT_EQ(panel->Remark(c.problem.Setting)->text(), hint);
    }
    EXPECT_EQ(handed.count(), 0);
    EXPECT_EQ(dialog->Settings(), files::CheckSettingsTexts{});
}

// The map shows 本设计 or 推荐方案, chosen by the arrow keys too; the
// readout reads the wells shown, and the wells table lists them with their
// own drawdown and the depth of the water in them.
TEST_F(CheckWindowTest, MapChoiceSwitchesTheMapTheReadoutAndTheWells)
{
    CalculateWorkedExample("Option4");
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    WaitForTheSolve(dialog);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->DesignWellsKnown(); }, 120000));
    auto* map = dialog->findChild<check::DrawdownMapWidget*>();
    auto* readout = dialog->findChild<QLabel*>(QStringLiteral("Readout"));
    auto* wells = dialog->findChild<QTableView*>(QStringLiteral("WellsTable"));
    auto* heading = dialog->findChild<QLabel*>(QStringLiteral("WellsHeading"));
    ASSERT_NE(wells, nullptr);
    const auto wellCell = [&](int row, int column) {
        return wells->model()->index(row, column).data().toString();
    };

    // 本设计: its five wells, J1 at the top-left corner, whose drawdown is
    // the corner's in the points table; the water 2 + 5.411 m deep.
    EXPECT_EQ(map->Subject().name, QStringLiteral("本设计"));
    EXPECT_TRUE(heading->text().startsWith(QStringLiteral("本设计")));
    ASSERT_EQ(wells->model()->rowCount(), 5);
    EXPECT_EQ(wellCell(0, 0), QStringLiteral("J1"));
    EXPECT_EQ(wellCell(0, 3), QStringLiteral("5.411"));
    EXPECT_EQ(wellCell(0, 4), QStringLiteral("7.411"));
    EXPECT_EQ(wells->model()->headerData(4, Qt::Horizontal).toString(),
              QStringLiteral("井内水位埋深 hw + sw (m)"));
    const QString designReading = readout->text();

    auto* showDesign = dialog->findChild<QRadioButton*>(QStringLiteral("ShowDesign"));
    showDesign->setFocus();
    QTest::keyClick(showDesign, Qt::Key_Right);
    EXPECT_EQ(dialog->ShownDesign(), check::CheckDialog::Shown::Recommended);
    EXPECT_EQ(map->Subject().name, QStringLiteral("推荐方案"));
    EXPECT_TRUE(map->Subject().numbered);
    ASSERT_EQ(map->Subject().field.Wells.size(), 9u);
    EXPECT_TRUE(heading->text().contains(QStringLiteral("另设备用井 1 口"))) << heading->text().toStdString();
    ASSERT_EQ(wells->model()->rowCount(), 9);
    const LayoutCheck& layout = dialog->Recommended()->Layout;
    for (int row = 0; row < 9; ++row) {
        const LayoutWell& well = layout.Wells[static_cast<std::size_t>(row)];
        EXPECT_EQ(wellCell(row, 0), QStringLiteral("J%1").arg(row + 1));
        EXPECT_EQ(wellCell(row, 1), vocabulary::NumberText(well.At.X, vocabulary::kStepPrecision));
        EXPECT_EQ(wellCell(row, 3), vocabulary::NumberText(well.Drawdown, vocabulary::kStepPrecision));
        EXPECT_EQ(wellCell(row, 4), vocabulary::NumberText(2 + well.Drawdown, vocabulary::kStepPrecision));
    }

    // The probe stays at the pit's centre and reads the new wells.
    map->setFocus();
    EXPECT_TRUE(readout->text().startsWith(QStringLiteral("x = 30.00 m，y = 20.00 m")));
    EXPECT_EQ(readout->text(), map->ReadoutAt({30, 20}));
    EXPECT_NE(readout->text(), designReading);

    showDesign->click();
    EXPECT_EQ(map->Subject().name, QStringLiteral("本设计"));
    EXPECT_EQ(wells->model()->rowCount(), 5);
}

// The settings changed in the dialog stay with the window's design when it
// closes: Ctrl+S writes them into the design's file, beside what the file
// gave and this version does not know; a refused value is not written.
TEST_F(CheckWindowTest, SettingsReachTheWindowAndItsFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pit.pitwell"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test_support::WorkedDesignFileText(QJsonObject{
            {QStringLiteral("levelBelowBottom"), QStringLiteral("0.5")}, {QStringLiteral("later"), true}}));
    }
    form.OpenDesign(path);
    Click("Command4");
    ASSERT_EQ(Screen(), S::Results);
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    TypeSetting(dialog, "wellOffset", QStringLiteral("1.5"));
    // A box takes no more than a design file keeps: the save below must
    // not be refused for a text too long.
    CommitSetting(dialog, "excavationDepth", QStringLiteral("7.5") + QString(1000, u'0'));
    CommitSetting(dialog, "levelBelowBottom", QStringLiteral("-1"));  // refused: 0.5 stays
    WaitForTheSolve(dialog);
    QPointer<check::CheckDialog> open(dialog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(open.isNull());

    Action("保存设计")->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject check =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("check")).toObject();
    EXPECT_EQ(check.value(QStringLiteral("wellOffset")).toString(), QStringLiteral("1.5"));
    EXPECT_EQ(check.value(QStringLiteral("excavationDepth")).toString(),
              QStringLiteral("7.5") + QString(997, u'0'));
    EXPECT_EQ(check.value(QStringLiteral("levelBelowBottom")).toString(), QStringLiteral("0.5"));
    EXPECT_TRUE(check.value(QStringLiteral("later")).toBool());
    EXPECT_FALSE(check.contains(QStringLiteral("arrangement")));

    // Opened again, the dialog starts from them.
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    WaitForTheSolve(dialog);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("wellOffset"))->text(), QStringLiteral("1.5"));
    ASSERT_NE(dialog->Recommended(), nullptr);
    EXPECT_EQ(dialog->Recommended()->Settings.ExcavationDepth, 7.5);
}

// Some five thousand wells (a filter of 7.5 cm, wells of 5 cm, a metre
// outside the pit: 5,080) take a while to solve: the window's event loop
// keeps turning meanwhile, the count being tried is shown, and closing the
// dialog cancels the solve without waiting for it.
TEST_F(CheckWindowTest, ThousandsOfWellsSolveWhileTheWindowAnswers)
{
    const char* const values[] = {"60", "40", "10", "6", "0.075", "0.05", "4", "2", "20"};
    CalculateWith("Option4", values);
    ASSERT_EQ(Screen(), S::Results);
    check::CheckDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    TypeSetting(dialog, "wellOffset", QStringLiteral("1"));

    int ticksWhileSolving = 0;
    QStringList busyTexts;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!dialog->Solving())
            return;
        ++ticksWhileSolving;
        auto* busy = dialog->findChild<QWidget*>(QStringLiteral("Busy"));
        if (busy->isVisible())
            busyTexts << dialog->findChild<QLabel*>(QStringLiteral("BusyText"))->text();
    });
    ticker.start(10);
    WaitForTheSolve(dialog);
    ticker.stop();
    EXPECT_GT(ticksWhileSolving, 1);
    ASSERT_FALSE(busyTexts.isEmpty());
    EXPECT_TRUE(busyTexts.last().contains(QStringLiteral("试算"))) << busyTexts.last().toStdString();
    EXPECT_FALSE(dialog->findChild<QWidget*>(QStringLiteral("Busy"))->isVisible());
    ASSERT_NE(dialog->Recommended(), nullptr);
    EXPECT_EQ(dialog->Recommended()->WellCount, 5080u);
    EXPECT_EQ(Cell(Variants(dialog), kRecommendedRow, 3), QStringLiteral("5080"));

    // Another offset starts the solve again; closing the dialog meanwhile
    // leaves the worker to stop at its next count, and nothing it might
    // still deliver reaches the dialog that is gone.
    TypeSetting(dialog, "wellOffset", QStringLiteral("2"));
    ASSERT_TRUE(dialog->Solving());
    QPointer<check::CheckDialog> open(dialog);
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(open.isNull());
    check::WorkerPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(Screen(), S::Results);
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
    check::CheckDialog dialog(design, steps, std::make_shared<const DesignCheck>(CheckDesign(steps)));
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
