// Reading and writing whole files the careful way, for design files and
// calculation sheets alike: only regular files are read or replaced, and a
// write either puts every byte in place or leaves the earlier file as it was.
#pragma once

#include "file_messages.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace pitwell::files {

struct FileContents {
    QByteArray bytes;
    std::optional<FileError> error;  // set when the file could not be read
};

// The bytes of a regular file (after following links) of at most
// `maxBytes`. Anything else is refused before it is opened: a pipe or a
// device would make the program wait for ever.
[[nodiscard]] FileContents ReadRegularFile(FileTask task, const QString& path, qint64 maxBytes);

// Writes `contents` through a temporary file that replaces the one at
// `path` only when every byte is on disk. Writes only a new file or over a
// regular file (after following links): a link to a device or a pipe is
// refused, never replaced.
[[nodiscard]] std::optional<FileError> WriteWholeFile(FileTask task, const QString& path,
                                                      const QByteArray& contents);

// Whether two paths lead to one existing file, however they reach it:
// through links, another mount of the same folder (a bind mount), another
// drive letter or a network share of the same disk. The file's own identity
// decides, not its name: the device and inode on Linux, the volume and the
// file's ID on Windows. False when either is not there or cannot be looked at.
[[nodiscard]] bool IsSameFile(const QString& a, const QString& b);

}  // namespace pitwell::files
