/*
 * Tests the single progress window, used both directly and through the UI services' initProgress,
 * stageProgress and stopProgress. Stopping hides the window and ends exists() at once. The object
 * itself is destroyed only when deferred deletions are flushed, which QPointer checks make
 * visible. The fixture routes app UI calls to the real Qt window. TearDown stops any window a test
 * left and flushes deletions, so no instance carries over into the next test.
 */
#include "app/WindowProgress.h"
#include "platform/QtUiServices.h"
#include "resources/BuiltInImages.h"
#include "support/AppFixture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

class WindowProgressTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        app().setUi(&qtUi);
    }
    void TearDown() override
    {
        if (WindowProgress::exists())
            WindowProgress::instance()->StopProgress();
        flushDeletes();
        AppFixture::TearDown();
    }
    // Runs pending deleteLater deletions without starting a full event loop.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QtUiServices qtUi;
};

TEST_F(WindowProgressTest, InitStageAndStopThroughTheUiServices)
{
    app().ui().initProgress(64, QStringLiteral("Converting CC2 -> CC4..."));
    // A QPointer turns null when its object is deleted, which is how the test sees the deferred
    // deletion happen.
    QPointer<WindowProgress> w = WindowProgress::instance();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Converting CC2 -> CC4...");
    EXPECT_EQ(w->ProgressBar1->maximum(), 64);
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    EXPECT_EQ(w->size(), QSize(400, 74));
    EXPECT_EQ(w->ProgressBar1->geometry(), QRect(80, 32, 300, 12));
    EXPECT_EQ(w->CanvasIcon->geometry(), QRect(5, 5, 64, 64));
    EXPECT_FALSE(w->CanvasIcon->pixmap().isNull());  // the clock sign
    EXPECT_EQ(w->CanvasIcon->pixmap().toImage(), pixmapOf(*imageClocksign()).toImage());

    for (const int value : {1, 30, 64}) {
        app().ui().stageProgress(value);
        EXPECT_EQ(w->ProgressBar1->value(), value);
    }
    app().ui().stopProgress();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(WindowProgress::exists());
    flushDeletes();
    EXPECT_TRUE(w.isNull());
}

TEST_F(WindowProgressTest, SecondInitReusesTheWindowWithTheBarBackAtZero)
{
    WindowProgress* w = WindowProgress::instance();
    w->InitProgress(10, QStringLiteral("Minimizing..."));
    w->StageProgress(7);
    WindowProgress::instance()->InitProgress(200, QStringLiteral("Rotating..."));
    EXPECT_EQ(WindowProgress::instance(), w);
    EXPECT_EQ(w->windowTitle(), "Rotating...");
    EXPECT_EQ(w->ProgressBar1->maximum(), 200);
    EXPECT_EQ(w->ProgressBar1->value(), 0);
}

TEST_F(WindowProgressTest, AfterStopANewWindowStartsFresh)
{
    WindowProgress::instance()->InitProgress(10, QStringLiteral("Clearing..."));
    WindowProgress::instance()->StageProgress(5);
    WindowProgress::instance()->StopProgress();
    // No turn of the event loop in between: the old window is not reused.
    WindowProgress* fresh = WindowProgress::instance();
    EXPECT_FALSE(fresh->isVisible());
    EXPECT_EQ(fresh->windowTitle(), "Umbrak - Progress");
    EXPECT_EQ(fresh->ProgressBar1->maximum(), 100);
    EXPECT_EQ(fresh->ProgressBar1->value(), 0);
    // The stopped window is removed before the new one is shown.
    flushDeletes();
    fresh->InitProgress(3, QStringLiteral("Saving x..."));
    EXPECT_TRUE(fresh->isVisible());
}

TEST_F(WindowProgressTest, StageAndStopWithoutInitShowNothing)
{
    // Staging before any init creates the window but leaves it hidden.
    app().ui().stageProgress(5);
    QPointer<WindowProgress> w = WindowProgress::instance();
    EXPECT_FALSE(w->isVisible());
    app().ui().stopProgress();
    EXPECT_FALSE(w->isVisible());
    flushDeletes();
    EXPECT_TRUE(w.isNull());
}

TEST_F(WindowProgressTest, TheUserCannotCloseIt)
{
    WindowProgress* w = WindowProgress::instance();
    w->InitProgress(10, QStringLiteral("AZP extracting..."));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    // close() returns false because the close is refused, and the window stays the live instance.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(WindowProgress::exists());
}
