/*
 * Tests the 15-bit color packing in App. IntegerToColor reads red from bits 10–14, green from bits
 * 5–9 and blue from bits 0–4, and multiplies each by 8. ColorToInteger packs the top five bits of
 * each channel back. A round trip keeps only the low 15 bits of the integer and the top five bits
 * of each channel.
 */
#include "app/App.h"

#include <gtest/gtest.h>

TEST(ColorConversion, IntegerToColorUsesOnlyBits0To14)
{
    struct Case {
        int value;
        QColor color;
    } const cases[] = {
        {0x7FFF, QColor(248, 248, 248)},  // not white: the low bits stay 0
        {0xFFFF, QColor(248, 248, 248)},  // bit 15 is ignored
        {-1, QColor(248, 248, 248)},
        {0x7C00, QColor(248, 0, 0)},
        {0x03E0, QColor(0, 248, 0)},
        {0x001F, QColor(0, 0, 248)},
        {0x4EE0, QColor(152, 184, 0)},
        {0x7D91, QColor(248, 96, 136)},
        {0x0421, QColor(8, 8, 8)},
        {0, QColor(0, 0, 0)},
    };
    // Worked case: for 0x7D91, red is 0x7D91>>10 = 31, green is (0x7D91>>5)&31 = 12 and blue is
    // 0x7D91&31 = 17, which scale to 248, 96 and 136.
    for (const Case& c : cases)
        EXPECT_EQ(App::IntegerToColor(c.value), c.color) << std::hex << c.value;
}

TEST(ColorConversion, ColorToIntegerDropsTheLowThreeBits)
{
    struct Case {
        QColor color;
        int value;
    } const cases[] = {
        {QColor(255, 255, 255), 0x7FFF}, {QColor(7, 7, 7), 0},         {QColor(8, 8, 8), 0x0421},
        {QColor(255, 0, 0), 0x7C00},     {QColor(0, 255, 0), 0x03E0}, {QColor(0, 0, 255), 0x001F},
        {QColor(152, 184, 0), 0x4EE0},   {QColor(159, 191, 7), 0x4EE0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App::ColorToInteger(c.color), c.value) << c.color.name().toStdString();
}

TEST(ColorConversion, RoundTripsKeepTheLow15Bits)
{
    // Stepping by 7 from −70000 to 70000 covers negative values and values above 0xFFFF. For
    // example, −1 comes back as 0x7FFF.
    for (int v = -70000; v <= 70000; v += 7)
        ASSERT_EQ(App::ColorToInteger(App::IntegerToColor(v)), v & 0x7FFF) << v;
    for (int channel = 0; channel < 256; ++channel) {
        const QColor back = App::IntegerToColor(App::ColorToInteger(QColor(channel, 255 - channel, channel / 2)));
        // channel & 0xF8 is the same as (channel >> 3) << 3, which is what survives the packing.
        ASSERT_EQ(back, QColor(channel & 0xF8, (255 - channel) & 0xF8, (channel / 2) & 0xF8)) << channel;
    }
}
