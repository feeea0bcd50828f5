/*
 * Chooses which shadow sprite files each game's save command writes, and hands each one to
 * SaveShadowSprites with its kind and view. The three GetCorrect methods pass straight through to
 * the free functions. zoomedShadowsAnimated holds when the zoomed set has at least one picture and
 * a hull animation. That test picks the CC2 normal-file kind and decides whether CC3 gets a zoomed
 * file.
 */
#include "model/VehicleTeamClass.h"

#include "formats/sprites/SpriteKinds.h"

using namespace SpriteFile;

int VehicleTeamClass::GetCorrectAmountStaticAnim(const QString& kind, int pictureCount) const
{
    return staticAnimAmount(kind, pictureCount);
}

int VehicleTeamClass::GetCorrectColorDepth(int staticAmount, int directionAmount, bool bigEndian) const
{
    return colorDepth(staticAmount, directionAmount, bigEndian);
}

int VehicleTeamClass::GetCorrectAmountDirectionAnim(const QString& kind, int pictureCount) const
{
    return directionAnimAmount(kind, pictureCount);
}

bool VehicleTeamClass::zoomedShadowsAnimated() const
{
    return ShadowB && ShadowB->PicCount >= 1 && ShadowB->AnimCount[VehicleGraphicClass::AnimPartHull] >= 1;
}

// Each command writes the normal view before the zoomed view and goes on
// with the second file whatever became of the first.

bool VehicleTeamClass::SaveCC2ShadowSprites()
{
    bool allWritten = true;
    if (ShadowS) {
        // With an animated zoomed set the normal file is written as the VehS kind; without one it
        // is written as the VehX kind.
        const char* kind = zoomedShadowsAnimated() ? SpriteKindVehS : SpriteKindVehX;
        // The call stands before && so that an earlier failure never short-circuits this write.
        allWritten = SaveShadowSprites(QString::fromLatin1(kind), false) && allWritten;
    }
    if (ShadowB)
        allWritten = SaveShadowSprites(QString::fromLatin1(SpriteKindVehB), true) && allWritten;
    return allWritten;
}

bool VehicleTeamClass::SaveCC3ShadowSprites()
{
    // With no normal set there is nothing to write, which counts as success; the zoomed set is
    // then skipped as well.
    if (!ShadowS)
        return true;
    const bool withZoomed = zoomedShadowsAnimated();
    bool allWritten = SaveShadowSprites(QString::fromLatin1(SpriteKindCC3NSD), false);
    if (withZoomed)
        allWritten = SaveShadowSprites(QString::fromLatin1(SpriteKindCC3ZSD), true) && allWritten;
    return allWritten;
}

bool VehicleTeamClass::SaveCC4ShadowSprites()
{
    if (!ShadowS)
        return true;
    return SaveShadowSprites(QString::fromLatin1(SpriteKindSPRfile), false);
}
