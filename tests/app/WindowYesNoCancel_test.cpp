/*
 * Tests the modal Yes/No/Cancel question dialog behind App::gmAskUser. gmAskUser blocks in a modal
 * loop, so whenShown queues a zero-delay timer that fires inside that loop. The timer records the
 * dialog's state into a Seen, then clicks a button or closes the dialog to end the loop. Each
 * answer comes back twice: as gmAskUser's bool and as App::gYesNoCancel (1, 0 or -1 here).
 * TearDown flushes deferred deletions and expects no dialog instance to remain.
 */
#include "app/WindowYesNoCancel.h"
#include "platform/QtUiServices.h"
#include "resources/BuiltInImages.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {
// Runs action on the dialog once it is shown modally; records what the
// dialog looked like at that moment.
struct Seen {
    bool visible = false;
    bool modal = false;
    bool cancelHidden = false;
    // 99 matches none of the answers the tests expect, so a timer that never ran fails the check.
    int answerOnOpen = 99;
    QString title;
    QString text;
    QSize size;
    QRect yes, no, cancel, textArea, icon;
    QImage iconPicture;
};

void whenShown(Seen* seen, std::function<void(WindowYesNoCancel*)> action)
{
    // A zero timeout fires once an event loop runs, which here is the dialog's modal loop. Control
    // therefore comes back to the test only after action ends that loop.
    QTimer::singleShot(0, [seen, action] {
        // A failed ASSERT here leaves only the lambda, not the test, and the modal loop is then
        // left running.
        ASSERT_TRUE(WindowYesNoCancel::exists());
        WindowYesNoCancel* d = WindowYesNoCancel::instance();
        seen->visible = d->isVisible();
        // Modality counts whether it is set as a dialog flag or as window modality.
        seen->modal = d->isModal() || d->windowModality() != Qt::NonModal;
        seen->cancelHidden = d->PushButtonCancel->isHidden();
        seen->answerOnOpen = App::instance().gYesNoCancel;
        seen->title = d->windowTitle();
        seen->text = d->StaticText1->text();
        seen->size = d->size();
        seen->yes = d->PushButtonYes->geometry();
        seen->no = d->PushButtonNo->geometry();
        seen->cancel = d->PushButtonCancel->geometry();
        seen->textArea = d->StaticText1->geometry();
        seen->icon = d->CanvasIcon->geometry();
        seen->iconPicture = d->CanvasIcon->pixmap().toImage();
        action(d);
    });
}
} // namespace

class WindowYesNoCancelTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        app().setUi(&qtUi);  // the real dialog
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(WindowYesNoCancel::exists());
        AppFixture::TearDown();
    }
    QtUiServices qtUi;
};

TEST_F(WindowYesNoCancelTest, EachButtonGivesItsAnswer)
{
    struct Case {
        const char* button;
        bool result;
        int answer;
    } const cases[] = {{"PushButtonYes", true, 1}, {"PushButtonNo", false, 0}, {"PushButtonCancel", false, -1}};
    for (const Case& c : cases) {
        // 5 is none of the answers, so the dialog must have reset it to Cancel by the time it
        // opens.
        app().gYesNoCancel = 5;  // a new dialog starts from Cancel whatever came before
        Seen seen;
        whenShown(&seen, [&](WindowYesNoCancel* d) { d->findChild<QPushButton*>(c.button)->click(); });
        EXPECT_EQ(app().gmAskUser(QStringLiteral("Save the changes?"), true), c.result) << c.button;
        EXPECT_EQ(app().gYesNoCancel, c.answer) << c.button;
        EXPECT_TRUE(seen.visible);
        EXPECT_TRUE(seen.modal);
        EXPECT_FALSE(seen.cancelHidden);
        EXPECT_EQ(seen.answerOnOpen, App::YesNoCancelCancel);
        EXPECT_EQ(seen.text, "Save the changes?");
        EXPECT_EQ(seen.title, "Question");
        // The instance is released as soon as gmAskUser returns, even before the deferred deletion
        // is flushed.
        EXPECT_FALSE(WindowYesNoCancel::exists());  // answering released it
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WindowYesNoCancelTest, CloseBoxAnswersCancelWithOrWithoutTheCancelButton)
{
    for (const bool offerCancel : {true, false}) {
        Seen seen;
        // Closing through the window's close box must count as Cancel, even when the Cancel button
        // is hidden.
        whenShown(&seen, [](WindowYesNoCancel* d) { d->close(); });
        EXPECT_FALSE(app().gmAskUser(QStringLiteral("Load the turret too?"), offerCancel));
        EXPECT_EQ(app().gYesNoCancel, App::YesNoCancelCancel);
        EXPECT_EQ(seen.cancelHidden, !offerCancel);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WindowYesNoCancelTest, LayoutStaysPutWhenCancelIsHidden)
{
    Seen with, without;
    whenShown(&with, [](WindowYesNoCancel* d) { d->PushButtonNo->click(); });
    app().gmAskUser(QString(), true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    whenShown(&without, [](WindowYesNoCancel* d) { d->PushButtonYes->click(); });
    // A 1000-character question with Cancel hidden checks both wrapping and fixed layout in one
    // dialog.
    EXPECT_TRUE(app().gmAskUser(QString(1000, QLatin1Char('w')), false));

    EXPECT_EQ(with.size, QSize(484, 143));
    EXPECT_EQ(with.yes, QRect(367, 107, 69, 20));
    EXPECT_EQ(with.no, QRect(276, 107, 69, 20));
    EXPECT_EQ(with.cancel, QRect(145, 107, 69, 20));
    EXPECT_EQ(with.textArea, QRect(140, 30, 320, 65));
    EXPECT_EQ(with.icon, QRect(37, 31, 64, 64));
    EXPECT_FALSE(with.iconPicture.isNull());  // the question sign
    EXPECT_EQ(with.iconPicture, pixmapOf(*imageCallsign()).toImage());
    EXPECT_TRUE(with.text.isEmpty());
    // Hidden, not removed: nothing moves, and a long question wraps inside
    // the text area without growing the dialog.
    EXPECT_TRUE(without.cancelHidden);
    EXPECT_EQ(without.size, with.size);
    EXPECT_EQ(without.yes, with.yes);
    EXPECT_EQ(without.no, with.no);
    EXPECT_EQ(without.cancel, with.cancel);
    EXPECT_EQ(without.textArea, with.textArea);
}

// A question about a window's own work belongs to that window, whichever
// window is active: the dialog is its child and transient for it, so the
// window manager keeps it over that window. Any other question belongs to
// the active window.
TEST_F(WindowYesNoCancelTest, TheDialogBelongsToTheWindowItIsAboutElseToTheActiveWindow)
{
    QWidget about;
    QWidget active;
    about.show();
    active.show();
    // The cast gives both list elements the type QWidget*, so the initializer list can deduce one
    // element type.
    for (QWidget* asked : {&about, static_cast<QWidget*>(nullptr)}) {
        SCOPED_TRACE(asked ? "about a window" : "about no window");
        // The other window is made active before each question. Then the question about a window
        // can be seen to pick that window and not the active one.
        active.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
        const QWidget* parent = nullptr;
        const QWindow* transientParent = nullptr;
        Seen seen;
        whenShown(&seen, [&](WindowYesNoCancel* d) {
            parent = d->parentWidget();
            transientParent = d->windowHandle()->transientParent();
            d->PushButtonNo->click();
        });
        EXPECT_FALSE(app().gmAskUser(QStringLiteral("Unsaved shadow graphics present. Do you want to save your changes?"),
                                     true, asked));
        const QWidget* expected = asked ? asked : &active;
        EXPECT_TRUE(seen.visible);
        EXPECT_EQ(parent, expected);
        // The transient parent is the parent's native window, which the window manager uses to
        // keep the dialog above it.
        EXPECT_EQ(transientParent, expected->windowHandle());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
