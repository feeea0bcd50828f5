#include "platform/Picture.h"

#include <gtest/gtest.h>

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
