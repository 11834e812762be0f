// Design files (*.pitwell): the well type and the nine input texts exactly
// as typed, as JSON in UTF-8:
//   {"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
//    "inputs": {"pitLength": "60", ..., "aquiferThickness": "20"}}
// Other tools write these files too, so the key names never change.
#pragma once

#include "pitwell/engine.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace pitwell::files {

struct Design {
    WellType type = WellType::ConfinedComplete;
    std::array<QString, kInputCount> texts;  // in the order of InputQuantities()

    friend bool operator==(const Design&, const Design&) = default;
};

// A file larger than this is not read, and a design that would need a
// larger file is not written.
inline constexpr qint64 kMaxDesignFileBytes = 16 * 1024 * 1024;
inline constexpr int kDesignFormatVersion = 1;
inline constexpr const char* kDesignFileSuffix = "pitwell";

// The design, or what is wrong with it in an engineer's words.
struct LoadedDesign {
    std::optional<Design> design;
    QString error;
};

// The numbers the design's texts read as, each the number at its start.
DesignInputs InputsOf(const Design& design);

QByteArray DesignToJson(const Design& design);
// Reads the contents of a design file; the error says what is wrong
// without naming the file.
LoadedDesign DesignFromJson(const QByteArray& json);

// Reads a file; the error names the file.
LoadedDesign ReadDesignFile(const QString& path);
// Writes through a temporary file that replaces the old one only when
// complete. Returns an empty text on success, else why it failed, naming
// the file; a failed save leaves any earlier file as it was.
QString WriteDesignFile(const QString& path, const Design& design);

}  // namespace pitwell::files
