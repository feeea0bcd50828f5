#include "platform/Picture.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Picture, NewPictureIsWhiteRgb555)
{
    Picture p(3, 2);
    EXPECT_EQ(p.image().format(), QImage::Format_RGB555);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(p.at(x, y), 0x7FFF);
    EXPECT_TRUE(Picture(0, 5).isEmpty());
}

TEST(Picture, CloneIsIndependentAndSharedPointerIsNot)
{
    PicturePtr a = makePicture(2, 2);
    PicturePtr shared = a;
    PicturePtr copy = a->clone();
    a->set(1, 1, 0x1234);
    EXPECT_EQ(shared->at(1, 1), 0x1234);
    EXPECT_EQ(copy->at(1, 1), 0x7FFF);
}

TEST(Picture, CopyFromClipsOnBothSides)
{
    Picture src(4, 4);
    src.fill(0x0001);
    Picture dst(3, 3);
    dst.copyFrom(src, -1, 0, 4, 4, 1, 1);
    EXPECT_EQ(dst.at(0, 0), 0x7FFF);
    EXPECT_EQ(dst.at(1, 1), 0x7FFF);  // source column -1 does not exist
    EXPECT_EQ(dst.at(2, 1), 0x0001);
    EXPECT_EQ(dst.pixel(5, 5), 0x7FFF);
    dst.setPixel(-1, 0, 0);  // ignored
}

// Pictures of one pool lie side by side in one allocation: each must still be
// a picture of its own that outlives the pool and its neighbours.
TEST(PicturePool, PicturesAreIndependentAndOutliveThePoolAndEachOther)
{
    const int sizes[][2] = {{3, 2}, {1, 1}, {5, 4}, {4, 3}};
    std::vector<PicturePtr> pictures;
    {
        // Room for the first three only: the fourth is made on its own.
        PicturePool pool(PicturePool::bytesFor(3, 2) + PicturePool::bytesFor(1, 1) + PicturePool::bytesFor(5, 4));
        for (const auto& s : sizes) {
            pictures.push_back(pool.makeUnfilled(s[0], s[1]));
            pictures.back()->fill(uint16_t(pictures.size()));
        }
        EXPECT_TRUE(pool.makeUnfilled(0, 3)->isEmpty());
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        const Picture& p = *pictures[i];
        ASSERT_EQ(p.width(), sizes[i][0]);
        ASSERT_EQ(p.height(), sizes[i][1]);
        EXPECT_EQ(p.image().format(), QImage::Format_RGB555);
        // A neighbour's fill runs over no pixel, row gaps included.
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                ASSERT_EQ(p.at(x, y), uint16_t(i + 1));
    }
    // An edit in place stays in its picture, a copy of the image does not
    // follow it, and dropping pictures in any order leaves the rest whole.
    const QImage before = pictures[0]->image();
    pictures[0]->set(2, 1, 0x1234);
    EXPECT_EQ(pictures[0]->at(2, 1), 0x1234);
    EXPECT_EQ(before.pixel(2, 1), before.pixel(0, 0));
    EXPECT_EQ(pictures[2]->at(0, 0), 3);
    PicturePtr kept = pictures[2];
    pictures.clear();
    kept->set(4, 3, 0x0042);
    EXPECT_EQ(kept->at(4, 3), 0x0042);
    EXPECT_EQ(kept->clone()->at(0, 0), 3);
}

TEST(PicturePool, WithoutRoomEveryPictureIsMadeOnItsOwn)
{
    for (const qint64 bytes : {qint64(0), qint64(-1)}) {
        SCOPED_TRACE(bytes);
        PicturePool pool(bytes);
        const PicturePtr p = pool.makeUnfilled(2, 2);
        ASSERT_FALSE(p->isEmpty());
        p->fill(7);
        EXPECT_EQ(p->at(1, 1), 7);
    }
}

// The memory of a pool whose pictures are all gone is handed to later pools;
// memory a picture still stands on never is.
TEST(PicturePool, ALaterPoolNeverTakesMemoryAPictureStillHolds)
{
    const qint64 room = PicturePool::bytesFor(8, 8);
    PicturePtr kept;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        PicturePool pool(room);
        PicturePtr p = pool.makeUnfilled(8, 8);
        p->fill(uint16_t(round));
        if (round == 1)
            kept = p;
        if (kept) {
            EXPECT_EQ(kept->at(7, 7), 1);
        }
    }
    EXPECT_EQ(kept->at(0, 0), 1);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer run and the fuzz targets find a write past a picture and a
// pixel left unwritten on pool memory as they would on memory of its own,
// also on memory a later pool takes over.
TEST(PicturePoolDeathTest, UnderAddressSanitizerPoolMemoryIsGuardedLikeMemoryOfItsOwn)
{
    const qint64 room = PicturePool::bytesFor(8, 8);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PicturePool pool(room);
        PicturePtr p = pool.makeUnfilled(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(p->at(x, y), 0xBEBE);
        uint16_t* const end = p->row(7) + 8;
        EXPECT_DEATH(*static_cast<volatile uint16_t*>(end) = 0, "use-after-poison");
        p->fill(0);
    }
}
#endif
