// A window under test and a helper that answers its message boxes.
#pragma once

#include "form1.h"
#include "worked_example.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace pitwell::ui {

inline void PrintTo(ScreenState state, std::ostream* out)
{
    static const char* const names[] = {"Welcome", "TypeSelection", "ParameterEntry",
                                        "Notes",   "Results",       "TypeReselection"};
    *out << names[static_cast<int>(state)];
}

}  // namespace pitwell::ui

namespace pitwell::ui::testing {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Answers each message box as soon as it shows, with the next expected
// answer. A box nobody expected is recorded and closed, so that a test fails
// instead of hanging.
class MessageBoxAnswerer : public QObject {
public:
    MessageBoxAnswerer() { qApp->installEventFilter(this); }
    ~MessageBoxAnswerer() override { qApp->removeEventFilter(this); }

    // Answer by pressing a button, or by a key (Qt::Key_Return) when asked.
    void Expect(QMessageBox::StandardButton button) { answers_.push_back({button, 0}); }
    void ExpectKey(int key) { answers_.push_back({QMessageBox::NoButton, key}); }

    const std::vector<SeenBox>& Seen() const { return seen_; }
    const std::vector<SeenBox>& Unexpected() const { return unexpected_; }
    bool AllAnswered() const { return answers_.empty(); }

private:
    struct Expected {
        QMessageBox::StandardButton button;
        int key;
    };

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr) {
            // Answered once the box's own event loop runs.
            QTimer::singleShot(0, this, [this, box = QPointer(static_cast<QMessageBox*>(watched))] {
                if (box && box->isVisible())
                    Answer(box);
            });
        }
        return false;
    }

    void Answer(QMessageBox* box)
    {
        SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, {}};
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        if (answers_.empty()) {
            unexpected_.push_back(seen);
            box->reject();
            return;
        }
        seen_.push_back(seen);
        const Expected answer = answers_.front();
        answers_.pop_front();
        if (answer.key != 0)
            QTest::keyClick(box, static_cast<Qt::Key>(answer.key));
        else
            box->button(answer.button)->click();
    }

    std::deque<Expected> answers_;
    std::vector<SeenBox> seen_;
    std::vector<SeenBox> unexpected_;
};

// Answers each file dialog as a user would: `fill` types a name or
// chooses a type once it shows, then OK is pressed. A dialog that stays
// open (its question about replacing a file was answered no) is cancelled.
class FileDialogAnswerer : public QObject {
public:
    explicit FileDialogAnswerer(std::function<void(QFileDialog*)> fill) : fill_(std::move(fill))
    {
        qApp->installEventFilter(this);
    }
    ~FileDialogAnswerer() override { qApp->removeEventFilter(this); }

    int Answered() const { return answered_; }

    // Types `path` into the name box, over the suggested name, as an input
    // method delivers Chinese.
    static void TypeName(QFileDialog* dialog, const QString& path)
    {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        name->selectAll();
        QInputMethodEvent event;
        event.setCommitString(path);
        QCoreApplication::sendEvent(name, &event);
    }
    // Chooses the next type in the list, as the arrow key does.
    static void ChooseNextType(QFileDialog* dialog)
    {
        QTest::keyClick(dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), Qt::Key_Down);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QFileDialog*>(watched) != nullptr) {
            QTimer::singleShot(0, this, [this, dialog = QPointer(static_cast<QFileDialog*>(watched))] {
                if (!dialog || !dialog->isVisible())
                    return;
                ++answered_;
                fill_(dialog);
                static_cast<QDialog*>(dialog)->accept();  // OK, as QFileDialog takes it
                if (dialog && dialog->isVisible())
                    dialog->reject();
            });
        }
        return false;
    }

    std::function<void(QFileDialog*)> fill_;
    int answered_ = 0;
};

inline const char* const kInputBoxes[] = {"Text1", "Text2", "Text3",  "Text4", "Text5",
                                          "Text6", "Text7", "Text13", "Text14"};
inline const char* const kResultBoxes[] = {"Text8", "Text9", "Text10", "Text11", "Text12"};

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    ~WindowTest() override
    {
        for (const SeenBox& box : answerer.Unexpected())
            ADD_FAILURE() << "unexpected message box: " << box.title.toStdString() << ": "
                          << box.text.toStdString();
        EXPECT_TRUE(answerer.AllAnswered()) << "an expected message box never showed";
    }

    template <typename T = QWidget> T* Find(const char* name)
    {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr)
            ADD_FAILURE() << "no control " << name;
        return widget;
    }

    void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }

    void Type(const char* name, const QString& text)
    {
        QLineEdit* box = Find<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // Chinese input methods deliver their text as a committed string.
    void Commit(const char* name, const QString& text)
    {
        QLineEdit* box = Find<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(box, &event);
    }

    // A command of the window's context menu, by its text.
    QAction* Action(const char* text)
    {
        for (QAction* action : form.actions()) {
            if (action->text() == QString::fromUtf8(text))
                return action;
        }
        ADD_FAILURE() << "no action " << text;
        return nullptr;
    }

    // Calculates the worked example, from the welcome view or any screen
    // between it and the results: `option` chooses the well type where the
    // type is asked, `thickness` is typed as M (empty: not given).
    void CalculateWorkedExample(const char* option, const char* thickness = "20")
    {
        if (Screen() == ScreenState::Welcome)
            Click("Command1");
        if (Screen() == ScreenState::TypeSelection || Screen() == ScreenState::TypeReselection)
            Click(option);
        std::array<const char*, kInputCount> values = test_support::kWorkedExampleTexts;
        values.back() = thickness;
        for (std::size_t i = 0; i < values.size(); ++i)
            Find<QLineEdit>(kInputBoxes[i])->setText(QString::fromLatin1(values[i]));
        Click("Command4");
    }

    QString Text(const char* name) { return Find<QLineEdit>(name)->text(); }
    bool Selected(const char* name) { return Find<QRadioButton>(name)->isChecked(); }
    bool Shown(const char* name) { return Find(name)->isVisible(); }

    std::optional<ScreenState> Screen() const { return form.Screen(); }

    MessageBoxAnswerer answerer;
    Form1 form;
};

}  // namespace pitwell::ui::testing
