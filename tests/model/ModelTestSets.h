#pragma once

#include "model/VehicleTeamClass.h"

#include <gtest/gtest.h>
#include <memory>

// Builders and checks shared by the vehicle set tests.
namespace modeltest {

using VG = VehicleGraphicClass;

inline VehicleTeamPtr newInitSet()
{
    auto set = std::make_shared<VehicleTeamClass>();
    set->Init();
    return set;
}

// Fills every slot 0..128 of a picture set with values derived from tag, so
// that two sets filled with different tags differ everywhere. Every tenth
// slot (9, 19, ...) is left without a picture; odd slots are transparent.
inline void fillSet(VG& g, int tag, int picCount, int anim0 = 0, int anim1 = 0)
{
    g.Name = QStringLiteral("Set%1").arg(tag);
    g.FullPath = QStringLiteral("/data/") + g.Name;
    g.ScaleType = tag;
    g.versionIDtex = tag + 100;
    g.fileEntryCount = tag % 2 == 0 ? 17 : 1;
    for (int i = 0; i < VG::SlotCount; ++i) {
        const size_t s = size_t(i);
        if (i % 10 == 9) {
            g.Pic[s] = nullptr;
        } else {
            g.Pic[s] = makePicture(1 + i % 7, 1 + (i + tag) % 5);
            g.Pic[s]->set(0, 0, uint16_t((tag * 131 + i) & 0x7FFF));
            g.Pic[s]->transparent = i % 2 == 1;
        }
        g.HotX[s] = tag * 1000 + i;
        g.HotY[s] = tag * 1000 + 500 + i;
        g.HotA[s] = -(tag * 1000 + i);
        g.HotB[s] = -(tag * 1000 + 500 + i);
        g.AnimSeq[0][s] = tag * 1000 + i;
        g.AnimSeq[1][s] = tag * 1000 + 300 + i;
    }
    g.PicCount = picCount;
    g.AnimCount = {anim0, anim1};
}

inline void fillVehicle(VehicleTeamClass& v, int tag, int picCount, int anim0 = 0, int anim1 = 0)
{
    for (auto member : VehicleTeamClass::graphicMembers())
        fillSet(*(v.*member), tag, picCount, anim0, anim1);
}

// Every field, and every picture by identity, is the same.
inline void expectSameSet(const VG& a, const VG& b)
{
    EXPECT_EQ(a.FullPath, b.FullPath);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.ScaleType, b.ScaleType);
    EXPECT_EQ(a.PicCount, b.PicCount);
    EXPECT_EQ(a.versionIDtex, b.versionIDtex);
    EXPECT_EQ(a.fileEntryCount, b.fileEntryCount);
    EXPECT_EQ(a.AnimCount, b.AnimCount);
    EXPECT_EQ(a.Pic, b.Pic);
    EXPECT_EQ(a.HotX, b.HotX);
    EXPECT_EQ(a.HotY, b.HotY);
    EXPECT_EQ(a.HotA, b.HotA);
    EXPECT_EQ(a.HotB, b.HotB);
    EXPECT_EQ(a.AnimSeq, b.AnimSeq);
}

enum class Pictures { Shared, New, Copied };

// What a whole-set copy leaves in a picture set: the source's scalar fields
// and counts; slots 0..PicCount (at most 128) with the source's pictures
// (shared, or new and equal) and hotpoints; the shadow animation entries
// 0..AnimCount (at most 128); everything else as the destination held it.
inline void expectWholeSetCopy(const VG& dst, const VG& before, const VG& src, bool isShadow, Pictures pictures)
{
    EXPECT_EQ(dst.FullPath, src.FullPath);
    EXPECT_EQ(dst.Name, src.Name);
    EXPECT_EQ(dst.ScaleType, src.ScaleType);
    EXPECT_EQ(dst.PicCount, src.PicCount);
    EXPECT_EQ(dst.versionIDtex, src.versionIDtex);
    EXPECT_EQ(dst.fileEntryCount, src.fileEntryCount);
    EXPECT_EQ(dst.AnimCount, src.AnimCount);
    EXPECT_EQ(dst.HotA, before.HotA);
    EXPECT_EQ(dst.HotB, before.HotB);
    for (int i = 0; i < VG::SlotCount; ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        const size_t s = size_t(i);
        if (i > src.PicCount) {
            EXPECT_EQ(dst.Pic[s], before.Pic[s]);
            EXPECT_EQ(dst.HotX[s], before.HotX[s]);
            EXPECT_EQ(dst.HotY[s], before.HotY[s]);
            continue;
        }
        EXPECT_EQ(dst.HotX[s], src.HotX[s]);
        EXPECT_EQ(dst.HotY[s], src.HotY[s]);
        if (pictures == Pictures::Shared) {
            EXPECT_EQ(dst.Pic[s], src.Pic[s]);
        } else if (!src.Pic[s]) {
            // New pictures keep the slot; copies leave it as empty as the source's.
            EXPECT_EQ(dst.Pic[s], pictures == Pictures::Copied ? nullptr : before.Pic[s]);
        } else {
            ASSERT_NE(dst.Pic[s], nullptr);
            EXPECT_NE(dst.Pic[s], src.Pic[s]);
            EXPECT_TRUE(dst.Pic[s]->samePixels(*src.Pic[s]));
            EXPECT_EQ(dst.Pic[s]->transparent, src.Pic[s]->transparent);
        }
    }
    for (int k = 0; k < VG::AnimPartCount; ++k)
        for (int j = 0; j < VG::SlotCount; ++j) {
            const bool copied = isShadow && j <= src.AnimCount[size_t(k)];
            EXPECT_EQ(dst.AnimSeq[size_t(k)][size_t(j)], (copied ? src : before).AnimSeq[size_t(k)][size_t(j)])
                << "part " << k << " entry " << j;
        }
}

} // namespace modeltest
