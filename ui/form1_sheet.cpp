// The calculation sheet: the context menu's 导出计算书…, 打印计算书… and
// 复制计算成果. They serve the calculation the results panel shows, from the
// texts it was made of, whatever the boxes hold since, under the project's
// information as it is now; the sheet itself is the sheet module's.
#include "file_messages.h"
#include "form1.h"
#include "sheet_export.h"
#include "sheet_target.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace pitwell::ui {
namespace {

// The wait cursor while a sheet is laid out and written.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void Form1::CreateSheetActions()
{
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    // Ctrl+Shift+E, not Ctrl+E: a box keeps Ctrl+E (end of line on X11).
    exportAction_ = AddAction(QStringLiteral("导出计算书…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
                              &Form1::ExportAction_Triggered);
    printAction_ =
        AddAction(QStringLiteral("打印计算书…"), QKeySequence::Print, &Form1::PrintAction_Triggered);
    copyAction_ =
        AddAction(QStringLiteral("复制计算成果"), QKeySequence(), &Form1::CopyResultsAction_Triggered);
    checkAction_ =
        AddAction(QStringLiteral("设计验算…"), QKeySequence(kCheckShortcut), &Form1::CheckAction_Triggered);
}

// Only while the results panel shows a successful calculation.
void Form1::UpdateSheetActions()
{
    const bool available = calculated_.has_value() && screen_ == ScreenState::Results;
    for (QAction* action : {exportAction_, printAction_, copyAction_, checkAction_})
        action->setEnabled(available);
}

QString Form1::ProjectName() const
{
    return designPath_.isEmpty() ? QString() : QFileInfo(designPath_).completeBaseName();
}

void Form1::ExportSheet(const QString& path)
{
    Run([this, path] { WriteSheet(path); });
}

void Form1::ExportAction_Triggered()
{
    const QString name =
        ProjectName().isEmpty() ? QStringLiteral("基坑降水计算书") : ProjectName() + QStringLiteral("计算书");
    const QString path = AskSaveName(QStringLiteral("导出计算书"),
                                     QDir(DialogFolder()).filePath(name + QStringLiteral(".pdf")),
                                     {{QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("pdf")},
                                      {QStringLiteral("ODT 文档 (*.odt)"), QStringLiteral("odt")},
                                      {QStringLiteral("Word 文档 (*.docx)"), QStringLiteral("docx")}});
    if (!path.isEmpty())
        WriteSheet(path);
}

// Never over the design file the window holds, whatever name leads there.
void Form1::WriteSheet(const QString& path)
{
    if (!calculated_)
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    std::optional<files::FileError> error = sheet::SheetTargetProblem(path, designPath_);
    if (!error) {
        const WaitCursor wait;
        error =
            sheet::ExportSheet(path, sheet::MakeSheet(SheetDesign(), ProjectName(), QDate::currentDate()));
    }
    if (error)
        ReportFileError(*error);
}

void Form1::PrintAction_Triggered()
{
    if (!calculated_)
        return;
    const sheet::Sheet sheet = sheet::MakeSheet(SheetDesign(), ProjectName(), QDate::currentDate());
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("基坑管井降水计算书"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印计算书"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::optional<files::FileProblem> problem;
    {
        const WaitCursor wait;
        problem = sheet::PaintSheet(sheet, printer);
    }
    if (problem)
        ReportFileError({files::FileTask::PrintSheet, *problem, printer.printerName(), {}, {}});
}

void Form1::CopyResultsAction_Triggered()
{
    if (!calculated_)
        return;
    const sheet::Sheet sheet = sheet::MakeSheet(SheetDesign(), ProjectName(), QDate::currentDate());
    QGuiApplication::clipboard()->setText(sheet::ResultsTable(sheet));
}

}  // namespace pitwell::ui
