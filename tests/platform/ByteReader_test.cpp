#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(r.pos(), 3);
    EXPECT_EQ(r.readU8(), 0);
    EXPECT_EQ(r.peekU16At(2), 0);
    EXPECT_EQ(r.peekU16At(-1), 0);

    ByteReader s(QByteArray("abc", 3));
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
    EXPECT_EQ(w.bytes(), QByteArray("\x78\x56\xDD\xCC\xBB\xAA", 6));
    ByteWriter b(ByteOrder::BigEndian);
    b.writeS16(-2);
    b.writeZeros(2);
    EXPECT_EQ(b.bytes(), QByteArray("\xFF\xFE\x00\x00", 4));
}
