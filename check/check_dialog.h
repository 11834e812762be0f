// 设计验算: the check of one calculation in a dialog. The drawdown map with
// a readout under the mouse, the three variants side by side with their
// verdicts, the drawdown at the pit's named points, the sentences behind
// the design's verdicts and the notes on the method's applicability. Every
// verdict is written out (满足 / 不满足), its colour only repeats it.
#pragma once

#include "check_words.h"
#include "design_file.h"
#include "pitwell/design_check.h"
#include "pitwell/engine.h"

#include <QDialog>

#include <memory>

class QLabel;
class QTableWidget;

namespace pitwell::check {

class DrawdownMapWidget;

class CheckDialog : public QDialog {
    Q_OBJECT

public:
    // `check` is CheckDesign(steps) with its map.
    CheckDialog(const DesignSteps& steps, std::shared_ptr<const DesignCheck> check,
                QWidget* parent = nullptr);

    const DesignCheck& Check() const { return *check_; }

private:
    QWidget* MapPanel();
    QWidget* PointsPanel();
    QWidget* VariantsPanel();
    void FillVariantRow(int row, const vocabulary::VariantRow& texts);
    QLabel* FindingsLabel(const DesignSteps& steps);
    QLabel* NotesLabel();

    std::shared_ptr<const DesignCheck> check_;
    DrawdownMapWidget* map_ = nullptr;
    QLabel* readout_ = nullptr;
    QTableWidget* variants_ = nullptr;
    QTableWidget* points_ = nullptr;
};

// Checks the design (CheckDesign with the map) and opens its dialog over
// `parent`, window-modal, so that the window's calculation cannot change
// under it; the dialog deletes itself when closed. Throws CalculationError
// when the design fails, as the window's calculation does.
CheckDialog* OpenCheckDialog(const files::Design& design, QWidget* parent);

// The words of a verdict and the colour that repeats them.
QString VerdictWords(Verdict verdict);
QColor VerdictColour(Verdict verdict);

}  // namespace pitwell::check
