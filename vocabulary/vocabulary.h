// What the program calls the things of a design, in one place: the nine
// inputs (their keys in a design file, the captions of their labels, their
// symbols and units), the four well types, the five results, the project's
// information, the fonts Chinese text is set in, and the file formats of
// the calculation sheet.
#pragma once

#include "pitwell/engine.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>

namespace pitwell::vocabulary {

// Texts are UTF-8. A symbol's part after '_' is a subscript: "l_s".
struct InputName {
    Quantity quantity;
    const char* key;      // in a design file; other tools write these files, so it never changes
    const char* caption;  // the label beside the input's box; messages and the sheet name it so
    const char* symbol;
    const char* unit;
};

// In the order of InputQuantities().
inline constexpr std::array<InputName, kInputCount> kInputNames = {{
    {Quantity::PitLength, "pitLength", "基坑长度", "L", "m"},
    {Quantity::PitWidth, "pitWidth", "基坑宽度", "B", "m"},
    {Quantity::Permeability, "permeability", "渗透系数", "k", "m/d"},
    {Quantity::Drawdown, "drawdown", "水位降深", "s", "m"},
    {Quantity::FilterLength, "filterLength", "滤管长度", "l", "m"},
    {Quantity::WellDiameter, "wellDiameter", "井径", "d", "m"},
    {Quantity::SettlingLength, "settlingLength", "沉淀管长度", "l_s", "m"},
    {Quantity::WaterTableDepth, "waterTableDepth", "地下水位埋深", "h_w", "m"},
    {Quantity::AquiferThickness, "aquiferThickness", "含水层厚度", "M", "m"},
}};

struct ResultName {
    Quantity quantity;
    double DesignResults::*field;
    const char* caption;  // the label beside the result's box
    const char* symbol;
    const char* unit;
};

// In the order of DesignResults, which is the order of their quantities.
inline constexpr std::array<ResultName, 5> kResultNames = {{
    {Quantity::TotalInflow, &DesignResults::TotalInflow, "基坑总涌水量", "Q", "m³/d"},
    {Quantity::WellCapacity, &DesignResults::WellCapacity, "单井涌水量", "q", "m³/d"},
    {Quantity::WellCount, &DesignResults::WellCount, "总井数", "n", "口"},
    {Quantity::WellDepth, &DesignResults::WellDepth, "单井井深", "H_w", "m"},
    {Quantity::WellSpacing, &DesignResults::WellSpacing, "井间距", "a", "m"},
}};

struct WellTypeName {
    WellType type;
    const char* key;   // in a design file
    const char* name;  // the option that chooses it
};

// In the order of WellType.
inline constexpr std::array<WellTypeName, 4> kWellTypeNames = {{
    {WellType::UnconfinedIncomplete, "unconfined-incomplete", "无压不完整井"},
    {WellType::UnconfinedComplete, "unconfined-complete", "无压完整井"},
    {WellType::ConfinedIncomplete, "confined-incomplete", "有压不完整井"},
    {WellType::ConfinedComplete, "confined-complete", "有压完整井"},
}};

// The project's information (工程信息): its keys in a design file's
// "project" object and the captions the dialog and the sheet give it, in
// the order the dialog shows them. Other tools write these files too, so
// the keys never change.
struct ProjectFieldName {
    const char* key;
    const char* caption;
};

inline constexpr std::array<ProjectFieldName, 8> kProjectFieldNames = {{
    {"name", "工程名称"},
    {"location", "工程地点"},
    {"client", "建设单位"},
    {"designer", "设计单位"},
    {"calculatedBy", "计算"},
    {"checkedBy", "校对"},
    {"approvedBy", "审核"},
    {"date", "计算日期"},
}};

namespace detail {

constexpr std::size_t kFirstResult = static_cast<std::size_t>(Quantity::TotalInflow);

constexpr bool NamesFollowTheirOrder()
{
    for (std::size_t i = 0; i < kInputNames.size(); ++i) {
        if (kInputNames[i].quantity != InputQuantities()[i].quantity)
            return false;
    }
    for (std::size_t i = 0; i < kResultNames.size(); ++i) {
        if (static_cast<std::size_t>(kResultNames[i].quantity) != kFirstResult + i)
            return false;
    }
    for (std::size_t i = 0; i < kWellTypeNames.size(); ++i) {
        if (static_cast<std::size_t>(kWellTypeNames[i].type) != i)
            return false;
    }
    return kFirstResult + kResultNames.size() == kQuantities.size();
}
static_assert(NamesFollowTheirOrder(), "one name per input, result and well type, in their order");

}  // namespace detail

// The names of an input, which must be one of the nine.
constexpr const InputName& InputNameOf(Quantity input)
{
    return kInputNames[static_cast<std::size_t>(input)];
}

// The names of a result, which must be one of the five.
constexpr const ResultName& ResultNameOf(Quantity result)
{
    return kResultNames[static_cast<std::size_t>(result) - detail::kFirstResult];
}

constexpr const WellTypeName& WellTypeNameOf(WellType type)
{
    return kWellTypeNames[static_cast<std::size_t>(type)];
}

// The caption of the label beside an input's or a result's box: "基坑长度";
// empty for a quantity computed on the way.
QString Caption(Quantity quantity);
// The caption of the option that chooses a well type: "无压不完整井".
QString Caption(WellType type);
QString WellTypeKey(WellType type);
std::optional<WellType> WellTypeFromKey(const QString& key);

// Song (宋体) faces, in the order they are tried: SimSun under its names,
// then AR PL UMing, which Debian has and which has SimSun's metrics.
QStringList SongFonts();
// The window's: after the Song faces, a monospaced Chinese face, whose
// Latin letters are half as wide as its Chinese ones as SimSun's are: the
// labels' sizes and the notes' lines rely on it.
QStringList WindowFonts();

enum class SheetFormat { Pdf, Odt, Docx };

// The format of a calculation sheet by its file name's suffix, .pdf, .odt
// or .docx in any case; nullopt for any other name.
std::optional<SheetFormat> SheetFormatOf(const QString& path);

}  // namespace pitwell::vocabulary
