// Names and the files they lead to: one file under many names, told apart
// by the file itself and not by its name; and names whose bytes the
// system's encoding does not read, which lead to no file of that name.
#include "design_file.h"
#include "file_io.h"

#include <QDir>
#include <QFile>

#include "file_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#ifdef __linux__
#include <dirent.h>
#include <fcntl.h>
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

#ifdef __linux__
// 一号坑.pitwell in GBK, as an archive made on a Chinese Windows unpacks on
// Linux: not UTF-8, so Qt reads the name with U+FFFD in it.
const QByteArray kGbkName = "\xd2\xbb\xba\xc5\xbf\xd3.pitwell";

class GbkNameTest : public FileNamesTest {
protected:
    GbkNameTest()
    {
        const int fd =
            open(QFile::encodeName(folder.path()) + '/' + kGbkName, O_WRONLY | O_CREAT | O_EXCL, 0600);
        EXPECT_GE(fd, 0);
        const QByteArray design =
            R"({"format": "pitwell-design", "version": 1, "wellType": "confined-complete", "inputs": {}})";
        EXPECT_EQ(write(fd, design.constData(), design.size()), design.size());
        close(fd);
    }
    // Qt cannot name the file to remove it with its folder.
    ~GbkNameTest() override { unlink(QFile::encodeName(folder.path()) + '/' + kGbkName); }
    GbkNameTest(const GbkNameTest&) = delete;
    GbkNameTest& operator=(const GbkNameTest&) = delete;

    // The name as Qt hands it over, from the command line or a folder's list.
    QString AsQtReadsIt(const char* name = nullptr) const
    {
        return QFile::decodeName(QFile::encodeName(folder.path()) + '/' +
                                 (name ? QByteArray(name) : kGbkName));
    }

    // The names in the folder, byte for byte.
    QList<QByteArray> Names() const
    {
        QList<QByteArray> names;
        DIR* dir = opendir(QFile::encodeName(folder.path()).constData());
        if (dir == nullptr) {
            ADD_FAILURE() << "cannot list " << folder.path().toStdString();
            return names;
        }
        for (const dirent* entry; (entry = readdir(dir)) != nullptr;) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        closedir(dir);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(GbkNameTest, OpeningSaysTheNameIsNotInTheSystemsEncoding)
{
    ASSERT_TRUE(AsQtReadsIt().contains(QChar::ReplacementCharacter));
    const LoadedDesign loaded = ReadDesignFile(AsQtReadsIt());
    ASSERT_TRUE(loaded.error.has_value());
    EXPECT_EQ(
        FileErrorMessage(*loaded.error),
        QStringLiteral(
            "无法打开设计文件“%1”：文件名不是系统编码（UTF-8）的有效文字，无法识别的字节显示为“\uFFFD”，"
            "按此名称找不到文件。请将文件或其所在的文件夹改名后再打开。")
            .arg(QDir::toNativeSeparators(AsQtReadsIt())));
}

// Writing under the name as Qt reads it would make another file, named
// with U+FFFD: nothing is written, and the refusal says why.
TEST_F(GbkNameTest, WritingMakesNoFileOfAnotherName)
{
    const QList<QByteArray> before = Names();
    for (const QString& path : {AsQtReadsIt(), AsQtReadsIt("\xd2\xbb\xba\xc5\xbf\xd3.pdf")}) {
        const std::optional<FileError> error = WriteWholeFile(FileTask::ExportSheet, path, "sheet");
        ASSERT_TRUE(error.has_value()) << path.toStdString();
        EXPECT_EQ(error->problem, FileProblem::NameUndecodable);
        EXPECT_TRUE(FileErrorMessage(*error).contains(QStringLiteral("不能以此名称写入")))
            << path.toStdString();
    }
    EXPECT_EQ(Names(), before);
}

// A file whose name holds U+FFFD itself, in UTF-8, is an ordinary file:
// it opens, and a save replaces it.
TEST_F(GbkNameTest, AFileNamedWithTheReplacementCharacterItselfOpens)
{
    const QString path = Path("一号坑\uFFFD.pitwell");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        R"({"format": "pitwell-design", "version": 1, "wellType": "confined-complete", "inputs": {}})");
    file.close();
    const LoadedDesign loaded = ReadDesignFile(path);
    ASSERT_TRUE(loaded.design.has_value()) << FileErrorMessage(*loaded.error).toStdString();
    EXPECT_FALSE(WriteDesignFile(path, *loaded.design).has_value());
}
#endif

}  // namespace
}  // namespace pitwell::files
