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

namespace {

// Writes one view and notes it in written when its file was written (a view
// without pictures writes none).
bool saveView(VehicleTeamClass& set, const char* kind, bool zoomed,
              std::vector<VehicleTeamClass::GraphicMember>* written)
{
    if (!set.SaveShadowSprites(QString::fromLatin1(kind), zoomed))
        return false;
    const VehicleGraphicPtr& view = zoomed ? set.ShadowB : set.ShadowS;
    if (written && view && view->PicCount > 0)
        written->push_back(zoomed ? &VehicleTeamClass::ShadowB : &VehicleTeamClass::ShadowS);
    return true;
}

} // namespace

// Each command writes the normal view before the zoomed view and goes on
// with the second file whatever became of the first.

bool VehicleTeamClass::SaveCC2ShadowSprites(std::vector<GraphicMember>* written)
{
    bool allWritten = true;
    if (ShadowS) {
        const char* kind = zoomedShadowsAnimated() ? SpriteKindVehS : SpriteKindVehX;
        allWritten = saveView(*this, kind, false, written) && allWritten;
    }
    if (ShadowB)
        allWritten = saveView(*this, SpriteKindVehB, true, written) && allWritten;
    return allWritten;
}

bool VehicleTeamClass::SaveCC3ShadowSprites(std::vector<GraphicMember>* written)
{
    if (!ShadowS)
        return true;
    const bool withZoomed = zoomedShadowsAnimated();
    bool allWritten = saveView(*this, SpriteKindCC3NSD, false, written);
    if (withZoomed)
        allWritten = saveView(*this, SpriteKindCC3ZSD, true, written) && allWritten;
    return allWritten;
}

bool VehicleTeamClass::SaveCC4ShadowSprites(std::vector<GraphicMember>* written)
{
    if (!ShadowS)
        return true;
    return saveView(*this, SpriteKindSPRfile, false, written);
}
