/*
 * Checks the SpriteRoleColours helpers against the App's four role colours. valueOf gives a
 * writable reference into App. roleUsing names the other role holding a value. carry rewrites old
 * role values to new ones. addTeamShadowPictures gathers only the shadow pictures of the team
 * vehicle sets.
 */
#include "prefs/SpriteRoleColours.h"

#include "cc2/installation/TeamClass.h"
#include "model/VehicleTeamClass.h"
#include "support/AppFixture.h"

namespace {

using SpriteRoleColoursTest = AppFixture;

// Builds a one-row picture whose pixels are the given values, left to right; row({1, 2}) gives a
// 2×1 picture with 1 at x 0 and 2 at x 1.
PicturePtr row(std::initializer_list<uint16_t> values)
{
    auto p = makePicture(int(values.size()), 1);
    int x = 0;
    for (uint16_t v : values)
        p->set(x++, 0, v);
    return p;
}

// Copies row 0 into a vector so whole rows compare in one EXPECT_EQ.
std::vector<uint16_t> pixels(const PicturePtr& p)
{
    return std::vector<uint16_t>(p->row(0), p->row(0) + p->width());
}

} // namespace

// roleUsing skips the role passed as the second argument, so a value held only by that role, or by
// no role, gives -1.
TEST_F(SpriteRoleColoursTest, RolesAreTheFourPropertiesAndEachValueHasOneRole)
{
    using namespace SpriteRoleColours;
    EXPECT_EQ(valueOf(app(), RoleTransparency), 0x7FFF);
    EXPECT_EQ(valueOf(app(), RoleShadow), 0x4EE0);
    EXPECT_EQ(valueOf(app(), RoleFillarea), 0x7D91);
    EXPECT_EQ(valueOf(app(), Role2ndShadow), 0x7FE1);
    valueOf(app(), RoleFillarea) = 0x1234;
    EXPECT_EQ(app().gColorFillarea, 0x1234);

    EXPECT_EQ(roleUsing(app(), 0x4EE0, RoleFillarea), RoleShadow);
    EXPECT_EQ(roleUsing(app(), 0x4EE0, RoleShadow), -1);  // its own value
    EXPECT_EQ(roleUsing(app(), 0x0443, RoleShadow), -1);
}

// A swap only works if every pixel is matched against the old values before any is written.
// Replacing 4EE0→7FFF and then 7FFF→4EE0 one after the other would leave all four role pixels at
// 4EE0. Null and zero-size pictures in the list must be passed over.
TEST_F(SpriteRoleColoursTest, PixelsOfTheOldValuesTakeTheNewOnesAllAtOnce)
{
    const PicturePtr shared = row({0x4EE0, 0x7FFF, 0x0443, 0x4EE0, 0x7D91});
    const PicturePtr other = row({0x7FFF, 0x1111});
    // Shadow and transparency trade values; a picture listed twice is changed
    // once (a second pass would trade them back).
    SpriteRoleColours::carry({shared, nullptr, other, shared, std::make_shared<Picture>(0, 0)},
                             {{0x4EE0, 0x7FFF}, {0x7FFF, 0x4EE0}, {0x7D91, 0x7D91}, {0x7FE1, 0x18000}});
    EXPECT_EQ(pixels(shared), (std::vector<uint16_t>{0x7FFF, 0x4EE0, 0x0443, 0x7FFF, 0x7D91}));
    EXPECT_EQ(pixels(other), (std::vector<uint16_t>{0x4EE0, 0x1111}));
}

// Only ShadowS and ShadowB slots are collected, whichever view index they sit at. Empty slots may
// come back as null, hence the filter. Hull textures are left out.
TEST_F(SpriteRoleColoursTest, TeamSetsGiveTheirShadowsOfBothViewsButNoTextures)
{
    app().CreateTeamAndVehicleRecords();
    VehicleTeamClass& set = *app().gTeams[3]->Vehicle;
    set.ShadowS->Pic[0] = row({1});
    set.ShadowB->Pic[2] = row({2});
    set.GraphicHullS->Pic[0] = row({3});
    std::vector<PicturePtr> pictures;
    SpriteRoleColours::addTeamShadowPictures(app(), pictures);
    std::vector<uint16_t> found;
    for (const PicturePtr& p : pictures)
        if (p)
            found.push_back(p->at(0, 0));
    EXPECT_EQ(found, (std::vector<uint16_t>{1, 2}));
}
