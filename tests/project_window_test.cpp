// 工程信息… in the window: the project's information travels with the design
// it holds, from the file it opens to the file it saves, and the dialog's
// 取消 changes nothing.
#include "file_fixture.h"
#include "pdf_text.h"
#include "window_fixture.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace pitwell::ui::testing {
namespace {

const QByteArray kDesignWithProject =
    R"({"format": "pitwell-design", "version": 1, "wellType": "confined-incomplete",
 "inputs": {"pitLength": "60", "pitWidth": "40", "permeability": "10", "drawdown": "6", "filterLength": "6",
 "wellDiameter": "0.4", "settlingLength": "4", "waterTableDepth": "2", "aquiferThickness": "20"},
 "project": {"name": "一号楼基坑", "location": "南京市", "checkedBy": "李四", "projectNumber": "2024-017"},
 "soilLayers": [{"name": "粉质黏土"}]})";

// Answers the 工程信息 dialog once it shows: notes what its boxes hold,
// lets `fill` type, then presses 确定 or 取消.
class ProjectDialogAnswerer : public QObject {
public:
    ProjectDialogAnswerer(QDialogButtonBox::StandardButton press, std::function<void(QDialog*)> fill = {})
        : press_(press), fill_(std::move(fill))
    {
        qApp->installEventFilter(this);
    }
    ~ProjectDialogAnswerer() override { qApp->removeEventFilter(this); }

    int Answered() const { return answered_; }
    // What each box held when the dialog showed, and its grey hint.
    QString Shown(const char* key) const { return shown_.value(QLatin1String(key)); }
    QString Hint(const char* key) const { return hints_.value(QLatin1String(key)); }
    QStringList Labels() const { return labels_; }

    // Types into a box as an input method delivers Chinese.
    static void Commit(QDialog* dialog, const char* key, const QString& text)
    {
        auto* box = dialog->findChild<QLineEdit*>(QLatin1String(key));
        ASSERT_NE(box, nullptr) << key;
        box->setFocus();
        box->selectAll();
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(box, &event);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("ProjectDialog")) {
            QTimer::singleShot(0, this, [this, dialog = QPointer(qobject_cast<QDialog*>(watched))] {
                if (dialog && dialog->isVisible())
                    Answer(dialog);
            });
        }
        return false;
    }

    void Answer(QDialog* dialog)
    {
        ++answered_;
        for (const QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
            shown_.insert(box->objectName(), box->text());
            hints_.insert(box->objectName(), box->placeholderText());
        }
        auto* form = dialog->findChild<QFormLayout*>();
        for (int row = 0; form != nullptr && row < form->rowCount(); ++row) {
            if (auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget()))
                labels_ << label->text();
        }
        if (fill_)
            fill_(dialog);
        dialog->findChild<QDialogButtonBox*>()->button(press_)->click();
    }

    QDialogButtonBox::StandardButton press_;
    std::function<void(QDialog*)> fill_;
    int answered_ = 0;
    QHash<QString, QString> shown_;
    QHash<QString, QString> hints_;
    QStringList labels_;
};

class ProjectWindowTest : public WindowTest, public test_support::ScratchFolder {
protected:
    files::Design Saved(const QString& path)
    {
        const files::LoadedDesign loaded = files::ReadDesignFile(path);
        EXPECT_TRUE(loaded.design.has_value());
        return loaded.design.value_or(files::Design{});
    }
};

TEST_F(ProjectWindowTest, OfferedOnEveryScreenWithoutAShortcut)
{
    QAction* action = Action("工程信息…");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->shortcut().isEmpty());
    EXPECT_TRUE(action->isEnabled());  // the welcome view
    form.OpenDesign(WriteFile("a.pitwell", kDesignWithProject));
    EXPECT_TRUE(action->isEnabled());
    Click("Command4");
    ASSERT_EQ(Screen(), ScreenState::Results);
    EXPECT_TRUE(action->isEnabled());
}

// The dialog shows the opened file's information, 确定 keeps what was
// typed, and 保存设计 writes it with what a later version put in the file.
TEST_F(ProjectWindowTest, EditedInformationIsSavedWithTheDesign)
{
    const QString path = WriteFile("二号坑.pitwell", kDesignWithProject);
    form.OpenDesign(path);
    const ProjectDialogAnswerer dialog(QDialogButtonBox::Ok, [](QDialog* d) {
        ProjectDialogAnswerer::Commit(d, "location", QStringLiteral("南京市江宁区"));
        ProjectDialogAnswerer::Commit(d, "date", QStringLiteral("2024年5月6日"));
    });
    Action("工程信息…")->trigger();
    ASSERT_EQ(dialog.Answered(), 1);
    EXPECT_EQ(dialog.Labels(), (QStringList{QStringLiteral("工程名称："), QStringLiteral("工程地点："),
                                            QStringLiteral("建设单位："), QStringLiteral("设计单位："),
                                            QStringLiteral("计算："), QStringLiteral("校对："),
                                            QStringLiteral("审核："), QStringLiteral("计算日期：")}));
    EXPECT_EQ(dialog.Shown("name"), QStringLiteral("一号楼基坑"));
    EXPECT_EQ(dialog.Shown("location"), QStringLiteral("南京市"));
    EXPECT_EQ(dialog.Shown("checkedBy"), QStringLiteral("李四"));
    EXPECT_EQ(dialog.Shown("date"), QString());
    EXPECT_EQ(dialog.Hint("name"), QStringLiteral("留空则为文件名“二号坑”"));
    EXPECT_EQ(dialog.Hint("date"), QStringLiteral("留空则为导出日期"));

    Action("保存设计")->trigger();
    const files::Design saved = Saved(path);
    EXPECT_EQ(saved.project.name, QStringLiteral("一号楼基坑"));
    EXPECT_EQ(saved.project.location, QStringLiteral("南京市江宁区"));
    EXPECT_EQ(saved.project.checkedBy, QStringLiteral("李四"));
    EXPECT_EQ(saved.project.date, QStringLiteral("2024年5月6日"));
    EXPECT_EQ(saved.project.unknownKeys.value(QStringLiteral("projectNumber")).toString(),
              QStringLiteral("2024-017"));
    EXPECT_TRUE(saved.unknownKeys.contains(QStringLiteral("soilLayers")));
    EXPECT_EQ(saved.texts[0], QStringLiteral("60"));
}

// Saved with nothing changed, a design keeps the project's texts its file
// gave and gains no empty one.
TEST_F(ProjectWindowTest, SavingUnchangedAddsNoEmptyText)
{
    const QString path = WriteFile("design.pitwell", kDesignWithProject);
    form.OpenDesign(path);
    Action("保存设计")->trigger();
    const QJsonObject project =
        QJsonDocument::fromJson(Contents(path)).object().value(QStringLiteral("project")).toObject();
    EXPECT_EQ(project.keys(), (QStringList{QStringLiteral("checkedBy"), QStringLiteral("location"),
                                           QStringLiteral("name"), QStringLiteral("projectNumber")}));
}

// 取消 after typing leaves the design as it was: the next save writes the
// same bytes as one before the dialog.
TEST_F(ProjectWindowTest, CancelChangesNothing)
{
    const QString path = WriteFile("design.pitwell", kDesignWithProject);
    form.OpenDesign(path);
    Action("保存设计")->trigger();
    const QByteArray before = Contents(path);
    const ProjectDialogAnswerer dialog(QDialogButtonBox::Cancel, [](QDialog* d) {
        ProjectDialogAnswerer::Commit(d, "name", QStringLiteral("另一个工程"));
        ProjectDialogAnswerer::Commit(d, "approvedBy", QStringLiteral("王五"));
    });
    Action("工程信息…")->trigger();
    ASSERT_EQ(dialog.Answered(), 1);
    Action("保存设计")->trigger();
    EXPECT_EQ(Contents(path), before);
}

// The information belongs to the design: opening another file replaces
// it, with nothing when that file has none.
TEST_F(ProjectWindowTest, OpeningAnotherDesignReplacesIt)
{
    form.OpenDesign(WriteFile("a.pitwell", kDesignWithProject));
    QByteArray plain = kDesignWithProject;
    plain.truncate(plain.indexOf(",\n \"project\""));
    plain += "}";
    const QString path = WriteFile("b.pitwell", plain);
    form.OpenDesign(path);
    const ProjectDialogAnswerer dialog(QDialogButtonBox::Cancel);
    Action("工程信息…")->trigger();
    EXPECT_EQ(dialog.Shown("name"), QString());
    EXPECT_EQ(dialog.Shown("location"), QString());
    EXPECT_EQ(dialog.Hint("name"), QStringLiteral("留空则为文件名“b”"));

    Action("保存设计")->trigger();
    EXPECT_FALSE(Contents(path).contains("\"project\""));
    EXPECT_FALSE(Contents(path).contains("soilLayers"));
}

// A new design, not yet saved, keeps its information until it is saved.
TEST_F(ProjectWindowTest, NewDesignSavesWhatWasTyped)
{
    Click("Command1");
    Click("Option2");
    const ProjectDialogAnswerer dialog(QDialogButtonBox::Ok, [](QDialog* d) {
        ProjectDialogAnswerer::Commit(d, "calculatedBy", QStringLiteral("张三"));
    });
    Action("工程信息…")->trigger();
    ASSERT_EQ(dialog.Answered(), 1);
    EXPECT_EQ(dialog.Hint("name"), QString());
    const QString path = folder.filePath(QStringLiteral("新设计.pitwell"));
    const FileDialogAnswerer files([&path](QFileDialog* d) { FileDialogAnswerer::TypeName(d, path); });
    Action("保存设计")->trigger();
    ASSERT_EQ(files.Answered(), 1);
    EXPECT_EQ(Saved(path).project.calculatedBy, QStringLiteral("张三"));
    EXPECT_EQ(Saved(path).type, WellType::UnconfinedComplete);
}

// The sheet is the calculation's, with the project's information as it is
// now: changed after the calculation, the sheet shows the change.
TEST_F(ProjectWindowTest, SheetShowsTheInformationAsItIsNow)
{
    form.OpenDesign(WriteFile("二号坑.pitwell", kDesignWithProject));
    Click("Command4");
    const ProjectDialogAnswerer dialog(QDialogButtonBox::Ok, [](QDialog* d) {
        ProjectDialogAnswerer::Commit(d, "name", QStringLiteral("三号楼基坑"));
    });
    Action("工程信息…")->trigger();
    ASSERT_EQ(dialog.Answered(), 1);
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    form.ExportSheet(path);
    if (!test_support::CanReadPdfText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = test_support::PdfText(path);
    for (const QString& line : {QStringLiteral("工程名称：三号楼基坑"), QStringLiteral("工程地点：南京市"),
                                QStringLiteral("校对：李四")})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\nnot in:\n" << text.toStdString();
}

}  // namespace
}  // namespace pitwell::ui::testing
