// Design files in the window: opening from any screen, refusing a bad file
// without touching anything, saving, and dropping a file on the window.
#include "file_fixture.h"
#include "window_fixture.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace pitwell::ui::testing {
namespace {

using S = ScreenState;

const QByteArray kGoodDesign =
    R"({"format": "pitwell-design", "version": 1, "wellType": "unconfined-complete",
 "inputs": {"pitLength": "80m", "pitWidth": 40, "permeability": "５", "drawdown": "6", "filterLength": "6",
 "wellDiameter": "0.4", "settlingLength": "4", "waterTableDepth": "2"}})";

const char* const kGoodTexts[] = {"80m", "40", "５", "6", "6", "0.4", "4", "2", ""};

class DesignWindowTest : public WindowTest, public test_support::ScratchFolder {
protected:
    // A finished calculation of the worked example with the confined
    // incomplete well: the state an opened file must replace, or keep.
    void CalculateConfinedIncomplete()
    {
        CalculateWorkedExample("Option3");
        EXPECT_EQ(Screen(), S::Results);
    }

    QStringList Texts(const char* const (&boxes)[9])
    {
        QStringList texts;
        for (const char* box : boxes)
            texts << Text(box);
        return texts;
    }

    QStringList AllTexts()
    {
        QStringList texts;
        for (QLineEdit* box : form.findChildren<QLineEdit*>())
            texts << box->text();
        return texts;
    }
};

TEST_F(DesignWindowTest, OpeningShowsTheParametersAsAClickOnTheTypeDoes)
{
    CalculateConfinedIncomplete();
    const QString path = WriteFile("二号坑.pitwell", kGoodDesign);
    form.OpenDesign(path);
    EXPECT_EQ(Screen(), S::ParameterEntry);
    EXPECT_TRUE(Selected("Option2"));
    EXPECT_FALSE(Selected("Option3"));
    QStringList expected;
    for (const char* text : kGoodTexts)
        expected << QString::fromUtf8(text);
    EXPECT_EQ(Texts(kInputBoxes), expected);
    for (const char* box : kResultBoxes)
        EXPECT_TRUE(Text(box).isEmpty()) << box;
    EXPECT_EQ(QApplication::focusWidget(), Find("Text1"));
    EXPECT_EQ(form.DesignPath(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("欢迎使用"));
}

// From the welcome view too: the start button goes, as after a first choice.
TEST_F(DesignWindowTest, OpeningFromTheWelcomeView)
{
    form.OpenDesign(WriteFile("a.pitwell", kGoodDesign));
    EXPECT_EQ(Screen(), S::ParameterEntry);
    Click("Command8");
    EXPECT_EQ(Screen(), S::TypeReselection);
}

struct BadFileCase {
    const char* name;
    QByteArray contents;  // empty: no file at all
    const char* phrase;
};

void PrintTo(const BadFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadFileTest : public DesignWindowTest, public ::testing::WithParamInterface<BadFileCase> {};

// A file that cannot be opened is reported, naming the file, and nothing in
// the window changes: screen, well type, inputs, results, file name.
TEST_P(BadFileTest, IsReportedAndChangesNothing)
{
    const BadFileCase& c = GetParam();
    CalculateConfinedIncomplete();
    const QStringList before = AllTexts();
    const QString path = c.contents.isNull() ? folder.filePath(QStringLiteral("gone.pitwell"))
                                             : WriteFile("坏文件.pitwell", c.contents);
    answerer.Expect(QMessageBox::Ok);
    form.OpenDesign(path);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const SeenBox& box = answerer.Seen().front();
    EXPECT_EQ(box.title, QStringLiteral("打开设计"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(path))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QString::fromUtf8(c.phrase))) << box.text.toStdString();
    EXPECT_EQ(Screen(), S::Results);
    EXPECT_TRUE(Selected("Option3"));
    EXPECT_EQ(AllTexts(), before);
    EXPECT_TRUE(form.DesignPath().isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFileCase{"NotJson", "60 40 10", "第 1 行第 1 列"},
        BadFileCase{"AnotherFormat", R"({"format": "dxf", "version": 1, "wellType": "confined-complete"})",
                    "不是 Pitwell 设计文件"},
        BadFileCase{"NewerVersion", R"({"format": "pitwell-design", "version": 7, "wellType": "confined-complete"})",
                    "请升级 Pitwell"},
        BadFileCase{"NoWellType", R"({"format": "pitwell-design", "version": 1})", "没有注明管井类型"},
        BadFileCase{"UnknownWellType", R"({"format": "pitwell-design", "version": 1, "wellType": "big"})",
                    "“big”无法识别"},
        BadFileCase{"InputNotText", R"({"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
                    "inputs": {"pitLength": ["60"]}})", "“基坑长度”"},
        BadFileCase{"OverSixteenMegabytes", QByteArray(16 * 1024 * 1024 + 1, ' '), "超过 16 MB"},
        BadFileCase{"TextLongerThanABoxHolds", R"({"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
                    "inputs": {"drawdown": ")" + QByteArray(1001, '6') + R"("}})", "“水位降深”（\"drawdown\"）的文字超过 1000 个字符"},
        BadFileCase{"CheckSettingNotText", R"({"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
                    "check": {"wellOffset": 1.5}})", "“井位外移距离”（\"check\" 中的 \"wellOffset\"）的值不是文字"},
        BadFileCase{"CheckSettingRefused", R"({"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
                    "inputs": {"waterTableDepth": "2"}, "check": {"excavationDepth": "1"}})",
                    "“基坑开挖深度”（\"check\" 中的 \"excavationDepth\"）的值“1”不能采用"},
        BadFileCase{"Vanished", QByteArray(), "文件不存在"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });
// clang-format on

#ifdef __linux__
// 一号坑.pitwell in GBK, as an archive made on a Chinese Windows unpacks on
// Linux: the name Qt reads (from a folder's list or the command line) has
// U+FFFD for the bytes that are not UTF-8. It is reported as a name the
// system's encoding does not read, not as a missing file, and nothing in
// the window changes.
TEST_F(DesignWindowTest, NameNotInTheSystemsEncodingIsReportedAsSuch)
{
    CalculateConfinedIncomplete();
    const QStringList before = AllTexts();
    const QByteArray bytes = QFile::encodeName(folder.path()) + "/\xd2\xbb\xba\xc5\xbf\xd3.pitwell";
    const int fd = open(bytes.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, kGoodDesign.constData(), kGoodDesign.size()), kGoodDesign.size());
    close(fd);

    answerer.Expect(QMessageBox::Ok);
    form.OpenDesign(QFile::decodeName(bytes));
    unlink(bytes.constData());
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_TRUE(
        answerer.Seen().front().text.contains(QStringLiteral("文件名不是系统编码（UTF-8）的有效文字")))
        << answerer.Seen().front().text.toStdString();
    EXPECT_EQ(Screen(), S::Results);
    EXPECT_EQ(AllTexts(), before);
    EXPECT_TRUE(form.DesignPath().isEmpty());
}
#endif

// Ctrl+S writes to the file the design came from, with what the boxes hold
// now; the design opens again as it was saved.
TEST_F(DesignWindowTest, SaveShortcutWritesToTheOpenFile)
{
    const QString path = WriteFile("design.pitwell", kGoodDesign);
    form.OpenDesign(path);
    Commit("Text14", QStringLiteral("２０ m"));
    QTest::keyClick(Find("Text14"), Qt::Key_S, Qt::ControlModifier);
    const files::LoadedDesign saved = files::ReadDesignFile(path);
    ASSERT_TRUE(saved.design.has_value());
    EXPECT_EQ(saved.design->type, WellType::UnconfinedComplete);
    EXPECT_EQ(saved.design->texts[0], QStringLiteral("80m"));
    EXPECT_EQ(saved.design->texts[8], QStringLiteral("２０ m"));

    Type("Text1", QStringLiteral("1"));
    form.OpenDesign(path);
    EXPECT_EQ(Text("Text1"), QStringLiteral("80m"));
    EXPECT_EQ(Text("Text14"), QStringLiteral("２０ m"));
}

// The check's settings and the wells placed by hand belong to the design
// the window holds: Ctrl+S writes them back as the file gave them, a file
// refused keeps them, the check's dialog replaces them, and another design
// brings its own.
TEST_F(DesignWindowTest, CheckSettingsTravelWithTheDesign)
{
    QByteArray withCheck = kGoodDesign;
    withCheck.chop(1);
    withCheck += R"(, "check": {"wellOffset": "1.5", "arrangement": "even", "excavationDepth": "7.5 m",
                   "levelBelowBottom": "", "later": [1, 2],
                   "wells": [{"x": 0.1, "y": 40}, {"x": -1.5, "y": 20.000000000000004}], "flowPerWell": "500"}})";
    const QString path = WriteFile("design.pitwell", withCheck);
    const QJsonObject given =
        QJsonDocument::fromJson(withCheck).object().value(QStringLiteral("check")).toObject();
    const auto savedCheck = [](const QString& saved) {
        QFile file(saved);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("check"));
    };
    form.OpenDesign(path);
    QTest::keyClick(Find("Text1"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(savedCheck(path), QJsonValue(given));

    answerer.Expect(QMessageBox::Ok);
    form.OpenDesign(WriteFile("bad.pitwell", R"({"format": "pitwell-design", "version": 1,
        "wellType": "confined-complete", "check": {"arrangement": "spiral"}})"));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(form.DesignPath(), QFileInfo(path).absoluteFilePath());
    QTest::keyClick(Find("Text1"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(savedCheck(path), QJsonValue(given));

    files::CheckSettingsTexts edited = files::ReadDesignFile(path).design->check;
    edited.wellOffset = QStringLiteral("2");
    edited.levelBelowBottom = QStringLiteral("1");
    form.SetCheckSettings(edited);
    Action("保存设计")->trigger();
    EXPECT_EQ(files::ReadDesignFile(path).design->check, edited);

    const QString plain = WriteFile("plain.pitwell", kGoodDesign);
    form.OpenDesign(plain);
    Action("保存设计")->trigger();
    EXPECT_TRUE(savedCheck(plain).isUndefined());
    EXPECT_EQ(files::ReadDesignFile(plain).design->check, files::CheckSettingsTexts{});
}

// A water table typed deeper than the excavation the settings give would
// make a file that does not open again: it is not saved, and says why.
TEST_F(DesignWindowTest, WaterTableBelowTheSettingsExcavationIsNotSaved)
{
    QByteArray withCheck = kGoodDesign;
    withCheck.chop(1);
    withCheck += R"(, "check": {"excavationDepth": "7.5"}})";
    const QString path = WriteFile("design.pitwell", withCheck);
    form.OpenDesign(path);
    Commit("Text13", QStringLiteral("8"));
    answerer.Expect(QMessageBox::Ok);
    QTest::keyClick(Find("Text13"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen().front().title, QStringLiteral("保存设计"));
    EXPECT_TRUE(answerer.Seen().front().text.contains(QStringLiteral("基坑开挖深度 D 过小")))
        << answerer.Seen().front().text.toStdString();
    EXPECT_TRUE(answerer.Seen().front().text.contains(QStringLiteral("原有文件未作改动")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), withCheck);
}

TEST_F(DesignWindowTest, SavingWithoutAWellTypeSaysSo)
{
    answerer.Expect(QMessageBox::Ok);
    Action("保存设计")->trigger();
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_TRUE(answerer.Seen().front().text.contains(QStringLiteral("尚未选择管井类型")));
    EXPECT_EQ(Screen(), S::Welcome);
}

TEST_F(DesignWindowTest, FailedSaveIsReportedWithThePath)
{
    const QString path = WriteFile("design.pitwell", kGoodDesign);
    form.OpenDesign(path);
    QFile::remove(path);
    QDir(folder.path()).mkdir(QStringLiteral("design.pitwell"));
    answerer.Expect(QMessageBox::Ok);
    Action("保存设计")->trigger();
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen().front().title, QStringLiteral("保存设计"));
    EXPECT_TRUE(answerer.Seen().front().text.contains(QDir::toNativeSeparators(path)));
}

TEST_F(DesignWindowTest, MenuOffersTheFileCommandsWithTheirShortcuts)
{
    EXPECT_EQ(form.contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(Action("打开设计…")->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(Action("保存设计")->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(Action("另存为…")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
}

// Dropped on the window or on a box, a design file opens; the box does not
// get the file's path pasted into it.
TEST_F(DesignWindowTest, DroppingADesignFileOpensIt)
{
    const QString path = WriteFile("dropped.pitwell", kGoodDesign);
    for (const char* target : {"form1", "Text1"}) {
        QWidget* widget = target == std::string("form1") ? static_cast<QWidget*>(&form) : Find(target);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        mime.setText(path);
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &enter);
        EXPECT_TRUE(enter.isAccepted()) << target;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &drop);
        EXPECT_EQ(Screen(), S::ParameterEntry) << target;
        EXPECT_EQ(Text("Text1"), QStringLiteral("80m")) << target;
        Find<QLineEdit>("Text1")->clear();
    }
}

TEST_F(DesignWindowTest, OtherFilesAreNotTakenByADrop)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(WriteFile("notes.txt", "60"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// No box holds more than a design file may give it: a text of millions of
// characters made the window slow and large.
TEST_F(DesignWindowTest, BoxesHoldAThousandCharacters)
{
    Click("Command1");
    Click("Option4");
    for (const char* name : kInputBoxes) {
        QLineEdit* box = Find<QLineEdit>(name);
        box->setFocus();
        box->setText(QString(999, QLatin1Char('6')));
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("78"));
        EXPECT_EQ(box->text().size(), 1000) << name;
        EXPECT_TRUE(box->text().endsWith(QStringLiteral("67"))) << name;
    }
}

#ifdef __linux__
// A pipe named like a design waits for a writer for ever once opened: it is
// refused unopened, by whatever way it comes, and nothing changes.
TEST_F(DesignWindowTest, PipeIsRefusedUnopened)
{
    CalculateConfinedIncomplete();
    const QStringList before = AllTexts();
    const QString path = folder.filePath(QStringLiteral("管道.pitwell"));
    const test_support::Fifo fifo(path);
    const FileDialogAnswerer dialogs(
        [&path](QFileDialog* dialog) { FileDialogAnswerer::TypeName(dialog, path); });
    for (int way = 0; way < 3; ++way) {
        answerer.Expect(QMessageBox::Ok);
        if (way == 0) {
            form.OpenDesign(path);
        } else if (way == 1) {
            Action("打开设计…")->trigger();
        } else {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&form, &enter);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&form, &drop);
        }
        ASSERT_EQ(answerer.Seen().size(), std::size_t(way + 1));
        const SeenBox& box = answerer.Seen().back();
        EXPECT_EQ(box.title, QStringLiteral("打开设计")) << way;
        EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(path))) << way << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("不是普通文件"))) << way << box.text.toStdString();
    }
    EXPECT_EQ(dialogs.Answered(), 1);
    EXPECT_FALSE(fifo.WasOpened());
    EXPECT_EQ(Screen(), S::Results);
    EXPECT_EQ(AllTexts(), before);
}

// Ctrl+S on a full disk: the design file stays as it was, and the failure
// is reported in Chinese, naming the file.
TEST_F(DesignWindowTest, SaveOnAFullDiskLeavesTheFileWhole)
{
    const test_support::SmallDisk disk(64);
    if (!disk.SkipReason().isEmpty())
        GTEST_SKIP() << disk.SkipReason().toStdString();
    const QString path = disk.Path("一号坑.pitwell");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(kGoodDesign), kGoodDesign.size());
    file.close();
    form.OpenDesign(path);
    disk.Fill();

    Commit("Text14", QStringLiteral("20"));
    answerer.Expect(QMessageBox::Ok);
    QTest::keyClick(Find("Text14"), Qt::Key_S, Qt::ControlModifier);

    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen().front().title, QStringLiteral("保存设计"));
    EXPECT_TRUE(answerer.Seen().front().text.contains(
        QStringLiteral("无法保存设计文件“%1”：写入失败，磁盘可能已满").arg(QDir::toNativeSeparators(path))))
        << answerer.Seen().front().text.toStdString();
    EXPECT_EQ(test_support::FileTest::Contents(path), kGoodDesign);
}
#endif

// 另存为 with a name typed without its suffix: the dialog adds the suffix
// before it asks about replacing a file, so the question covers the file
// that would be replaced. Said no to, nothing is written.
TEST_F(DesignWindowTest, SaveAsAsksBeforeReplacingANameTypedWithoutSuffix)
{
    const QString existing = WriteFile("foo.pitwell", kGoodDesign);
    form.OpenDesign(WriteFile("design.pitwell", kGoodDesign));
    Type("Text1", QStringLiteral("70"));
    const FileDialogAnswerer dialogs([this](QFileDialog* dialog) {
        FileDialogAnswerer::TypeName(dialog, folder.filePath(QStringLiteral("foo")));
    });
    answerer.Expect(QMessageBox::No);
    Action("另存为…")->trigger();
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_TRUE(answerer.Seen().front().text.contains(QStringLiteral("foo.pitwell")))
        << answerer.Seen().front().text.toStdString();
    EXPECT_EQ(test_support::FileTest::Contents(existing), kGoodDesign);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("foo"))));
}

// A name with a dot gets no suffix from the dialog; the program adds it,
// and asks itself when that name is taken.
TEST_F(DesignWindowTest, SaveAsAsksForANameWithADot)
{
    const QString existing = WriteFile("一号坑v1.2.pitwell", kGoodDesign);
    form.OpenDesign(WriteFile("design.pitwell", kGoodDesign));
    Type("Text1", QStringLiteral("70"));
    const FileDialogAnswerer dialogs([this](QFileDialog* dialog) {
        FileDialogAnswerer::TypeName(dialog, folder.filePath(QStringLiteral("一号坑v1.2")));
    });
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        answerer.Expect(answer);
        Action("另存为…")->trigger();
        ASSERT_FALSE(answerer.Seen().empty());
        const SeenBox& box = answerer.Seen().back();
        EXPECT_EQ(box.title, QStringLiteral("设计另存为"));
        EXPECT_EQ(box.text, QStringLiteral("一号坑v1.2.pitwell 已存在。\n您想要替换它吗？"));
        EXPECT_EQ(box.defaultButton, QStringLiteral("否"));
        EXPECT_EQ(files::ReadDesignFile(existing).design->texts[0],
                  answer == QMessageBox::Yes ? QStringLiteral("70") : QStringLiteral("80m"));
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("一号坑v1.2"))));
}

}  // namespace
}  // namespace pitwell::ui::testing
