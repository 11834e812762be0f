// The window's shortcuts pressed while the cursor is in a box. A line edit
// keeps some Ctrl keys for itself (on X11 Ctrl+A/E/U/K move or delete like
// a shell's line editor, Ctrl+C/V/X/Z copy, paste, cut and undo), and a key
// it keeps never reaches the window: such a shortcut does nothing while a box
// has the focus, which is most of the time. Which keys a box keeps depends on
// the platform, so these tests run on X11's (xcb, under Xvfb), which keeps
// the most; Qt's offscreen platform keeps fewer and would let a clash pass.
#include "window_fixture.h"

#include <QGuiApplication>
#include <QKeySequence>

#include <vector>

namespace pitwell::ui::testing {
namespace {

class ShortcutTest : public WindowTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the xcb platform (X11), whose boxes keep the most keys; this is "
                         << QGuiApplication::platformName().toStdString()
                         << " (CTest runs these tests under xvfb-run where it is installed)";
        // With results shown, as the sheet's commands need.
        Click("Command1");
        Click("Option4");
        const char* const values[] = {"60", "40", "10", "6", "6", "0.4", "4", "2", "20"};
        for (std::size_t i = 0; i < std::size(kInputBoxes); ++i)
            Find<QLineEdit>(kInputBoxes[i])->setText(QString::fromLatin1(values[i]));
        Click("Command4");
        ASSERT_EQ(Screen(), ScreenState::Results);
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        for (QAction* action : form.actions()) {
            if (!action->shortcut().isEmpty())
                watcher.Watch(action);
        }
    }

    // Presses every shortcut of the window inside the box and says which
    // did not reach their command.
    void ExpectEveryShortcutFromInside(const char* boxName)
    {
        QLineEdit* box = Find<QLineEdit>(boxName);
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(watcher.Watched().empty());
        for (QAction* action : watcher.Watched()) {
            ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
            box->setFocus();
            ASSERT_TRUE(box->hasFocus());
            watcher.Forget();
            QTest::keySequence(box, action->shortcut());
            EXPECT_EQ(watcher.Fired(), action)
                << action->shortcut().toString().toStdString() << " (" << action->text().toStdString()
                << ") does not reach its command from inside " << boxName;
        }
    }

    // Records which action a shortcut reaches, and keeps the action from
    // running: a command's dialog would wait for an answer.
    class ShortcutWatcher : public QObject {
    public:
        void Watch(QAction* action)
        {
            action->installEventFilter(this);
            watched_.push_back(action);
        }
        const std::vector<QAction*>& Watched() const { return watched_; }
        void Forget() { fired_ = nullptr; }
        QAction* Fired() const { return fired_; }

    private:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::Shortcut)
                return false;
            fired_ = qobject_cast<QAction*>(watched);
            return true;
        }

        std::vector<QAction*> watched_;
        QAction* fired_ = nullptr;
    };

    ShortcutWatcher watcher;
};

TEST_F(ShortcutTest, EveryShortcutWorksFromInsideAnInputBox)
{
    ExpectEveryShortcutFromInside("Text1");
}

// A result box takes the focus too (clicked into to read a long number),
// read-only, which keeps fewer keys but still the moving ones.
TEST_F(ShortcutTest, EveryShortcutWorksFromInsideAResultBox)
{
    ExpectEveryShortcutFromInside("Text8");
}

}  // namespace
}  // namespace pitwell::ui::testing
