// One name per quantity: the standard's term on paper, with the window's
// caption in brackets where the window says it otherwise, and in messages
// the caption of its box, or for a quantity computed on the way its term
// and symbol. Every message of the error report uses them, and no retired
// name is left.
#include "check_words.h"
#include "error_messages.h"
#include "vocabulary.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pitwell::vocabulary {
namespace {

using Q = Quantity;
using W = WellType;

struct TermCase {
    Q quantity;
    const char* paper;
    const char* message;
};

void PrintTo(const TermCase& c, std::ostream* out)
{
    *out << QuantityName(c.quantity);
}

class TermTest : public testing::TestWithParam<TermCase> {};

TEST_P(TermTest, OneTermOnPaperOneInMessages)
{
    EXPECT_EQ(PaperTerm(GetParam().quantity), QString::fromUtf8(GetParam().paper));
    EXPECT_EQ(MessageName(GetParam().quantity), QString::fromUtf8(GetParam().message));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Quantities, TermTest,
    testing::Values(
        TermCase{Q::PitLength,         "基坑长度",                 "基坑长度"},
        TermCase{Q::FilterLength,      "过滤器长度（滤管长度）",   "滤管长度"},
        TermCase{Q::SettlingLength,    "沉砂管长度（沉淀管长度）", "沉淀管长度"},
        TermCase{Q::AquiferThickness,  "含水层厚度",               "含水层厚度"},
        TermCase{Q::DepthRatio,        "降深比",                   "降深比 s/(s+l)"},
        TermCase{Q::EffectiveDepth,    "抽水影响深度",             "抽水影响深度 H0"},
        TermCase{Q::EquivalentRadius,  "基坑等效半径",             "基坑等效半径 r0"},
        TermCase{Q::InfluenceRadius,   "影响半径",                 "影响半径 R"},
        TermCase{Q::ReachRadius,       "引用影响半径",             "引用影响半径 R0"},
        TermCase{Q::CorrectedDrawdown, "大井井壁处水位降深",       "大井井壁处水位降深 s′"},
        TermCase{Q::LogTerm,           "对数项",                   "对数项 F"},
        TermCase{Q::FilterRatio,       "部分贯入修正系数",         "部分贯入修正系数 p1"},
        TermCase{Q::PenetrationFactor, "部分贯入修正系数",         "部分贯入修正系数 p2"},
        TermCase{Q::TotalInflow,       "基坑总涌水量",             "基坑总涌水量"},
        TermCase{Q::WellCapacity,      "单井出水量（单井涌水量）", "单井涌水量"},
        TermCase{Q::WellCount,         "总井数",                   "总井数"},
        TermCase{Q::WellDepth,         "单井井深",                 "单井井深"}),
    [](const testing::TestParamInfo<TermCase>& info) { return std::string(QuantityName(info.param.quantity)); });
// clang-format on

TEST(Terms, WellTypesOnPaperWithTheWindowsNameInBrackets)
{
    EXPECT_EQ(PaperTerm(W::UnconfinedIncomplete), QStringLiteral("潜水非完整井（无压不完整井）"));
    EXPECT_EQ(PaperTerm(W::UnconfinedComplete), QStringLiteral("潜水完整井（无压完整井）"));
    EXPECT_EQ(PaperTerm(W::ConfinedIncomplete), QStringLiteral("承压非完整井（有压不完整井）"));
    EXPECT_EQ(PaperTerm(W::ConfinedComplete), QStringLiteral("承压完整井（有压完整井）"));
}

// A symbol is set from its notation: each variable italic, a subscript
// upright, anything else as it stands (escaped); in plain text a digit
// needs no mark to read as a subscript.
TEST(Terms, SymbolsAreSetFromTheirNotation)
{
    const struct {
        const char* notation;
        const char* markup;
        const char* plain;
    } cases[] = {
        {"L", "<i>L</i>", "L"},
        {"H_w", "<i>H</i><sub>w</sub>", "H_w"},
        {"H_0", "<i>H</i><sub>0</sub>", "H0"},
        {"s′", "<i>s</i>′", "s′"},
        {"s/(s+l)", "<i>s</i>/(<i>s</i>+<i>l</i>)", "s/(s+l)"},
        {"kM", "<i>kM</i>", "kM"},
        {"a<b", "<i>a</i>&lt;<i>b</i>", "a<b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SymbolMarkup(c.notation), QString::fromUtf8(c.markup)) << c.notation;
        EXPECT_EQ(PlainSymbol(c.notation), QString::fromUtf8(c.plain)) << c.notation;
    }
}

// The names the program once gave H0 and s′ appear in no message or note.
const char* const kRetiredNames[] = {"有效深度", "修正后的水位降深"};

void ExpectNoRetiredName(const QString& text)
{
    for (const char* name : kRetiredNames)
        EXPECT_FALSE(text.contains(QString::fromUtf8(name))) << text.toStdString();
}

// Every failure the engine can report names its quantity by the table's
// message name, in the report's last line, and never by a retired name.
TEST(Terms, EveryErrorMessageNamesItsQuantityByTheTable)
{
    const DesignInputs inputs{60, 40, 10, 6, 6, 0.4, 4, 2, 20};
    for (int r = 0; r <= static_cast<int>(kLastFailureReason); ++r) {
        for (const QuantityInfo& quantity : kQuantities) {
            for (const W type : {W::UnconfinedIncomplete, W::UnconfinedComplete, W::ConfinedIncomplete,
                                 W::ConfinedComplete}) {
                const CalculationError error(ErrorKind::InvalidArgument, quantity.quantity,
                                             static_cast<FailureReason>(r));
                const QString message = CalculationErrorMessage(error, type, inputs);
                EXPECT_TRUE(
                    message.endsWith(QStringLiteral("（参数无效：%1）").arg(MessageName(quantity.quantity))))
                    << message.toStdString();
                ExpectNoRetiredName(message);
                if (HasFailure())
                    return;
            }
        }
    }
}

// The notes name their quantities by their paper terms, in plain text and
// in markup alike.
TEST(Terms, NotesNameTheirQuantitiesOnPaper)
{
    const CheckNote notes[] = {{NoteCode::InfluenceBelowAquifer, {20.4, 20}},
                               {NoteCode::FilterSpansAquifer, {20, 20}},
                               {NoteCode::RadiusNearPit, {60, 56.4333, 62.0766}}};
    const char* const starts[] = {"抽水影响深度 H0 = 20.4 m 大于含水层厚度 M = 20 m",
                                  "过滤器长度（滤管长度） l = 20 m 不小于含水层厚度 M = 20 m",
                                  "影响半径 R = 60 m 仅略大于基坑等效半径 r0 = 56.4333 m"};
    for (std::size_t i = 0; i < std::size(notes); ++i) {
        const QString plain = NoteSentence(notes[i], TextForm::Plain);
        EXPECT_TRUE(plain.startsWith(QString::fromUtf8(starts[i]))) << plain.toStdString();
        ExpectNoRetiredName(plain);
        ExpectNoRetiredName(NoteSentence(notes[i], TextForm::Markup));
    }
}

}  // namespace
}  // namespace pitwell::vocabulary
