/*
 * Checks the archive header built from a source list, the archive length, the directory read back
 * from archive bytes, the name filter and the member type taken from a name's ending. The header
 * has a fixed size: a 4-byte count, then 600 name slots of 13 bytes, 600 offsets and 600 sizes of
 * 4 bytes, with member data after it.
 */
#include "archives/ZfxArchive.h"
#include "archives/ArchiveTestSupport.h"

#include <gtest/gtest.h>

using namespace ZfxArchive;

TEST(ZfxFormat, OneFileMakesTheFixedHeaderAndItsData)
{
    const std::vector<ArchiveSource> sources = {{"ABCDE", "x", 10}};
    const QByteArray header = buildHeader(sources);
    Bytes expected(false);
    // 4 + 600 * 13 + 600 * 4 + 600 * 4 = 12604, which is also the first member's offset; the
    // 5-letter name is padded with 8 NULs to fill its slot.
    expected.i32(1).raw("ABCDE").zeros(8).zeros(599 * 13).i32(12604).zeros(599 * 4).i32(10).zeros(599 * 4);
    EXPECT_EQ(header, expected.bytes());
    EXPECT_EQ(header.size(), 12604);
    // The first offset field starts at 4 + 600 * 13 = 7804, and these four bytes pin the byte
    // order it is written in.
    EXPECT_EQ(header.mid(7804, 4), QByteArray("\x3C\x31\x00\x00", 4));
    EXPECT_EQ(archiveLength(sources), 12614);
}

TEST(ZfxFormat, OffsetsFollowTheSizesInListingOrder)
{
    const std::vector<ArchiveSource> sources = {{"A", "a", 100}, {"EMPTY", "e", 0}, {"B", "b", 50}};
    // A zero-size member takes no bytes, so EMPTY and B share offset 12704, and the length is
    // 12604 + 100 + 0 + 50 = 12754.
    EXPECT_EQ(buildHeader(sources), zfxBytes(3, {{"A", 12604, 100}, {"EMPTY", 12704, 0}, {"B", 12704, 50}}, {}));
    EXPECT_EQ(archiveLength(sources), 12754);
}

TEST(ZfxFormat, ATwelveByteNameKeepsOneNul)
{
    const QByteArray header = buildHeader({{"ABCDEFGH.NSD", "x", 1}});
    // Twelve letters and one NUL fill the 13-byte slot exactly.
    EXPECT_EQ(header.mid(4, 13), QByteArray("ABCDEFGH.NSD\0", 13));
}

class ZfxDirectoryRead : public ::testing::TestWithParam<ZfxCase> {};

TEST_P(ZfxDirectoryRead, ReplacesZeroSizesAndStopsAtTheEnd)
{
    const Directory read = readDirectory(GetParam().archive);
    EXPECT_EQ(read.status, GetParam().status);
    EXPECT_EQ(read.zeroSizeCount, GetParam().zeroSizes);
    ASSERT_EQ(read.members.size(), GetParam().members.size());
    for (size_t i = 0; i < read.members.size(); ++i) {
        EXPECT_EQ(read.members[i].name, GetParam().members[i].name) << i;
        EXPECT_EQ(read.members[i].offset, GetParam().members[i].offset) << i;
        EXPECT_EQ(read.members[i].size, GetParam().members[i].size) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ZfxDirectoryRead,
    ::testing::ValuesIn(zfxDirectoryCases()),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ZfxFormat, SixHundredEntriesAreRead)
{
    const Directory read = readDirectory(full600());
    ASSERT_EQ(read.status, DirectoryStatus::Ok);
    ASSERT_EQ(read.members.size(), 600u);
    EXPECT_EQ(read.members[599].name, QByteArray("f599"));
    EXPECT_EQ(read.members[599].offset, 12604 + 599);
}

TEST(ZfxFormat, NamesThatTakeNoSlot)
{
    // Only this exact name in any letter case, a leading dot or an empty name is refused; a
    // shorter ending or an extra leading letter is accepted.
    for (const char* name : {"2400BYTE.BIN", "2400byte.bin", "2400Byte.Bin", ".hidden", ""})
        EXPECT_FALSE(acceptsName(name)) << name;
    for (const char* name : {"TANK.NSD", "2400BYTE.BI", "x2400BYTE.BIN"})
        EXPECT_TRUE(acceptsName(name)) << name;
}

TEST(ZfxFormat, MemberKindsFollowTheNameEnding)
{
    // The ending needs its dot and is matched without regard to case.
    EXPECT_EQ(memberFileType("tank.nsd"), QString("special/CC3sprites"));
    EXPECT_EQ(memberFileType("TANK.ZSD"), QString("special/CC3sprites"));
    EXPECT_EQ(memberFileType("TANK.NNH"), QString("any file"));
    EXPECT_EQ(memberFileType("NSD"), QString("any file"));
}
