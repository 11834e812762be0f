// Design files: the context menu's 打开设计…, 保存设计 and 另存为…, their
// shortcuts, and dropping a design file on the window. Reading and writing
// are the design-file module's; these handlers move texts between it and
// the boxes, and show the parameter screen as a click on the type does.
#include "file_messages.h"
#include "form1.h"
#include "save_name.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

namespace pitwell::ui {
namespace {

const QString kOpenTitle = QStringLiteral("打开设计");
const QString kSaveTitle = QStringLiteral("保存设计");

QString FileFilter()
{
    return QStringLiteral("Pitwell 设计文件 (*.%1)").arg(QLatin1String(files::kDesignFileSuffix));
}

QString DesignSuffix()
{
    return QString::fromLatin1(files::kDesignFileSuffix);
}

bool IsDesignFileName(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String(files::kDesignFileSuffix), Qt::CaseInsensitive) ==
           0;
}

// The one local design file a drag carries, or an empty text.
QString DraggedDesign(const QMimeData* mime)
{
    if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().constFirst();
    return url.isLocalFile() && IsDesignFileName(url.toLocalFile()) ? url.toLocalFile() : QString();
}

}  // namespace

void Form1::CreateFileActions()
{
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setAcceptDrops(true);
    // A design dropped on a box opens the design instead of pasting its path.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->installEventFilter(this);
    AddAction(QStringLiteral("打开设计…"), QKeySequence::Open, &Form1::OpenAction_Triggered);
    AddAction(QStringLiteral("保存设计"), QKeySequence::Save, &Form1::SaveAction_Triggered);
    AddAction(QStringLiteral("另存为…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
              &Form1::SaveAsAction_Triggered);
}

QAction* Form1::AddAction(const QString& text, const QKeySequence& shortcut, Handler handler)
{
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, handler] { Run(handler); });
    addAction(action);
    return action;
}

void Form1::OpenDesign(const QString& path)
{
    Run([this, path] { LoadDesign(path); });
}

void Form1::OpenAction_Triggered()
{
    const QString path = QFileDialog::getOpenFileName(this, kOpenTitle, DialogFolder(), FileFilter());
    if (!path.isEmpty())
        LoadDesign(path);
}

void Form1::SaveAction_Triggered()
{
    if (!WellTypeChosenOrSaySo())
        return;
    if (designPath_.isEmpty())
        SaveAsAction_Triggered();
    else
        SaveDesignTo(designPath_);
}

void Form1::SaveAsAction_Triggered()
{
    if (!WellTypeChosenOrSaySo())
        return;
    const QString suggested = designPath_.isEmpty()
                                  ? QDir(DialogFolder()).filePath(QStringLiteral("基坑降水设计.pitwell"))
                                  : designPath_;
    const QString path =
        AskSaveName(QStringLiteral("设计另存为"), suggested, {{FileFilter(), DesignSuffix()}});
    if (!path.isEmpty())
        SaveDesignTo(path);
}

QString Form1::AskSaveName(const QString& title, const QString& suggested, const std::vector<FileType>& types)
{
    QStringList filters;
    QStringList suffixes;
    for (const FileType& type : types) {
        filters << type.filter;
        suffixes << type.suffix;
    }
    // The dialog adds the chosen type's suffix to a name typed without
    // one, before it asks whether to replace a file of that name.
    QFileDialog dialog(this, title, suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixes.constFirst());
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, &filters, &suffixes](const QString& filter) {
                dialog.setDefaultSuffix(suffixes.value(filters.indexOf(filter), suffixes.constFirst()));
            });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    const QString added = suffixes.value(filters.indexOf(dialog.selectedNameFilter()), suffixes.constFirst());
    QString path = files::SaveName(chosen, suffixes, added);
    if (path != chosen && QFileInfo::exists(path) && !ConfirmReplace(title, path))
        return {};
    return path;
}

// Asked as the dialog asks, for a name the dialog did not see.
bool Form1::ConfirmReplace(const QString& title, const QString& path)
{
    QMessageBox box(QMessageBox::Warning, title,
                    QStringLiteral("%1 已存在。\n您想要替换它吗？").arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("ConfirmReplace"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void Form1::LoadDesign(const QString& path)
{
    lastFolder_ = QFileInfo(path).absolutePath();
    const files::LoadedDesign loaded = files::ReadDesignFile(path);
    if (loaded.error) {
        ReportFileError(*loaded.error);
        return;
    }
    designPath_ = QFileInfo(path).absoluteFilePath();
    ShowDesign(*loaded.design);
}

// As a click on the well type does, from whatever screen shows: the
// parameter panel alone, the start button gone, the focus in the first box.
// The results belong to other inputs and are emptied.
void Form1::ShowDesign(const files::Design& design)
{
    project_ = design.project;
    checkSettings_ = design.check;
    unknownKeys_ = design.unknownKeys;
    QRadioButton* const options[] = {Option1, Option2, Option3, Option4};
    options[static_cast<int>(design.type)]->setChecked(true);
    for (std::size_t i = 0; i < inputBoxes_.size(); ++i) {
        inputBoxes_[i]->setText(design.texts[i]);
        inputBoxes_[i]->setCursorPosition(0);
    }
    ClearResults();
    // The focus goes to the first box before the screen changes, so that it
    // passes through no other box: every text shows its beginning.
    Text1->setFocus();
    ShowScreen(ScreenState::ParameterEntry);
}

void Form1::SaveDesignTo(const QString& path)
{
    const files::Design design = CurrentDesign();
    lastFolder_ = QFileInfo(path).absolutePath();
    if (const std::optional<files::FileError> error = files::WriteDesignFile(path, design)) {
        ReportFileError(*error);
        return;
    }
    designPath_ = QFileInfo(path).absoluteFilePath();
}

files::Design Form1::CurrentDesign() const
{
    files::Design design;
    design.type = SelectedWellType();
    for (std::size_t i = 0; i < inputBoxes_.size(); ++i)
        design.texts[i] = inputBoxes_[i]->text();
    design.project = project_;
    design.check = checkSettings_;
    design.unknownKeys = unknownKeys_;
    return design;
}

// A design without a well type is no design: it is not saved.
bool Form1::WellTypeChosenOrSaySo()
{
    if (Option1->isChecked() || Option2->isChecked() || Option3->isChecked() || Option4->isChecked())
        return true;
    ReportFileProblem(kSaveTitle, QStringLiteral("尚未选择管井类型，无法保存设计。"
                                                 "请先点击“开始计算”，选择管井类型并填写参数。"));
    return false;
}

QString Form1::DialogFolder() const
{
    if (!lastFolder_.isEmpty())
        return lastFolder_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void Form1::ReportFileProblem(const QString& title, const QString& message)
{
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("FileProblem"));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

void Form1::ReportFileError(const files::FileError& error)
{
    ReportFileProblem(files::FileTaskTitle(error.task), files::FileErrorMessage(error));
}

void Form1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DraggedDesign(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event)
{
    const QString path = DraggedDesign(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    OpenDesign(path);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!DraggedDesign(drop->mimeData()).isEmpty()) {
            if (type == QEvent::Drop)
                dropEvent(drop);
            else
                drop->acceptProposedAction();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pitwell::ui
