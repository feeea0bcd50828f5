#include "archives/ZfxArchive.h"
#include "archives/ArchiveTestSupport.h"

#include <gtest/gtest.h>

using namespace ZfxArchive;

TEST(ZfxFormat, OneFileMakesTheFixedHeaderAndItsData)
{
    const std::vector<ArchiveSource> sources = {{"ABCDE", "x", 10}};
    const QByteArray header = buildHeader(sources);
    Bytes expected(false);
    expected.i32(1).raw("ABCDE").zeros(8).zeros(599 * 13).i32(12604).zeros(599 * 4).i32(10).zeros(599 * 4);
    EXPECT_EQ(header, expected.bytes());
    EXPECT_EQ(header.size(), 12604);
    EXPECT_EQ(header.mid(7804, 4), QByteArray("\x3C\x31\x00\x00", 4));
    EXPECT_EQ(archiveLength(sources), 12614);
}

TEST(ZfxFormat, OffsetsFollowTheSizesInListingOrder)
{
    const std::vector<ArchiveSource> sources = {{"A", "a", 100}, {"EMPTY", "e", 0}, {"B", "b", 50}};
    EXPECT_EQ(buildHeader(sources), zfxBytes(3, {{"A", 12604, 100}, {"EMPTY", 12704, 0}, {"B", 12704, 50}}, {}));
    EXPECT_EQ(archiveLength(sources), 12754);
}

TEST(ZfxFormat, ATwelveByteNameKeepsOneNul)
{
    const QByteArray header = buildHeader({{"ABCDEFGH.NSD", "x", 1}});
    EXPECT_EQ(header.mid(4, 13), QByteArray("ABCDEFGH.NSD\0", 13));
}

struct ZfxCase {
    const char* label;
    QByteArray archive;
    DirectoryStatus status;
    int zeroSizes;
    std::vector<RawEntry> members;  // as extracted: name, offset, size
};

void PrintTo(const ZfxCase& c, std::ostream* os) { *os << c.label; }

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

// Five entries of 10 bytes; entries 2 and 5 have lost their sizes.
QByteArray fiveWithTwoZeroSizes()
{
    return zfxBytes(5,
                    {{"a", 12604, 10}, {"b", 12614, 0}, {"c", 12624, 10}, {"d", 12634, 10}, {"e", 12644, 0}},
                    filler(50, 1));
}

QByteArray full600()
{
    std::vector<RawEntry> entries;
    for (int i = 0; i < 600; ++i)
        entries.push_back({"f" + QByteArray::number(i), 12604 + i, 1});
    return zfxBytes(600, entries, filler(600, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ZfxDirectoryRead,
    ::testing::Values(
        ZfxCase{"EmptyFile", {}, DirectoryStatus::EmptyFile, 0, {}},
        ZfxCase{"Count601", zfxBytes(601, {}, "x"), DirectoryStatus::TooManyEntries, 0, {}},
        ZfxCase{"ZeroSizesFromOffsetDistances", fiveWithTwoZeroSizes(), DirectoryStatus::Ok, 2,
                {{"a", 12604, 10}, {"b", 12614, 10}, {"c", 12624, 10}, {"d", 12634, 10}, {"e", 12644, 10}}},
        ZfxCase{"NegativeSizeIsReplacedToo", zfxBytes(2, {{"a", 12604, -3}, {"b", 12607, 2}}, "abcde"),
                DirectoryStatus::Ok, 1, {{"a", 12604, 3}, {"b", 12607, 2}}},
        // Offsets in descending order: the replacement stays below 1 and
        // the member is empty.
        ZfxCase{"DescendingOffsetsGiveEmptyMembers", zfxBytes(2, {{"a", 12606, 0}, {"b", 12604, 2}}, "xyzw"),
                DirectoryStatus::Ok, 1, {{"a", 0, 0}, {"b", 12604, 2}}},
        ZfxCase{"LastPastTheEndIsEmpty", zfxBytes(1, {{"a", 99999, 0}}, "xy"), DirectoryStatus::Ok, 1, {{"a", 0, 0}}},
        ZfxCase{"NameWithNulInside", zfxBytes(1, {{QByteArray("ab\0cd", 5), 12604, 1}}, "x"), DirectoryStatus::Ok, 0,
                {{"abcd", 12604, 1}}},
        ZfxCase{"ThirteenByteName", zfxBytes(1, {{"ABCDEFGHI.NSD", 12604, 1}}, "x"), DirectoryStatus::Ok, 0,
                {{"ABCDEFGHI.NSD", 12604, 1}}},
        // The archive ends inside the size table: the sizes read are still
        // counted, those beyond its end are not.
        ZfxCase{"CutInTheSizeTable", fiveWithTwoZeroSizes().left(10204 + 4 * 2), DirectoryStatus::EndAfterHeader, 1,
                {}},
        ZfxCase{"CutInTheOffsetTable", fiveWithTwoZeroSizes().left(8000), DirectoryStatus::EndAfterHeader, 0, {}},
        ZfxCase{"EndsRightAfterTheSizes", zfxBytes(5, {}, {}).left(10204 + 20), DirectoryStatus::EndAfterHeader, 5, {}},
        ZfxCase{"CountZeroEndsAtTheSizeTable", zfxBytes(0, {}, {}).left(10204), DirectoryStatus::EndAfterHeader, 0, {}},
        ZfxCase{"CountZeroAndOneMoreByte", zfxBytes(0, {}, {}).left(10205), DirectoryStatus::Ok, 0, {}},
        ZfxCase{"NegativeCount", zfxBytes(-1, {}, {}), DirectoryStatus::Ok, 0, {}},
        ZfxCase{"ShorterThanTheCount", QByteArray("\x05", 1), DirectoryStatus::EndAfterHeader, 0, {}}),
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
    for (const char* name : {"2400BYTE.BIN", "2400byte.bin", "2400Byte.Bin", ".hidden", ""})
        EXPECT_FALSE(acceptsName(name)) << name;
    for (const char* name : {"TANK.NSD", "2400BYTE.BI", "x2400BYTE.BIN"})
        EXPECT_TRUE(acceptsName(name)) << name;
}

TEST(ZfxFormat, MemberKindsFollowTheNameEnding)
{
    EXPECT_EQ(memberFileType("tank.nsd"), QString("special/CC3sprites"));
    EXPECT_EQ(memberFileType("TANK.ZSD"), QString("special/CC3sprites"));
    EXPECT_EQ(memberFileType("TANK.NNH"), QString("any file"));
    EXPECT_EQ(memberFileType("NSD"), QString("any file"));
}
