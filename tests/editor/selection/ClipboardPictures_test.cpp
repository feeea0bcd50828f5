#include "editor/selection/ClipboardPictures.h"

#include "editor/selection/OfferedClipboard.h"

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
    ClipboardAsks asks;
    clipboard->setMimeData(new OfferedClipboard(GetParam().formats, &asks));
    for (int pass = 0; pass < 10; ++pass)
        EXPECT_EQ(ClipboardPictures::holdsPicture(), GetParam().picture);
    QCoreApplication::processEvents();
    EXPECT_EQ(ClipboardPictures::holdsPicture(), GetParam().picture);
    EXPECT_EQ(asks.formats, 1);
    EXPECT_TRUE(asks.data.isEmpty());

    ClipboardAsks asksAfterChange;
    clipboard->setMimeData(new OfferedClipboard({QStringLiteral("image/png")}, &asksAfterChange));
    QCoreApplication::processEvents();  // asked right after the change
    EXPECT_EQ(asksAfterChange.formats, 1);
    EXPECT_TRUE(ClipboardPictures::holdsPicture());
    EXPECT_EQ(asksAfterChange.formats, 1);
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

// ---- what a paste asks of the clipboard's owner

namespace {

QImage sample()
{
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(8 * x, 40 * y, 248));
    return image;
}

struct PasteCase {
    const char* name;
    QStringList formats;
    QMap<QString, QVariant> sent;
    QString asked;  // the one format a paste asks for; empty: none
    bool picture;
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class ClipboardPastes : public ::testing::TestWithParam<PasteCase> {
protected:
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
};

const QString Png = QStringLiteral("image/png");
const QString Bmp = QStringLiteral("image/bmp");
const QString Jpeg = QStringLiteral("image/jpeg");
const QString Text = QStringLiteral("text/plain");
const QString QtImage = QStringLiteral("application/x-qt-image");

} // namespace

// A paste asks the owner for the data of one format at most, and none when
// the formats kept offer no picture; a paste that found no picture (the
// owner did not answer, refused, or sent what does not decode) is not asked
// for again until the clipboard changes, and the menus then see none.
TEST_P(ClipboardPastes, AskTheOwnerOnceForTheOneFormatTaken)
{
    const PasteCase& c = GetParam();
    ClipboardPictures::watch();
    ClipboardAsks asks;
    QGuiApplication::clipboard()->setMimeData(new OfferedClipboard(c.formats, &asks, c.sent));
    QCoreApplication::processEvents();  // the formats are asked for right after the change
    const QStringList once = c.asked.isEmpty() ? QStringList() : QStringList{c.asked};

    const PicturePtr first = ClipboardPictures::take();
    EXPECT_EQ(asks.data, once);
    ASSERT_EQ(bool(first), c.picture);
    if (first) {
        const PicturePtr expected = ClipboardPictures::pictureOf(sample());
        EXPECT_TRUE(first->samePixels(*expected));
    }

    // A picture is asked for again by the next paste; no picture is not.
    const PicturePtr second = ClipboardPictures::take();
    EXPECT_EQ(bool(second), c.picture);
    EXPECT_EQ(asks.data, c.picture ? once + once : once);
    EXPECT_EQ(ClipboardPictures::holdsPicture(), c.picture);
    EXPECT_EQ(asks.formats, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, ClipboardPastes,
    ::testing::Values(
        PasteCase{"OwnerThatDoesNotAnswer", {}, {}, {}, false},
        PasteCase{"Text", {Text}, {{Text, QByteArray("a text")}}, {}, false},
        // Of several picture formats the PNG alone, wherever it stands.
        PasteCase{"PngAmongPictures",
                  {Text, Bmp, Jpeg, QtImage, Png},
                  {{Bmp, imageFileBytes(sample(), "BMP")}, {Png, imageFileBytes(sample(), "PNG")}},
                  Png,
                  true},
        PasteCase{"Bmp", {Text, Bmp}, {{Bmp, imageFileBytes(sample(), "BMP")}}, Bmp, true},
        // This program's own clipboard holds the image itself.
        PasteCase{"QtImageAlone", {QtImage}, {{QtImage, sample()}}, QtImage, true},
        PasteCase{"RefusedPicture", {Png, Bmp}, {{Bmp, imageFileBytes(sample(), "BMP")}}, Png, false},
        PasteCase{"PictureThatDoesNotDecode", {Png}, {{Png, QByteArray("\x89PNG but no more")}}, Png, false},
        // Bytes that are no BMP, though offered as one, are decoded by what
        // they hold.
        PasteCase{"PngOfferedAsBmp", {Bmp}, {{Bmp, imageFileBytes(sample(), "PNG")}}, Bmp, true}),
    [](const ::testing::TestParamInfo<PasteCase>& i) { return std::string(i.param.name); });

// A clipboard that changes while a paste waits for the owner that held it
// is asked for its formats anew: the paste's finding no picture is kept for
// the owner it asked, not for the next one.
TEST(ClipboardPictures, AChangeWhileAPasteWaitsIsAskedForAnew)
{
    ClipboardPictures::watch();
    QClipboard* clipboard = QGuiApplication::clipboard();
    ClipboardAsks asks;
    auto* offer = new OfferedClipboard({Png}, &asks);
    // Qt takes note of another program's taking the clipboard while it
    // waits for the owner it asked.
    offer->whileAsked = [clipboard] { emit clipboard->dataChanged(); };
    clipboard->setMimeData(offer);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ClipboardPictures::take());
    EXPECT_TRUE(ClipboardPictures::holdsPicture());
    EXPECT_EQ(asks.formats, 2);
    clipboard->clear();
}
