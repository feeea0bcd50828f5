#include "model/VehicleGraphicClass.h"

void VehicleGraphicClass::resetAs(int scaleType, int textureVersion)
{
    FullPath.clear();
    Name.clear();
    ScaleType = scaleType;
    // Only this set's references are dropped; other holders keep the pictures.
    for (int i = 0; i < SlotCount; ++i) {
        HotX[size_t(i)] = 0;
        HotY[size_t(i)] = 0;
        HotA[size_t(i)] = 0;
        HotB[size_t(i)] = 0;
        Pic[size_t(i)].reset();
        AnimSeq[AnimPartHull][size_t(i)] = -1;
        AnimSeq[AnimPartTurret][size_t(i)] = -1;
    }
    PicCount = 0;
    AnimCount[AnimPartHull] = 0;
    AnimCount[AnimPartTurret] = 0;
    versionIDtex = textureVersion;
    fileEntryCount = 0;
}

void VehicleGraphicClass::InitNormalView()
{
    resetAs(ScaleTypeNormal, 0);
}

void VehicleGraphicClass::InitZoomedView()
{
    resetAs(ScaleTypeZoomed, 4);
}

void VehicleGraphicClass::CopyHotXYtoHotAB()
{
    // A count of 128 or more takes every slot, slot 128 included.
    const int end = PicCount < LastSlot ? slotsBelow(PicCount) : SlotCount;
    for (int i = 0; i < end; ++i) {
        HotA[size_t(i)] = HotX[size_t(i)];
        HotB[size_t(i)] = HotY[size_t(i)];
    }
}
