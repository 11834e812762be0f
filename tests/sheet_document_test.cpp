/*
 * Checks that FromMarkup turns a small tag and entity notation into a list of runs, and that
 * PlainText joins such runs back into bare text. The helpers build the expected runs, each table
 * row pairs a markup string with the runs it must give, and one parameterized test compares the
 * two by equality.
 */
#include "sheet_document.h"

#include <gtest/gtest.h>

namespace pitwell::sheet::doc {
namespace {

Run Plain(const char* text)
{
    return Run{QString::fromUtf8(text)};
}

Run Italic(const char* text)
{
    return Run{QString::fromUtf8(text), true};
}

// Run is filled by position as text, italic, bold and script, so the plain false here is the bold
// flag.
Run Sub(const char* text, bool italic = false)
{
    return Run{QString::fromUtf8(text), italic, false, Script::Subscript};
}

struct MarkupCase {
    const char* name;
    const char* markup;
    Runs runs;
};

class MarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, GivesTheRunsOfEachForm)
{
    EXPECT_EQ(FromMarkup(QString::fromUtf8(GetParam().markup)), GetParam().runs);
}

// gtest requires unique parameter names made of letters, digits and underscores, so a new row
// needs such a name, which the lambda at the end passes on.
INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupTest,
    ::testing::Values(
        MarkupCase{"PlainText", "ln R", {Plain("ln R")}},
        MarkupCase{"ItalicVariable", "<i>R</i> = 2", {Italic("R"), Plain(" = 2")}},
        MarkupCase{"ItalicWithSubscript", "<i>H</i><sub>0</sub>", {Italic("H"), Sub("0")}},
        MarkupCase{"ItalicSubscript", "<i>r<sub>j</sub></i>", {Italic("r"), Sub("j", true)}},
        MarkupCase{"Superscript",
                   "m<sup>3</sup>/d",
                   {Plain("m"), Run{QStringLiteral("3"), false, false, Script::Superscript}, Plain("/d")}},
        MarkupCase{"Bold", "<b>5 口</b>", {Run{QString::fromUtf8("5 口"), false, true}}},
        MarkupCase{"Entities", "0.2 &lt; <i>k</i> &amp;&gt;", {Plain("0.2 < "), Italic("k"), Plain(" &>")}},
        MarkupCase{"UnknownTagIsText", "<span>x</span>", {Plain("<span>x</span>")}},
        MarkupCase{"UnmatchedCloseIsHarmless", "</i>x", {Plain("x")}},
        MarkupCase{"AdjacentRunsOfOneFormJoin", "<i>a</i><i>b</i>", {Italic("ab")}},
        MarkupCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainTextTest, JoinsTheRunsWithoutTheirForms)
{
    EXPECT_EQ(PlainText(FromMarkup(QStringLiteral("<i>q</i><sub>d</sub> = 1.1<i>Q</i>/<i>n</i>"))),
              QStringLiteral("qd = 1.1Q/n"));
}

}  // namespace
}  // namespace pitwell::sheet::doc
