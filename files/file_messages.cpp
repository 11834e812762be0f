/*
 * Builds the Chinese sentences shown when a file task fails. FileErrorMessage joins three parts
 * made from the same FileError: an opening chosen by the task, a cause chosen mainly by the
 * problem, and for some failed saves a closing reassurance. The problem is taken as already
 * decided; nothing is looked up on disk to explain it. Abbreviated and QuotedPath prepare text and
 * paths for display and keep no state.
 */
#include "file_messages.h"

#include "design_file.h"

#include <QDir>
#include <QFileInfo>

namespace pitwell::files {
namespace {

// The system's own text, in case ours does not say it all: it may be
// English, so it follows ours in brackets.
QString SystemReason(const FileError& error)
{
    // With no system text this is empty, so the caller's full stop follows its own words directly.
    return error.systemText.isEmpty() ? QString() : QStringLiteral("（%1）").arg(error.systemText);
}

QString Opening(const FileError& error)
{
    switch (error.task) {
    case FileTask::OpenDesign: return QStringLiteral("无法打开设计文件%1：").arg(QuotedPath(error.path));
    case FileTask::SaveDesign: return QStringLiteral("无法保存设计文件%1：").arg(QuotedPath(error.path));
    case FileTask::ExportSheet: return QStringLiteral("无法导出计算书%1：").arg(QuotedPath(error.path));
    // No path here: for printing it holds the printer's name.
    case FileTask::PrintSheet: return QStringLiteral("无法打印计算书：");
    }
    return {};
}

// Picks between two wordings where one problem can meet both reading and writing, such as IsFolder
// or TooLarge.
bool Writing(FileTask task)
{
    return task == FileTask::SaveDesign || task == FileTask::ExportSheet;
}

QString Cause(const FileError& error)
{
    using P = FileProblem;
    // Printing is settled before the switch, whose sentences speak of files and folders. Every
    // problem but CannotRender becomes "not completed", with the system's text if there is any.
    if (error.task == FileTask::PrintSheet)
        return error.problem == P::CannotRender ? QStringLiteral("打印机不能使用。")
                                                : QStringLiteral("打印没有完成%1。").arg(SystemReason(error));
    switch (error.problem) {
    case P::Missing: return QStringLiteral("文件不存在，可能已被移动、改名或删除。");
    case P::IsFolder:
        return Writing(error.task) ? QStringLiteral("已有同名的文件夹，无法以此名称保存。")
                                   : QStringLiteral("这是一个文件夹，不是文件。");
    case P::NotRegularFile:
        return Writing(error.task)
                   ? QStringLiteral("这个名称指向的不是普通文件，而是设备、管道等特殊文件，不能写入。")
                   : QStringLiteral("这不是普通文件，而是设备、管道等特殊文件，不能打开。");
    case P::PathTooLong: return QStringLiteral("路径太长，超过了系统允许的长度。");
    case P::LinkLoop: return QStringLiteral("路径中的符号链接构成循环，找不到文件。");
    case P::NoPermission: return QStringLiteral("没有读取该文件的权限。");
    case P::ReadFailed: return QStringLiteral("无法读取该文件%1。").arg(SystemReason(error));
    case P::TooLarge:
        // The shift by 20 turns bytes into whole megabytes, rounding down: 10485760 would show as
        // 10.
        return Writing(error.task)
                   ? QStringLiteral("设计超过 %1 MB，这样的设计文件无法再次打开，因此没有保存。")
                         .arg(kMaxDesignFileBytes >> 20)
                   : QStringLiteral("文件过大（超过 %1 MB），不是 Pitwell 设计文件。")
                         .arg(kMaxDesignFileBytes >> 20);
    // The detail is the entire cause and gets no punctuation here, so it must already be a full
    // sentence.
    case P::BadContents: return error.detail;
    case P::FolderMissing: return QStringLiteral("所在的文件夹不存在。");
    case P::ParentNotFolder:
        // Names the parent, not the file itself: for /a/b.txt/c.pitwell the absolute path is
        // /a/b.txt, so b.txt is shown.
        return QStringLiteral("路径中的“%1”是文件，不是文件夹。")
            .arg(QFileInfo(QFileInfo(error.path).absolutePath()).fileName());
    case P::FolderReadOnly: return QStringLiteral("没有在该文件夹中写入的权限。");
    case P::FileReadOnly: return QStringLiteral("该文件是只读的，没有写入权限。");
    case P::DiskFull: return QStringLiteral("写入失败，磁盘可能已满%1。").arg(SystemReason(error));
    case P::WriteFailed: return QStringLiteral("写入失败%1。").arg(SystemReason(error));
    case P::TextTooLong:
        return QStringLiteral("“%1”中的文字超过 %2 个字符，这样的设计文件无法再次打开，因此没有保存。")
            .arg(error.detail)
            .arg(kMaxInputTextLength);
    case P::WrongSuffix: return QStringLiteral("文件名应以 .pdf、.odt 或 .docx 结尾。");
    case P::CannotRender:
        return QStringLiteral("无法生成 %1 文件。").arg(QFileInfo(error.path).suffix().toUpper());
    case P::IsTheDesign: return QStringLiteral("这正是计算书所依据的设计文件，写入会覆盖设计。");
    case P::NameUndecodable:
        return Writing(error.task)
                   ? QStringLiteral("文件名不是系统编码（UTF-8）的有效文字，无法识别的字节显示为“\uFFFD”，"
                                    "不能以此名称写入。请换一个文件名。")
                   : QStringLiteral("文件名不是系统编码（UTF-8）的有效文字，无法识别的字节显示为“\uFFFD”，"
                                    "按此名称找不到文件。请将文件或其所在的文件夹改名后再打开。");
    }
    return {};
}

// A design that was not saved over leaves the file as it was; the user
// who sees "写入失败" wonders about that first.
QString Reassurance(const FileError& error)
{
    // Causes such as FolderMissing or IsFolder are left out and add no closing sentence.
    const bool partWritten =
        error.problem == FileProblem::DiskFull || error.problem == FileProblem::WriteFailed ||
        error.problem == FileProblem::TextTooLong || error.problem == FileProblem::TooLarge ||
        error.problem == FileProblem::BadContents;
    return error.task == FileTask::SaveDesign && partWritten ? QStringLiteral("原有文件未作改动。")
                                                             : QString();
}

}  // namespace

QString FileTaskTitle(FileTask task)
{
    switch (task) {
    case FileTask::OpenDesign: return QStringLiteral("打开设计");
    case FileTask::SaveDesign: return QStringLiteral("保存设计");
    case FileTask::ExportSheet: return QStringLiteral("导出计算书");
    case FileTask::PrintSheet: return QStringLiteral("打印计算书");
    }
    return {};
}

QString FileErrorMessage(const FileError& error)
{
    return Opening(error) + Cause(error) + Reassurance(error);
}

namespace {

// Control characters and the marks that turn a line's direction: quoted from
// a file into a message, they could move a terminal's cursor, start a line
// of their own or reverse what follows.
bool IsControl(QChar c)
{
    const char16_t u = c.unicode();
    // The direction marks are format characters in Unicode, not control characters, so the
    // category test alone would let them through.
    return c.category() == QChar::Other_Control || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F || u == 0x061C;
}

}  // namespace

QString Abbreviated(const QString& text, qsizetype shown)
{
    QString quoted = text;
    // Each replacement is one unit for one, so the length compared below is still that of the
    // original text.
    for (QChar& c : quoted) {
        if (IsControl(c))
            c = QChar::ReplacementCharacter;
    }
    if (quoted.size() <= shown)
        return quoted;
    // Lengths count UTF-16 units. In "ab𠀀c" with 3 shown, the third unit is the first half of a
    // pair, so 2 are kept, giving "ab…". The test for shown > 0 keeps the index from being -1.
    const qsizetype kept = shown > 0 && quoted.at(shown - 1).isHighSurrogate() ? shown - 1 : shown;
    return quoted.left(kept) + QStringLiteral("…");
}

QString QuotedPath(const QString& path)
{
    // A relative path is completed from the current directory first.
    return QStringLiteral("“%1”").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

}  // namespace pitwell::files
