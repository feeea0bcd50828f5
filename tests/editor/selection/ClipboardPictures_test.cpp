#include "editor/selection/ClipboardPictures.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

struct ImageCase {
    const char* name;
    QRgb pixel;          // ARGB of the clipboard image
    uint16_t expected;   // the 16-bit value pasted
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class ClipboardImage : public ::testing::TestWithParam<ImageCase> {};

} // namespace

TEST_P(ClipboardImage, BecomesSixteenBitsWithAlphaOverWhite)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(GetParam().pixel);
    const PicturePtr p = ClipboardPictures::pictureOf(image);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width(), 3);
    EXPECT_EQ(p->height(), 2);
    EXPECT_FALSE(p->transparent);
    EXPECT_EQ(p->at(2, 1), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, ClipboardImage,
    ::testing::Values(ImageCase{"White", qRgb(255, 255, 255), 0x7FFF}, ImageCase{"Black", qRgb(0, 0, 0), 0},
                      // Low three bits of each channel are dropped.
                      ImageCase{"Truncated", qRgb(255, 7, 130), (31 << 10) | (0 << 5) | 16},
                      ImageCase{"SeeThrough", qRgba(0, 0, 0, 0), 0x7FFF},
                      // Half-covering red over white: 255, 127, 127 after compositing.
                      ImageCase{"HalfRedOverWhite", qRgba(255, 0, 0, 128), (31 << 10) | (15 << 5) | 15}),
    [](const ::testing::TestParamInfo<ImageCase>& i) { return std::string(i.param.name); });

TEST(ClipboardPictures, APictureComesBackFromTheClipboardWithItsValues)
{
    auto p = makePicture(37, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x)
            p->set(x, y, uint16_t((x * 907 + y * 8191) & 0x7FFF));
    p->set(0, 0, 0x7FFF);
    ClipboardPictures::put(*p);
    EXPECT_TRUE(ClipboardPictures::holdsPicture());
    const PicturePtr back = ClipboardPictures::take();
    ASSERT_TRUE(back);
    EXPECT_NE(back, p);
    EXPECT_TRUE(back->samePixels(*p));
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(ClipboardPictures::holdsPicture());
    EXPECT_FALSE(ClipboardPictures::take());
}

TEST(ClipboardPictures, AnImageWithoutAreaIsNoPicture)
{
    EXPECT_FALSE(ClipboardPictures::pictureOf(QImage()));
    EXPECT_FALSE(ClipboardPictures::pictureOf(QImage(0, 5, QImage::Format_RGB32)));
}

namespace {

// What another program offers on the clipboard, counting how often its
// formats are asked for. One that does not answer gives no formats, as Qt
// reports a request that timed out.
class CountedOffer : public QMimeData {
public:
    explicit CountedOffer(QStringList formats, int* asked) : formats_(std::move(formats)), asked_(asked) {}
    QStringList formats() const override
    {
        ++*asked_;
        return formats_;
    }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }

private:
    QStringList formats_;
    int* asked_;
};

struct OfferCase {
    const char* name;
    QStringList formats;
    bool picture;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class ClipboardOffers : public ::testing::TestWithParam<OfferCase> {};

} // namespace

// However often the menus ask, the clipboard is asked for its formats once
// until it changes; an owner that did not answer counts as no picture, and
// is not asked again until the clipboard changes.
TEST_P(ClipboardOffers, AreAskedForOncePerChange)
{
    ClipboardPictures::watch();
    QClipboard* clipboard = QGuiApplication::clipboard();
    int asked = 0;
    clipboard->setMimeData(new CountedOffer(GetParam().formats, &asked));
    for (int pass = 0; pass < 10; ++pass)
        EXPECT_EQ(ClipboardPictures::holdsPicture(), GetParam().picture);
    QCoreApplication::processEvents();
    EXPECT_EQ(ClipboardPictures::holdsPicture(), GetParam().picture);
    EXPECT_EQ(asked, 1);

    int askedAfterChange = 0;
    clipboard->setMimeData(new CountedOffer({QStringLiteral("image/png")}, &askedAfterChange));
    QCoreApplication::processEvents();  // asked right after the change
    EXPECT_EQ(askedAfterChange, 1);
    EXPECT_TRUE(ClipboardPictures::holdsPicture());
    EXPECT_EQ(askedAfterChange, 1);
    clipboard->clear();
    EXPECT_FALSE(ClipboardPictures::holdsPicture());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ClipboardOffers,
    ::testing::Values(OfferCase{"QtImage", {QStringLiteral("application/x-qt-image")}, true},
                      OfferCase{"Png", {QStringLiteral("text/plain"), QStringLiteral("image/png")}, true},
                      OfferCase{"Text", {QStringLiteral("text/plain")}, false},
                      OfferCase{"OwnerThatDoesNotAnswer", {}, false}),
    [](const ::testing::TestParamInfo<OfferCase>& i) { return std::string(i.param.name); });
