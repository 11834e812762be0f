// The calculation-sheet commands in the window: offered only while the
// results panel shows a successful calculation, and always about that one.
#include "file_fixture.h"
#include "pdf_text.h"
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace pitwell::ui::testing {
namespace {

using S = ScreenState;

class SheetWindowTest : public WindowTest {
protected:
    bool SheetCommandsEnabled()
    {
        const bool exporting = Action("导出计算书…")->isEnabled();
        EXPECT_EQ(Action("打印计算书…")->isEnabled(), exporting);
        EXPECT_EQ(Action("复制计算成果")->isEnabled(), exporting);
        return exporting;
    }

    QTemporaryDir folder;
};

TEST_F(SheetWindowTest, OfferedOnlyWithTheResultsOfASuccessfulCalculation)
{
    EXPECT_FALSE(SheetCommandsEnabled());
    CalculateWorkedExample("Option4");
    EXPECT_TRUE(SheetCommandsEnabled());
    Click("Command6");
    EXPECT_FALSE(SheetCommandsEnabled());  // the parameters show, not the results
    answerer.Expect(QMessageBox::Ok);
    CalculateWorkedExample("Option4", "");  // M = 0 fails
    EXPECT_EQ(Screen(), S::Results);
    EXPECT_FALSE(SheetCommandsEnabled());
    Click("Command6");
    CalculateWorkedExample("Option4");
    EXPECT_TRUE(SheetCommandsEnabled());
    EXPECT_EQ(Action("导出计算书…")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    EXPECT_EQ(Action("打印计算书…")->shortcut(), QKeySequence(QKeySequence::Print));
}

// Copied are the calculation's own results, not what was typed into the
// result boxes since.
TEST_F(SheetWindowTest, CopyTakesTheCalculationNotTheBoxes)
{
    CalculateWorkedExample("Option1");
    Find<QLineEdit>("Text8")->setText(QStringLiteral("999"));
    Action("复制计算成果")->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("基坑总涌水量 Q\t1666.27890993217\tm³/d\n")))
        << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("总井数 n\t3\t口\n")));
}

// The sheet written is the one of the calculation the results show, not of
// what the boxes hold since: its Q is the shown one.
TEST_F(SheetWindowTest, ExportWritesTheSheetOfTheShownCalculation)
{
    CalculateWorkedExample("Option4");
    const QString shownQ = Text("Text8");
    ASSERT_EQ(shownQ, QStringLiteral("2637.27220871127"));
    Find<QLineEdit>("Text14")->setText(QStringLiteral("30"));  // not calculated
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    form.ExportSheet(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));

    if (!test_support::CanReadPdfText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = test_support::PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("有压完整井"))) << text.toStdString();
    // On paper to six digits, as every step.
    EXPECT_TRUE(text.contains(QStringLiteral("2637.27 m³/d"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("含水层厚度"))) << text.toStdString();
}

// 导出计算书 with a name typed without its suffix, the ODT or the Word type
// chosen: the dialog adds that type's suffix before it asks about replacing
// that file.
TEST_F(SheetWindowTest, ExportAsksBeforeReplacingANameTypedWithoutSuffix)
{
    CalculateWorkedExample("Option4");
    const struct {
        int typesDown;  // from PDF, the first
        const char* name;
    } cases[] = {{1, "report.odt"}, {2, "report.docx"}};
    std::size_t asked = 0;
    for (const auto& type : cases) {
        const QString name = QString::fromLatin1(type.name);
        const QString existing = folder.filePath(name);
        QFile earlier(existing);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier sheet");
        earlier.close();
        const FileDialogAnswerer dialogs([this, &type](QFileDialog* dialog) {
            for (int i = 0; i < type.typesDown; ++i)
                FileDialogAnswerer::ChooseNextType(dialog);
            FileDialogAnswerer::TypeName(dialog, folder.filePath(QStringLiteral("report")));
        });
        answerer.Expect(QMessageBox::No);
        Action("导出计算书…")->trigger();
        ASSERT_EQ(answerer.Seen().size(), ++asked) << type.name;
        EXPECT_TRUE(answerer.Seen().back().text.contains(name)) << answerer.Seen().back().text.toStdString();
        EXPECT_EQ(test_support::FileTest::Contents(existing), QByteArray("earlier sheet"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{name});
        QFile::remove(existing);
    }
}

#ifdef __linux__
// A disk with room for half the sheet: the export is reported and the
// earlier sheet stays whole.
TEST_F(SheetWindowTest, ExportToANearlyFullDiskIsReported)
{
    const test_support::SmallDisk disk(256);
    if (!disk.SkipReason().isEmpty())
        GTEST_SKIP() << disk.SkipReason().toStdString();
    CalculateWorkedExample("Option4");
    const QString whole = folder.filePath(QStringLiteral("whole.pdf"));
    form.ExportSheet(whole);
    const QString path = disk.Path("一号坑.pdf");
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier sheet");
    earlier.close();
    disk.LeaveFree(QFileInfo(whole).size() / 2);

    answerer.Expect(QMessageBox::Ok);
    form.ExportSheet(path);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen().front().title, QStringLiteral("导出计算书"));
    EXPECT_TRUE(answerer.Seen().front().text.contains(
        QStringLiteral("无法导出计算书“%1”：写入失败，磁盘可能已满").arg(QDir::toNativeSeparators(path))))
        << answerer.Seen().front().text.toStdString();
    EXPECT_EQ(test_support::FileTest::Contents(path), QByteArray("earlier sheet"));
}
#endif

// The design the window holds, in a file named as a sheet: its sheet is
// never written over it, whatever name leads there. Reported, naming the
// sheet; the design stays as it was.
class SheetOverDesignTest : public SheetWindowTest {
protected:
    SheetOverDesignTest()
    {
        QFile file(design);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kDesign);
        file.close();
        form.OpenDesign(design);
        CalculateWorkedExample("Option4");
    }

    void ExpectRefused(const QString& sheet)
    {
        answerer.Expect(QMessageBox::Ok);
        form.ExportSheet(sheet);
        ASSERT_EQ(answerer.Seen().size(), 1u) << sheet.toStdString();
        EXPECT_EQ(answerer.Seen().front().title, QStringLiteral("导出计算书"));
        EXPECT_EQ(answerer.Seen().front().text,
                  QStringLiteral("无法导出计算书“%1”：这正是计算书所依据的设计文件，写入会覆盖设计。")
                      .arg(QDir::toNativeSeparators(sheet)));
        EXPECT_EQ(test_support::FileTest::Contents(design), kDesign);
    }

    const QByteArray kDesign =
        R"({"format": "pitwell-design", "version": 1, "wellType": "confined-complete", "inputs": {}})";
    const QString design = folder.filePath(QStringLiteral("一号坑.pdf"));
};

TEST_F(SheetOverDesignTest, ByItsOwnName)
{
    ExpectRefused(design);
}

#ifdef __linux__
TEST_F(SheetOverDesignTest, ThroughALink)
{
    const QString link = folder.filePath(QStringLiteral("计算书.pdf"));
    ASSERT_TRUE(QFile::link(design, link));
    ExpectRefused(link);
}

// The folder mounted a second time (mount --bind): no link, no shared part
// of the path, only the file is the same.
TEST_F(SheetOverDesignTest, ThroughASecondMountOfItsFolder)
{
    const test_support::BindMount again(folder.path());
    if (!again.SkipReason().isEmpty())
        GTEST_SKIP() << again.SkipReason().toStdString();
    ExpectRefused(again.Path("一号坑.pdf"));
}
#endif

TEST_F(SheetWindowTest, FailedExportIsReportedWithThePath)
{
    CalculateWorkedExample("Option4");
    const QString path = folder.filePath(QStringLiteral("missing/sheet.pdf"));
    answerer.Expect(QMessageBox::Ok);
    form.ExportSheet(path);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen().front().title, QStringLiteral("导出计算书"));
    EXPECT_TRUE(answerer.Seen().front().text.contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(Screen(), S::Results);
}

}  // namespace
}  // namespace pitwell::ui::testing
