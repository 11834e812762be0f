// The engineer's words for a file that cannot be read or written. Every
// message names the file, with the separators of the user's system.
#pragma once

#include <QString>

class QFileDevice;

namespace pitwell::files {

// At most `shown` characters of a text, then "…" when some were left out. A
// character outside the Basic Multilingual Plane (𠀀, an emoji) is never cut
// in half.
QString Abbreviated(const QString& text, qsizetype shown);

// The whole path in quotes, as the system writes it: “D:\设计\一号坑.pitwell”
QString QuotedPath(const QString& path);

// Why a file cannot be opened for reading: it is missing, a folder, not
// readable, or the system's own reason.
QString ReadFailureCause(const QString& path, const QFileDevice& file);

// Why a file could not be written: a folder in the way, a missing folder,
// no permission, a full disk, or the system's own reason.
QString WriteFailureCause(const QString& path, const QFileDevice& file);

}  // namespace pitwell::files
