/*
 * GetDatasFrom copies a widget's position, size and the given text size into a WindowPrefsClass.
 * With a null widget it updates only FontSize and keeps the bounds it held.
 */
#include "prefs/WindowPrefsClass.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowPrefsClassUi, TakesTheWindowBoundsAndTheTextSize)
{
    QWidget window;
    window.setGeometry(120, 80, 300, 200);
    WindowPrefsClass r;
    r.GetDatasFrom(&window, 12);
    EXPECT_EQ(r.Top, window.geometry().top());
    EXPECT_EQ(r.Left, window.geometry().left());
    EXPECT_EQ(r.Width, 300);
    EXPECT_EQ(r.Height, 200);
    EXPECT_EQ(r.FontSize, 12);

    r.GetDatasFrom(static_cast<const QWidget*>(nullptr), 9);  // no window: only the text size
    EXPECT_EQ(r.Width, 300);
    EXPECT_EQ(r.FontSize, 9);
}
