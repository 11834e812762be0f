// 设计验算参数: the settings the recommended design is solved with, above
// the check's tables. Each has its caption and symbol, its box, its unit
// and a line beside it: the setting's hint, or why the value typed is
// refused. The panel holds texts as typed; reading them is the design
// file's (files::CheckSettingsOf), so that the dialog, the saved file and
// the sheet read them alike.
#pragma once

#include "design_file.h"
#include "pitwell/recommended_design.h"

#include <QWidget>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace pitwell::check {

class CheckSettingsPanel : public QWidget {
    Q_OBJECT

public:
    explicit CheckSettingsPanel(const files::CheckSettingsTexts& texts, QWidget* parent = nullptr);

    // The texts as they stand, on the design's own (its file's other
    // members and which members it gave stay as they were).
    files::CheckSettingsTexts Texts() const;
    // Each refused value's sentence beside its box, the hint beside the
    // others.
    void ShowProblems(const std::vector<SettingProblem>& problems);

    QLineEdit* Box(CheckSetting setting) const { return boxes_[static_cast<std::size_t>(setting)]; }
    QComboBox* ArrangementBox() const { return arrangement_; }
    // The line beside a setting's box: its hint or its problem.
    QLabel* Remark(CheckSetting setting) const { return remarks_[static_cast<std::size_t>(setting)]; }
    // The controls in the order Tab visits them.
    std::vector<QWidget*> Controls() const;

signals:
    // A text or the arrangement changed.
    void Edited();

private:
    void AddSettingRow(CheckSetting setting, int row);
    void AddArrangementRow(int row);

    files::CheckSettingsTexts texts_;
    std::array<QLineEdit*, 3> boxes_{};
    std::array<QLabel*, 3> remarks_{};
    QComboBox* arrangement_ = nullptr;
};

}  // namespace pitwell::check
