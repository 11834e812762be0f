// What the program calls the things of a design, in one place: the nine
// inputs (their keys in a design file, the captions of their labels, the
// standard's terms, their symbols and units), the quantities computed on
// the way, the four well types, the five results, the project's
// information, the fonts Chinese text is set in, and the file formats of
// the calculation sheet.
//
// A quantity has two names. The window's caption names its box, and
// messages that tell the engineer which box to look at use it. The
// standard's term is what paper uses (the sheet, the check's words): where
// the window says it otherwise, the caption follows in brackets,
// "过滤器长度（滤管长度）". A quantity computed on the way has no box and
// only its term.
#pragma once

#include "pitwell/engine.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace pitwell::vocabulary {

// Texts are UTF-8. A symbol is written in a small notation: each run of
// Latin letters is a variable (set in italics), a '_' starts an upright
// subscript of letters or digits, anything else stands as it is: "l_s",
// "H_0", "s′", "s/(s+l)".
struct InputName {
    Quantity quantity;
    const char* key;      // in a design file; other tools write these files, so it never changes
    const char* caption;  // the label beside the input's box; messages name it so
    const char* term;     // the standard's
    const char* symbol;
    const char* unit;
};

// In the order of InputQuantities().
// clang-format off
inline constexpr std::array<InputName, kInputCount> kInputNames = {{
    {Quantity::PitLength,        "pitLength",        "基坑长度",     "基坑长度",     "L",   "m"},
    {Quantity::PitWidth,         "pitWidth",         "基坑宽度",     "基坑宽度",     "B",   "m"},
    {Quantity::Permeability,     "permeability",     "渗透系数",     "渗透系数",     "k",   "m/d"},
    {Quantity::Drawdown,         "drawdown",         "水位降深",     "水位降深",     "s",   "m"},
    {Quantity::FilterLength,     "filterLength",     "滤管长度",     "过滤器长度",   "l",   "m"},
    {Quantity::WellDiameter,     "wellDiameter",     "井径",         "井径",         "d",   "m"},
    {Quantity::SettlingLength,   "settlingLength",   "沉淀管长度",   "沉砂管长度",   "l_s", "m"},
    {Quantity::WaterTableDepth,  "waterTableDepth",  "地下水位埋深", "地下水位埋深", "h_w", "m"},
    {Quantity::AquiferThickness, "aquiferThickness", "含水层厚度",   "含水层厚度",   "M",   "m"},
}};
// clang-format on

// The quantities computed on the way to the results, which no box shows:
// the error report and the sheet's steps name them by their terms.
struct ComputedName {
    Quantity quantity;
    const char* term;
    const char* symbol;
    const char* unit;  // empty for a ratio or a factor
};

// In the order of Quantity, from the depth ratio to p2.
// clang-format off
inline constexpr std::array<ComputedName, 9> kComputedNames = {{
    {Quantity::DepthRatio,        "降深比",             "s/(s+l)", ""},
    {Quantity::EffectiveDepth,    "抽水影响深度",       "H_0",     "m"},
    {Quantity::EquivalentRadius,  "基坑等效半径",       "r_0",     "m"},
    {Quantity::InfluenceRadius,   "影响半径",           "R",       "m"},
    {Quantity::ReachRadius,       "引用影响半径",       "R_0",     "m"},
    {Quantity::CorrectedDrawdown, "大井井壁处水位降深", "s′",      "m"},
    {Quantity::LogTerm,           "对数项",             "F",       ""},
    {Quantity::FilterRatio,       "部分贯入修正系数",   "p_1",     ""},
    {Quantity::PenetrationFactor, "部分贯入修正系数",   "p_2",     ""},
}};
// clang-format on

struct ResultName {
    Quantity quantity;
    double DesignResults::*field;
    const char* caption;  // the label beside the result's box
    const char* term;     // the standard's
    const char* symbol;
    const char* unit;
};

// In the order of DesignResults, which is the order of their quantities.
// q is the empirical capacity of one well; the standard's 单井出水能力 q0,
// which the check computes, is another quantity.
// clang-format off
inline constexpr std::array<ResultName, 5> kResultNames = {{
    {Quantity::TotalInflow,  &DesignResults::TotalInflow,  "基坑总涌水量", "基坑总涌水量", "Q",   "m³/d"},
    {Quantity::WellCapacity, &DesignResults::WellCapacity, "单井涌水量",   "单井出水量",   "q",   "m³/d"},
    {Quantity::WellCount,    &DesignResults::WellCount,    "总井数",       "总井数",       "n",   "口"},
    {Quantity::WellDepth,    &DesignResults::WellDepth,    "单井井深",     "单井井深",     "H_w", "m"},
    {Quantity::WellSpacing,  &DesignResults::WellSpacing,  "井间距",       "井间距",       "a",   "m"},
}};
// clang-format on

struct WellTypeName {
    WellType type;
    const char* key;      // in a design file
    const char* name;     // the option that chooses it
    const char* term;     // the standard's
    const char* aquifer;  // what it means, in words
};

// In the order of WellType.
// clang-format off
inline constexpr std::array<WellTypeName, 4> kWellTypeNames = {{
    {WellType::UnconfinedIncomplete, "unconfined-incomplete", "无压不完整井", "潜水非完整井", "潜水含水层，管井未穿透含水层"},
    {WellType::UnconfinedComplete,   "unconfined-complete",   "无压完整井",   "潜水完整井",   "潜水含水层，管井穿透含水层"},
    {WellType::ConfinedIncomplete,   "confined-incomplete",   "有压不完整井", "承压非完整井", "承压含水层，管井未穿透含水层"},
    {WellType::ConfinedComplete,     "confined-complete",     "有压完整井",   "承压完整井",   "承压含水层，管井穿透含水层"},
}};
// clang-format on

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
    for (std::size_t i = 0; i < kComputedNames.size(); ++i) {
        if (static_cast<std::size_t>(kComputedNames[i].quantity) != kInputCount + i)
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
    return kInputCount + kComputedNames.size() == kFirstResult &&
           kFirstResult + kResultNames.size() == kQuantities.size();
}
static_assert(NamesFollowTheirOrder(), "one name per quantity and well type, in their order");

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

// The names of a quantity computed on the way, which must be one of them.
constexpr const ComputedName& ComputedNameOf(Quantity computed)
{
    return kComputedNames[static_cast<std::size_t>(computed) - kInputCount];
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

// The name of a quantity on paper: the standard's term, with the window's
// caption in brackets where it differs: "过滤器长度（滤管长度）",
// "抽水影响深度".
QString PaperTerm(Quantity quantity);
// The name of a well type on paper: "承压完整井（有压完整井）".
QString PaperTerm(WellType type);
// "承压含水层，管井穿透含水层".
QString AquiferWords(WellType type);
// The name of a quantity in a message: the caption of its box, or for a
// quantity computed on the way its term and symbol, "抽水影响深度 H0".
QString MessageName(Quantity quantity);

// A quantity's symbol in the notation above: "H_0".
const char* SymbolOf(Quantity quantity);
// A symbol in plain text: a digit needs no '_' to read as a subscript, a
// letter does: "H_0" gives "H0", "h_w" stays.
QString PlainSymbol(std::string_view notation);
// A symbol in the markup the sheet's document and Qt's rich text read:
// each variable in italics, its subscript upright:
// "<i>H</i><sub>w</sub>", "<i>s</i>/(<i>s</i>+<i>l</i>)". The one place
// that sets a symbol.
QString SymbolMarkup(std::string_view notation);
QString SymbolMarkup(Quantity quantity);
// A text of words inside that markup: only itself.
QString MarkupEscaped(const QString& text);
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
