/*
 * Tests how ArchiveMembers judges one directory entry in an archive of 100 bytes, and how it turns
 * a fixed-size name field into a name. The cases refuse a name that is empty, "." or "..", or that
 * holds "/", while backslashes, colons, leading dots and bytes that are not valid text all pass.
 */
#include "archives/ArchiveMembers.h"

#include <gtest/gtest.h>

// One table row; its braces give the member's name, offset and size in that order.
struct MemberCase {
    const char* label;
    ArchiveMember member;
    MemberProblem problem;
};

// Lets gtest print a failing row by its label instead of its raw bytes.
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.label; }

class MemberProblems : public ::testing::TestWithParam<MemberCase> {};

// In an archive of 100 bytes.
TEST_P(MemberProblems, KeepEveryMemberAFileInsideTheFolder)
{
    // With 100 bytes, {"a", 80, 20} ends exactly at the end and passes, while {"a", 81, 20} ends
    // at 101 and is refused.
    EXPECT_EQ(ArchiveMembers::problemOf(GetParam().member, 100), GetParam().problem);
}

// The LargestFields row expects a refusal, so offset plus size must not wrap around into range.
INSTANTIATE_TEST_SUITE_P(
    Members, MemberProblems,
    ::testing::Values(
        MemberCase{"PlainName", {"hull.tex", 10, 20}, MemberProblem::None},
        MemberCase{"BackslashIsACharacter", {"..\\x", 10, 20}, MemberProblem::None},
        MemberCase{"ColonIsACharacter", {"C:x", 10, 20}, MemberProblem::None},
        MemberCase{"LeadingDotIsAName", {".hidden", 10, 20}, MemberProblem::None},
        MemberCase{"Utf8Name", {"t\xc3\xa4nk", 10, 20}, MemberProblem::None},
        MemberCase{"EmptyName", {"", 10, 20}, MemberProblem::UnusableName},
        MemberCase{"Dot", {".", 10, 20}, MemberProblem::UnusableName},
        MemberCase{"DotDot", {"..", 10, 20}, MemberProblem::UnusableName},
        MemberCase{"ParentFolder", {"../x", 10, 20}, MemberProblem::UnusableName},
        MemberCase{"AbsolutePath", {"/home/u/x", 10, 20}, MemberProblem::UnusableName},
        MemberCase{"SubFolder", {"sub/x", 10, 20}, MemberProblem::UnusableName},
        MemberCase{"Latin1Name", {"t\xe4nk.tex", 10, 20}, MemberProblem::None},
        MemberCase{"NoCharactersAtAll", {"\xff\xfe\x80", 10, 20}, MemberProblem::None},
        MemberCase{"EndsAtTheEnd", {"a", 80, 20}, MemberProblem::None},
        MemberCase{"EmptyAtTheEnd", {"a", 100, 0}, MemberProblem::None},
        MemberCase{"RunsPastTheEnd", {"a", 81, 20}, MemberProblem::DataOutsideArchive},
        MemberCase{"StartsPastTheEnd", {"a", 101, 0}, MemberProblem::DataOutsideArchive},
        MemberCase{"NegativeOffset", {"a", -1, 5}, MemberProblem::DataOutsideArchive},
        MemberCase{"NegativeSize", {"a", 10, -1}, MemberProblem::DataOutsideArchive},
        MemberCase{"LargestFields", {"a", INT32_MAX, INT32_MAX}, MemberProblem::DataOutsideArchive}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ArchiveMembersNames, NameFieldsDropEveryNul)
{
    // The length 7 is needed because the plain constructor would stop at the first NUL. NULs in
    // the middle go too, so "ab\0cd\0\0" gives "abcd".
    EXPECT_EQ(ArchiveMembers::nameFromField(QByteArray("ab\0cd\0\0", 7)), QByteArray("abcd"));
    // The empty result is a name that problemOf refuses as UnusableName.
    EXPECT_EQ(ArchiveMembers::nameFromField(QByteArray(13, '\0')), QByteArray());
}
