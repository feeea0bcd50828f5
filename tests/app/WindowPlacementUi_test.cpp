/*
 * Checks how window bounds are chosen and applied. Stored records (WindowPrefsClass) and
 * settings-file keys (PreferencesFile::WindowKeys) are applied to plain widgets. Windows and their
 * frames are kept inside a screen's available area, each window is matched to a screen, and one
 * window is placed beside another. keptInside and screenHolding are pure geometry and are checked
 * with fixed rectangles. The other tests use real widgets on the primary screen, and some are
 * shown and waited on until exposed, because frame margins only exist once the window system shows
 * a window.
 */
#include "app/WindowPlacementUi.h"
#include "prefs/PreferencesFile.h"
#include "prefs/WindowPrefsClass.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowPlacement, ARecordAppliesOnlyWhenItsTopIsAboveZero)
{
    struct Case {
        int top;
        bool applies;
    };
    // Top 1 is the smallest value that applies, so the cases set the boundary between 1 and 0 and
    // also cover a negative top.
    for (const Case& c : {Case{40, true}, Case{1, true}, Case{0, false}, Case{-5, false}}) {
        SCOPED_TRACE(c.top);
        WindowPrefsClass record;
        record.Top = c.top;
        record.Left = 70;
        record.Width = 320;
        record.Height = 210;
        record.FontSize = 13;

        QWidget list;
        list.setGeometry(10, 20, 200, 100);
        // -1 is a size the callback never gets, so it still being -1 afterwards means the text
        // size was not handed on.
        int textSize = -1;
        applyRememberedBounds(&list, &record, [&](int size) { textSize = size; });
        QWidget palette;
        palette.setGeometry(10, 20, 90, 300);
        // The same record moves the palette but keeps its 90×300 size, as the first branch below
        // expects.
        applyRememberedPosition(&palette, &record);

        if (c.applies) {
            EXPECT_EQ(list.geometry(), QRect(70, c.top, 320, 210));
            EXPECT_EQ(textSize, 13);
            EXPECT_EQ(palette.geometry(), QRect(70, c.top, 90, 300)); // its size stays
        } else {
            EXPECT_EQ(list.geometry(), QRect(10, 20, 200, 100));
            EXPECT_EQ(textSize, -1);
            EXPECT_EQ(palette.geometry(), QRect(10, 20, 90, 300));
        }
    }
    QWidget w;
    w.setGeometry(1, 2, 30, 40);
    // A null record with an empty callback changes nothing and calls nothing.
    applyRememberedBounds(&w, nullptr, {});
    EXPECT_EQ(w.geometry(), QRect(1, 2, 30, 40));
}

TEST(WindowPlacement, TheTeamListStandsSixPixelsRightOfThePalette)
{
    QWidget palette;
    palette.setGeometry(15, 50, 90, 300);
    QWidget list;
    list.setGeometry(400, 60, 500, 350);
    placeRightOf(&list, &palette);
    // The list's left edge is the palette's left plus its width plus six: 15 + 90 + 6 = 111. The
    // list's own top and size stay.
    EXPECT_EQ(list.geometry(), QRect(15 + 90 + 6, 60, 500, 350));
}

TEST(WindowPlacement, WindowsLieWhollyOnTheScreenThatShowsThem)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QRect placed;
        QRect expected;
    };
    // QRect::bottom() is top + height - 1, so a window 100 high whose last row is area.bottom()
    // has its top at area.bottom() - 99. The same holds for right() - 199 with width 200.
    const Case cases[] = {
        {"inside stays", QRect(area.left() + 10, area.top() + 20, 200, 100),
         QRect(area.left() + 10, area.top() + 20, 200, 100)},
        {"lower half below the screen", QRect(area.left() + 10, area.bottom() - 50, 200, 100),
         QRect(area.left() + 10, area.bottom() - 99, 200, 100)},
        {"right of the screen", QRect(area.right() - 20, area.top() + 5, 200, 100),
         QRect(area.right() - 199, area.top() + 5, 200, 100)},
        {"above and left", QRect(area.left() - 300, area.top() - 300, 200, 100), QRect(area.topLeft(), QSize(200, 100))},
        {"larger than the screen", QRect(area.left() + 40, area.top() + 40, area.width() + 100, area.height() + 50),
         area},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setGeometry(c.placed);
        keepOnScreen(&window);
        EXPECT_EQ(window.geometry(), c.expected);
    }
}

// The frame a window manager puts around a window (here 1 pixel at the sides,
// a title bar of 20 and 5 at the bottom) lies wholly on the screen too.
TEST(WindowPlacement, AWindowKeptInsideAnAreaKeepsItsFrameInsideToo)
{
    // Frame margins are left 1, top 20, right 1 and bottom 5, so the client can span at most 1598
    // × 975 of a 1600 × 1000 area.
    const QMargins frame(1, 20, 1, 5);
    const QRect screen(0, 0, 1600, 1000);
    const QSize noMinimum(64, 64);
    struct Case {
        const char* name;
        QRect area;
        QRect client;
        QSize minimum;
        QRect expected;
    };
    // Traces: a client at y 0 goes to y 20 to make room for the title bar. Under a panel the area
    // starts at 30, so the client's top is 30 + 20 = 50. A frame bottom of 900 + 97 - 1 + 5 = 1001
    // is past 999, so the client moves to 898. A right frame edge must be 1599 or less, so the
    // client's right edge is 1598 and its left is 1399. An oversize window becomes (1, 20, 1598,
    // 975). A 1700 minimum cannot shrink, so the window is pinned to left 1.
    const Case cases[] = {
        {"inside stays", screen, QRect(100, 100, 200, 150), noMinimum, QRect(100, 100, 200, 150)},
        {"client at the top edge: the title bar comes onto the screen", screen, QRect(76, 0, 210, 299), noMinimum,
         QRect(76, 20, 210, 299)},
        {"title bar partly above", screen, QRect(76, 12, 210, 299), noMinimum, QRect(76, 20, 210, 299)},
        {"below a panel at the top", QRect(0, 30, 1600, 970), QRect(76, 35, 210, 299), noMinimum,
         QRect(76, 50, 210, 299)},
        {"bottom edge of the frame below the screen", screen, QRect(100, 900, 200, 97), noMinimum,
         QRect(100, 898, 200, 97)},
        {"right of the screen", screen, QRect(1500, 100, 200, 100), noMinimum, QRect(1399, 100, 200, 100)},
        {"left of the screen", screen, QRect(-50, 100, 200, 100), noMinimum, QRect(1, 100, 200, 100)},
        {"larger than the screen", screen, QRect(10, 10, 2000, 1500), noMinimum, QRect(1, 20, 1598, 975)},
        {"a minimum larger than the screen: left and top edges stay on it", screen, QRect(300, 300, 1700, 100),
         QSize(1700, 64), QRect(1, 300, 1700, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect kept = keptInside(c.client, frame, c.area, c.minimum);
        EXPECT_EQ(kept, c.expected);
        // Containment is checked only without a large minimum, because a 1700-wide client cannot
        // fit a 1600-wide area.
        if (c.minimum == noMinimum) {
            EXPECT_TRUE(c.area.contains(kept.marginsAdded(frame)));
        }
    }
}

// The frame's margins are known only while the window system shows the
// window: a window placed before it came on screen is kept on its screen
// once more then, a window on screen at once.
// Some window managers show a window in a frame they are still building and
// move it into place a moment later: the window to go beside it is placed
// beside where it comes to rest, not where it was first shown.
TEST(WindowPlacement, AWindowGoesBesideItsNeighbourWhereTheNeighbourComesToRest)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget palette;
    palette.setGeometry(area.left() + 10, area.top() + 30, 90, 300);
    QWidget list;
    list.setGeometry(area.left() + 400, area.top() + 60, 500, 350);
    // The list is set up to follow the palette before the palette is shown. The list becomes
    // visible only after that, as the wait below shows.
    placeRightOfOnceShown(&list, &palette, true);
    palette.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    // The palette moves by one pixel after it is exposed, as a settling window manager would, so
    // the list has to follow the palette's final spot and not its first one.
    palette.move(palette.pos() + QPoint(1, 1));
    ASSERT_TRUE(QTest::qWaitFor([&list] { return list.isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // right() is the frame's last pixel, so right() + 1 is the first pixel past it, and the two
    // frames are six pixels apart.
    EXPECT_EQ(list.frameGeometry().left(), palette.frameGeometry().right() + 1 + 6);
}

TEST(WindowPlacement, APlacedWindowHasItsWholeFrameOnTheScreenOnceItIsShown)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        bool shownBefore;
        QRect bounds;
    };
    const Case cases[] = {
        {"placed before it is shown, frame below the screen", false,
         QRect(area.left() + 100, area.bottom() - 99, 200, 100)},
        {"placed before it is shown, frame right of the screen", false,
         QRect(area.right() - 199, area.top() + 100, 200, 100)},
        {"placed while shown, title bar above the screen", true, QRect(area.left() + 100, area.top() + 1, 200, 100)},
        {"placed while shown, frame below the screen", true, QRect(area.left() + 100, area.bottom() - 99, 200, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setGeometry(area.left() + 300, area.top() + 300, 100, 100);
        // Some cases apply the placement while the window is already on screen and its frame is
        // known. The others apply it before the first show, when the frame is not known yet.
        if (c.shownBefore) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        ASSERT_TRUE(applyPlacement(&window, c.bounds));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Queued events run here, so any keep-on-screen pass that was queued when the window came
        // up is done before the frame is measured.
        QCoreApplication::processEvents();
        const QMargins frame = frameMarginsOf(&window);
        EXPECT_FALSE(frame.isNull()); // the offscreen platform's frame
        EXPECT_TRUE(area.contains(window.frameGeometry()));
        EXPECT_EQ(window.size(), c.bounds.size());
        // Moved no further than the frame asks.
        EXPECT_EQ(window.geometry(), keptInside(c.bounds, frame, area, window.minimumSize()));
    }
}

TEST(WindowPlacement, APlacementIsTakenOnlyWhereTheWindowCanBeReached)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect start(area.left() + 30, area.top() + 40, 200, 100);
    struct Case {
        const char* name;
        QRect bounds;
        QRect expected;  // the window's bounds afterwards
    };
    // The last four placements leave too little of the window on the screen. They are refused, and
    // the window keeps start. A placement that is partly off screen but reachable is taken and
    // shifted fully on, and an oversized one is cut to the area.
    const Case cases[] = {
        {"inside", QRect(area.left() + 100, area.top() + 80, 300, 200),
         QRect(area.left() + 100, area.top() + 80, 300, 200)},
        {"partly right of the screen comes wholly onto it", QRect(area.right() - 100, area.top() + 80, 300, 200),
         QRect(area.right() - 299, area.top() + 80, 300, 200)},
        {"larger than the screen is made no larger", QRect(area.left() + 10, area.top() + 10, 50000, 40000), area},
        {"far right of the screen", QRect(area.right() + 500, area.top() + 80, 300, 200), start},
        {"below the screen", QRect(area.left() + 10, area.bottom() + 500, 300, 200), start},
        {"top edge above the screen", QRect(area.left() + 10, area.top() - 10, 300, 200), start},
        {"only a sliver of the top edge on the screen", QRect(area.right() - 10, area.top() + 80, 300, 200), start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setGeometry(start);
        // In every case here, applyPlacement returns true exactly when the window's geometry
        // changes.
        EXPECT_EQ(applyPlacement(&window, c.bounds), c.expected != start);
        EXPECT_EQ(window.geometry(), c.expected);
    }

    // The records go the same way.
    WindowPrefsClass record;
    record.Top = area.bottom() + 500;
    record.Left = area.right() + 500;
    record.Width = 300;
    record.Height = 200;
    record.FontSize = 14;
    QWidget list;
    list.setGeometry(start);
    int textSize = -1;
    // The off-screen bounds are refused, but the text size still reaches the callback, so size and
    // position are judged separately.
    applyRememberedBounds(&list, &record, [&](int size) { textSize = size; });
    EXPECT_EQ(list.geometry(), start);
    EXPECT_EQ(textSize, 14);
    QWidget palette;
    palette.setGeometry(start);
    applyRememberedPosition(&palette, &record);
    EXPECT_EQ(palette.geometry(), start);
}

TEST(WindowPlacement, ListTextSizesOutsideSixToSeventyTwoAreNotApplied)
{
    WindowPrefsClass record;
    record.Top = 50;
    record.Left = 50;
    record.Width = 200;
    record.Height = 150;
    // Only sizes 6 to 72 inclusive are passed on. Both 5 and 73 fall just outside, and 0 (an unset
    // field) is refused too.
    for (const auto& [size, applies] : {std::pair{5, false}, {6, true}, {72, true}, {73, false}, {0, false}}) {
        SCOPED_TRACE(size);
        record.FontSize = size;
        QWidget list;
        int textSize = -1;
        applyRememberedBounds(&list, &record, [&](int s) { textSize = s; });
        EXPECT_EQ(textSize, applies ? size : -1);

        // Only the text size key is set, so the settings-file path is tested for the same range
        // with no bounds given.
        PreferencesFile::WindowKeys keys;
        keys.textSize = size;
        textSize = -1;
        applyWindowKeys(&list, keys, [&](int s) { textSize = s; });
        EXPECT_EQ(textSize, applies ? size : -1);
    }
}

TEST(WindowPlacement, SettingsFileKeysReplaceOnlyTheFieldsTheyGive)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(area.left() + 20, area.top() + 30, 200, 100);
    PreferencesFile::WindowKeys keys;
    // Only left is given: the top and the 200×100 size stay as they were.
    keys.left = area.left() + 60;
    applyWindowKeys(&window, keys, {});
    EXPECT_EQ(window.geometry(), QRect(area.left() + 60, area.top() + 30, 200, 100));
    keys = {};
    keys.top = area.top() + 70;
    keys.height = 150;
    applyWindowKeys(&window, keys, {});
    EXPECT_EQ(window.geometry(), QRect(area.left() + 60, area.top() + 70, 200, 150));
    keys = {};
    // A left far past the screen's right edge is refused as a whole, and the geometry from the
    // step before stays.
    keys.left = area.right() + 1000;
    applyWindowKeys(&window, keys, {});
    EXPECT_EQ(window.geometry(), QRect(area.left() + 60, area.top() + 70, 200, 150));
}

// A settings file written before a placement was ever stored holds zeros; a
// hand-edited one may hold a size of 0. Neither moves or sizes a window.
TEST(WindowPlacement, BoundsWithoutAUsableSizeOrTopAreNoPlacement)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect start(area.left() + 30, area.top() + 40, 200, 100);
    struct Case {
        const char* name;
        QRect bounds;
    };
    const Case cases[] = {
        {"all zero", QRect(0, 0, 0, 0)},
        {"width 0", QRect(area.left() + 50, area.top() + 60, 0, 150)},
        {"height 0", QRect(area.left() + 50, area.top() + 60, 250, 0)},
        {"negative width", QRect(area.left() + 50, area.top() + 60, -5, 150)},
        {"top 0", QRect(area.left() + 50, 0, 250, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setGeometry(start);
        EXPECT_FALSE(applyPlacement(&window, c.bounds));
        EXPECT_EQ(window.geometry(), start);

        WindowPrefsClass record;
        // The record is filled from the same bounds, so all three entry points are checked against
        // identical numbers.
        record.GetDatasFrom(c.bounds, 0);
        applyRememberedBounds(&window, &record, {});
        EXPECT_EQ(window.geometry(), start);

        PreferencesFile::WindowKeys keys;
        keys.left = c.bounds.left();
        keys.top = c.bounds.top();
        keys.width = c.bounds.width();
        keys.height = c.bounds.height();
        applyWindowKeys(&window, keys, {});
        EXPECT_EQ(window.geometry(), start);
    }
}

// A window is kept on the screen it lies on: the one that holds most of it,
// else the nearest. Two screens side by side, the right one lower and
// smaller.
TEST(WindowPlacement, AWindowBelongsToTheScreenThatHoldsMostOfItElseTheNearest)
{
    // The left screen spans x 0..1599 and y 0..999. The right one spans x 1600..2879 and y
    // 200..999.
    const QVector<QRect> screens = {QRect(0, 0, 1600, 1000), QRect(1600, 200, 1280, 800)};
    struct Case {
        const char* name;
        QRect bounds;
        int screen;
    };
    // "Across both" cases: x 1500..1899 puts 100 columns on the left screen and 300 on the right,
    // so it goes right. x 1300..1699 puts 300 on the left and 100 on the right, so it goes left.
    // The gap case (x 1700..1999, y 20..119) touches no screen. It is 81 rows above the right
    // screen and 101 columns right of the left one, so the right screen is nearer.
    const Case cases[] = {
        {"wholly on the left one", QRect(100, 100, 400, 300), 0},
        {"wholly on the right one", QRect(2000, 500, 400, 300), 1},
        {"past the right one's right edge, its centre on no screen", QRect(2700, 700, 400, 300), 1},
        {"across both, most on the right one", QRect(1500, 300, 400, 300), 1},
        {"across both, most on the left one", QRect(1300, 300, 400, 300), 0},
        {"above the right one, in the gap beside the left one", QRect(1700, 20, 300, 100), 1},
        {"far left of every screen", QRect(-900, 400, 300, 100), 0},
        {"far below the right one", QRect(2500, 1800, 300, 100), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screenHolding(c.bounds, screens), c.screen);
    }
    // With an empty screen list, no index exists and -1 comes back.
    EXPECT_EQ(screenHolding(QRect(0, 0, 10, 10), {}), -1);
}

// A dialog comes on screen with its whole frame, wherever the code that
// shows it put it: it is kept on the screen right before it is shown.
TEST(WindowPlacement, ADialogIsShownWithItsWholeFrameOnTheScreen)
{
    // This is called before any dialog below is shown. The dialogs are only moved by their own
    // move() call, so nothing else would bring their frames onto the screen.
    watchWindowsComingOnScreen();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QPoint place;
    };
    const Case cases[] = {
        {"its frame past the bottom right corner", QPoint(area.right() - 100, area.bottom() - 50)},
        {"above and left of the screen", QPoint(area.left() - 80, area.top() - 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        dialog.resize(300, 200);
        dialog.move(c.place);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents();
        // A non-null frame shows that the platform really adds a frame, so the frameGeometry check
        // below is more than the client rectangle.
        EXPECT_FALSE(frameMarginsOf(&dialog).isNull());
        EXPECT_TRUE(area.contains(dialog.frameGeometry()));
        EXPECT_EQ(dialog.size(), QSize(300, 200));
    }
}
