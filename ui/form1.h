// The one window of Pitwell. It keeps the screen it shows; its controls hold
// the rest of the program's state: which well type is chosen and the texts
// of the boxes. Beside them it keeps what of the design no control shows
// (the project's information, the check's settings and the keys of a later
// version read from its file).
#pragma once

#include "design_file.h"
#include "pitwell/engine.h"

#include <QJsonObject>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pitwell::ui {

// The screens of the window, each a set of panels that show together.
enum class ScreenState { Welcome, TypeSelection, ParameterEntry, Notes, Results, TypeReselection };

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // The shortcut of 设计验算…, kept to one place. No text box takes it for
    // itself (a box on X11 keeps Ctrl+A, C, E, K, U, V, X and Z).
    static constexpr QKeyCombination kCheckShortcut = Qt::Key_F7;

    // The screen whose panels the controls show, or nullopt for a
    // combination that is no screen (which no handler leaves).
    std::optional<ScreenState> Screen() const;

    // Opens a design file as 打开设计… does after its dialog; a file that
    // cannot be opened is reported and changes nothing.
    void OpenDesign(const QString& path);
    // The design file the window's design came from or was last saved to.
    QString DesignPath() const { return designPath_; }
    // Writes the calculation sheet of the calculation the results panel
    // shows, as 导出计算书… does after its dialog; failures are reported.
    void ExportSheet(const QString& path);
    // Reports a file that could not be opened or written, as the window's
    // own commands do; nothing else changes.
    void ReportFileError(const files::FileError& error);

public slots:
    // The check's settings (设计验算参数) of the design the window holds, as
    // the check's dialog hands them back: kept until another design is
    // opened, saved with the design, and on the sheet. Which members the
    // file gave is the caller's to keep (start from the design's own).
    void SetCheckSettings(const files::CheckSettingsTexts& settings);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Handler = void (Form1::*)();

    void DecodeBackgroundFor(const QSize& windowSize);
    qreal BackgroundScale() const;
    void CreateControls();
    void ConnectHandlers();
    void ConnectButton(const char* name, Handler handler);
    void ConnectOption(QRadioButton* option, Handler handler);
    template <typename T> T* Control(const char* name) const;

    void CreateFileActions();
    void CreateProjectAction();
    void CreateSheetActions();
    void UpdateSheetActions();
    QAction* AddAction(const QString& text, const QKeySequence& shortcut, Handler handler);

    // The one place where failures escaping a handler are caught and reported.
    void Run(Handler handler);
    void Run(const std::function<void()>& step);
    void ReportFailure(const QString& title, const QString& message);
    void ReportFileProblem(const QString& title, const QString& message);

    // A type offered by a save dialog: "PDF 文件 (*.pdf)" and "pdf".
    struct FileType {
        QString filter;
        QString suffix;
    };
    // The name to save under, asked in a save dialog offering `types`;
    // empty when the user cancels or will not replace a file.
    QString AskSaveName(const QString& title, const QString& suggested, const std::vector<FileType>& types);
    bool ConfirmReplace(const QString& title, const QString& path);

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

    // The design-file commands of the context menu and their shortcuts.
    void OpenAction_Triggered();
    void SaveAction_Triggered();
    void SaveAsAction_Triggered();
    void LoadDesign(const QString& path);

    // The calculation-sheet commands, for the calculation the results show.
    void ExportAction_Triggered();
    void PrintAction_Triggered();
    void CopyResultsAction_Triggered();
    void WriteSheet(const QString& path);
    // 工程信息…: the project's information of the design, in a dialog.
    void ProjectAction_Triggered();
    files::Design SheetDesign() const;
    // 设计验算…: the check of the calculation the results show, in a dialog.
    void CheckAction_Triggered();

    // The controls that come and go, each with whether `screen` shows it.
    std::array<std::pair<QWidget*, bool>, 6> ScreenControls(ScreenState screen) const;
    void ShowScreen(ScreenState screen);

    void EnterParametersIfSelected(QRadioButton* option);
    DesignInputs ReadInputs() const;
    WellType ReadWellTypeSelectingDefault();
    WellType SelectedWellType() const;
    void ClearResults();
    void WriteResults(const DesignResults& results);

    bool WellTypeChosenOrSaySo();
    void ShowDesign(const files::Design& design);
    void SaveDesignTo(const QString& path);
    files::Design CurrentDesign() const;
    QString ProjectName() const;
    QString DialogFolder() const;

    ScreenState screen_ = ScreenState::Welcome;
    QPixmap background_;  // the part of the picture the window can show
    QString designPath_;  // the open design file; empty for a new design
    QString lastFolder_;  // where the file dialogs start, for this run
    // The well type and texts of the last successful calculation, while its
    // results are the ones in the result boxes; the sheet is made from them.
    std::optional<files::Design> calculated_;
    // The project's information of the design, edited by 工程信息…, and the
    // keys of a later version that its file had: saved with the boxes' texts.
    files::ProjectInfo project_;
    // The check's settings of the design, as its file gave them or the
    // check's dialog set them: saved with the boxes' texts too.
    files::CheckSettingsTexts checkSettings_;
    QJsonObject unknownKeys_;
    QAction* exportAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* checkAction_ = nullptr;

    // The controls a handler shows, hides, reads or writes. Their names are
    // the ones used throughout the project; the numbers tell nothing of role.
    QGroupBox* Frame1 = nullptr;      // 请选择管井类型: the well-type panel
    QGroupBox* Frame2 = nullptr;      // 请输入以下参数: the parameter panel
    QGroupBox* Frame3 = nullptr;      // 计算成果: the results panel
    QLabel* Label12 = nullptr;        // 用户必读: the notes text
    QPushButton* Command1 = nullptr;  // 开始计算: start, on the welcome view
    QPushButton* Command3 = nullptr;  // 注意事项!: show the notes
    QPushButton* Command4 = nullptr;  // 进行计算: calculate
    QPushButton* Command5 = nullptr;  // 继续: close the notes
    QPushButton* Command6 = nullptr;  // 重新计算: back to the parameters
    QRadioButton* Option1 = nullptr;  // 无压不完整井: unconfined incomplete well
    QRadioButton* Option2 = nullptr;  // 无压完整井: unconfined complete well
    QRadioButton* Option3 = nullptr;  // 有压不完整井: confined incomplete well
    QRadioButton* Option4 = nullptr;  // 有压完整井: confined complete well
    QLineEdit* Text1 = nullptr;       // 基坑长度 input, L
    QLineEdit* Text2 = nullptr;       // 基坑宽度 input, B
    QLineEdit* Text3 = nullptr;       // 渗透系数 input, k
    QLineEdit* Text4 = nullptr;       // 水位降深 input, s
    QLineEdit* Text5 = nullptr;       // 滤管长度 input, l
    QLineEdit* Text6 = nullptr;       // 井径 input, d
    QLineEdit* Text7 = nullptr;       // 沉淀管长度 input, l_s
    QLineEdit* Text8 = nullptr;       // 基坑总涌水量 result, Q
    QLineEdit* Text9 = nullptr;       // 单井涌水量 result, q
    QLineEdit* Text10 = nullptr;      // 总井数 result, n
    QLineEdit* Text11 = nullptr;      // 单井井深 result, H_w
    QLineEdit* Text12 = nullptr;      // 井间距 result, a
    QLineEdit* Text13 = nullptr;      // 地下水位埋深 input, h_w
    QLineEdit* Text14 = nullptr;      // 含水层厚度 input, M
    // The nine input boxes and the five result boxes in the order they are
    // read and written.
    std::array<QLineEdit*, kInputCount> inputBoxes_{};
    std::array<QLineEdit*, 5> resultBoxes_{};
};

}  // namespace pitwell::ui
