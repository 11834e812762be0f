#include "file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <optional>
#include <system_error>

#ifdef _WIN32
#include <QDir>

#include <array>
#include <cstring>
#include <string>

#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace pitwell::files {
namespace {

#ifdef _WIN32
// Written here rather than left to std::filesystem::equivalent: MinGW's
// libstdc++ 12 compares first the drive numbers that _wstat gives, and so
// takes one file reached as C:\a.pdf and as X:\a.pdf (a subst drive), as
// \\server\share\a.pdf, or through a folder a volume is mounted on, for two.
struct FileIdentity {
    bool fileIdInfo = false;  // which call answered: their numbers differ in width
    ULONGLONG volume = 0;
    std::array<unsigned char, 16> id{};

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

std::optional<FileIdentity> IdentityOf(const QString& path)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    // No access asked for, only the file's information; links are followed,
    // and a folder opens only with FILE_FLAG_BACKUP_SEMANTICS.
    const HANDLE file = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<FileIdentity> identity;
    // ReFS numbers its files in 128 bits, of which the older call gives 64.
    FILE_ID_INFO idInfo{};
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandleEx(file, FileIdInfo, &idInfo, sizeof idInfo)) {
        identity = FileIdentity{true, idInfo.VolumeSerialNumber, {}};
        static_assert(sizeof idInfo.FileId.Identifier == sizeof identity->id);
        std::memcpy(identity->id.data(), idInfo.FileId.Identifier, sizeof identity->id);
    } else if (GetFileInformationByHandle(file, &info)) {
        identity = FileIdentity{false, info.dwVolumeSerialNumber, {}};
        const ULONGLONG index = (ULONGLONG{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
        std::memcpy(identity->id.data(), &index, sizeof index);
    }
    CloseHandle(file);
    return identity;
}
#else
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

std::optional<FileIdentity> IdentityOf(const QString& path)
{
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}
#endif

// What the system says of a path, following links, without opening it.
struct PathStatus {
    std::filesystem::file_status status;
    std::error_code error;
};

PathStatus StatusOf(const QString& path)
{
    PathStatus result;
    result.status = std::filesystem::status(QFile(path).filesystemFileName(), result.error);
    return result;
}

QString SystemText(const std::error_code& error)
{
    return QString::fromLocal8Bit(error.message());
}

// Looking a path up fails for these whether it is to be read or written.
std::optional<FileProblem> LookupProblem(const std::error_code& error)
{
    if (error == std::errc::filename_too_long)
        return FileProblem::PathTooLong;
    if (error == std::errc::too_many_symbolic_link_levels)
        return FileProblem::LinkLoop;
    return std::nullopt;
}

// On Linux a name is bytes, which Qt reads as UTF-8: a name that is not
// (GBK, unpacked from an archive made on a Chinese Windows) comes here with
// U+FFFD for each byte it could not read, the name of another file or of
// none. Where such a name leads nowhere, the name is what is wrong, and
// nothing is made under it. (On Windows names are UTF-16 and come whole.)
bool NameLostInDecoding(const QString& path, const PathStatus& found)
{
#ifdef _WIN32
    Q_UNUSED(path);
    Q_UNUSED(found);
    return false;
#else
    return found.error == std::errc::no_such_file_or_directory && path.contains(QChar::ReplacementCharacter);
#endif
}

std::optional<FileProblem> ReadProblem(const QString& path, const PathStatus& found)
{
    if (found.error) {
        if (const std::optional<FileProblem> problem = LookupProblem(found.error))
            return problem;
        if (found.error == std::errc::permission_denied)
            return FileProblem::NoPermission;
        if (NameLostInDecoding(path, found))
            return FileProblem::NameUndecodable;
        return QFileInfo::exists(path) ? FileProblem::ReadFailed : FileProblem::Missing;
    }
    if (std::filesystem::is_directory(found.status))
        return FileProblem::IsFolder;
    if (!std::filesystem::is_regular_file(found.status))
        return FileProblem::NotRegularFile;
    return std::nullopt;
}

// A name that is not there yet is a new file; whatever else is wrong with
// it the opening says.
std::optional<FileProblem> TargetProblem(const QString& path, const PathStatus& found)
{
    if (NameLostInDecoding(path, found))
        return FileProblem::NameUndecodable;
    if (found.error)
        return LookupProblem(found.error);
    if (std::filesystem::is_directory(found.status))
        return FileProblem::IsFolder;
    if (!std::filesystem::is_regular_file(found.status))
        return FileProblem::NotRegularFile;
    return std::nullopt;
}

FileError WriteFailure(FileTask task, const QString& path, const QFileDevice& file)
{
    FileError error{task, FileProblem::WriteFailed, path, file.errorString(), {}};
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (info.isDir())
        error.problem = FileProblem::IsFolder;
    else if (!folder.exists())
        error.problem = FileProblem::FolderMissing;
    else if (!folder.isDir())
        error.problem = FileProblem::ParentNotFolder;
    else if (file.error() == QFileDevice::OpenError && !folder.isWritable())
        error.problem = FileProblem::FolderReadOnly;
    else if (info.exists() && !info.isWritable())
        error.problem = FileProblem::FileReadOnly;
    else if (file.error() == QFileDevice::ResourceError || file.error() == QFileDevice::WriteError)
        error.problem = FileProblem::DiskFull;
    return error;
}

// The system may take only part of the bytes, as a disk does that fills
// up; the rest is offered again until it takes all or says why not.
bool WriteAll(QFileDevice& file, const QByteArray& contents)
{
    qint64 written = 0;
    while (written < contents.size()) {
        const qint64 taken = file.write(contents.constData() + written, contents.size() - written);
        if (taken <= 0)
            return false;
        written += taken;
    }
    return true;
}

}  // namespace

FileContents ReadRegularFile(FileTask task, const QString& path, qint64 maxBytes)
{
    const auto failure = [&](FileProblem problem, const QString& systemText) {
        return FileContents{{}, FileError{task, problem, path, systemText, {}}};
    };
    const PathStatus found = StatusOf(path);
    if (const std::optional<FileProblem> problem = ReadProblem(path, found))
        return failure(*problem, found.error ? SystemText(found.error) : QString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool readable = QFileInfo(path).isReadable();
        return failure(readable ? FileProblem::ReadFailed : FileProblem::NoPermission, file.errorString());
    }
    // One byte past the limit: the size on disk may change meanwhile.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failure(FileProblem::ReadFailed, file.errorString());
    if (bytes.size() > maxBytes)
        return failure(FileProblem::TooLarge, QString());
    return {bytes, std::nullopt};
}

std::optional<FileError> WriteWholeFile(FileTask task, const QString& path, const QByteArray& contents)
{
    if (const std::optional<FileProblem> problem = TargetProblem(path, StatusOf(path)))
        return FileError{task, *problem, path, {}, {}};
    QSaveFile file(path);
    // Unbuffered, so that a refused write shows at once. A write left in
    // Qt's buffer fails only at the flush inside commit(), which does not
    // report it and puts the short file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return WriteFailure(task, path, file);
    if (!WriteAll(file, contents) || !file.flush() || file.error() != QFileDevice::NoError) {
        FileError error = WriteFailure(task, path, file);
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return WriteFailure(task, path, file);
    return std::nullopt;
}

bool IsSameFile(const QString& a, const QString& b)
{
    const std::optional<FileIdentity> first = IdentityOf(a);
    return first && first == IdentityOf(b);
}

}  // namespace pitwell::files
