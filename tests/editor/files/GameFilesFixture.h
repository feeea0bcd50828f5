#pragma once

#include "editor/window/WindowEditingFixture.h"
#include "platform/FileIO.h"

#include <QFile>

// An editor window test with a folder of generated game files: textures and
// shadow sprites written by the program's own writers from small sets.
class GameFilesTest : public WindowEditingTest {
protected:
    static constexpr uint16_t Shadow = 0x4EE0;       // the default shadow colour
    static constexpr uint16_t Transparent = 0x7FFF;  // the default transparency colour

    // A 17-frame texture file of the kind; frame i is filled with colour + i.
    QString writeTexture(const QString& name, const QString& kind, uint16_t colour, int hotX = 3)
    {
        VehicleTeamClass gen;
        gen.Init();
        VehicleGraphicClass& g = *gen.GraphicHullS;
        for (int i = 0; i < 17; ++i) {
            auto pic = makePicture(6, 4);
            pic->fill(uint16_t(colour + i));
            g.Pic[size_t(i)] = pic;
            g.HotX[size_t(i)] = hotX;
            g.HotY[size_t(i)] = 2;
        }
        g.PicCount = 17;
        g.versionIDtex = 4;
        const QString path = tempPath(name);
        EXPECT_TRUE(gen.SaveCC3TEX(path, kind, true, false)) << name.toStdString();
        return path;
    }

    // A sprite file of `directions` pictures of the kind (big-endian "SPRI"
    // kinds or the little-endian "SPRfile").
    QString writeSprites(const QString& name, const QString& kind, int directions, int hotX)
    {
        VehicleTeamClass gen;
        gen.Init();
        gen.SpriteType = kind == "SPRfile" ? 4 : 3;
        VehicleGraphicClass& g = *gen.ShadowS;
        for (int d = 0; d < directions; ++d) {
            auto pic = makePicture(5, 3);
            pic->fill(Transparent);
            pic->set(d % 5, 1, Shadow);
            g.Pic[size_t(d)] = pic;
            g.HotX[size_t(d)] = hotX;
            g.HotY[size_t(d)] = 1;
            g.AnimSeq[0][size_t(d)] = d;
        }
        g.PicCount = directions;
        g.AnimCount[0] = directions;
        g.FullPath = tempPath(name);
        EXPECT_TRUE(gen.SaveShadowSprites(kind, false)) << name.toStdString();
        return g.FullPath;
    }

    // A CC3 txtf file (one picture) of the kind, filled with colour.
    QString writeCC3Txtf(const QString& name, const QString& kind, bool isHull, bool zoomed, uint16_t colour)
    {
        VehicleTeamClass gen;
        gen.Init();
        VehicleGraphicClass& g = *(isHull ? (zoomed ? gen.GraphicHullB : gen.GraphicHullS)
                                          : (zoomed ? gen.GraphicTurretB : gen.GraphicTurretS));
        auto pic = makePicture(5, 3);
        pic->fill(colour);
        g.Pic[0] = pic;
        g.PicCount = 1;
        g.HotX[0] = 2;
        g.HotY[0] = 1;
        const QString path = tempPath(name);
        EXPECT_TRUE(gen.SaveCC3txtf(path, kind, isHull, zoomed)) << name.toStdString();
        return path;
    }

    // A CC2 txtf file of w x h pixels.
    QString writeCC2Txtf(const QString& name, int w, int h, uint16_t colour)
    {
        auto pic = makePicture(w, h);
        pic->fill(colour);
        const QString path = tempPath(name);
        EXPECT_TRUE(app().SaveCC2Txtf(pic, path, "Hull"));
        return path;
    }

    static QByteArray bytesOf(const QString& path) { return FileIO::readWholeFile(path).value_or(QByteArray()); }

    // Loads a CC3 vehicle: hull.nnh with its three siblings and an NSD/ZSD pair.
    void loadCC3Vehicle()
    {
        writeTexture("tank.nnh", "NNH", 0x0100);
        writeTexture("tank.znh", "ZNH", 0x0200);
        writeTexture("tank.nnt", "NNT", 0x0300);
        writeTexture("tank.znt", "ZNT", 0x0400);
        writeSprites("tank.NSD", "CC3NSD", 32, 2);
        writeSprites("tank.ZSD", "CC3ZSD", 32, 4);
        ui->openPaths = {tempPath("tank.nnh"), tempPath("tank.NSD")};
        window->ReloadFromExternalFiles(3);
    }
};
