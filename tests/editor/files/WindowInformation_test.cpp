/*
 * Checks the information window, a single window reached through instance() that lists one row per
 * picture set holding pictures, in eight columns from type to full path. entriesFor builds the
 * entries from a vehicle without touching the window, AddEntry appends one entry as a row, and
 * showEntriesFor clears, refills and shows the window. fullVehicle gives a vehicle whose six sets
 * all hold pictures, so tests remove sets to watch rows vanish. The last test checks that the File
 * Close command releases the window and that instance() then builds an empty one.
 */
#include "app/MenuBar1.h"
#include "editor/files/WindowInformation.h"
#include "model/VehicleTeamClass.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Sets only PicCount, pictures and FullPath; the Filename column is expected to be the part of
// FullPath after the last slash, or the whole path when it has none.
void fillGraphic(VehicleGraphicClass& g, int pictures, const QString& path)
{
    g.PicCount = pictures;
    for (int i = 0; i < pictures; ++i)
        g.Pic[size_t(i)] = makePicture(2, 2);
    g.FullPath = path;
}

// A CC2 vehicle with a turret: every picture set holds pictures.
VehicleTeamPtr fullVehicle(int spriteType, int textureType)
{
    auto v = std::make_shared<VehicleTeamClass>();
    v->Init();
    v->SpriteType = spriteType;
    v->TextureType = textureType;
    fillGraphic(*v->ShadowS, 64, "/games/cc/VehS042");
    // Two non-zero rows give the Animations column 2 and Animationlength 32; ShadowB's single row
    // gives 1 and 32.
    v->ShadowS->AnimCount = {32, 32};
    fillGraphic(*v->ShadowB, 32, "/games/cc/VehB042");
    v->ShadowB->AnimCount = {32, 0};
    fillGraphic(*v->GraphicHullS, 1, "/games/cc/Txtr012");
    fillGraphic(*v->GraphicTurretS, 1, "/games/cc/Txtr013");
    fillGraphic(*v->GraphicHullB, 1, "/games/cc/Txtr112");
    fillGraphic(*v->GraphicTurretB, 1, "/games/cc/Txtr113");
    return v;
}

QStringList rowTexts(QTreeWidget* list, int row)
{
    QStringList out;
    // Reads the ColumnCount cells of one top-level row; the row must exist.
    for (int c = 0; c < WindowInformation::ColumnCount; ++c)
        out << list->topLevelItem(row)->text(c);
    return out;
}

} // namespace

using WindowInformationTest = AppFixture;

TEST_F(WindowInformationTest, WindowAndListSettings)
{
    WindowInformation* w = WindowInformation::instance();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Information");
    QTreeWidget* list = w->ListBoxInfo;
    EXPECT_EQ(list->objectName(), "ListBoxInfo");
    EXPECT_EQ(list->size(), QSize(400, 150));
    const QStringList headings = {"Type", "View", "CC-HeaderID", "Animations", "Animationlength", "Pictures",
                                  "Filename", "Full Path"};
    // Widths in pixels, in heading order.
    const int widths[] = {90, 60, 100, 100, 120, 100, 200, 450};
    ASSERT_EQ(list->columnCount(), 8);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(list->headerItem()->text(c), headings[c]);
        EXPECT_EQ(list->columnWidth(c), widths[c]);
    }
    EXPECT_EQ(list->topLevelItemCount(), 0);
    // A second instance() call returns the same window instead of building one.
    EXPECT_EQ(WindowInformation::instance(), w);
}

TEST_F(WindowInformationTest, RowsOfACC2VehicleWithTurret)
{
    WindowInformation* w = WindowInformation::instance();
    auto v = fullVehicle(2, 2);
    // Besides filling the list, showEntriesFor makes the hidden window visible.
    w->showEntriesFor(v.get());
    EXPECT_TRUE(w->isVisible());
    QTreeWidget* list = w->ListBoxInfo;
    // Fixed order: ShadowS, ShadowB, then GraphicHullS, GraphicTurretS, GraphicHullB and
    // GraphicTurretB, which rows 3 to 5 check by file name.
    ASSERT_EQ(list->topLevelItemCount(), 6);
    EXPECT_EQ(rowTexts(list, 0), (QStringList{"CC2 Shadow", "normal", "SPRI", "2", "32", "64", "VehS042", "/games/cc/VehS042"}));
    EXPECT_EQ(rowTexts(list, 1), (QStringList{"CC2 Shadow", "zoomed", "SPRI", "1", "32", "32", "VehB042", "/games/cc/VehB042"}));
    // Texture rows leave both animation columns empty.
    EXPECT_EQ(rowTexts(list, 2), (QStringList{"CC2 Texture", "normal", "txtf", "", "", "1", "Txtr012", "/games/cc/Txtr012"}));
    EXPECT_EQ(rowTexts(list, 3)[6], "Txtr013");
    EXPECT_EQ(rowTexts(list, 4)[6], "Txtr112");
    EXPECT_EQ(rowTexts(list, 5)[6], "Txtr113");
    // Columns 0..5 centred, the two path columns left.
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(5) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(6) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(WindowInformationTest, HeadersByGameVersion)
{
    struct Case { int sprite, texture, hullPictures; const char* shadowHeader; const char* textureHeader; const char* type; };
    // The shadow header follows the sprite type alone, SPRI for 3 and IRPS for 4; the texture
    // header is 0004 except for a CC3 hull of one picture, which keeps txtf.
    const Case cases[] = {
        {3, 3, 17, "SPRI", "0004", "CC3 Texture"},
        {3, 3, 1, "SPRI", "txtf", "CC3 Texture"},
        {4, 4, 1, "IRPS", "0004", "CC4 Texture"},
        {4, 4, 17, "IRPS", "0004", "CC4 Texture"},
    };
    for (const Case& c : cases) {
        auto v = fullVehicle(c.sprite, c.texture);
        fillGraphic(*v->GraphicHullS, c.hullPictures, "hull");
        // Set in every case so the header column shows when versionIDtex is used and when it is
        // not.
        v->GraphicHullS->versionIDtex = 4;
        const auto entries = WindowInformation::entriesFor(v.get());
        ASSERT_EQ(entries.size(), 6u);
        EXPECT_EQ(entries[0].headerId, c.shadowHeader);
        EXPECT_EQ(entries[2].headerId, c.textureHeader) << c.sprite << "/" << c.hullPictures;
        // Rows pile up in the same window across cases, so the last row is the one just added.
        WindowInformation::instance()->AddEntry(entries[2]);
        QTreeWidget* list = WindowInformation::instance()->ListBoxInfo;
        EXPECT_EQ(list->topLevelItem(list->topLevelItemCount() - 1)->text(0), c.type);
    }
}

TEST_F(WindowInformationTest, MissingAndEmptySetsGiveNoRows)
{
    // A null vehicle gives no entries rather than failing.
    EXPECT_TRUE(WindowInformation::entriesFor(nullptr).empty());
    auto v = std::make_shared<VehicleTeamClass>();
    v->Init();
    // After Init alone no set holds pictures, so nothing is listed.
    EXPECT_TRUE(WindowInformation::entriesFor(v.get()).empty());

    // No turret pictures: those rows are absent, the others keep their order.
    v = fullVehicle(2, 2);
    // GraphicTurretS ends up without pictures and GraphicTurretB becomes null; both rows must be
    // skipped without failing.
    v->GraphicTurretS->InitNormalView();
    v->GraphicTurretB.reset();
    v->ShadowB->ScaleType = 7;          // no view text
    v->ShadowB->AnimCount = {0, 0};     // still listed: it holds pictures
    v->ShadowB->FullPath = "nofolder";  // a path without a folder names itself
    const auto entries = WindowInformation::entriesFor(v.get());
    ASSERT_EQ(entries.size(), 4u);
    // isTexture 0 marks a shadow row, and the two remaining texture rows keep their relative
    // order.
    EXPECT_EQ(entries[0].isTexture, 0);
    EXPECT_EQ(entries[1].animations, 0);
    EXPECT_EQ(entries[1].animationLength, 0);
    EXPECT_EQ(entries[2].fullPath, "/games/cc/Txtr012");
    EXPECT_EQ(entries[3].fullPath, "/games/cc/Txtr112");

    WindowInformation* w = WindowInformation::instance();
    w->AddEntry(entries[1]);
    // ScaleType 7 leaves the View cell empty while the zero counts still print as 0.
    EXPECT_EQ(rowTexts(w->ListBoxInfo, 0), (QStringList{"CC2 Shadow", "", "SPRI", "0", "0", "32", "nofolder", "nofolder"}));
}

TEST_F(WindowInformationTest, OneWindowRefilledEachTimeAndNewAfterClose)
{
    auto a = fullVehicle(2, 2);
    auto b = std::make_shared<VehicleTeamClass>();
    b->Init();
    fillGraphic(*b->ShadowS, 3, "/x/one.NSD");
    b->ShadowS->AnimCount = {3, 0};
    WindowInformation* w = WindowInformation::instance();
    w->showEntriesFor(a.get());
    // The second call replaces the first vehicle's six rows instead of adding to them, leaving one
    // row.
    w->showEntriesFor(b.get());
    EXPECT_EQ(WindowInformation::instance(), w);
    ASSERT_EQ(w->ListBoxInfo->topLevelItemCount(), 1);
    EXPECT_EQ(w->ListBoxInfo->topLevelItem(0)->text(6), "one.NSD");

    // File "Close" while it is in front closes (and releases) the window.
    EXPECT_TRUE(MenuBar1::instance().dispatch("FileClose"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // existing() is checked only after the posted deletion has run.
    EXPECT_EQ(WindowInformation::existing(), nullptr);
    WindowInformation* again = WindowInformation::instance();
    // The new window starts without the rows the released one held.
    EXPECT_EQ(again->ListBoxInfo->topLevelItemCount(), 0);
    again->showEntriesFor(b.get());
    EXPECT_EQ(again->ListBoxInfo->topLevelItemCount(), 1);
}
