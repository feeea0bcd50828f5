/*
 * Checks the vehicle set's Init and its three whole-set copies. Source sets are filled with tag 1
 * and destinations with tag 2, so every copied value differs from a kept one, and
 * expectWholeSetCopy judges each picture set against a snapshot taken before the copy. Further
 * cases cover a null source, null members on either side, and how far picture sharing after
 * TransferAllDataFrom reaches.
 */
#include "model/VehicleTeamClass.h"
#include "model/ModelTestSets.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

// The set-level fields that both whole-set copies carry, and the three they leave.
void fillSetFields(VehicleTeamClass& v, int tag)
{
    // Values derive from tag, so tags 1 and 2 differ in every field; the flags are true only for
    // odd tags.
    v.HasTurret = tag % 2 == 1;
    v.RotationCycles = tag + 10;
    v.ShortName = QStringLiteral("Veh%1").arg(tag);
    v.SpriteType = VehicleTeamClass::SpriteTypeCC3;
    v.TextureType = VehicleTeamClass::TextureTypeCC3;  // keeps the CC2 table out of the way
    v.TeamIndex = tag + 20;
    v.VehicleIndex = tag + 30;
    v.versionIDspr = tag + 40;
    v.RollingCycles = tag + 50;
    v.changedGraphics = tag % 2 == 1;
    v.changedShadows = tag % 2 == 1;
}

using CopyFn = void (VehicleTeamClass::*)(const VehicleTeamClass*);

} // namespace

TEST(VehicleTeamClass, InitGivesTheDefaultsAndSixEmptyPictureSets)
{
    VehicleTeamClass v;
    fillSetFields(v, 1);
    v.Init();
    EXPECT_EQ(v.TeamIndex, -1);
    EXPECT_EQ(v.VehicleIndex, -1);
    EXPECT_EQ(v.ShortName, "");
    EXPECT_FALSE(v.HasTurret);
    EXPECT_EQ(v.SpriteType, VehicleTeamClass::SpriteTypeCC2);
    EXPECT_EQ(v.TextureType, VehicleTeamClass::TextureTypeCC2);
    EXPECT_EQ(v.RotationCycles, 32);
    EXPECT_EQ(v.RollingCycles, 1);
    EXPECT_EQ(v.versionIDspr, 1);
    EXPECT_FALSE(v.changedGraphics);
    EXPECT_FALSE(v.changedShadows);

    // The S members are compared with a fresh normal view, the B members with a fresh zoomed view.
    VG emptyNormal, emptyZoomed;
    emptyNormal.InitNormalView();
    emptyZoomed.InitZoomedView();
    EXPECT_EQ(emptyNormal.ScaleType, VG::ScaleTypeNormal);
    EXPECT_EQ(emptyZoomed.versionIDtex, 4);
    for (auto member : {&VehicleTeamClass::GraphicHullS, &VehicleTeamClass::GraphicTurretS, &VehicleTeamClass::ShadowS})
        expectSameSet(*(v.*member), emptyNormal);
    for (auto member : {&VehicleTeamClass::GraphicHullB, &VehicleTeamClass::GraphicTurretB, &VehicleTeamClass::ShadowB})
        expectSameSet(*(v.*member), emptyZoomed);
}

TEST(VehicleTeamClass, InitReplacesThePictureSetsAndLeavesSharersAlone)
{
    VehicleTeamClass v;
    v.Init();
    fillVehicle(v, 1, 10, 8, 0);
    auto other = newInitSet();
    other->TransferAllDataFrom(&v);
    const VG otherShadowBefore = *other->ShadowS;
    const VehicleGraphicPtr oldShadowS = v.ShadowS;

    // Init puts new picture-set objects in place instead of emptying the old ones, so the old
    // ShadowS and the set sharing its pictures keep their contents.
    v.Init();
    EXPECT_NE(v.ShadowS, oldShadowS);
    EXPECT_EQ(oldShadowS->PicCount, 10);  // let go, not emptied
    EXPECT_EQ(v.ShadowS->PicCount, 0);
    expectSameSet(*other->ShadowS, otherShadowBefore);
    // fillSet wrote (tag*131+i)&0x7FFF at pixel 0,0: 134 for tag 1, slot 3.
    EXPECT_EQ(other->ShadowS->Pic[3]->at(0, 0), (131 + 3) & 0x7FFF);
}

// Both whole-set copies carry the same fields and ranges; they differ in
// whether the pictures are shared or new. Counts above 128 stop at slot 128.
TEST(VehicleTeamClass, WholeSetCopiesCarryTheCountedSlotsAndEntries)
{
    // Zero, ordinary, negative and over-128 counts; a negative count copies no slot or entry, and
    // 300, 500 or 129 copy all slots and entries.
    const struct {
        int picCount, anim0, anim1;
    } counts[] = {
        {0, 0, 0}, {32, 32, 0}, {17, 0, 0}, {64, 32, 32}, {128, 128, 128}, {-1, -1, -5}, {300, 500, 129},
    };
    // Each copy with the picture rule expectWholeSetCopy checks: Shared keeps the source's
    // pointers, while New and Copied make equal new pictures and differ only on a source slot
    // without one.
    const struct {
        const char* name;
        CopyFn copy;
        Pictures pictures;
    } copies[] = {
        {"TransferAllDataFrom", &VehicleTeamClass::TransferAllDataFrom, Pictures::Shared},
        {"CopyAllDataFrom", &VehicleTeamClass::CopyAllDataFrom, Pictures::New},
        {"TakeBackFrom", &VehicleTeamClass::TakeBackFrom, Pictures::Copied},
    };
    for (const auto& copy : copies)
        for (const auto& c : counts) {
            SCOPED_TRACE(testing::Message() << copy.name << " PicCount " << c.picCount << " AnimCount "
                                            << c.anim0 << "/" << c.anim1);
            auto src = newInitSet();
            auto dst = newInitSet();
            fillSetFields(*src, 1);
            fillSetFields(*dst, 2);
            fillVehicle(*src, 1, c.picCount, c.anim0, c.anim1);
            // The destination's counts 80 and 40/40 fill slots and entries past a small source
            // count with tag 2 values, which must survive.
            fillVehicle(*dst, 2, 80, 40, 40);
            std::vector<VG> before;
            for (auto member : VehicleTeamClass::graphicMembers())
                before.push_back(*(dst.get()->*member));
            // The destination's own set pointers, listed in graphicMembers() order since member m
            // is compared with ownSets[m]; the copy must write into these objects, not replace
            // them.
            const std::vector<VehicleGraphicPtr> ownSets = {dst->GraphicHullS, dst->GraphicHullB, dst->GraphicTurretS,
                                                             dst->GraphicTurretB, dst->ShadowS, dst->ShadowB};

            (dst.get()->*copy.copy)(src.get());

            EXPECT_EQ(dst->HasTurret, src->HasTurret);
            EXPECT_EQ(dst->RotationCycles, src->RotationCycles);
            EXPECT_EQ(dst->ShortName, src->ShortName);
            EXPECT_EQ(dst->SpriteType, src->SpriteType);
            EXPECT_EQ(dst->TextureType, src->TextureType);
            EXPECT_EQ(dst->TeamIndex, src->TeamIndex);
            EXPECT_EQ(dst->VehicleIndex, src->VehicleIndex);
            EXPECT_EQ(dst->versionIDspr, src->versionIDspr);
            // RollingCycles stays the destination's 2+50, not the source's 51, and both changed
            // flags stay false though the source's are true.
            EXPECT_EQ(dst->RollingCycles, 52);
            EXPECT_FALSE(dst->changedGraphics);
            EXPECT_FALSE(dst->changedShadows);
            const auto& members = VehicleTeamClass::graphicMembers();
            for (size_t m = 0; m < members.size(); ++m) {
                SCOPED_TRACE(testing::Message() << "member " << m);
                EXPECT_EQ(dst.get()->*members[m], ownSets[m]);  // never replaced
                // Only shadow members take animation entries, as isShadowMember decides.
                expectWholeSetCopy(*(dst.get()->*members[m]), before[m], *(src.get()->*members[m]),
                                   VehicleTeamClass::isShadowMember(members[m]), copy.pictures);
            }
        }
}

TEST(VehicleTeamClass, WholeSetCopiesSkipANullSourceAndMissingMembers)
{
    for (CopyFn copy : std::initializer_list<CopyFn>{&VehicleTeamClass::TransferAllDataFrom,
                                                     &VehicleTeamClass::CopyAllDataFrom, &VehicleTeamClass::TakeBackFrom}) {
        auto dst = newInitSet();
        fillSetFields(*dst, 2);
        fillVehicle(*dst, 2, 5, 3, 0);
        const VG shadowBefore = *dst->ShadowS;
        (dst.get()->*copy)(nullptr);
        EXPECT_EQ(dst->ShortName, "Veh2");
        expectSameSet(*dst->ShadowS, shadowBefore);

        auto src = newInitSet();
        fillVehicle(*src, 1, 5, 3, 0);
        // A member missing on either side is skipped: the destination's HullB stays as it was, its
        // TurretS stays null, and the other members are still copied.
        src->GraphicHullB = nullptr;
        dst->GraphicTurretS = nullptr;
        const VG hullBBefore = *dst->GraphicHullB;
        (dst.get()->*copy)(src.get());
        expectSameSet(*dst->GraphicHullB, hullBBefore);
        EXPECT_EQ(dst->GraphicTurretS, nullptr);
        EXPECT_EQ(dst->ShadowS->Name, "Set1");
    }
}

TEST(VehicleTeamClass, TransferSharesPicturesButNothingElse)
{
    auto src = newInitSet();
    fillVehicle(*src, 1, 32, 32, 0);
    auto dst = newInitSet();
    dst->TransferAllDataFrom(src.get());

    // Painting in place shows in both; a new picture in a slot only in one.
    dst->ShadowS->Pic[5]->set(0, 0, 0x1111);
    // Both sets hold the same Picture object, so a pixel written through one reads back through
    // the other.
    EXPECT_EQ(src->ShadowS->Pic[5]->at(0, 0), 0x1111);
    dst->ShadowS->Pic[5] = makePicture(1, 1);
    EXPECT_NE(src->ShadowS->Pic[5], dst->ShadowS->Pic[5]);

    // Counts and tables are the destination's own.
    src->ShadowS->AnimCount = {64, 0};
    // Counts, hotpoints and animation entries were copied by value: the destination keeps the tag
    // 1 values 32, 1000 and 1000.
    src->ShadowS->PicCount = 64;
    src->ShadowS->HotX[0] = -1;
    src->ShadowS->AnimSeq[0][0] = 77;
    EXPECT_EQ(dst->ShadowS->AnimCount[0], 32);
    EXPECT_EQ(dst->ShadowS->PicCount, 32);
    EXPECT_EQ(dst->ShadowS->HotX[0], 1000);
    EXPECT_EQ(dst->ShadowS->AnimSeq[0][0], 1000);
}
