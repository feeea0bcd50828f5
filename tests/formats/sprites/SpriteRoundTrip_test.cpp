/*
 * Saves one large picture and then a two-pixel picture through the shadow-sprite writer, for every
 * sprite kind. It reads the file back into a fresh set and expects the same pixels, hotpoints,
 * picture count and first animation frame. roundTripCases crosses six kinds, four sizes and two
 * fill patterns into 48 parameterised runs, and caseName and PrintTo only label them. The byte
 * order that orderForKind reports for the kind picks the set's sprite type before saving.
 */
#include "formats/sprites/SpriteKinds.h"
#include "formats/sprites/SpriteTestSupport.h"
#include "model/VehicleTeamClass.h"
#include "support/VehicleSetFixture.h"

#include <ostream>

using namespace SpriteFile;

// What the writer accepts, the reader reads back whole: large pictures, also
// those that are mostly or wholly transparent (a transparent row of a
// big-endian file costs only its row-table slot), in every kind and order.
namespace {

// AllWhite leaves the picture wholly filled with T; Sparse adds shadow pixels and literal colours
// on top.
enum class Pattern { AllWhite, Sparse };

struct RoundTripCase {
    const char* kind;
    int width;
    int height;
    Pattern pattern;
};

// gtest calls this to print the parameter of a failing run, in the same words caseName uses.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.kind << " " << c.width << "x" << c.height << (c.pattern == Pattern::AllWhite ? " white" : " sparse");
}

// gtest accepts only letters, digits and underscores in test names, so every other character of
// the kind becomes '_'. For example, VehX### at 518x256 with the sparse pattern becomes
// VehX____518x256_sparse.
std::string caseName(const ::testing::TestParamInfo<RoundTripCase>& info)
{
    std::string kind = info.param.kind;
    for (char& ch : kind)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return kind + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height)
        + (info.param.pattern == Pattern::AllWhite ? "_white" : "_sparse");
}

// Transparent, with a shadow pixel every 211 pixels along a slanted line and
// a literal colour now and then: runs, literals and long transparent gaps.
PicturePtr picture(int width, int height, Pattern pattern)
{
    auto p = makePicture(width, height);
    p->fill(T);
    if (pattern == Pattern::Sparse) {
        for (int y = 0; y < height; ++y) {
            // Each row starts 7 further along, modulo 211, so the shadow pixels form slanted
            // lines. Row 1 of a 518-wide picture gets them at x 7, 218 and 429, with long
            // transparent gaps between.
            for (int x = (y * 7) % 211; x < width; x += 211)
                p->set(x, y, S);
            // Every fifth row gets one literal colour at x (y*13)%width: row 5 gets 0x0405 at x
            // 65, and row 0 puts 0x0400 at x 0, over its own shadow pixel.
            if (y % 5 == 0)
                p->set((y * 13) % width, y, uint16_t(0x0400 + y % 64));
        }
    }
    return p;
}

class SpriteRoundTrip : public VehicleSetFixture, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SpriteRoundTrip, WhatTheWriterAcceptsReadsBackIdentical)
{
    const RoundTripCase& c = GetParam();
    const QString kind = QString::fromLatin1(c.kind);
    // Little-endian kinds are saved from a CC4 set and all others from a CC3 set.
    set->SpriteType = orderForKind(kind) == ByteOrder::LittleEndian ? VehicleTeamClass::SpriteTypeCC4
                                                                      : VehicleTeamClass::SpriteTypeCC3;
    VehicleGraphicClass& g = *set->ShadowS;
    g.Pic[0] = picture(c.width, c.height, c.pattern);
    g.HotX[0] = c.width / 2;
    // A hotpoint of minus the height, for example -1000 for the 1000x1000 case, must survive the
    // round trip as well.
    g.HotY[0] = -c.height;
    g.Pic[1] = pictureFromRows({{S, T}});  // read from the right place after the large one
    g.HotX[1] = 7;
    g.PicCount = 2;
    // Only the first sequence is animated, with frames 1 then 0; the test checks that frame 1
    // comes back first.
    g.AnimCount = {2, 0};
    g.AnimSeq[0][0] = 1;
    g.AnimSeq[0][1] = 0;
    g.FullPath = tempPath("shadow");
    ASSERT_TRUE(set->SaveShadowSprites(kind, false));
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();

    auto back = std::make_shared<VehicleTeamClass>();
    back->Init();
    back->ShadowS->FullPath = g.FullPath;
    // A fresh set that knows only the path must rebuild everything from the file alone.
    ASSERT_TRUE(back->LoadShadowSprites(false, true));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();
    const VehicleGraphicClass& b = *back->ShadowS;
    ASSERT_EQ(b.PicCount, 2);
    ASSERT_TRUE(b.Pic[0]);
    EXPECT_TRUE(b.Pic[0]->samePixels(*g.Pic[0]));
    EXPECT_EQ(b.HotX[0], g.HotX[0]);
    EXPECT_EQ(b.HotY[0], g.HotY[0]);
    ASSERT_TRUE(b.Pic[1]);
    EXPECT_TRUE(b.Pic[1]->samePixels(*g.Pic[1]));
    EXPECT_EQ(b.HotX[1], 7);
    EXPECT_EQ(b.AnimSeq[0][0], 1);
}

// 6 kinds × 4 sizes × 2 patterns gives 48 cases.
std::vector<RoundTripCase> roundTripCases()
{
    std::vector<RoundTripCase> cases;
    for (const char* kind : {SpriteKindVehS, SpriteKindVehB, SpriteKindVehX, SpriteKindCC3NSD, SpriteKindCC3ZSD,
                             SpriteKindSPRfile})
        for (const auto& [w, h] : {std::pair{518, 256}, {600, 256}, {2000, 100}, {1000, 1000}})
            for (Pattern pattern : {Pattern::AllWhite, Pattern::Sparse})
                cases.push_back({kind, w, h, pattern});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpriteRoundTrip, ::testing::ValuesIn(roundTripCases()), caseName);

}  // namespace
