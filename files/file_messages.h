// Files that cannot be read or written, and sheets that cannot be exported
// or printed: what went wrong, kept as facts, and the one function that puts
// it in an engineer's words. Every message names the file, with the
// separators of the user's system.
#pragma once

#include <QString>

namespace pitwell::files {

// What the user asked for when it failed.
enum class FileTask { OpenDesign, SaveDesign, ExportSheet, PrintSheet };

enum class FileProblem {
    Missing,          // to read: no such file
    IsFolder,         // a folder where the file should be
    NotRegularFile,   // a device, a pipe or a socket, after following links
    PathTooLong,      // longer than the system allows
    LinkLoop,         // symbolic links that lead back to themselves
    NoPermission,     // to read the file
    ReadFailed,       // the system's text says why
    TooLarge,         // over the size a design file may have, read or to be written
    BadContents,      // not a design this program reads, or would not read again; `detail` says why
    FolderMissing,    // to write: the folder to hold it does not exist
    ParentNotFolder,  // a file stands where a folder of the path should be
    FolderReadOnly,   // no permission to write in the folder
    FileReadOnly,     // no permission to write over the file
    DiskFull,         // the system refused the bytes: a full disk or a file-size limit
    WriteFailed,      // the system's text says why
    TextTooLong,      // a box's text over the limit; `detail` names the box
    WrongSuffix,      // a sheet's name ends in none of .pdf, .odt, .docx
    CannotRender,     // the PDF, ODT or Word document could not be made, or the printer would not start
    IsTheDesign,      // a sheet's name leads to the design file it is made from
    NameUndecodable,  // a name with bytes the system's encoding does not read (GBK on Linux)
};

struct FileError {
    FileTask task;
    FileProblem problem;
    QString path;        // the file, or the printer's name
    QString systemText;  // the system's own reason, in its language; may be empty
    QString detail;      // for BadContents and TextTooLong, as their comments say
};

// The title of the message box: 打开设计, 保存设计, 导出计算书, 打印计算书.
[[nodiscard]] QString FileTaskTitle(FileTask task);

// "无法保存设计文件“D:\设计\一号坑.pitwell”：写入失败，磁盘可能已满（No space left
// on device）。原有文件未作改动。"
[[nodiscard]] QString FileErrorMessage(const FileError& error);

// At most `shown` characters of a text, then "…" when some were left out. A
// character outside the Basic Multilingual Plane (𠀀, an emoji) is never cut
// in half. A control character or a mark that turns the text's direction
// stands as U+FFFD: a text quoted from a file cannot steer a terminal or
// disguise the message around it.
[[nodiscard]] QString Abbreviated(const QString& text, qsizetype shown);

// The whole path in quotes, as the system writes it: “D:\设计\一号坑.pitwell”
[[nodiscard]] QString QuotedPath(const QString& path);

}  // namespace pitwell::files
