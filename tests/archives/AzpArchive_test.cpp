/*
 * Tests the AZP directory writer and reader against bytes spelled out by azpBytes, then the rules
 * that decide which found files are packed and under what name, the case-insensitive sort of
 * sources, and the member kinds derived from name endings. The directory reader is run over sound
 * and broken archives, and the sort is checked for where it leaves names that compare equal.
 */
#include "archives/AzpArchive.h"
#include "archives/ArchiveTestSupport.h"

#include <gtest/gtest.h>

using namespace AzpArchive;

namespace {

// Name and path are both the given text and each size is 1, so the sort tests can compare names
// alone.
std::vector<ArchiveSource> sourcesNamed(const std::vector<const char*>& names)
{
    std::vector<ArchiveSource> sources;
    for (const char* name : names)
        sources.push_back({QByteArray(name), QByteArray(name), 1});
    return sources;
}

std::vector<QByteArray> namesOf(const std::vector<ArchiveSource>& sources)
{
    std::vector<QByteArray> names;
    for (const ArchiveSource& s : sources)
        names.push_back(s.name);
    return names;
}

} // namespace

TEST(AzpFormat, DirectoryOfThreeMembersIsLaidOutBackToBack)
{
    const std::vector<ArchiveSource> sources = {{"a.tex", "a", 100}, {"b.spr", "b", 0}, {"c.fx", "c", 50}};
    const QByteArray directory = buildDirectory(sources);
    // Entries at 4, 268 and 532; data at 796, 896 and 896; the file ends at 946.
    EXPECT_EQ(directory, azpBytes(3, {{"a.tex", 796, 100}, {"b.spr", 896, 0}, {"c.fx", 896, 50}}, {}));
    EXPECT_EQ(directory.size(), 796);
    // Each entry takes 264 bytes (256 name, 4 offset, 4 size), so the names start at 4, 268 and
    // 532.
    EXPECT_EQ(directory.mid(268, 5), QByteArray("b.spr"));
    EXPECT_EQ(directory.mid(532, 4), QByteArray("c.fx"));
    // 796 directory bytes plus 100 + 0 + 50 data bytes give 946.
    EXPECT_EQ(archiveLength(sources), 946);
    // 1500 entries end the directory at 4 + 264 * 1500 = 396004.
    EXPECT_EQ(directoryEnd(AzpMaxEntries), 4 + 264 * 1500);
}

TEST(AzpFormat, NameFieldsKeepTheirBytesAndLengths)
{
    const QByteArray full(256, 'n');
    const QByteArray tooLong = QByteArray(256, 'l') + QByteArray(44, 'x');
    const QByteArray directory = buildDirectory({{full, "f", 1}, {tooLong, "l", 1}});
    // A 256-byte name fills its field without a NUL; a longer one is cut.
    EXPECT_EQ(directory.mid(4, 256), full);
    EXPECT_EQ(directory.mid(4 + 264, 256), QByteArray(256, 'l'));

    // The appended "xy" are the two one-byte members; without data after the directory the reader
    // reports EndAfterHeader instead of Ok.
    const Directory read = readDirectory(directory + "xy");
    ASSERT_EQ(read.status, DirectoryStatus::Ok);
    ASSERT_EQ(read.members.size(), 2u);
    EXPECT_EQ(read.members[0].name, full);
    EXPECT_EQ(read.members[1].name, QByteArray(256, 'l'));
    // The directory ends at 532 and the first member takes one byte, so the second starts at 533.
    EXPECT_EQ(read.members[1].offset, 4 + 2 * 264 + 1);
}

TEST(AzpFormat, NulBytesInsideANameFieldAreDropped)
{
    Bytes field(false);
    // One entry: "ab", a NUL, "cd" and 251 zeros fill the 256-byte field; offset 268 points just
    // past the directory, size 1, then the data byte "z".
    field.i32(1).raw("ab").zeros(1).raw("cd").zeros(251).i32(268).i32(1).raw("z");
    const Directory read = readDirectory(field);
    ASSERT_EQ(read.status, DirectoryStatus::Ok);
    EXPECT_EQ(read.members[0].name, QByteArray("abcd"));
}

class AzpDirectoryRead : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(AzpDirectoryRead, StopsWhereTheArchiveStops)
{
    // The cases cover the 1500-entry limit, archives ending at or inside the directory, and counts
    // of zero or below followed by a byte, which read as Ok with no members.
    const Directory read = readDirectory(GetParam().archive);
    EXPECT_EQ(read.status, GetParam().status);
    EXPECT_EQ(read.members.size(), GetParam().members);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, AzpDirectoryRead,
    ::testing::ValuesIn(azpDirectoryCases()),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AzpFormat, MembersAreTakenAsStored)
{
    // Offsets and sizes outside the data, negative ones too, come back exactly as stored.
    const Directory read = readDirectory(azpBytes(2, {{"late", 600, 3}, {"early", -4, -1}}, "abc"));
    ASSERT_EQ(read.status, DirectoryStatus::Ok);
    EXPECT_EQ(read.members[0].offset, 600);
    EXPECT_EQ(read.members[0].size, 3);
    EXPECT_EQ(read.members[1].offset, -4);
    EXPECT_EQ(read.members[1].size, -1);
}

struct EndingCase {
    const char* found;
    bool packed;
    const char* stored;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.found; }

class AzpEndings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(AzpEndings, DecideWhatIsPackedAndUnderWhichName)
{
    // A found name with no ending is packed unchanged; a short ".t"/".te", ".s"/".sp" or ".f" is
    // completed to ".tex", ".spr" or ".fx" in lower case, while a full ending keeps its case; any
    // other ending is not packed.
    EXPECT_EQ(qualifies(GetParam().found), GetParam().packed);
    if (GetParam().packed) {
        EXPECT_EQ(storedName(GetParam().found), QByteArray(GetParam().stored));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, AzpEndings,
                         ::testing::Values(EndingCase{"HULL.TE", true, "HULL.tex"}, EndingCase{"hull.t", true, "hull.tex"},
                                           EndingCase{"Turret.Sp", true, "Turret.spr"},
                                           EndingCase{"gun.F", true, "gun.fx"}, EndingCase{"Hull.TeX", true, "Hull.TeX"},
                                           EndingCase{"SMOKE", true, "SMOKE"}, EndingCase{"A.T", true, "A.tex"},
                                           EndingCase{"A.TE", true, "A.tex"}, EndingCase{"A.tex", true, "A.tex"},
                                           EndingCase{"tank.s", true, "tank.spr"}, EndingCase{"fire.Fx", true, "fire.Fx"},
                                           EndingCase{"hull.tga", false, ""}, EndingCase{"read.txt", false, ""},
                                           EndingCase{"a.tex.bak", false, ""}, EndingCase{"ARCHIVE.AZP", false, ""}),
                         [](const auto& info) {
                             // Test names cannot hold dots, so each becomes an underscore.
                             std::string name = info.param.found;
                             for (char& c : name)
                                 if (c == '.')
                                     c = '_';
                             return name;
                         });

struct SortCase {
    const char* label;
    std::vector<const char*> found;
    std::vector<const char*> sorted;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.label; }

class AzpSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(AzpSort, OrdersNamesWithoutRegardToCase)
{
    std::vector<ArchiveSource> sources = sourcesNamed(GetParam().found);
    // Names are compared without regard to case, and a selection sort's exchanges decide where
    // equal names end up, so their found order is not kept.
    sortByName(sources);
    std::vector<QByteArray> expected;
    for (const char* name : GetParam().sorted)
        expected.push_back(name);
    EXPECT_EQ(namesOf(sources), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AzpSort,
    ::testing::Values(SortCase{"TwoNames", {"B.tex", "A.tex"}, {"A.tex", "B.tex"}},
                      SortCase{"ThreeTanks", {"tank3", "tank1", "tank2"}, {"tank1", "tank2", "tank3"}},
                      SortCase{"CaseIgnored", {"ABD.tex", "abc.tex"}, {"abc.tex", "ABD.tex"}},
                      SortCase{"PrefixFirst", {"hull.tex.x", "hull.tex", "hull"}, {"hull", "hull.tex", "hull.tex.x"}},
                      // Equal names end up as the selection sort leaves them:
                      // the exchange moves "Ba" behind "bA".
                      SortCase{"EqualNamesInSelectionOrder", {"Ba.tex", "bA.tex", "b_.tex"}, {"b_.tex", "bA.tex", "Ba.tex"}},
                      // The Kelvin sign equals "K" without regard to case but
                      // takes three bytes: less NUL padding puts it first.
                      SortCase{"PaddingDecidesEqualNames", {"K", "\xE2\x84\xAA"}, {"\xE2\x84\xAA", "K"}},
                      SortCase{"Empty", {}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AzpFormat, EqualNamesKeepTheirOwnSources)
{
    std::vector<ArchiveSource> sources = {{"B", "first", 1}, {"b", "second", 2}, {"a", "third", 3}};
    // Whole sources are exchanged, so each path and size stays with its name: "a" is picked first
    // and swapped with "B", giving a, b, B.
    sortByName(sources);
    EXPECT_EQ(sources[0].path, QByteArray("third"));
    EXPECT_EQ(sources[0].size, 3);
    // The exchange of the first step carried "B" to the end.
    EXPECT_EQ(sources[1].path, QByteArray("second"));
    EXPECT_EQ(sources[2].path, QByteArray("first"));
}

TEST(AzpFormat, MemberKindsFollowTheNameEnding)
{
    const struct {
        const char* name;
        const char* type;
    } cases[] = {{"hull.tex", "special/TEX"}, {"gun.Spr", "special/CC5sprites"}, {"fire.fx", "special/FX"},
                 {"hull.te", "any file"},     {"FX", "any file"},               {"x.TEXT", "any file"}};
    // Only a full ".tex", ".spr" or ".fx" ending, in any case, gives a special type; a short
    // ending, a bare "FX" with no dot or a longer ending such as ".TEXT" is "any file".
    for (const auto& c : cases)
        EXPECT_EQ(memberFileType(c.name), QString(c.type)) << c.name;
}
