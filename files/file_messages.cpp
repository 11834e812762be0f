#include "file_messages.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace pitwell::files {
namespace {

// Qt's own text, in case none of ours fits: it is the system's and may be
// English, so it follows ours in brackets.
QString SystemReason(const QFileDevice& file)
{
    const QString reason = file.errorString();
    return reason.isEmpty() ? QString() : QStringLiteral("（%1）").arg(reason);
}

}  // namespace

QString Abbreviated(const QString& text, qsizetype shown)
{
    if (text.size() <= shown)
        return text;
    const qsizetype kept = shown > 0 && text.at(shown - 1).isHighSurrogate() ? shown - 1 : shown;
    return text.left(kept) + QStringLiteral("…");
}

QString QuotedPath(const QString& path)
{
    return QStringLiteral("“%1”").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

QString ReadFailureCause(const QString& path, const QFileDevice& file)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("文件不存在，可能已被移动、改名或删除。");
    if (info.isDir())
        return QStringLiteral("这是一个文件夹，不是文件。");
    if (!info.isReadable())
        return QStringLiteral("没有读取该文件的权限。");
    return QStringLiteral("无法读取该文件%1。").arg(SystemReason(file));
}

QString WriteFailureCause(const QString& path, const QFileDevice& file)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (info.isDir())
        return QStringLiteral("已有同名的文件夹，无法以此名称保存。");
    if (!folder.exists())
        return QStringLiteral("所在的文件夹不存在。");
    if (!folder.isDir())
        return QStringLiteral("路径中的“%1”是文件，不是文件夹。").arg(folder.fileName());
    if (file.error() == QFileDevice::OpenError && !folder.isWritable())
        return QStringLiteral("没有在该文件夹中写入的权限。");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("该文件是只读的，没有写入权限。");
    if (file.error() == QFileDevice::ResourceError || file.error() == QFileDevice::WriteError)
        return QStringLiteral("写入失败，磁盘可能已满%1。").arg(SystemReason(file));
    return QStringLiteral("写入失败%1。").arg(SystemReason(file));
}

}  // namespace pitwell::files
