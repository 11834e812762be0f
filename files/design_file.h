// Design files (*.pitwell): the well type and the nine input texts exactly
// as typed, and those of the project's texts and the check's settings that
// are given, as JSON in UTF-8:
//   {"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
//    "inputs": {"pitLength": "60", ..., "aquiferThickness": "20"},
//    "project": {"name": "一号楼基坑", ..., "date": "2024-05-06"},
//    "check": {"wellOffset": "1.5", "arrangement": "even", "excavationDepth": "7.5",
//              "levelBelowBottom": "0.5", "wells": [{"x": 0, "y": 0}, ...],
//              "flowPerWell": "520"}}
// Other tools write these files too, so the key names never change.
#pragma once

#include "file_messages.h"
#include "pitwell/engine.h"
#include "pitwell/recommended_design.h"
#include "vocabulary.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace pitwell::files {

// 工程信息: who and what the sheet is for. Every text may be empty; an
// empty name falls back to the file's base name on the sheet, an empty date
// to the day the sheet is made.
struct ProjectInfo {
    QString name;          // 工程名称
    QString location;      // 工程地点
    QString client;        // 建设单位
    QString designer;      // 设计单位
    QString calculatedBy;  // 计算
    QString checkedBy;     // 校对
    QString approvedBy;    // 审核
    QString date;          // 计算日期, as typed
    // Members of the file's "project" object that this version does not
    // know, written back unchanged as the unknown top-level keys are.
    QJsonObject unknownKeys;
    // Which of the texts, in the order of kProjectFields, the file gave,
    // empty or not. A text is written when it is filled or the file gave
    // it: saving adds no empty text, so that a design that opened saves
    // unchanged at the size it had.
    std::array<bool, vocabulary::kProjectFieldNames.size()> inFile{};

    // Equal when written alike: whether the file gave a text that is
    // filled makes no difference.
    friend bool operator==(const ProjectInfo& a, const ProjectInfo& b);
};

// The member of ProjectInfo that each of vocabulary::kProjectFieldNames
// names, in that table's order.
inline constexpr std::array<QString ProjectInfo::*, vocabulary::kProjectFieldNames.size()> kProjectFields = {
    &ProjectInfo::name,         &ProjectInfo::location,  &ProjectInfo::client,     &ProjectInfo::designer,
    &ProjectInfo::calculatedBy, &ProjectInfo::checkedBy, &ProjectInfo::approvedBy, &ProjectInfo::date,
};

// 设计验算参数: the settings of the design's check as typed, each optional
// ("check" object of texts): an empty text means the default, as for the
// excavation depth none. Read with the window's number rules when used.
// Kept and written like the project's information: a member the file did
// not give and that is empty is not written, a later version's members
// survive.
struct CheckSettingsTexts {
    QString wellOffset;        // e, m; empty: 0
    QString arrangement;       // "corners-first" or "even"; empty: corners-first
    QString excavationDepth;   // D, m; empty: none, the recommended design takes s
    QString levelBelowBottom;  // Δ, m; empty: 0.5
    // The wells placed by hand (自定义布井), J1 … Jn in their order, in the
    // pit's plan coordinates; none when the design has no wells of its own.
    // The one member of "check" that is numbers, not text.
    std::vector<PlanPoint> wells;
    // The flow per well typed for those wells, m³/d; empty when it is solved.
    QString flowPerWell;
    QJsonObject unknownKeys;
    // Which of the texts, in the order of kCheckSettingFields, the file gave.
    std::array<bool, 4> inFile{};

    // Equal when written alike.
    friend bool operator==(const CheckSettingsTexts& a, const CheckSettingsTexts& b);
};

// The members of CheckSettingsTexts in the order of their keys:
// wellOffset, arrangement, excavationDepth, levelBelowBottom.
inline constexpr std::array<QString CheckSettingsTexts::*, 4> kCheckSettingFields = {
    &CheckSettingsTexts::wellOffset, &CheckSettingsTexts::arrangement, &CheckSettingsTexts::excavationDepth,
    &CheckSettingsTexts::levelBelowBottom};

struct Design {
    WellType type = WellType::ConfinedComplete;
    std::array<QString, kInputCount> texts;  // in the order of InputQuantities()
    ProjectInfo project;
    CheckSettingsTexts check;
    // Top-level keys of the file this design was read from that this
    // version does not know: written back unchanged, so that what a later
    // version adds survives a save by this one.
    QJsonObject unknownKeys;

    friend bool operator==(const Design&, const Design&) = default;
};

// A file larger than this is not read.
inline constexpr qint64 kMaxDesignFileBytes = qint64{16} * 1024 * 1024;
// A box holds at most this many characters (UTF-16 units, as QLineEdit
// counts), and a design file that gives a box more is refused: no input
// needs more than a few hundred, and millions make the window slow and large.
// The project's texts have the same cap.
inline constexpr qsizetype kMaxInputTextLength = 1000;
inline constexpr int kDesignFormatVersion = 1;
inline constexpr const char* kDesignFileSuffix = "pitwell";

// The contents of a design file as a design, or what is wrong with them in
// an engineer's words, without naming the file. A check's setting that
// cannot be used (an unknown arrangement, a value CheckSettingsOf refuses)
// refuses the file as a misshapen member does.
struct DesignContents {
    std::optional<Design> design;
    QString problem;
};

// A design file's design, or why it could not be had: exactly one is set.
struct LoadedDesign {
    std::optional<Design> design;
    std::optional<FileError> error;
};

// The numbers the design's texts read as, each the number at its start.
DesignInputs InputsOf(const Design& design);

// The check's settings the design's texts read as (each the number at its
// start, an empty text the default) and the values refused, for the water
// table depth h_w the design's inputs read as; an arrangement other than
// the two known reads as corners-first (a design file with one is refused
// when it is read).
struct ReadCheckSettings {
    CheckSettings settings;
    std::vector<SettingProblem> problems;
    // The flow per well typed for the placed wells; absent when it is
    // solved, or when the text is not a positive number (a design file with
    // such a text is refused when it is read).
    TypedFlow typedFlow;
};

// At most this many wells placed by hand, as the recommended design's count.
inline constexpr std::size_t kMaxPlacedWells = kMaxRecommendedWells;
ReadCheckSettings CheckSettingsOf(const Design& design);

// The design's own wells (自定义布井) checked as they stand, with its
// settings and its typed flow (CheckLayout), for `steps` computed from its
// inputs. Absent when it places none, or when its settings or a typed flow
// cannot be used: a design file with those is refused on reading, but the
// window's settings are checked as typed.
std::optional<LayoutCheck> CheckPlacedWells(const Design& design, const DesignSteps& steps);

QByteArray DesignToJson(const Design& design);
[[nodiscard]] DesignContents DesignFromJson(const QByteArray& json);

// Reads a design file: only a regular file, of at most kMaxDesignFileBytes.
[[nodiscard]] LoadedDesign ReadDesignFile(const QString& path);
// Writes through a temporary file that replaces the old one only when
// complete: a failed save leaves any earlier file as it was. A design that
// could not be opened again (a text too long, check settings refused for
// the water table depth typed since) is not written.
[[nodiscard]] std::optional<FileError> WriteDesignFile(const QString& path, const Design& design);

}  // namespace pitwell::files
