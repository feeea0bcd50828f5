/*
 * Tests ByteReader and ByteWriter. A reader decodes integers in the byte order it is given. A
 * read, seek or skip that would pass the end returns zero or false, sets the failed flag and
 * leaves the reader at its end, so later reads give zero too. A writer appends in its own byte
 * order and can overwrite earlier bytes in place.
 */
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <gtest/gtest.h>
#include <limits>

TEST(ByteReader, ReadsBothByteOrders)
{
    const QByteArray bytes("\x12\x34\x56\x78", 4);
    ByteReader big(bytes, ByteOrder::BigEndian);
    EXPECT_EQ(big.readU16(), 0x1234);
    EXPECT_EQ(big.readU16(), 0x5678);
    ByteReader little(bytes, ByteOrder::LittleEndian);
    EXPECT_EQ(little.readU32(), 0x78563412u);
    EXPECT_TRUE(little.atEnd());
    EXPECT_FALSE(little.failed());
}

TEST(ByteReader, RefusesToReadPastItsEnd)
{
    ByteReader r(QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(r.readU16(), 0x0102);
    EXPECT_EQ(r.readU32(), 0u);  // only one byte left
    EXPECT_TRUE(r.failed());
    // The failed four-byte read moved the position to the end, 3, rather than leaving it at 2.
    EXPECT_EQ(r.pos(), 3);
    EXPECT_EQ(r.readU8(), 0);
    // Offset 2 holds one byte, too few for a 16-bit value, and a negative offset yields zero as
    // well.
    EXPECT_EQ(r.peekU16At(2), 0);
    EXPECT_EQ(r.peekU16At(-1), 0);

    ByteReader s(QByteArray("abc", 3));
    // Asked for more than remains, readBytes still returns the three bytes there are, yet marks
    // the reader failed.
    EXPECT_EQ(s.readBytes(10), QByteArray("abc"));
    EXPECT_TRUE(s.failed());
    ByteReader t(QByteArray("abc", 3));
    EXPECT_FALSE(t.seek(4));
    EXPECT_TRUE(t.failed());
    EXPECT_TRUE(t.atEnd());
}

TEST(ByteWriter, WritesBothOrdersAndPatches)
{
    ByteWriter w(ByteOrder::LittleEndian);
    w.writeU16(0x1234);
    w.writeU32(0xAABBCCDD);
    w.patchU16At(0, 0x5678);
    // The patch at offset 0 replaced 0x1234 with 0x5678, stored low byte first as 78 56.
    EXPECT_EQ(w.bytes(), QByteArray("\x78\x56\xDD\xCC\xBB\xAA", 6));
    ByteWriter b(ByteOrder::BigEndian);
    b.writeS16(-2);
    b.writeZeros(2);
    // -2 as 16 bits is 0xFFFE, written high byte first.
    EXPECT_EQ(b.bytes(), QByteArray("\xFF\xFE\x00\x00", 4));
}

TEST(ByteReader, PositionsFromAFileNeverWrapAround)
{
    // Offsets and counts come from hostile files: a sum past the range of a
    // 64-bit position must not come back inside the buffer.
    constexpr qint64 huge = std::numeric_limits<qint64>::max();
    ByteReader r(QByteArray(10, 'a'));
    EXPECT_EQ(r.peekU16At(huge), 0);
    EXPECT_EQ(r.peekU32At(huge - 1), 0u);
    // Offset 6 plus four bytes ends exactly at 10, the length; offset 7 would need an eleventh
    // byte.
    EXPECT_EQ(r.peekU32At(6), 0x61616161u);
    EXPECT_EQ(r.peekU32At(7), 0u);

    ASSERT_TRUE(r.seek(4));
    EXPECT_FALSE(r.skip(huge));
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.readU8(), 0);

    ByteReader back(QByteArray(10, 'a'));
    ASSERT_TRUE(back.seek(4));
    // Skipping -4 from 4 lands on 0, whereas the minimum qint64 would go below the start and
    // fails.
    EXPECT_TRUE(back.skip(-4));
    EXPECT_EQ(back.pos(), 0);
    EXPECT_FALSE(back.skip(std::numeric_limits<qint64>::min()));
    EXPECT_TRUE(back.atEnd());
}
