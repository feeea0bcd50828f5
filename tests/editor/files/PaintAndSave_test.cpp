#include "editor/files/GameFilesFixture.h"

#include "editor/canvas/EditorCanvas.h"

#include <QTest>

namespace {

std::vector<QPoint> differences(const Picture& a, const Picture& b)
{
    std::vector<QPoint> out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.at(x, y) != b.at(x, y))
                out.push_back({x, y});
    return out;
}

} // namespace

// The main road: load CC3 files, paint with the pen, save, load the saved
// files again.
TEST_F(GameFilesTest, LoadPaintSaveAndLoadAgain)
{
    loadCC3Vehicle();
    WindowEditing& w = *window;
    EXPECT_FALSE(w.undoPending());
    const PicturePtr before = w.wVehicle->ShadowS->Pic[0]->clone();

    app().gEditMode = App::EditModePaintPixel;
    app().gEditPenSize = 1;
    app().gEditForeColor = App::IntegerToColor(Shadow);
    w.Canvas1_Paint();
    const QPoint spot(w.Canvas1->width() / 2, w.Canvas1->height() / 2);
    QTest::mousePress(w.Canvas1, Qt::LeftButton, Qt::NoModifier, spot);
    QTest::mouseRelease(w.Canvas1, Qt::LeftButton, Qt::NoModifier, spot);

    const auto painted = differences(*before, *w.wVehicle->ShadowS->Pic[0]);
    ASSERT_FALSE(painted.empty());
    EXPECT_TRUE(w.wVehicle->changedShadows);
    EXPECT_TRUE(w.undoPending());
    const PicturePtr after = w.wVehicle->ShadowS->Pic[0]->clone();

    ASSERT_TRUE(w.Saving(false));
    EXPECT_TRUE(ui->saveRequests.empty());
    EXPECT_FALSE(w.wVehicle->changedShadows);

    ui->openPaths = {tempPath("tank.nnh"), tempPath("tank.NSD")};
    w.ReloadFromExternalFiles(3);
    EXPECT_TRUE(w.wVehicle->ShadowS->Pic[0]->samePixels(*after));
    // A step taken on the old set is not offered on the new one.
    EXPECT_FALSE(w.undoPending());
}
