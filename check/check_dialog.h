// 设计验算: the check of one calculation in a dialog. The settings of the
// recommended design (推荐方案) above; the drawdown map of the design or
// of the recommended one, with a readout under the mouse; the drawdown at
// the pit's named points and the wells of the design shown; the three
// variants and the recommended design side by side with their verdicts;
// the sentences behind the design's verdicts and the notes on the
// method's applicability. Every verdict is written out (满足 / 不满足), its
// colour only repeats it. The recommended design is solved again as a
// setting changes, off the GUI thread.
//
// 编辑布井 copies the wells of the design shown into a design of wells
// placed by hand (自定义布井), checked again after every change: wells are
// dragged, added, removed and typed, each change one step of undo.
#pragma once

#include "check_words.h"
#include "design_file.h"
#include "drawdown_map_figure.h"
#include "layout_checker.h"
#include "pitwell/design_check.h"
#include "pitwell/engine.h"
#include "pitwell/recommended_design.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;
class QTimer;
class QUndoStack;

namespace pitwell::check {

class CheckSettingsPanel;
class DrawdownMapWidget;
class RecommendedSolver;
class WellTableModel;
struct RecommendedOutcome;

class CheckDialog : public QDialog {
    Q_OBJECT

public:
    // `steps` are the design's (`design` as computed), `check` is
    // CheckDesign(steps) with its map; the design's check settings are
    // where the dialog's start.
    CheckDialog(const files::Design& design, const DesignSteps& steps,
                std::shared_ptr<const DesignCheck> check, QWidget* parent = nullptr);
    ~CheckDialog() override;

    const DesignCheck& Check() const { return *check_; }
    // The settings as last accepted: the texts the window is handed.
    const files::CheckSettingsTexts& Settings() const { return design_.check; }
    // The recommended design shown; null before the first solve ends.
    const RecommendedDesign* Recommended() const;
    // Whether a solve is under way (the recommended design shown, if any,
    // is then the one before).
    bool Solving() const;
    // Whether the design's wells have their levels, or never will (beyond
    // the wells the check searches).
    bool DesignWellsKnown() const { return designWells_ != nullptr || designWellsCancel_ == nullptr; }
    // Which design the map and the wells table show.
    enum class Shown { Design, Recommended, Custom };
    Shown ShownDesign() const { return shown_; }

    // The wells placed by hand, as the window is handed them; empty when
    // the design has none.
    const std::vector<PlanPoint>& CustomWells() const { return design_.check.wells; }
    // Their check as last shown; null before the first ends.
    const LayoutOutcome* CustomCheck() const { return custom_.get(); }
    // Whether a check of the wells placed by hand is under way.
    bool CheckingCustom() const { return layoutChecker_->Busy(); }
    bool Editing() const;

signals:
    // Every accepted change of the settings; a refused value is not
    // handed on, so that the window never holds settings its file
    // could not be read back with.
    void SettingsChanged(const files::CheckSettingsTexts& settings);
    // The recommended design of the latest settings is shown.
    void RecommendedShown();

private:
    QWidget* SettingsPanel();
    QWidget* TablesPanel();
    void StartSolving(const DesignSteps& steps);
    QWidget* MapPanel();
    QWidget* MapChoice();
    QWidget* PointsPanel();
    void ShowPoints();
    QWidget* WellsPanel();
    QWidget* VariantsPanel();
    void FillVariantRow(int row, const vocabulary::VariantRow& texts);
    QWidget* FindingsPanel(const DesignSteps& steps);
    QLabel* FindingsLabel(const DesignSteps& steps);
    QLabel* NotesLabel();
    void ShowLayoutFindings();
    QString NotesMarkup() const;
    void ChainTabs(QWidget* close);

    void SettingsEdited();
    void ApplySettings();
    void ShowBusy();
    void ShowTrying(std::size_t count);
    void ShowRecommended(std::shared_ptr<const RecommendedOutcome> outcome);
    void Show(Shown shown);
    void ShowWells();
    void FillWells();
    void ComputeDesignWells(const DesignSteps& steps);

    QWidget* EditBar();
    void ToggleEditing(bool on);
    std::vector<PlanPoint> WellsOfShownDesign() const;
    void Edit(std::vector<PlanPoint> after, const QString& what);
    void SetCustomWells(const std::vector<PlanPoint>& wells);
    void CheckCustom(const std::vector<PlanPoint>& wells);
    void ShowCustom(std::shared_ptr<const LayoutOutcome> outcome);
    void CustomCheckFailed();
    void FlowTyped();
    void MoveWell(std::size_t index, PlanPoint to);
    void AddWell(PlanPoint at);
    void RemoveWell(std::size_t index);
    void RestoreRing();
    void SelectWellRow(std::optional<std::size_t> index);
    void UpdateEditControls();

    files::Design design_;
    WellType type_;
    std::shared_ptr<const DesignCheck> check_;
    std::shared_ptr<const sheet::DrawdownMapSubject> designMap_;
    // The design's wells with their levels; null until computed.
    std::shared_ptr<const std::vector<LayoutWell>> designWells_;
    double filterTopDepth_ = 0;
    std::shared_ptr<std::atomic<bool>> designWellsCancel_;

    DesignSteps steps_;
    // What a layout is checked against, for the settings last accepted.
    std::shared_ptr<const LayoutBasis> basis_;
    TypedFlow typedFlow_;
    LayoutChecker* layoutChecker_ = nullptr;
    std::shared_ptr<const LayoutOutcome> custom_;
    QUndoStack* undo_ = nullptr;

    RecommendedSolver* solver_ = nullptr;
    std::optional<CheckSettings> requested_;  // the settings solved for, or being solved for
    std::shared_ptr<const RecommendedOutcome> recommended_;
    Shown shown_ = Shown::Design;

    CheckSettingsPanel* settings_ = nullptr;
    QRadioButton* showDesign_ = nullptr;
    QRadioButton* showRecommended_ = nullptr;
    QRadioButton* showCustom_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    QLineEdit* flowBox_ = nullptr;
    QLabel* flowProblem_ = nullptr;
    QLabel* editHint_ = nullptr;
    std::vector<QWidget*> editControls_;  // in the order of the tab chain
    DrawdownMapWidget* map_ = nullptr;
    QLabel* readout_ = nullptr;
    QTableWidget* variants_ = nullptr;
    QTableWidget* points_ = nullptr;
    QLabel* wellsHeading_ = nullptr;
    QLabel* pointsHeading_ = nullptr;
    QTableView* wells_ = nullptr;
    WellTableModel* wellsModel_ = nullptr;
    QLabel* notes_ = nullptr;
    QLabel* variantsHeading_ = nullptr;
    QLabel* rulesNote_ = nullptr;
    QLabel* customFindings_ = nullptr;
    QWidget* findingsArea_ = nullptr;
    QWidget* busy_ = nullptr;
    QLabel* busyText_ = nullptr;
    QTimer* busyDelay_ = nullptr;
};

// Checks the design (CheckDesign with the map) and opens its dialog over
// `parent`, window-modal, so that the window's calculation cannot change
// under it; the dialog deletes itself when closed. `design` carries the
// settings the dialog starts from; connect SettingsChanged to keep its
// changes. Throws CalculationError when the design fails, as the window's
// calculation does.
CheckDialog* OpenCheckDialog(const files::Design& design, QWidget* parent);

// The words of a verdict and the colour that repeats them.
QString VerdictWords(Verdict verdict);
QColor VerdictColour(Verdict verdict);

}  // namespace pitwell::check
