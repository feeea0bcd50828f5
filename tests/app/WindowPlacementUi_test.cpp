#include "app/WindowPlacementUi.h"
#include "prefs/WindowPrefsClass.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowPlacement, ARecordAppliesOnlyWhenItsTopIsAboveZero)
{
    struct Case {
        int top;
        bool applies;
    };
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
        int textSize = -1;
        applyRememberedBounds(&list, &record, [&](int size) { textSize = size; });
        QWidget palette;
        palette.setGeometry(10, 20, 90, 300);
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

    // A remembered placement far off the screen comes back onto it.
    WindowPrefsClass record;
    record.Top = area.bottom() + 500;
    record.Left = area.right() + 500;
    record.Width = 300;
    record.Height = 200;
    QWidget list;
    applyRememberedBounds(&list, &record, {});
    EXPECT_TRUE(area.contains(list.geometry())) << list.geometry().x() << "," << list.geometry().y();
    QWidget palette;
    palette.resize(90, 300);
    applyRememberedPosition(&palette, &record);
    EXPECT_TRUE(area.contains(palette.geometry()));
}
