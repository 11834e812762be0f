// Names and the files they lead to: one file under many names, told apart
// by the file itself and not by its name.
#include "file_io.h"

#include <QDir>
#include <QFile>

#include "file_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#ifdef __linux__
#include <unistd.h>
#endif

namespace pitwell::files {
namespace {

class FileNamesTest : public test_support::FileTest {
protected:
    FileNamesTest()
    {
        for (const char* name : {"design.pdf", "copy.pdf"}) {
            QFile file(Path(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("the same bytes");
        }
        EXPECT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    }
};

class SameFileTest;

struct SameFileCase {
    const char* name;
    std::function<QString(SameFileTest&)> other;  // another name, beside "design.pdf"
    bool same;
};

void PrintTo(const SameFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class SameFileTest : public FileNamesTest, public testing::WithParamInterface<SameFileCase> {
public:
    using FileNamesTest::Path;
    QString Folder() const { return folder.path(); }
};

TEST_P(SameFileTest, GoesByTheFileNotTheName)
{
    const QString design = Path("design.pdf");
    const QString other = GetParam().other(*this);
    EXPECT_EQ(IsSameFile(other, design), GetParam().same);
    EXPECT_EQ(IsSameFile(design, other), GetParam().same);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, SameFileTest,
    testing::Values(
        SameFileCase{"TheSameName", [](auto& t) { return t.Path("design.pdf"); }, true},
        SameFileCase{"ThroughAnotherFolder", [](auto& t) { return t.Path("sub/../design.pdf"); }, true},
        SameFileCase{"Relative", [](auto& t) { return QDir::current().relativeFilePath(t.Path("design.pdf")); }, true},
        SameFileCase{"ACopy", [](auto& t) { return t.Path("copy.pdf"); }, false},
        SameFileCase{"NotThere", [](auto& t) { return t.Path("sheet.pdf"); }, false},
#ifdef __linux__
        SameFileCase{"ALink", [](auto& t) {
            EXPECT_TRUE(QFile::link(t.Path("design.pdf"), t.Path("sheet.pdf")));
            return t.Path("sheet.pdf"); }, true},
        SameFileCase{"ALinkToTheFolder", [](auto& t) {
            EXPECT_TRUE(QFile::link(t.Folder(), t.Path("sub/again")));
            return t.Path("sub/again/design.pdf"); }, true},
        SameFileCase{"AHardLink", [](auto& t) {
            EXPECT_EQ(link(QFile::encodeName(t.Path("design.pdf")).constData(),
                           QFile::encodeName(t.Path("sheet.pdf")).constData()), 0);
            return t.Path("sheet.pdf"); }, true},
        SameFileCase{"ALinkLeadingNowhere", [](auto& t) {
            EXPECT_TRUE(QFile::link(t.Path("gone.pdf"), t.Path("sheet.pdf")));
            return t.Path("sheet.pdf"); }, false},
#endif
        SameFileCase{"AFolder", [](auto& t) { return t.Path("sub"); }, false}),
    [](const testing::TestParamInfo<SameFileCase>& info) { return info.param.name; });
// clang-format on

TEST_F(FileNamesTest, TwoNamesThatAreNotThereAreNoFile)
{
    EXPECT_FALSE(IsSameFile(Path("a.pdf"), Path("a.pdf")));
}

#ifdef __linux__
// The folder mounted a second time: the two names share no link and no
// part of their paths, only the file.
TEST_F(FileNamesTest, SameFileThroughABindMount)
{
    const test_support::BindMount again(folder.path());
    if (!again.SkipReason().isEmpty())
        GTEST_SKIP() << again.SkipReason().toStdString();
    EXPECT_TRUE(IsSameFile(again.Path("design.pdf"), Path("design.pdf")));
    EXPECT_FALSE(IsSameFile(again.Path("copy.pdf"), Path("design.pdf")));
}
#endif

}  // namespace
}  // namespace pitwell::files
