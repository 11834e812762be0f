// The suffix added to the name chosen in a save dialog.
#include "save_name.h"

#include <gtest/gtest.h>

namespace pitwell::files {
namespace {

TEST(SaveName, AddsTheChosenTypesSuffixUnlessTheNameHasOneOfTheTypes)
{
    struct Case {
        const char* chosen;
        QStringList suffixes;
        const char* added;
        const char* expected;
    };
    const QStringList design = {QStringLiteral("pitwell")};
    const QStringList sheet = {QStringLiteral("pdf"), QStringLiteral("odt")};
    const Case cases[] = {
        {"/d/一号坑.pitwell", design, "pitwell", "/d/一号坑.pitwell"},
        {"/d/一号坑.PitWell", design, "pitwell", "/d/一号坑.PitWell"},
        {"/d/一号坑", design, "pitwell", "/d/一号坑.pitwell"},  // a dialog that added nothing
        {"/d/一号坑v1.2", design, "pitwell", "/d/一号坑v1.2.pitwell"},
        {"/d/一号坑.", design, "pitwell", "/d/一号坑.pitwell"},
        {"/d/v1.0/一号坑", design, "pitwell", "/d/v1.0/一号坑.pitwell"},  // the folder's dot is no suffix
        {"/d/report.pdf", sheet, "odt", "/d/report.pdf"},                 // the name's own type wins
        {"/d/report.ODT", sheet, "pdf", "/d/report.ODT"},
        {"/d/report.v2", sheet, "odt", "/d/report.v2.odt"},
        {"/d/report.pitwell", sheet, "pdf", "/d/report.pitwell.pdf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveName(QString::fromUtf8(c.chosen), c.suffixes, QString::fromLatin1(c.added)),
                  QString::fromUtf8(c.expected))
            << c.chosen;
    }
}

}  // namespace
}  // namespace pitwell::files
