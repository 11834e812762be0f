// Designs whose check has notes (提示), and the notes as the sheet and the
// dialog show them, worked out by hand from the inputs (r0 = √(LB/3.14),
// R = 2s√(kM), H0 = f(s + l), H_w = 0.2 + h_w + s′ + l + l_s + 5; the counts
// by tests/data/check_reference.py). The sheet lists every note; the
// dialog tells what was left out of the design itself in its drawdown line
// instead, so it lists the others only.
#pragma once

#include "design_file.h"
#include "pitwell/engine.h"

#include <QString>
#include <QStringList>

#include <array>
#include <ostream>
#include <vector>

namespace pitwell::test_support {

struct ShownNote {
    const char* text;  // as the reader sees it: subscripts inline ("H0", "Hw")
    bool inDialog = true;
};

struct NoteCase {
    const char* name;
    WellType type;
    std::array<const char*, kInputCount> texts;
    std::vector<ShownNote> notes;  // in the order the sheet lists them
    const char* symbolMarkup;      // a symbol of the first note, as it is set
};

inline void PrintTo(const NoteCase& c, std::ostream* out)
{
    *out << c.name;
}

inline files::Design DesignOf(const NoteCase& c)
{
    files::Design design;
    design.type = c.type;
    for (std::size_t i = 0; i < kInputCount; ++i)
        design.texts[i] = QString::fromUtf8(c.texts[i]);
    return design;
}

// The notes the sheet lists, or the dialog.
inline QStringList ShownNotes(const NoteCase& c, bool dialog)
{
    QStringList list;
    for (const ShownNote& note : c.notes) {
        if (note.inDialog || !dialog)
            list << QString::fromUtf8(note.text);
    }
    return list;
}

// clang-format off
inline const NoteCase kNoteCases[] = {
    {"None", WellType::ConfinedComplete, {"60", "40", "10", "6", "6", "0.4", "4", "2", "20"}, {}, ""},
    // H0 = 1.7 x 12 = 20.4 > M = 20; H_w = 25.9647 > 2 + 20.
    {"BelowTheAquifer", WellType::UnconfinedIncomplete, {"60", "40", "10", "6", "6", "0.4", "4", "2", "20"},
     {{"抽水影响深度 H0 = 20.4 m 大于含水层厚度 M = 20 m，抽水影响深度已达含水层底板以下，宜按潜水完整井（无压完整井）计算。"},
      {"单井井深 Hw = 25.9647 m 大于地下水位埋深与含水层厚度之和 hw + M = 22 m，井底已深入含水层底板以下，宜核对井深与地层资料。"}},
     "<i>H</i><sub>0</sub>"},
    // 500 / 40 = 12.5.
    {"LongPit", WellType::ConfinedComplete, {"500", "40", "10", "6", "6", "0.4", "4", "2", "20"},
     {{"基坑长宽比 L/B = 12.5，大于 10，大井法假定基坑平面近于圆形或方形，狭长基坑宜分段计算涌水量。"}},
     "<i>L</i>/<i>B</i>"},
    // R = 2 x 1 x √10 = 6.32456, r0 = √(10000 / 3.14) = 56.4333.
    {"RadiusWithinPit", WellType::ConfinedComplete, {"100", "100", "1", "1", "6", "0.4", "4", "2", "10"},
     {{"影响半径 R = 6.32456 m 不大于基坑等效半径 r0 = 56.4333 m，涌水量改用 ln R0 − ln r0 计算，大井法在此条件下不可靠。"}},
     "ln <i>R</i><sub>0</sub> − ln <i>r</i><sub>0</sub>"},
    // R = 2 x 3 x √100 = 60, within 1.1 x 56.4333 = 62.0766.
    {"RadiusNearPit", WellType::ConfinedComplete, {"100", "100", "5", "3", "6", "0.4", "4", "2", "20"},
     {{"影响半径 R = 60 m 仅略大于基坑等效半径 r0 = 56.4333 m（不超过 1.1r0 = 62.0766 m），R 越过 r0 时涌水量的对数项发生跳变，计算结果对渗透系数和降深极为敏感。"}},
     "1.1<i>r</i><sub>0</sub>"},
    {"FilterSpansAquifer", WellType::ConfinedIncomplete, {"60", "40", "10", "6", "20", "0.4", "4", "2", "20"},
     {{"过滤器长度（滤管长度） l = 20 m 不小于含水层厚度 M = 20 m，过滤器（滤管）已贯穿整个含水层，宜按承压完整井（有压完整井）计算。"}},
     "<i>l</i> = 20 m"},
    // q = 0.144 m³/d: 20,145 wells, 20,146 rounded up, 46,388 with the
    // common logarithm, all beyond the least point's and the map's 10,000.
    {"TooManyWells", WellType::ConfinedComplete, {"60", "40", "10", "6", "6", "0.0001", "4", "2", "20"},
     {{"本设计：井数 20145 口，超过 10000 口，未搜索最小降深，降深未作验算。", false},
      {"井数向上取整：井数 20146 口，超过 10000 口，未搜索最小降深，降深未作验算。"},
      {"常用对数：井数 46388 口，超过 10000 口，未搜索最小降深，降深未作验算。"},
      {"井数 20145 口，超过 10000 口，未绘制降深等值线图。"}},
     ""},
};
// clang-format on

}  // namespace pitwell::test_support
