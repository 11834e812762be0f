// 编辑布井 in the check's dialog: editing starts from the design shown and
// is a mode Esc ends; a well dragged lands where the figure's own transform
// puts the mouse, the arrow keys step it, wells are added, removed, typed
// into the table and undone and done again exactly; the ring comes back
// on request; the wells reach the window's file; thousands are edited with
// the window answering.
#include "check_dialog.h"
#include "drawdown_map_widget.h"
#include "layout_checker.h"
#include "window_fixture.h"
#include "worked_design.h"

#include "pitwell/recommended_design.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <atomic>
#include <cmath>
#include <limits>
#include <new>
#include <ostream>

namespace pitwell {

// Failures name the wells by their coordinates.
inline void PrintTo(const PlanPoint& point, std::ostream* out)
{
    *out << "(" << point.X << ", " << point.Y << ")";
}

}  // namespace pitwell

namespace pitwell::ui::testing {
namespace {

using Wells = std::vector<PlanPoint>;

class WellEditTest : public WindowTest {
protected:
    // The worked example's dialog with its recommended design solved.
    check::CheckDialog* OpenWorkedExample()
    {
        CalculateWorkedExample("Option4");
        return OpenSolved();
    }

    check::CheckDialog* OpenSolved()
    {
        Action("设计验算…")->trigger();
        auto* dialog = form.findChild<check::CheckDialog*>();
        if (dialog == nullptr)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->Solving(); }, 120000));
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->CheckingCustom(); }, 120000));
        return dialog;
    }

    static check::DrawdownMapWidget* Map(check::CheckDialog* dialog)
    {
        return dialog->findChild<check::DrawdownMapWidget*>();
    }

    static QPushButton* Button(check::CheckDialog* dialog, const char* name)
    {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Where a plan point is drawn on the map now.
    static QPoint OnMap(check::DrawdownMapWidget* map, PlanPoint point)
    {
        return map->Geometry().ToDevice(point).toPoint();
    }

    static void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    static void Drag(QWidget* widget, QPoint from, QPoint to)
    {
        SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
        SendMouse(widget, QEvent::MouseMove, to, Qt::LeftButton);
        SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    static void TypeSettingTo(check::CheckDialog* dialog, const char* name, const QString& text)
    {
        auto* box = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // Opens a design of the worked example's pit whose "check" object is
    // `check`, calculates it and opens its dialog.
    check::CheckDialog* OpenWithCheck(const QJsonObject& check)
    {
        path_ = folder_.filePath(QStringLiteral("pit.pitwell"));
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.write(test_support::WorkedDesignFileText(check));
        file.close();
        form.OpenDesign(path_);
        Click("Command4");
        return OpenSolved();
    }

    static QJsonArray WellsJson(const Wells& wells)
    {
        QJsonArray array;
        for (const PlanPoint& well : wells)
            array.append(QJsonObject{{QStringLiteral("x"), well.X}, {QStringLiteral("y"), well.Y}});
        return array;
    }

    // The "check" object of the file as saved.
    QJsonObject SavedCheck() const
    {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("check")).toObject();
    }

    static void Close(check::CheckDialog* dialog)
    {
        QPointer<check::CheckDialog> open(dialog);
        dialog->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(open.isNull());
    }

    static void Undo(QWidget* widget) { QTest::keySequence(widget, QKeySequence::Undo); }
    static void Redo(QWidget* widget) { QTest::keySequence(widget, QKeySequence::Redo); }

    QTemporaryDir folder_;
    QString path_;
};

// A check that throws (out of memory), at once or on the worker, is
// reported as failed and leaves the checker free for the next, which is
// made.
TEST(LayoutCheckerTest, ACheckThatThrowsIsReportedAndTheNextIsMade)
{
    const auto basis = std::make_shared<const LayoutBasis>(MakeLayoutBasis(
        ComputeDesignSteps(test_support::kWorkedExample, WellType::ConfinedComplete), CheckSettings{}));
    std::atomic<bool> fail{true};
    check::LayoutChecker checker(
        nullptr, [&fail](const LayoutBasis& on, std::vector<PlanPoint> wells, TypedFlow typed) {
            if (fail.exchange(false))
                throw std::bad_alloc();
            return check::CheckWells(on, std::move(wells), typed);
        });
    int checked = 0;
    int failed = 0;
    QObject::connect(&checker, &check::LayoutChecker::Checked, [&checked] { ++checked; });
    QObject::connect(&checker, &check::LayoutChecker::Failed, [&failed] { ++failed; });
    for (const std::size_t count : {std::size_t{4}, check::kWellsCheckedAtOnce + 1}) {
        SCOPED_TRACE(count);
        fail = true;
        checked = 0;
        failed = 0;
        const Wells wells = RingPositions(60, 40, 0, Arrangement::CornersFirst, count);
        checker.Check(basis, wells, std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([&checker] { return !checker.Busy(); }, 120000));
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(checked, 0);
        checker.Check(basis, wells, std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([&checker] { return !checker.Busy(); }, 120000));
        EXPECT_EQ(checked, 1);
        EXPECT_EQ(failed, 1);
    }
}

TEST_F(WellEditTest, EditingStartsFromTheShownDesignAndEscEndsIt)
{
    check::CheckDialog* dialog = OpenWorkedExample();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->Recommended(), nullptr);
    EXPECT_TRUE(dialog->CustomWells().empty());
    EXPECT_FALSE(dialog->findChild<QRadioButton*>(QStringLiteral("ShowCustom"))->isEnabled());

    dialog->findChild<QRadioButton*>(QStringLiteral("ShowRecommended"))->click();
    Button(dialog, "EditWells")->click();
    ASSERT_TRUE(dialog->Editing());
    Wells ring;
    for (const LayoutWell& well : dialog->Recommended()->Layout.Wells)
        ring.push_back(well.At);
    EXPECT_EQ(dialog->CustomWells(), ring);
    EXPECT_EQ(dialog->ShownDesign(), check::CheckDialog::Shown::Custom);
    check::DrawdownMapWidget* map = Map(dialog);
    EXPECT_EQ(map->Subject().name, QStringLiteral("自定义布井"));
    EXPECT_TRUE(map->hasFocus());

    // The ring's wells with the ring's solved flow: the same design, now
    // the fifth row of the variants table.
    auto* variants = dialog->findChild<QTableWidget*>(QStringLiteral("VariantsTable"));
    ASSERT_EQ(variants->rowCount(), 5);
    EXPECT_EQ(variants->item(4, 0)->text(), QStringLiteral("自定义布井"));
    EXPECT_EQ(variants->item(4, 3)->text(), variants->item(3, 3)->text());
    EXPECT_EQ(variants->item(4, 4)->text(), variants->item(3, 4)->text());
    EXPECT_EQ(variants->item(4, 9)->text(), QStringLiteral("满足"));

    QTest::keyClick(map, Qt::Key_Escape);
    EXPECT_FALSE(dialog->Editing());
    EXPECT_TRUE(dialog->isVisible());
    // Outside the mode the arrows move the probe, never a well.
    map->SelectWell(0);
    QTest::keyClick(map, Qt::Key_Right);
    EXPECT_EQ(dialog->CustomWells(), ring);
}

// Each change is one step: undone, the list is exactly what it was before;
// done again, exactly what it was after.
TEST_F(WellEditTest, DragKeysAddAndDeleteUndoAndRedoExactly)
{
    check::CheckDialog* dialog = OpenWorkedExample();
    ASSERT_NE(dialog, nullptr);
    Button(dialog, "EditWells")->click();  // from 本设计's five wells
    check::DrawdownMapWidget* map = Map(dialog);
    std::vector<Wells> states{dialog->CustomWells()};
    ASSERT_EQ(states.back().size(), 5u);

    // A drag: the well lands on the centimetre under the mouse, read back
    // through the figure's own transform.
    const sheet::DrawdownMapGeometry before = map->Geometry();
    const QPoint from = OnMap(map, states.back()[0]);
    const QPoint to = OnMap(map, {12.34, 8.76});  // clear of the centre, where a well is added below
    const std::optional<PlanPoint> under = before.ToPlan(QPointF(to));
    ASSERT_TRUE(under.has_value());
    Drag(map, from, to);
    Wells expected = states.back();
    expected[0] = {std::round(under->X * 100) / 100, std::round(under->Y * 100) / 100};
    EXPECT_EQ(dialog->CustomWells(), expected);
    states.push_back(expected);

    // The keys: 0.1 m, with Shift 1 m, on the selected well (J1, taken by
    // the drag).
    ASSERT_EQ(map->SelectedWell(), std::optional<std::size_t>(0));
    QTest::keyClick(map, Qt::Key_Right);
    expected[0].X = std::round((expected[0].X + 0.1) * 1e6) / 1e6;
    EXPECT_EQ(dialog->CustomWells(), expected);
    states.push_back(expected);
    QTest::keyClick(map, Qt::Key_Down, Qt::ShiftModifier);
    expected[0].Y = std::round((expected[0].Y + 1) * 1e6) / 1e6;
    EXPECT_EQ(dialog->CustomWells(), expected);
    states.push_back(expected);

    // Page Down selects J2, Delete removes it: J3 is J2 now.
    QTest::keyClick(map, Qt::Key_PageDown);
    ASSERT_EQ(map->SelectedWell(), std::optional<std::size_t>(1));
    QTest::keyClick(map, Qt::Key_Delete);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(dialog->CustomWells(), expected);
    states.push_back(expected);

    // A double-click on an empty spot (the pit's centre) adds a well there.
    const QPoint centre = OnMap(map, {30, 20});
    const std::optional<PlanPoint> centreUnder = map->Geometry().ToPlan(QPointF(centre));
    ASSERT_TRUE(centreUnder.has_value());
    SendMouse(map, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    SendMouse(map, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    SendMouse(map, QEvent::MouseButtonDblClick, centre, Qt::LeftButton);
    SendMouse(map, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    expected.push_back({std::round(centreUnder->X * 100) / 100, std::round(centreUnder->Y * 100) / 100});
    EXPECT_EQ(dialog->CustomWells(), expected);
    EXPECT_EQ(map->SelectedWell(), std::optional<std::size_t>(expected.size() - 1));
    states.push_back(expected);

    // Insert adds one at the probe.
    ASSERT_TRUE(map->Probe().has_value());
    const PlanPoint probe = *map->Probe();
    QTest::keyClick(map, Qt::Key_Insert);
    expected.push_back(probe);
    EXPECT_EQ(dialog->CustomWells(), expected);
    states.push_back(expected);

    // A coordinate typed into the table, by the window's number rule.
    auto* table = dialog->findChild<QTableView*>(QStringLiteral("WellsTable"));
    ASSERT_TRUE(table->model()->setData(table->model()->index(1, 2), QStringLiteral("12.5 m"), Qt::EditRole));
    expected[1].Y = 12.5;
    EXPECT_EQ(dialog->CustomWells(), expected);
    EXPECT_EQ(table->model()->index(1, 2).data().toString(), QStringLiteral("12.5"));
    states.push_back(expected);

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        Undo(map);
        EXPECT_EQ(dialog->CustomWells(), states[i - 1]) << "undoing step " << i;
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        Redo(map);
        EXPECT_EQ(dialog->CustomWells(), states[i]) << "redoing step " << i;
    }
    // The table follows: J6's row, at the probe.
    EXPECT_EQ(table->model()->rowCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(table->model()->index(5, 0).data().toString(), QStringLiteral("J6"));
}

// 恢复为推荐方案 brings the ring back, as one step of undo; it is offered
// only where there is a ring.
TEST_F(WellEditTest, RestoreBringsTheRingBack)
{
    check::CheckDialog* dialog = OpenWorkedExample();
    ASSERT_NE(dialog, nullptr);
    QPushButton* restore = Button(dialog, "RestoreRing");
    ASSERT_TRUE(restore->isEnabled());
    Wells ring;
    for (const LayoutWell& well : dialog->Recommended()->Layout.Wells)
        ring.push_back(well.At);

    // Brought back where there were none, and undone: none again, and
    // nothing of theirs is shown.
    restore->click();
    ASSERT_EQ(dialog->CustomWells(), ring);
    ASSERT_EQ(dialog->ShownDesign(), check::CheckDialog::Shown::Custom);
    Undo(Map(dialog));
    EXPECT_TRUE(dialog->CustomWells().empty());
    EXPECT_EQ(dialog->CustomCheck(), nullptr);
    EXPECT_EQ(dialog->ShownDesign(), check::CheckDialog::Shown::Design);
    EXPECT_EQ(Map(dialog)->Subject().name, QStringLiteral("本设计"));
    EXPECT_EQ(dialog->findChild<QTableWidget*>(QStringLiteral("VariantsTable"))->rowCount(), 4);

    Button(dialog, "EditWells")->click();
    const Wells design = dialog->CustomWells();
    restore->click();
    EXPECT_EQ(dialog->CustomWells(), ring);
    Undo(Map(dialog));
    EXPECT_EQ(dialog->CustomWells(), design);

    // No ring: one set so far out that it lowers nothing in the pit. While
    // it is solved the ring of the settings before is not offered.
    TypeSettingTo(dialog, "wellOffset", QStringLiteral("1000"));
    EXPECT_TRUE(dialog->Solving());
    EXPECT_FALSE(restore->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->Solving(); }, 120000));
    ASSERT_NE(dialog->Recommended(), nullptr);
    EXPECT_EQ(dialog->Recommended()->Reason, NoDesign::Unreachable);
    EXPECT_FALSE(restore->isEnabled());
}

// The wells placed by hand belong to the design: closing the dialog keeps
// them on the window, Ctrl+S writes them, and the file opens with them
// shown and checked.
TEST_F(WellEditTest, WellsReachTheFileAndOpenShown)
{
    const Wells corners{{0, 0}, {60, 0}, {60, 40}, {0, 40}, {30, 20}};
    check::CheckDialog* dialog = OpenWithCheck(QJsonObject{{QStringLiteral("wells"), WellsJson(corners)}});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ShownDesign(), check::CheckDialog::Shown::Custom);
    ASSERT_NE(dialog->CustomCheck(), nullptr);
    EXPECT_EQ(dialog->CustomCheck()->layout.Wells.size(), 5u);
    EXPECT_EQ(Map(dialog)->Subject().name, QStringLiteral("自定义布井"));

    // A flow typed for them is checked as typed, never raised: five wells
    // at 300 m³/d fall short of the total and of the drawdown. A flow that
    // is not a positive number is named and changes nothing.
    auto* flow = dialog->findChild<QLineEdit*>(QStringLiteral("TypedFlow"));
    ASSERT_TRUE(flow->isEnabled());
    TypeSettingTo(dialog, "TypedFlow", QStringLiteral("300"));
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->CheckingCustom(); }, 120000));
    const LayoutCheck& typed = dialog->CustomCheck()->layout;
    EXPECT_EQ(typed.DesignFlow, 300);
    EXPECT_EQ(typed.Total, Verdict::NotSatisfied);
    EXPECT_EQ(typed.Overall, Verdict::NotSatisfied);
    auto* variants = dialog->findChild<QTableWidget*>(QStringLiteral("VariantsTable"));
    EXPECT_EQ(variants->item(4, 4)->text(), QStringLiteral("300"));
    EXPECT_EQ(variants->item(4, 9)->text(), QStringLiteral("不满足"));
    // No column shows the total: the note under the table does.
    const QString rules =
        QTextDocumentFragment::fromHtml(dialog->findChild<QLabel*>(QStringLiteral("LayoutRulesNote"))->text())
            .toPlainText();
    EXPECT_TRUE(rules.contains(QStringLiteral("自定义布井：总抽水量 n·qd = 1500 m³/d 小于 ")))
        << rules.toStdString();
    TypeSettingTo(dialog, "TypedFlow", QStringLiteral("-5"));
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("TypedFlowProblem"))->isVisible());
    EXPECT_EQ(dialog->CustomCheck()->layout.DesignFlow, 300);
    TypeSettingTo(dialog, "TypedFlow", QStringLiteral("300"));
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("TypedFlowProblem"))->isVisible());

    Button(dialog, "EditWells")->click();
    Map(dialog)->SelectWell(4);
    QTest::keyClick(Map(dialog), Qt::Key_Left, Qt::ShiftModifier);
    QPointer<check::CheckDialog> open(dialog);
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(open.isNull());

    Action("保存设计")->trigger();
    const QJsonObject check = SavedCheck();
    EXPECT_EQ(check.value(QStringLiteral("flowPerWell")).toString(), QStringLiteral("300"));
    const QJsonArray wells = check.value(QStringLiteral("wells")).toArray();
    ASSERT_EQ(wells.size(), 5);
    EXPECT_EQ(wells[4].toObject().value(QStringLiteral("x")).toDouble(), 29);
    EXPECT_EQ(wells[4].toObject().value(QStringLiteral("y")).toDouble(), 20);
}

// The settings panel holds the settings alone: a setting typed after the
// wells were edited keeps them as edited, and the flow typed for them,
// which a file's own flow is from the start.
TEST_F(WellEditTest, SettingsTypedLaterKeepTheWellsAndTheirFlow)
{
    const Wells wells{{0, 0}, {60, 0}, {60, 40}, {0, 40}, {30, 20}};
    check::CheckDialog* dialog = OpenWithCheck(QJsonObject{
        {QStringLiteral("wells"), WellsJson(wells)}, {QStringLiteral("flowPerWell"), QStringLiteral("300")}});
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->CustomCheck(), nullptr);
    EXPECT_EQ(dialog->CustomCheck()->layout.Typed, TypedFlow(300));
    EXPECT_EQ(dialog->CustomCheck()->layout.DesignFlow, 300);

    Button(dialog, "EditWells")->click();
    check::DrawdownMapWidget* map = Map(dialog);
    map->SelectWell(4);
    QTest::keyClick(map, Qt::Key_Left, Qt::ShiftModifier);
    Wells edited = wells;
    edited[4].X = 29;
    ASSERT_EQ(dialog->CustomWells(), edited);

    TypeSettingTo(dialog, "wellOffset", QStringLiteral("2"));
    ASSERT_TRUE(
        QTest::qWaitFor([dialog] { return !dialog->Solving() && !dialog->CheckingCustom(); }, 120000));
    EXPECT_EQ(dialog->CustomWells(), edited);
    EXPECT_EQ(dialog->CustomCheck()->wells, edited);
    EXPECT_EQ(dialog->CustomCheck()->layout.DesignFlow, 300);
    Undo(map);
    EXPECT_EQ(dialog->CustomWells(), wells);
    Redo(map);

    Close(dialog);
    Action("保存设计")->trigger();
    const QJsonObject saved = SavedCheck();
    EXPECT_EQ(saved.value(QStringLiteral("wellOffset")).toString(), QStringLiteral("2"));
    EXPECT_EQ(saved.value(QStringLiteral("flowPerWell")).toString(), QStringLiteral("300"));
    EXPECT_EQ(saved.value(QStringLiteral("wells")).toArray(), WellsJson(edited));
}

// A coordinate typed as a hostile hand types it: a text without a number,
// or one beyond a double, changes nothing (an emptied cell is no well at
// 0); the largest number typed stays put under the arrow keys instead of
// stepping out of the range of a double, and the file saved opens again.
TEST_F(WellEditTest, TypedCoordinatesStayFiniteAndTheFileOpensAgain)
{
    const Wells wells{{0, 0}, {60, 0}, {60, 40}, {0, 40}, {30, 20}};
    check::CheckDialog* dialog = OpenWithCheck(QJsonObject{{QStringLiteral("wells"), WellsJson(wells)}});
    ASSERT_NE(dialog, nullptr);
    Button(dialog, "EditWells")->click();
    QAbstractItemModel* model = dialog->findChild<QTableView*>(QStringLiteral("WellsTable"))->model();
    for (const char* text : {"", "abc", "x = 5", "inf", "nan", "1e999", "-1e999"}) {
        EXPECT_FALSE(model->setData(model->index(0, 1), QString::fromUtf8(text), Qt::EditRole)) << text;
        EXPECT_EQ(dialog->CustomWells(), wells) << text;
    }
    ASSERT_TRUE(model->setData(model->index(0, 1), QStringLiteral("1.7976931348623157e308"), Qt::EditRole));
    ASSERT_TRUE(model->setData(model->index(1, 2), QStringLiteral("-1e308"), Qt::EditRole));
    Wells far = wells;
    far[0].X = std::numeric_limits<double>::max();
    far[1].Y = -1e308;
    ASSERT_EQ(dialog->CustomWells(), far);
    // Each along its far axis: J1 to the right, J2 up.
    check::DrawdownMapWidget* map = Map(dialog);
    map->SelectWell(0);
    QTest::keyClick(map, Qt::Key_Right);
    QTest::keyClick(map, Qt::Key_Right, Qt::ShiftModifier);
    map->SelectWell(1);
    QTest::keyClick(map, Qt::Key_Up);
    QTest::keyClick(map, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(dialog->CustomWells(), far);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->CheckingCustom(); }, 120000));
    EXPECT_EQ(dialog->CustomCheck()->layout.WellsOutOfReach, (std::vector<std::size_t>{0, 1}));

    Close(dialog);
    Action("保存设计")->trigger();
    EXPECT_EQ(SavedCheck().value(QStringLiteral("wells")).toArray(), WellsJson(far));
    form.OpenDesign(path_);  // no message: the file is read back
    Click("Command4");
    dialog = OpenSolved();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->CustomWells(), far);
}

// Wells that lower nothing in the pit: no finite flow lowers every point
// of it, and still the wells are listed, counted and editable in the table,
// the row saying what was not computed.
TEST_F(WellEditTest, WellsOutOfReachAreListedAndCounted)
{
    const Wells wells{{500, 0}, {-400, 40}, {30, 5000}};
    check::CheckDialog* dialog = OpenWithCheck(QJsonObject{{QStringLiteral("wells"), WellsJson(wells)}});
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->CustomCheck(), nullptr);
    EXPECT_EQ(dialog->CustomCheck()->layout.WellsOutOfReach, (std::vector<std::size_t>{0, 1, 2}));
    auto* variants = dialog->findChild<QTableWidget*>(QStringLiteral("VariantsTable"));
    EXPECT_EQ(variants->item(4, 2)->text(), QStringLiteral("未计算"));  // n q_d
    EXPECT_EQ(variants->item(4, 3)->text(), QStringLiteral("3"));
    EXPECT_EQ(variants->item(4, 4)->text(), QStringLiteral("未计算"));  // q_d
    EXPECT_EQ(variants->item(4, 9)->text(), QStringLiteral("不满足"));
    QAbstractItemModel* table = dialog->findChild<QTableView*>(QStringLiteral("WellsTable"))->model();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->index(2, 2).data().toString(), QStringLiteral("5000"));
    EXPECT_EQ(table->index(2, 3).data().toString(), QStringLiteral("未计算"));

    Button(dialog, "EditWells")->click();
    ASSERT_TRUE(table->setData(table->index(2, 2), QStringLiteral("40"), Qt::EditRole));
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->CheckingCustom(); }, 120000));
    EXPECT_EQ(variants->item(4, 3)->text(), QStringLiteral("3"));
    EXPECT_NE(variants->item(4, 4)->text(), QStringLiteral("未计算"));
}

// Sixteen wells on the ring, where the excavation depth asks for eighteen:
// every column of their row reads 满足 and the conclusion 不满足, so the
// dialog says why under the table and in their own findings.
TEST_F(WellEditTest, WellsBelowTheirFiltersAreNamedBesideTheirRow)
{
    const Wells wells = RingPositions(60, 40, 0, Arrangement::CornersFirst, 16);
    check::CheckDialog* dialog =
        OpenWithCheck(QJsonObject{{QStringLiteral("excavationDepth"), QStringLiteral("13.5")},
                                  {QStringLiteral("wells"), WellsJson(wells)}});
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->CustomCheck(), nullptr);
    ASSERT_EQ(dialog->CustomCheck()->layout.Levels, Verdict::NotSatisfied);
    auto* variants = dialog->findChild<QTableWidget*>(QStringLiteral("VariantsTable"));
    for (const int column : {6, 7, 8})
        EXPECT_EQ(variants->item(4, column)->text(), QStringLiteral("满足")) << column;
    EXPECT_EQ(variants->item(4, 9)->text(), QStringLiteral("不满足"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("VariantsHeading"))->text(),
              QStringLiteral("三种方案、推荐方案及自定义布井的验算"));
    // The points listed are those of the design on the map.
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("PointsHeading"))
                    ->text()
                    .startsWith(QStringLiteral("各点降深（自定义布井，")));
    auto* points = dialog->findChild<QTableWidget*>(QStringLiteral("PointsTable"));
    EXPECT_EQ(points->item(9, 3)->text(), variants->item(4, 5)->text());
    dialog->findChild<QRadioButton*>(QStringLiteral("ShowDesign"))->click();
    EXPECT_EQ(points->item(9, 3)->text(), variants->item(0, 5)->text());
    dialog->findChild<QRadioButton*>(QStringLiteral("ShowCustom"))->click();

    const auto plain = [dialog](const char* name) {
        const QLabel* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
        return label->isVisible() ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : QString();
    };
    const QString levels = plain("LayoutRulesNote");
    EXPECT_TRUE(levels.contains(QStringLiteral("推荐方案、自定义布井的结论另计入表中未列的两项")))
        << levels.toStdString();
    EXPECT_TRUE(levels.contains(QStringLiteral("。自定义布井：J"))) << levels.toStdString();
    EXPECT_TRUE(levels.endsWith(QStringLiteral("的井内水位低于滤管顶，不满足。"))) << levels.toStdString();
    const QString findings = plain("CustomFindings");
    EXPECT_TRUE(findings.contains(QStringLiteral("自定义布井 16 口降水井"))) << findings.toStdString();
    EXPECT_TRUE(findings.contains(QStringLiteral("水位低于滤管顶；应增加井数或加深降水井。")))
        << findings.toStdString();

    // The recommended design's ring of eighteen holds the levels.
    Button(dialog, "RestoreRing")->click();
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->CheckingCustom(); }, 120000));
    EXPECT_EQ(dialog->CustomCheck()->layout.Levels, Verdict::Satisfied);
    EXPECT_TRUE(plain("LayoutRulesNote").endsWith(QStringLiteral("均满足。")))
        << plain("LayoutRulesNote").toStdString();
    EXPECT_TRUE(plain("CustomFindings").contains(QStringLiteral("满足要求。")));
}

// The dialog at its tallest (five rows, the note naming failing wells)
// fits a 1366 × 768 screen less a 40-pixel taskbar and a 31-pixel title
// bar; made that small, the points table scrolls with its least row, the
// one the verdict is read from, in view, and the wells table keeps two rows.
TEST_F(WellEditTest, TheDialogFitsALowScreen)
{
    const Wells wells = RingPositions(60, 40, 0, Arrangement::CornersFirst, 16);
    check::CheckDialog* dialog =
        OpenWithCheck(QJsonObject{{QStringLiteral("excavationDepth"), QStringLiteral("13.5")},
                                  {QStringLiteral("wells"), WellsJson(wells)}});
    ASSERT_NE(dialog, nullptr);
    const QSize lowScreen(1366, 768 - 40 - 31);
    const QSize least = dialog->minimumSizeHint();
    EXPECT_LE(least.width(), lowScreen.width());
    EXPECT_LE(least.height(), lowScreen.height());

    dialog->resize(least);
    QCoreApplication::processEvents();
    auto* points = dialog->findChild<QTableWidget*>(QStringLiteral("PointsTable"));
    const QRect leastRow = points->visualItemRect(points->item(points->rowCount() - 1, 3));
    EXPECT_TRUE(points->viewport()->rect().contains(leastRow)) << leastRow.y();
    auto* wellsTable = dialog->findChild<QTableView*>(QStringLiteral("WellsTable"));
    EXPECT_GE(wellsTable->viewport()->height(), 2 * wellsTable->rowHeight(0));
    EXPECT_TRUE(dialog->rect().contains(dialog->findChild<QDialogButtonBox*>()->geometry()));

    // At the size it opens with on a larger screen, the findings take no
    // more height than their text does at their width: the rest goes to
    // the map and the tables.
    dialog->resize(1100, 900);
    auto* findings = dialog->findChild<QScrollArea*>(QStringLiteral("FindingsArea"));
    const auto textHeight = [findings] {
        return findings->widget()->heightForWidth(findings->viewport()->width());
    };
    // The texts wrap anew at the new width, and the layout follows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return findings->viewport()->height() <= textHeight(); }, 1000))
        << findings->viewport()->height() << " for a text of " << textHeight();
}

// A drag cut short by Esc leaves the well where it was, and the map, the
// row and the wells table show the check of the wells as they stand, not
// of where the mouse last held the well.
TEST_F(WellEditTest, ADragCutShortShowsTheWellsAsTheyStand)
{
    const Wells wells{{0, 0}, {60, 0}, {60, 40}, {0, 40}, {30, 20}};
    check::CheckDialog* dialog = OpenWithCheck(QJsonObject{{QStringLiteral("wells"), WellsJson(wells)}});
    ASSERT_NE(dialog, nullptr);
    Button(dialog, "EditWells")->click();
    check::DrawdownMapWidget* map = Map(dialog);
    const QPoint from = OnMap(map, wells[4]);
    const QPoint to = OnMap(map, {45, 30});
    SendMouse(map, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(map, QEvent::MouseMove, to, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->CheckingCustom(); }, 120000));
    ASSERT_NE(dialog->CustomCheck()->wells, wells);  // checked as it moved
    QTest::keyClick(map, Qt::Key_Escape);
    SendMouse(map, QEvent::MouseButtonRelease, to, Qt::NoButton);
    ASSERT_FALSE(dialog->Editing());
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->CheckingCustom(); }, 120000));
    EXPECT_EQ(dialog->CustomWells(), wells);
    EXPECT_EQ(dialog->CustomCheck()->wells, wells);
    EXPECT_EQ(&map->Subject(), dialog->CustomCheck()->map.get());
    QAbstractItemModel* table = dialog->findChild<QTableView*>(QStringLiteral("WellsTable"))->model();
    EXPECT_NE(table->index(4, 3).data().toString(), QStringLiteral("…"));
}

// A coordinate being typed into a cell keeps what is typed while the
// check of an earlier change comes in (some seconds later, on a worker,
// beyond 200 wells), is taken when the cell is left, and the dialog goes
// safely with a cell still open.
TEST_F(WellEditTest, ACellBeingTypedIntoOutlivesTheCheckAndTheDialog)
{
    Wells wells;
    for (int i = 0; i < 300; ++i) {
        const int row = i / 50;
        wells.push_back({-2 + (i % 50) * 1.3, -2.0 - row});
    }
    check::CheckDialog* dialog = OpenWithCheck(QJsonObject{{QStringLiteral("wells"), WellsJson(wells)}});
    ASSERT_NE(dialog, nullptr);
    Button(dialog, "EditWells")->click();
    auto* table = dialog->findChild<QTableView*>(QStringLiteral("WellsTable"));
    QAbstractItemModel* model = table->model();
    ASSERT_TRUE(model->setData(model->index(0, 1), QStringLiteral("5"), Qt::EditRole));
    ASSERT_TRUE(dialog->CheckingCustom());
    const auto typeInto = [table, model](int row, const QString& text) -> QPointer<QLineEdit> {
        table->setFocus();
        table->setCurrentIndex(model->index(row, 1));
        table->edit(model->index(row, 1));
        QPointer<QLineEdit> editor;
        for (QLineEdit* box : table->findChildren<QLineEdit*>()) {
            if (box->isVisible())  // not one closed before, still waiting to be deleted
                editor = box;
        }
        if (editor) {
            editor->selectAll();
            QTest::keyClicks(editor, text);
        }
        return editor;
    };
    const QPointer<QLineEdit> editor = typeInto(1, QStringLiteral("12.3"));
    ASSERT_FALSE(editor.isNull());
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->CheckingCustom(); }, 120000));
    EXPECT_EQ(dialog->CustomCheck()->wells[0].X, 5);
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->text(), QStringLiteral("12.3"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits on its next turn
    EXPECT_EQ(dialog->CustomWells()[1].X, 12.3);

    // Open and focused as the dialog goes: hiding, it takes the focus away.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    const QPointer<QLineEdit> open = typeInto(2, QStringLiteral("7"));
    ASSERT_FALSE(open.isNull());
    ASSERT_TRUE(QTest::qWaitFor([open] { return open && open->hasFocus(); }, 5000));
    delete dialog;
    Action("保存设计")->trigger();
    EXPECT_EQ(SavedCheck()
                  .value(QStringLiteral("wells"))
                  .toArray()[1]
                  .toObject()
                  .value(QStringLiteral("x"))
                  .toDouble(),
              12.3);
}

// Two thousand wells are checked on a worker: the event loop turns while
// a change is checked, and the last change is the one shown.
TEST_F(WellEditTest, ThousandsOfWellsEditWhileTheWindowAnswers)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grid.pitwell"));
    {
        QJsonArray wells;
        for (int i = 0; i < 2000; ++i)
            wells.append(
                QJsonObject{{QStringLiteral("x"), -2 + (i % 50) * 1.3}, {QStringLiteral("y"), -2 - i / 50}});
        QJsonDocument document = QJsonDocument::fromJson(R"({"format": "pitwell-design", "version": 1,
            "wellType": "confined-complete", "inputs": {"pitLength": "60", "pitWidth": "40",
            "permeability": "10", "drawdown": "6", "filterLength": "6", "wellDiameter": "0.4",
            "settlingLength": "4", "waterTableDepth": "2", "aquiferThickness": "20"}})");
        QJsonObject object = document.object();
        object.insert(QStringLiteral("check"), QJsonObject{{QStringLiteral("wells"), wells}});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(object).toJson());
    }
    form.OpenDesign(path);
    Click("Command4");
    check::CheckDialog* dialog = OpenSolved();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->CustomCheck(), nullptr);
    Button(dialog, "EditWells")->click();
    check::DrawdownMapWidget* map = Map(dialog);
    map->SelectWell(0);

    int ticksWhileChecking = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (dialog->CheckingCustom())
            ++ticksWhileChecking;
    });
    ticker.start(5);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(map, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(dialog->CheckingCustom());
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->CheckingCustom(); }, 120000));
    ticker.stop();
    EXPECT_GT(ticksWhileChecking, 1);
    EXPECT_EQ(dialog->CustomWells()[0].X, 3);
    EXPECT_EQ(dialog->CustomCheck()->wells, dialog->CustomWells());
    EXPECT_FALSE(dialog->findChild<QWidget*>(QStringLiteral("Busy"))->isVisible());
}

}  // namespace
}  // namespace pitwell::ui::testing
