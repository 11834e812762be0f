// The one window of Pitwell. Its controls hold all of the program's state:
// which panels show, which well type is chosen, and the texts of the boxes.
#pragma once

#include "pitwell/engine.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pitwell::ui {

// The combinations of visible panels that the handlers produce.
enum class ScreenState { Welcome, TypeSelection, ParameterEntry, Notes, Results, TypeReselection };

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // The screen the window shows, or nullopt for a combination no handler makes.
    std::optional<ScreenState> Screen() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using Handler = void (Form1::*)();

    void DecodeBackgroundFor(const QSize& windowSize);
    void CreateControls();
    void ConnectHandlers();
    void ConnectButton(const char* name, Handler handler);
    void ConnectOption(QRadioButton* option, Handler handler);
    template <typename T> T* Control(const char* name) const;

    // The one place where failures escaping a handler are caught and reported.
    void Run(Handler handler);
    void ReportFailure(const QString& title, const QString& message);

    void Form_Load();
    void Command1_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Command3_Click();
    void Command5_Click();
    void Command8_Click();
    void Command4_Click();
    void Command6_Click();
    void Command2_Click();
    void Command7_Click();
    void ConfirmExit();

    void EnterParametersIfSelected(QRadioButton* option);
    DesignInputs ReadInputs() const;
    WellType ReadWellTypeSelectingDefault();
    WellType SelectedWellType() const;
    void ClearResults();
    void WriteResults(const DesignResults& results);

    QPixmap background_;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label12 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;
    QLineEdit* Text12 = nullptr;
    QLineEdit* Text13 = nullptr;
    QLineEdit* Text14 = nullptr;
};

}  // namespace pitwell::ui
