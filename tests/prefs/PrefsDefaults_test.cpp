/*
 * Checks that each restore-defaults helper resets only its own group of App fields. It also checks
 * how WindowPrefsClass takes its bounds and text size, and which top values count as a stored
 * placement.
 */
#include "support/AppFixture.h"

#include "prefs/WindowPrefsClass.h"

using PrefsDefaults = AppFixture;

TEST_F(PrefsDefaults, SpriteColourRestoreLeavesTheDrawingColoursAlone)
{
    App& a = app();
    a.gColorShadow = a.gColorTransparency = a.gColorFillarea = a.gColor2ndShadow = 0x1234;
    a.gEditForeColor = QColor(1, 2, 3);
    a.gEditBackColor = QColor(4, 5, 6);
    a.gInfixCC5Hull = QStringLiteral("h");
    // Only the four sprite role colours go back to their defaults; the drawing colours and infixes
    // keep the values set above.
    a.InitSpriteColorsWithKorvelsSettings();
    EXPECT_EQ(a.gColorShadow, 0x4EE0);
    EXPECT_EQ(a.gColorTransparency, 0x7FFF);
    EXPECT_EQ(a.gColorFillarea, 0x7D91);
    EXPECT_EQ(a.gColor2ndShadow, 0x7FE1);
    EXPECT_EQ(a.gEditForeColor, QColor(1, 2, 3));
    EXPECT_EQ(a.gEditBackColor, QColor(4, 5, 6));
    EXPECT_EQ(a.gInfixCC5Hull, "h");
}

TEST_F(PrefsDefaults, InfixRestoreChangesOnlyTheInfixes)
{
    App& a = app();
    a.gInfixCC5Hull = QStringLiteral("a");
    a.gInfixCC5Turret = QStringLiteral("b");
    a.gColorShadow = 0x1234;
    a.InitCC5InfixesWithKorvelsSettings();
    EXPECT_EQ(a.gInfixCC5Hull, "hull");
    EXPECT_EQ(a.gInfixCC5Turret, "turr");
    EXPECT_EQ(a.gColorShadow, 0x1234);
}

TEST(WindowPrefsClass, WithoutBoundsOnlyTheTextSizeChanges)
{
    WindowPrefsClass r;
    r.Top = 100;
    r.Left = 50;
    r.Width = 300;
    r.Height = 200;
    r.FontSize = 10;
    // Without bounds, only the text size is taken. With bounds, all four edges and the size are
    // replaced.
    r.GetDatasFrom(std::nullopt, 12);
    EXPECT_EQ(r.Top, 100);
    EXPECT_EQ(r.Left, 50);
    EXPECT_EQ(r.Width, 300);
    EXPECT_EQ(r.Height, 200);
    EXPECT_EQ(r.FontSize, 12);

    r.GetDatasFrom(QRect(7, 9, 40, 30), 11);
    EXPECT_EQ(r.Top, 9);
    EXPECT_EQ(r.Left, 7);
    EXPECT_EQ(r.Width, 40);
    EXPECT_EQ(r.Height, 30);
    EXPECT_EQ(r.FontSize, 11);
}

TEST(WindowPrefsClass, OnlyAPositiveTopCountsAsAPlacement)
{
    WindowPrefsClass r;
    // A top of zero or below means no placement was stored, and any positive top counts.
    for (const auto& [top, holds] : {std::pair{0, false}, {-5, false}, {1, true}}) {
        r.Top = top;
        EXPECT_EQ(r.holdsPlacement(), holds) << top;
    }
}
