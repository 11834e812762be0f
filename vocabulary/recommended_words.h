// The recommended design (推荐方案) in words, alike in the dialog, on the
// calculation sheet and in the command line's report: the settings of the
// check with their units and hints, why a setting is refused, why there is
// no recommended design, and which limit on a well's flow governs. The
// engine gives codes and numbers; these are their words.
#pragma once

#include "check_words.h"
#include "pitwell/recommended_design.h"

#include <QString>
#include <QStringList>

namespace pitwell::vocabulary {

// "推荐方案": the row of the variants table, the map's choice, the sheet's.
QString RecommendedCaption();
// "自定义布井": the design of wells placed by hand.
QString CustomLayoutCaption();
// "单井设计流量", the flow per well typed for wells placed by hand, and why
// a typed one is refused.
QString TypedFlowCaption();
QString TypedFlowProblemSentence();

// One setting of the check (设计验算参数): its caption, symbol (in the
// notation of SymbolMarkup), unit and a one-line hint.
struct CheckSettingName {
    CheckSetting setting;
    const char* caption;
    const char* symbol;
    const char* unit;
    const char* hint;
};

// In the order of CheckSetting.
inline constexpr std::array<CheckSettingName, 3> kCheckSettingNames = {{
    {CheckSetting::WellOffset, "井位外移距离", "e", "m",
     "管井一般布置在基坑上口边线以外 1～2 m；取 0 时井位在基坑边线上。"},
    {CheckSetting::ExcavationDepth, "基坑开挖深度", "D", "m",
     "可不填：不填时推荐方案按输入的水位降深 s 求解。"},
    {CheckSetting::LevelBelowBottom, "降水后水位低于坑底", "Δ", "m", "默认 0.5 m。"},
}};

constexpr const CheckSettingName& CheckSettingNameOf(CheckSetting setting)
{
    return kCheckSettingNames[static_cast<std::size_t>(setting)];
}

// "布井方式" and its hint.
QString ArrangementSettingCaption();
QString ArrangementSettingHint();
// "四角优先", "沿周边等距".
QString ArrangementCaption(Arrangement arrangement);

// Why a setting is refused, one sentence naming it: "井位外移距离 e 不能为负数。"
QString SettingProblemSentence(const SettingProblem& problem, TextForm form);

// The required drawdown of the recommended design, when the excavation
// depth raises it above the typed drawdown: a note (提示) with its numbers;
// `withCustom` where wells placed by hand are checked against it too.
QString RaisedDrawdownNote(const RequiredDrawdown& required, double waterTableDepth,
                           const CheckSettings& settings, TextForm form, bool withCustom = false);

// Where the excavation depth raises the required drawdown above the typed
// one, how the checked variants fare against it: their verdicts stay those
// against s, and this says plainly which of them would not lower the water
// to s_d. Empty when s_d is s.
QString VariantsAgainstRaisedDrawdown(const DesignCheck& check, const RequiredDrawdown& required,
                                      TextForm form);

// Why there is no recommended design, one sentence with its numbers.
QString NoDesignSentence(const RecommendedDesign& design, TextForm form);

// The recommended design's row of the variants table: its numbers and
// verdicts, or the sentence that says why there is none.
VariantRow RecommendedRowOf(const RecommendedDesign& design);

// The row of the wells placed by hand (自定义布井), beside the recommended
// design's and filled alike from their check: a number that was not
// computed, or a flow no well can deliver, is absent.
VariantRow CustomRowOf(const LayoutCheck& layout, const LayoutBasis& basis);

// Why no flow per well lowers the whole pit to s_d, one sentence with its
// numbers, where q_req (or the flow, or n times it) is not finite: s_d not
// below H in an unconfined aquifer, a point of the pit R or farther from
// every well, or a flow beyond the range of a double. Empty where they
// are finite.
QString NoFlowSentence(const LayoutCheck& layout, const LayoutBasis& basis, TextForm form);

// The numbers of wells placed by hand, in their order: "J1 ~ J4", or "J1"
// for one well.
QString PlacedWellNumbers(std::size_t count);

// Why the wells placed by hand were not checked, one sentence: the check's
// settings are refused (each refused value is said apart), or the typed
// flow per well (as typed) is.
QString PlacedWellsUncheckedSentence(bool settingsRefused, const QString& typedFlow, TextForm form);

// The sheet's conclusion on the wells placed by hand, in markup: their
// count and flow per well (solved or typed), then that they satisfy the
// check, or every part that fails with its numbers, the failure bold;
// never a failing part left unsaid.
QString CustomLayoutConclusion(const LayoutCheck& layout, const LayoutBasis& basis);

// What to change where a layout fails, one clause ("应增加井数或调整井位"),
// never an action its numbers show cannot help (a larger flow where q_req
// is beyond q_lim, other positions where 1.1 Q / n sets the flow); empty
// where nothing fails.
QString LayoutRemedy(const LayoutCheck& layout, const LayoutBasis& basis);

// The parts of a layout's check that fail, "单井流量、井内水位".
QString LayoutFailedParts(const LayoutCheck& layout);

// Under the variants table: the two parts of the layouts' conclusions that
// no column shows (n·q_d >= 1.1 Q, and each well's level at or above its
// filter's top), and what of each layout (the recommended one, the one
// placed by hand; null where absent) fails them. Empty where neither
// layout was checked.
QString LayoutRulesNote(const LayoutCheck* recommended, const LayoutCheck* custom, const LayoutBasis& basis,
                        TextForm form);

// The wells of a layout a designer should look at again, a note (提示)
// each, empty when there are none: pairs closer than 2 r_w, and wells R or
// farther from every point of the pit. Wells are named J1 … Jn by their
// place in the layout.
QString CloseWellsNote(const LayoutCheck& layout, TextForm form);
QString WellsOutOfReachNote(const LayoutCheck& layout, TextForm form);
// The codes the report gives those notes: stable.
inline constexpr const char* kCloseWellsNoteCode = "wells-too-close";
inline constexpr const char* kWellsOutOfReachNoteCode = "wells-out-of-reach";

// The wells' table, in the dialog and on the sheet alike: 井号, x, y, the
// drawdown in the well s_w and the water's depth in it h_w + s_w, in markup.
QStringList WellColumnHeadings();

// Which limit on one well's flow governs: "单井出水量 q", "单井出水能力 q0".
QString FlowLimitWords(FlowLimit limit, TextForm form);

// The sheet's conclusion on the recommended design, one sentence in
// markup: "推荐采用 9 口降水井（另设备用井 1 口），每井设计流量 523.99
// m³/d，基坑内最小降深不小于 6.00 m，满足要求。", or why there is none.
// The flow and the drawdown to the hundredth where that is their value,
// with their own digits where the hundredth would round them.
QString RecommendedConclusion(const RecommendedDesign& design);

// The confined incomplete well is checked as the confined complete one:
// said wherever its recommended design is shown, or with `custom` its
// wells placed by hand.
QString IncompleteAsCompleteNote(WellType type, TextForm form, bool custom = false);

}  // namespace pitwell::vocabulary
