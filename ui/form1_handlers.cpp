// The window's event handlers. Each is the fixed list of steps of its
// transition: the screen that comes, then where the focus goes.
#include "form1.h"

#include "form1_layout.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace pitwell::ui {
namespace {

void WriteNumber(QLineEdit* box, double value)
{
    const QString text = QString::fromStdString(FormatNumber(value));
    box->setText(text);
    box->setCursorPosition(0);  // long numbers show their leading digits
    box->setToolTip(text);      // and the whole number on hovering
}

}  // namespace

void Form1::Form_Load()
{
    ShowScreen(ScreenState::Welcome);
}

// The start button stays beside the well types until one is chosen.
void Form1::Command1_Click()
{
    ShowScreen(ScreenState::TypeSelection);
}

void Form1::EnterParametersIfSelected(QRadioButton* option)
{
    if (!option->isChecked())
        return;
    ShowScreen(ScreenState::ParameterEntry);
    Text1->setFocus();
}

void Form1::Option1_Click()
{
    EnterParametersIfSelected(Option1);
}

void Form1::Option2_Click()
{
    EnterParametersIfSelected(Option2);
}

void Form1::Option3_Click()
{
    EnterParametersIfSelected(Option3);
}

void Form1::Option4_Click()
{
    EnterParametersIfSelected(Option4);
}

void Form1::Command3_Click()
{
    ShowScreen(ScreenState::Notes);
    Command5->setFocus();
}

void Form1::Command5_Click()
{
    ShowScreen(ScreenState::ParameterEntry);
    Command3->setFocus();
}

// The types again, without the start button.
void Form1::Command8_Click()
{
    ShowScreen(ScreenState::TypeReselection);
    for (QRadioButton* option : {Option1, Option2, Option3, Option4}) {
        if (option->isChecked())
            option->setFocus();
    }
}

// The calculate command: read, switch to the results panel, run, write.
// The panel switches before any arithmetic, so it shows whether or not the
// design then succeeds. Selecting the default type runs no option handler:
// the results come, not the parameters.
void Form1::Command4_Click()
{
    const DesignInputs inputs = ReadInputs();
    const WellType type = ReadWellTypeSelectingDefault();
    ShowScreen(ScreenState::Results);
    Command6->setFocus();
    // A failed calculation must not leave an earlier one's numbers beside
    // inputs that have since changed; a successful one overwrites all five.
    ClearResults();
    const DesignResults results = RunDesign(inputs, type);
    WriteResults(results);
    calculated_ = CurrentDesign();
}

void Form1::Command6_Click()
{
    ShowScreen(ScreenState::ParameterEntry);
    Command4->setFocus();
}

void Form1::Command2_Click()
{
    ConfirmExit();
}

void Form1::Command7_Click()
{
    ConfirmExit();
}

void Form1::ConfirmExit()
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("退出"), QStringLiteral("确实是想退出？"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("ConfirmExit"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() == QMessageBox::Yes)
        QCoreApplication::exit(0);
}

// The nine texts as they stand, each read as the number at its start.
DesignInputs Form1::ReadInputs() const
{
    return files::InputsOf(CurrentDesign());
}

// Option4 is never read: it is the type when none of the first three is
// selected, and the command then selects it.
WellType Form1::ReadWellTypeSelectingDefault()
{
    const WellType type = SelectedWellType();
    if (type == WellType::ConfinedComplete)
        Option4->setChecked(true);
    return type;
}

WellType Form1::SelectedWellType() const
{
    if (Option1->isChecked())
        return WellType::UnconfinedIncomplete;
    if (Option2->isChecked())
        return WellType::UnconfinedComplete;
    if (Option3->isChecked())
        return WellType::ConfinedIncomplete;
    return WellType::ConfinedComplete;
}

void Form1::ClearResults()
{
    calculated_.reset();
    for (QLineEdit* box : resultBoxes_) {
        box->clear();
        box->setToolTip(QString());
    }
}

void Form1::WriteResults(const DesignResults& results)
{
    for (std::size_t i = 0; i < resultBoxes_.size(); ++i)
        WriteNumber(resultBoxes_[i], results.*kResultBoxes[i].field);
}

}  // namespace pitwell::ui
