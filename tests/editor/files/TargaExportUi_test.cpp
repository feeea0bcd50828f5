/*
 * Drives the editor window's TARGA export actions and two menu commands against the vehicle
 * GameFilesTest provides, checking the file name each export suggests and, for the screenshot, the
 * bytes written. SetUp fills the shadow set's second row and gives the hull and turret sets two
 * pictures each. Tests set wRichtung, wNeigung, wZoomed, wHull and wTurret before an action, then
 * read ui->saveRequests through lastSuggestion, which is empty when nothing was requested.
 */
#include "editor/files/GameFilesFixture.h"

#include "app/MenuBar1.h"
#include "editor/canvas/EditorCanvas.h"
#include "editor/files/WindowInformation.h"
#include "formats/targa/TargaFile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTreeWidget>

class ExportTest : public GameFilesTest {
protected:
    void SetUp() override
    {
        GameFilesTest::SetUp();
        // Expected names such as Shadow037.9.0.tga carry picture number and hotpoint only while
        // this flag is on; the last hull test clears it.
        app().gExportWithHotpointInFilename = true;
        VehicleTeamClass& v = *window->wVehicle;
        giveShadows(v, 32, 6, 5, 3, 2);
        for (int d = 0; d < 32; ++d) {
            // Row 1 slot d shows picture 32 + d with hot X 9 and hot Y left at 0, so direction 5
            // in the turret case gives Shadow037.9.0.tga.
            v.ShadowS->Pic[size_t(32 + d)] = makePicture(7, 7);
            v.ShadowS->HotX[size_t(32 + d)] = 9;
            v.ShadowS->AnimSeq[1][size_t(d)] = 32 + d;
        }
        v.ShadowS->PicCount = 64;
        v.ShadowS->AnimCount[1] = 32;
        for (const VehicleGraphicPtr& g : {v.GraphicHullS, v.GraphicHullB, v.GraphicTurretS}) {
            g->PicCount = 2;
            g->Pic[0] = makePicture(4, 3);
            g->Pic[1] = makePicture(4, 3);
            // Picture 1 has hotpoint (12, -4), which wNeigung 1 turns into Hull001.12.-4.tga.
            g->HotX[1] = 12;
            g->HotY[1] = -4;
        }
        // Only GraphicHullB differs, in hot X, so wZoomed 2 gives Hull001.77.-4.tga.
        v.GraphicHullB->HotX[1] = 77;
    }

    QString lastSuggestion() const { return ui->saveRequests.empty() ? QString() : ui->saveRequests.back().suggestedName; }
};

TEST_F(ExportTest, ShadowExportTakesThePictureOfTheDirectionOnView)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    w.wRichtung = 5;
    struct Case { int spriteType; bool hull, turret; const char* name; };
    // With wRichtung 5, sprite type 2 with wTurret exports row 1 slot 5, while types 3 and 4 fall
    // back to row 0.
    const Case cases[] = {
        {2, true, false, "Shadow005.3.2.tga"},
        {2, false, true, "Shadow037.9.0.tga"},   // the turret picture, named by its number
        {3, false, true, "Shadow005.3.2.tga"},   // CC3 and CC4 sets export row 0
        {4, false, false, "Shadow005.3.2.tga"},
        {2, false, false, ""},                   // neither row: nothing
    };
    for (const Case& c : cases) {
        // Cleared per case so an empty expected name means this case requested nothing.
        ui->saveRequests.clear();
        v.SpriteType = c.spriteType;
        w.wHull = c.hull;
        w.wTurret = c.turret;
        w._ExportShadowTARGA_Action();
        EXPECT_EQ(lastSuggestion(), QString(c.name)) << c.spriteType << c.hull << c.turret;
    }
}

TEST_F(ExportTest, IndicesOutsideTheSetsExportNothing)
{
    WindowEditing& w = *window;
    w.wRichtung = 40;  // beyond the hull directions: the table says -1
    w._ExportShadowTARGA_Action();
    w.wRichtung = 500;
    w._ExportShadowTARGA_Action();
    w.wRichtung = -1;
    w._ExportShadowTARGA_Action();
    w.wRichtung = 3;  // names a slot past the set's pictures, left from before
    // Picture 70 exists but lies beyond PicCount 64, so pointing slot 3 at it must still export
    // nothing.
    w.wVehicle->ShadowS->Pic[70] = makePicture(2, 2);
    w.wVehicle->ShadowS->AnimSeq[0][3] = 70;
    w._ExportShadowTARGA_Action();
    w.wNeigung = 2;  // equal to PicCount
    w._ExportHullTARGA_Action();
    w.wNeigung = -1;
    w._ExportHullTARGA_Action();
    w.wNeigung = 1;
    w._ExportTurretTARGA_Action();  // the set has no turret
    w.wZoomed = 3;
    w._ExportHullTARGA_Action();
    w._ExportShadowTARGA_Action();
    // One check after all nine calls: a save request from any of them fails the test.
    EXPECT_TRUE(ui->saveRequests.empty());
}

TEST_F(ExportTest, HullAndTurretFramesOfTheViewOnScreen)
{
    WindowEditing& w = *window;
    w.wNeigung = 1;
    w._ExportHullTARGA_Action();
    EXPECT_EQ(lastSuggestion(), "Hull001.12.-4.tga");
    w.wVehicle->HasTurret = true;
    w._ExportTurretTARGA_Action();
    EXPECT_EQ(lastSuggestion(), "Turret001.12.-4.tga");
    w.wZoomed = 2;
    w._ExportHullTARGA_Action();
    EXPECT_EQ(lastSuggestion(), "Hull001.77.-4.tga");
    app().gExportWithHotpointInFilename = false;
    w._ExportHullTARGA_Action();
    EXPECT_EQ(lastSuggestion(), "exported Hull.tga");
}

TEST_F(ExportTest, ScreenshotOfTheCanvasThroughTheMenu)
{
    WindowEditing& w = *window;
    MenuBar1::instance().setFrontWindow(&w);
    const QString path = tempPath("shot.tga");
    ui->savePaths = {path};
    EXPECT_TRUE(MenuBar1::instance().dispatch("ExportScreenshotTARGA"));
    EXPECT_EQ(lastSuggestion(), "exported Screenshot.tga");
    const QByteArray bytes = bytesOf(path);
    ASSERT_GE(bytes.size(), TargaFile::HeaderSize);
    // TARGA stores width at header bytes 12-13 and height at 14-15, low byte first.
    const int width = uchar(bytes[12]) | uchar(bytes[13]) << 8;
    const int height = uchar(bytes[14]) | uchar(bytes[15]) << 8;
    EXPECT_EQ(width, w.Canvas1->width());
    EXPECT_EQ(height, w.Canvas1->height());
    // 18 header bytes plus two bytes per pixel: 16-bit pixels with no image ID or colour map
    // between.
    EXPECT_EQ(bytes.size(), 18 + 2 * width * height);
    // Descriptor bit 0x20 puts the origin at the top left, so file row y is compared with canvas
    // row y.
    EXPECT_EQ(uchar(bytes[17]), 0x20);
    // The pixels of what the canvas shows.
    const Picture& surface = w.Canvas1->surface();
    ASSERT_EQ(surface.width(), width);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int at = 18 + 2 * (y * width + x);
            const int word = uchar(bytes[at]) | uchar(bytes[at + 1]) << 8;
            differing += word != (surface.at(x, y) & 0x7FFF);
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(ExportTest, InformationThroughTheMenu)
{
    MenuBar1::instance().setFrontWindow(window);
    EXPECT_TRUE(MenuBar1::instance().dispatch("ViewInformation"));
    WindowInformation* info = WindowInformation::existing();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->ListBoxInfo->topLevelItemCount(), 4);  // shadow, hull, turret, zoomed hull
    info->close();
    // Runs the deferred deletion queued by closing so no information window carries over to later
    // tests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
