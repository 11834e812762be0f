/*
 * Turns a finished check into JSON text by composing strings. Small helpers render numbers, texts,
 * verdicts and optional parts as complete JSON values, Object and Array join those values, and
 * CheckReportJson puts the top level together in reading order. Because a helper's result is
 * already JSON, it is inserted as it stands; only member names and texts are quoted and escaped on
 * the way. A missing part becomes the word null instead of dropping its key, so a reader finds the
 * same top-level keys in every report. CheckExitCode stands apart from the text and reduces the
 * design variant's verdicts to a process exit code.
 */
#include "check_report.h"

#include "check_words.h"
#include "design_file.h"
#include "recommended_words.h"
#include "vocabulary.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pitwell::check {
namespace {

// The report is written by hand rather than through QJsonObject, which
// sorts its keys: here they stay in the order the report is read in.
// Objects in arrays and nested objects take one line each.
using Members = std::vector<std::pair<std::string_view, std::string>>;

// The shortest text that reads back as the same double (std::to_chars
// guarantees the round trip), but a whole number is written whole: a count
// of 100000 wells as 100000, not 1e+05, which readers that take counts as
// integers refuse. JSON has no infinity or NaN.
std::string Number(double value)
{
    // Has to precede the test for whole numbers: the truncation of infinity equals infinity, so it
    // would pass as whole and be printed as a word JSON does not know.
    if (!std::isfinite(value))
        return "null";
    // Room for the largest double written out whole, 309 digits.
    char text[400];
    // 12.0 counts as whole and is written 12, 1e21 as a 1 with 21 zeros; 0.5 goes the other way
    // and stays 0.5.
    const bool whole = value == std::trunc(value);
    // std::to_chars ignores the locale, so a decimal comma can never get into the report. Without
    // a format it picks the shorter of plain and exponent notation, for example 1e-05, which is
    // valid JSON.
    const auto [end, error] =
        whole ? std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed)
              : std::to_chars(std::begin(text), std::end(text), value);
    // No terminating zero is written, so the string has to be cut at `end`. After an error the
    // buffer's content is unspecified and must not be used.
    return error == std::errc() ? std::string(text, end) : std::string("null");
}

// An empty optional and a non-finite value both come out as null; a reader cannot tell them apart.
std::string Number(const std::optional<double>& value)
{
    return value ? Number(*value) : std::string("null");
}

// Quotes a text as a JSON string. The input must already be UTF-8: bytes are passed on unchecked,
// and only quotes, backslashes and control characters are escaped, which JSON does not allow bare
// inside a string.
std::string Text(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        // Plain char may be signed, and then a UTF-8 byte such as 0xE6 would be negative, pass the
        // test for control characters below and be torn out of its character.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            if (byte < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                quoted += "\\u00";
                quoted += kHex[byte >> 4];
                quoted += kHex[byte & 0xf];
            } else {
                quoted += c;  // UTF-8 passes as it is
            }
        }
    }
    return quoted + '"';
}

std::string Boolean(std::optional<bool> value)
{
    return value ? (*value ? "true" : "false") : "null";
}

// NotComputed leaves the switch and ends as null, so null in the report means undecided and not
// failed. With no default label, a compiler can warn when a new verdict is not handled here.
std::string VerdictValue(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Satisfied: return "true";
    case Verdict::NotSatisfied: return "false";
    case Verdict::NotComputed: break;
    }
    return "null";
}

// Joins members in the order given. Names are escaped here but values are not, so each value must
// come from one of the helpers; a raw text passed as a value would break the whole report. The
// separator and brackets carry the line breaks and indentation of the objects spread over several
// lines, while the defaults keep an object on one line. Duplicate names are not detected.
std::string Object(const Members& members, std::string_view separator = ", ", std::string_view open = "{",
                   std::string_view close = "}")
{
    std::string object(open);
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0)
            object += separator;
        object += Text(members[i].first);
        object += ": ";
        object += members[i].second;
    }
    return object + std::string(close);
}

// One item a line, indented one step deeper than the member the array is
// the value of, which stands `depth` steps in.
std::string Array(const std::vector<std::string>& items, std::size_t depth = 1)
{
    // An empty list stays on the member's line, without the line breaks used below.
    if (items.empty())
        return "[]";
    // At depth 1 this is a comma, a line break and four spaces; at depth 2 six spaces.
    const std::string inner = ",\n" + std::string(2 * (depth + 1), ' ');
    // Dropping the comma leaves the line break and indentation that the first item needs.
    std::string array = "[" + inner.substr(1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            array += inner;
        array += items[i];
    }
    // The closing bracket goes back one step, to two spaces at depth 1.
    return array + "\n" + std::string(2 * depth, ' ') + "]";
}

std::string Results(const DesignResults& results)
{
    return Object({{"inflow", Number(results.TotalInflow)},
                   {"wellCapacity", Number(results.WellCapacity)},
                   {"wellCount", Number(results.WellCount)},
                   {"wellDepth", Number(results.WellDepth)},
                   {"wellSpacing", Number(results.WellSpacing)}});
}

// Drawdowns that were not computed give null, not an empty array. The names are found by casting
// the index to PitPoint, so the order of the array must be that of the enumerators, counted from
// zero.
std::string Points(const std::optional<PitPointDrawdowns>& drawdowns)
{
    if (!drawdowns)
        return "null";
    std::vector<std::string> points;
    points.reserve(kPitPointCount);
    for (std::size_t i = 0; i < kPitPointCount; ++i) {
        const DrawdownPoint& point = (*drawdowns)[i];
        points.push_back(Object({{"name", Text(PitPointName(static_cast<PitPoint>(i)))},
                                 {"x", Number(point.X)},
                                 {"y", Number(point.Y)},
                                 {"drawdown", Number(point.Drawdown)}}));
    }
    return Array(points);
}

std::string Minimum(const std::optional<DrawdownPoint>& least)
{
    if (!least)
        return "null";
    return Object({{"x", Number(least->X)}, {"y", Number(least->Y)}, {"drawdown", Number(least->Drawdown)}});
}

std::string Variant(const VariantCheck& variant)
{
    // The figures of a variant that was not computed are withheld, whatever its fields hold. The
    // verdicts need no such guard, having their own NotComputed state.
    const auto computed = [&](double value) {
        return variant.Computed ? Number(value) : std::string("null");
    };
    // Least can be absent even in a computed variant, so both are tested before it is read.
    const std::optional<double> least =
        variant.Computed && variant.Least ? std::optional(variant.Least->Drawdown) : std::nullopt;
    return Object({{"name", Text(CheckVariantName(variant.Variant))},
                   {"inflow", computed(variant.TotalInflow)},
                   {"wellCount", computed(variant.WellCount)},
                   {"designFlowPerWell", computed(variant.FlowPerWell)},
                   {"minimumDrawdown", Number(least)},
                   {"capacitySatisfied", VerdictValue(variant.Capacity)},
                   {"yieldSatisfied", VerdictValue(variant.Yield)},
                   {"drawdownSatisfied", VerdictValue(variant.Drawdown)},
                   {"satisfied", VerdictValue(variant.Overall)}});
}

// Gives notes and the reason for a missing recommended design the same shape. toStdString yields
// UTF-8, as Text expects.
std::string Note(std::string_view code, const QString& message)
{
    return Object({{"code", Text(code)}, {"message", Text(message.toStdString())}});
}

// The check's notes on the method, then the one on the recommended
// design's drawdown where the excavation depth raises it, then those on the
// wells placed by hand.
std::string Notes(const std::vector<CheckNote>& notes, const RecommendedDesign& recommended,
                  const LayoutCheck* custom)
{
    constexpr auto kPlain = vocabulary::TextForm::Plain;
    std::vector<std::string> items;
    // Room for the three notes that may be added: the raised drawdown, wells too close and wells
    // out of reach.
    items.reserve(notes.size() + 3);
    for (const CheckNote& note : notes)
        items.push_back(Note(NoteCodeName(note.Code), vocabulary::NoteSentence(note, kPlain)));
    const LayoutBasis& basis = recommended.Basis;
    // An empty Reason also compares unequal to InvalidSettings, so the note appears both for a
    // design that was found and for one refused on other grounds. Only with invalid settings is
    // the basis left unread.
    if (recommended.Reason != NoDesign::InvalidSettings && basis.Required.ExceedsTyped)
        items.push_back(Note(kRaisedDrawdownNoteCode,
                             vocabulary::RaisedDrawdownNote(basis.Required, basis.WaterTableDepth,
                                                            recommended.Settings, kPlain)));
    if (custom != nullptr) {
        // An empty sentence is the sign that the note does not apply, so it must not be added as
        // an item.
        if (const QString close = vocabulary::CloseWellsNote(*custom, kPlain); !close.isEmpty())
            items.push_back(Note(vocabulary::kCloseWellsNoteCode, close));
        if (const QString idle = vocabulary::WellsOutOfReachNote(*custom, kPlain); !idle.isEmpty())
            items.push_back(Note(vocabulary::kWellsOutOfReachNoteCode, idle));
    }
    return Array(items);
}

// The settings as the recommended design read them, and the drawdown it is
// solved for; without usable settings there is none.
std::string Settings(const RecommendedDesign& recommended)
{
    const CheckSettings& settings = recommended.Settings;
    // True whenever the settings were usable, even if no design came of them: requiredDrawdown can
    // hold a number while `recommended` is null.
    const bool solved = recommended.Reason != NoDesign::InvalidSettings;
    return Object({{"wellOffset", Number(settings.WellOffset)},
                   {"arrangement", Text(ArrangementName(settings.Layout))},
                   {"excavationDepth", Number(settings.ExcavationDepth)},
                   {"levelBelowBottom", Number(settings.LevelBelowBottom)},
                   {"requiredDrawdown", solved ? Number(recommended.Basis.Required.Value) : "null"}});
}

// A double holds counts exactly up to 2^53, and Number writes them without a fraction or exponent.
std::string Count(std::size_t count)
{
    return Number(static_cast<double>(count));
}

// A layout's members a line each, and its wells one a line below them;
// `flowRule` only for wells placed by hand.
std::string Layout(const LayoutCheck& layout, const LayoutBasis& basis,
                   std::optional<std::string_view> flowRule)
{
    std::vector<std::string> wells;
    wells.reserve(layout.Wells.size());
    for (const LayoutWell& well : layout.Wells)
        wells.push_back(Object({{"x", Number(well.At.X)},
                                {"y", Number(well.At.Y)},
                                {"drawdown", Number(well.Drawdown)},
                                {"levelDepth", Number(well.LevelDepth)}}));
    // Both wellCount and standbyWells are derived from the field's wells, not from the rows
    // gathered above.
    const std::size_t count = layout.Field.Wells.size();
    Members members = {{"wellCount", Count(count)},
                       {"standbyWells", Count(StandbyWells(count))},
                       {"designFlowPerWell", Number(layout.DesignFlow)},
                       {"requiredFlowPerWell", Number(layout.RequiredFlow)},
                       {"limitFlowPerWell", Number(basis.LimitFlow)},
                       {"limitBy", Text(FlowLimitName(basis.LimitBy))},
                       {"totalFlow", Number(layout.TotalFlow)},
                       {"points", Points(layout.Points)},
                       {"minimum", Minimum(layout.Least)},
                       {"wells", Array(wells, 2)},
                       {"satisfied", VerdictValue(layout.Overall)}};
    // Position 3 is directly behind designFlowPerWell, after wellCount and standbyWells. A member
    // added or moved among those first three changes where flowRule lands.
    if (flowRule)
        members.insert(members.begin() + 3, {"flowRule", Text(*flowRule)});
    // Members stand four spaces in and the closing brace two, because the object is itself the
    // value of a top-level member.
    return Object(members, ",\n    ", "{\n    ", "\n  }");
}

std::string Recommended(const RecommendedDesign& recommended)
{
    // Tests the same field as RecommendedReason, the other way round, so that exactly one of the
    // two members is null.
    if (recommended.Reason)
        return "null";
    return Layout(recommended.Layout, recommended.Basis, std::nullopt);
}

// `basis` must be the one the wells were checked against: the limit flow and what sets it are read
// from there, not from the layout.
std::string Custom(const LayoutCheck* custom, const LayoutBasis& basis)
{
    if (custom == nullptr)
        return "null";
    return Layout(*custom, basis, custom->Typed ? "typed" : "solved");
}

std::string RecommendedReason(const RecommendedDesign& recommended)
{
    if (!recommended.Reason)
        return "null";
    return Note(NoDesignName(*recommended.Reason),
                vocabulary::NoDesignSentence(recommended, vocabulary::TextForm::Plain));
}

}  // namespace

QByteArray CheckReportJson(const DesignCheck& check, const DesignResults& results,
                           const RecommendedDesign& recommended, const LayoutCheck* custom)
{
    // Supplies the top-level points, minimum and verdicts; the same variant appears again in
    // `variants` among the others.
    const VariantCheck& design = check.Of(CheckVariant::Design);
    std::vector<std::string> variants;
    variants.reserve(check.Variants.size());
    for (const VariantCheck& variant : check.Variants)
        variants.push_back(Variant(variant));
    // The order of this list is the order of the keys in the output. The version is written as a
    // bare integer, not as a text.
    const std::string report =
        Object({{"format", Text("pitwell-check")},
                {"version", std::to_string(kCheckReportVersion)},
                {"wellType", Text(vocabulary::WellTypeKey(check.Type).toStdString())},
                {"results", Results(results)},
                {"requiredDrawdown", Number(check.RequiredDrawdown)},
                {"influenceRadius", Number(check.InfluenceRadius)},
                {"designFlowPerWell", design.Computed ? Number(design.FlowPerWell) : std::string("null")},
                {"yield", Number(check.Yield)},
                {"points", Points(design.Points)},
                {"minimum", Minimum(design.Least)},
                {"drained", Boolean(design.Drained)},
                {"capacitySatisfied", VerdictValue(design.Capacity)},
                {"yieldSatisfied", VerdictValue(design.Yield)},
                {"drawdownSatisfied", VerdictValue(design.Drawdown)},
                {"satisfied", VerdictValue(design.Overall)},
                {"variants", Array(variants)},
                {"notes", Notes(check.Notes, recommended, custom)},
                {"settings", Settings(recommended)},
                {"recommended", Recommended(recommended)},
                {"recommendedReason", RecommendedReason(recommended)},
                {"custom", Custom(custom, recommended.Basis)}},
               ",\n  ", "{\n  ", "\n}\n");
    return QByteArray::fromStdString(report);
}

int CheckExitCode(const DesignCheck& check)
{
    const VariantCheck& design = check.Of(CheckVariant::Design);
    // Combines the three verdicts afresh instead of reading Overall. By the exit codes' contract a
    // failure outranks a gap: capacity not satisfied with drawdown not computed ends with 3, not
    // 4.
    switch (CombineVerdicts({design.Capacity, design.Yield, design.Drawdown})) {
    case Verdict::Satisfied: return kExitSatisfied;
    case Verdict::NotSatisfied: return kExitNotSatisfied;
    case Verdict::NotComputed: break;
    }
    return kExitNotComputed;
}

}  // namespace pitwell::check
