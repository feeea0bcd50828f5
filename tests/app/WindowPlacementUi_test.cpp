#include "app/WindowPlacementUi.h"
#include "prefs/WindowPrefsClass.h"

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
