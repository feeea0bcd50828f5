/*
 * Checks the built-in pictures and cursors against two tables kept here: each picture's resource
 * number, transparency flag and the largest size of the control it is shown on, and each cursor's
 * resource number and the edit modes that show it. Pictures are expected to be loaded once and
 * shared, so repeated accessor calls and lookups by number return the same object until
 * releaseBuiltInPictures empties the slots. Cursors are expected to be new objects on every call,
 * so they are compared by image. The last test checks that pixmapOf turns white into transparency
 * only for pictures flagged transparent.
 */
#include "resources/BuiltInImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One row of the picture table; the first test requires the row's position to match
// builtInPictureNumber, so rows follow the program's resource order.
struct PictureCase {
    const char* name;
    std::function<PicturePtr()> accessor;
    int number;
    bool transparent;
    int maxWidth; // the control it is shown on
    int maxHeight;
};

// Numbers run from 168 to 207 with 186 and 187 left out; the first test checks that those two have
// neither a picture nor a resource.
const std::vector<PictureCase> pictureCases = {
    {"imageEraser", imageEraser, 168, true, 32, 22},
    {"imagePencil", imagePencil, 169, true, 32, 22},
    {"imageArrowDown", imageArrowDown, 170, true, 24, 24},
    {"imageArrowLeft", imageArrowLeft, 171, true, 24, 24},
    {"imageArrowRight", imageArrowRight, 172, true, 24, 24},
    {"imageArrowUp", imageArrowUp, 173, true, 24, 24},
    {"imageRotateLeft", imageRotateLeft, 174, true, 24, 24},
    {"imageRotateRight", imageRotateRight, 175, true, 24, 24},
    {"imageGrowSmall", imageGrowSmall, 176, true, 26, 26},
    {"imageGrowBig", imageGrowBig, 177, true, 26, 26},
    {"imageLine", imageLine, 178, true, 32, 22},
    {"imageFill", imageFill, 179, true, 32, 22},
    {"imageKeilFilled", imageKeilFilled, 180, true, 32, 22},
    {"imageKeilOpen", imageKeilOpen, 181, true, 32, 22},
    {"imageRauteFilled", imageRauteFilled, 182, true, 32, 22},
    {"imageRauteOpen", imageRauteOpen, 183, true, 32, 22},
    {"imageRectFilled", imageRectFilled, 184, true, 32, 22},
    {"imageRectOpen", imageRectOpen, 185, true, 32, 22},
    {"imageExchange", imageExchange, 188, true, 16, 16},
    {"imageBrush", imageBrush, 189, true, 32, 22},
    {"imageCutOutRect", imageCutOutRect, 190, true, 32, 22},
    {"imagePipette", imagePipette, 191, true, 32, 22},
    {"imageDragging", imageDragging, 192, true, 32, 22},
    {"imageParalelloFilled", imageParalelloFilled, 193, true, 32, 22},
    {"imageParalelloOpen", imageParalelloOpen, 194, true, 32, 22},
    {"imageTrapezoFilled", imageTrapezoFilled, 195, true, 32, 22},
    {"imageTrapezoOpen", imageTrapezoOpen, 196, true, 32, 22},
    {"imageScrollLeft", imageScrollLeft, 197, true, 26, 26},
    {"imageScrollRight", imageScrollRight, 198, true, 26, 26},
    {"imageFlipHoriz", imageFlipHoriz, 199, true, 24, 24},
    {"imageFlipVert", imageFlipVert, 200, true, 24, 24},
    {"imageMyIcon128", imageMyIcon128, 201, true, 128, 128},
    {"imageCallsign", imageCallsign, 202, true, 64, 64},
    {"imageClocksign", imageClocksign, 203, true, 64, 64},
    {"imageShadowColor", imageShadowColor, 204, false, 60, 30},
    {"imageTransparencyColor", imageTransparencyColor, 205, false, 60, 30},
    {"imageShadow2ndColor", imageShadow2ndColor, 206, false, 60, 30},
    {"imageFillareaColor", imageFillareaColor, 207, false, 60, 30},
};

// The number is the resource the cursor is loaded from, which is not the number in its name
// (cursor135 comes from 168); editModes lists every mode for which cursorForEditMode must give the
// same image.
struct CursorCase {
    const char* name;
    std::function<std::unique_ptr<QCursor>()> accessor;
    int number;
    std::vector<int> editModes; // the tools that show it
};

// Resource 173 has no row here, and modes -1, 18 and 99 have no cursor; the third test checks
// both.
const std::vector<CursorCase> cursorCases = {
    {"cursor135", cursor135, 168, {2}},
    {"cursor137", cursor137, 169, {16}},
    {"cursor149", cursor149, 170, {3}},
    {"cursor154", cursor154, 171, {4}},
    {"cursor134", cursor134, 172, {17}},
    {"cursor151", cursor151, 174, {5}},
    {"cursor170", cursor170, 175, {1}},
    {"cursor171", cursor171, 176, {0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
};

// Cursors are compared through their pixmap's image, because each accessor call gives a new object
// and pointers never match.
QImage imageOf(const QCursor& c)
{
    return c.pixmap().toImage();
}

// True as soon as one pixel is not Picture::White, so an all-white picture counts as blank.
bool hasInk(const Picture& p)
{
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.at(x, y) != Picture::White)
                return true;
    return false;
}

} // namespace

TEST(BuiltInImages, EveryPictureExistsFitsItsControlAndIsLoadedOnce)
{
    // The table's size must equal BuiltInPictureCount, so a picture added to the program without a
    // row here fails.
    ASSERT_EQ(int(pictureCases.size()), BuiltInPictureCount);
    for (size_t i = 0; i < pictureCases.size(); ++i) {
        const PictureCase& c = pictureCases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(builtInPictureNumber(int(i)), c.number); // resource (and release) order
        const PicturePtr first = c.accessor();
        ASSERT_TRUE(first);
        EXPECT_FALSE(first->isEmpty());
        EXPECT_LE(first->width(), c.maxWidth);
        EXPECT_LE(first->height(), c.maxHeight);
        EXPECT_TRUE(hasInk(*first));
        EXPECT_EQ(first->transparent, c.transparent);
        // A second accessor call and the lookup by number must both return the very object already
        // loaded.
        EXPECT_EQ(c.accessor().get(), first.get());
        EXPECT_EQ(builtInPicture(c.number).get(), first.get());
    }
    // No accessor loads 186 or 187; no number outside the table has a picture.
    EXPECT_FALSE(builtInPicture(186));
    EXPECT_FALSE(builtInPicture(187));
    EXPECT_TRUE(builtInPictureResource(186).isNull());
    EXPECT_TRUE(builtInPictureResource(187).isNull());
}

TEST(BuiltInImages, TheFlagIsSetOnLoadOnlyAndReleaseEmptiesEverySlot)
{
    const PicturePtr rotate = imageRotateRight();
    // The flag is changed on the shared picture, so the next accessor call sees the change: the
    // flag is set only when the picture is loaded.
    rotate->transparent = false; // a user changed it
    EXPECT_FALSE(imageRotateRight()->transparent);

    // After the release the old pointer still owns its picture with the changed flag, while the
    // accessor loads a new object whose flag comes from loading again.
    releaseBuiltInPictures();
    EXPECT_FALSE(rotate->transparent); // the holder keeps its picture
    const PicturePtr again = imageRotateRight();
    EXPECT_NE(again.get(), rotate.get()); // loaded anew after the release
    EXPECT_TRUE(again->transparent);
}

TEST(BuiltInImages, CursorsAreFreshObjectsAndFollowTheToolTable)
{
    for (const CursorCase& c : cursorCases) {
        SCOPED_TRACE(c.name);
        // Two calls must give distinct objects with equal images; the cursor from
        // builtInCursorResource must also match in image and hot spot.
        auto a = c.accessor();
        auto b = c.accessor();
        ASSERT_TRUE(a && b);
        EXPECT_NE(a.get(), b.get());
        EXPECT_EQ(imageOf(*a), imageOf(*b));
        auto resource = builtInCursorResource(c.number);
        ASSERT_TRUE(resource);
        EXPECT_EQ(imageOf(*resource), imageOf(*a));
        EXPECT_EQ(resource->hotSpot(), a->hotSpot());
        for (int mode : c.editModes) {
            auto chosen = cursorForEditMode(mode);
            ASSERT_TRUE(chosen) << mode;
            EXPECT_EQ(imageOf(*chosen), imageOf(*a)) << mode;
        }
    }
    // Distinct tools, distinct cursors.
    EXPECT_NE(imageOf(*cursor135()), imageOf(*cursor171()));
    EXPECT_NE(imageOf(*cursor170()), imageOf(*cursor171()));
    // The standard arrow for no tool; no cursor 173.
    for (int mode : {-1, 18, 99})
        EXPECT_FALSE(cursorForEditMode(mode)) << mode;
    EXPECT_FALSE(builtInCursorResource(173));
    EXPECT_FALSE(builtInCursorResource(135)); // named 135, loaded from 168
}

TEST(BuiltInImages, PixmapsShowWhiteAsTransparentOnlyForTransparentPictures)
{
    // Pixel (0,0) of the arrow is white and (8,8) is ink; the arrow is flagged transparent, so the
    // corner gets alpha 0.
    const QImage arrow = pixmapOf(*imageArrowUp()).toImage();
    EXPECT_EQ(qAlpha(arrow.pixel(0, 0)), 0);    // a white corner
    EXPECT_EQ(qAlpha(arrow.pixel(8, 8)), 255);  // the arrow's ink
    // A picture made directly is expected to be opaque: its white pixel at (0,0) keeps alpha 255,
    // and 0x7C00 at (1,0) must come out as pure red.
    Picture plain(2, 1);
    plain.set(1, 0, 0x7C00);
    const QImage opaque = pixmapOf(plain).toImage();
    EXPECT_EQ(qAlpha(opaque.pixel(0, 0)), 255);
    EXPECT_EQ(QColor(opaque.pixel(1, 0)), QColor(255, 0, 0));
}
