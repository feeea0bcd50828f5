/*
 * Tests the table behind FileTypes. It checks the number of types and their order, that each name
 * is unique, and that the Mac type and creator codes keep their length and letter case. It also
 * checks that find returns the table's own entries and that dialogFilters turns a ';'-separated
 * list of type names into file-dialog filter strings.
 */
#include "app/FileTypes.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(FileTypes, TheSetHoldsTwentyThreeDistinctNames)
{
    const auto& types = FileTypes::all();
    // The size is compared with 23u because the container's size is unsigned. Without the u, the
    // comparison would mix signed and unsigned values.
    ASSERT_EQ(types.size(), 23u);
    QSet<QString> names;
    for (const FileType* t : types) {
        names.insert(t->Name);
        EXPECT_EQ(t->MacType.size(), 4) << t->Name.toStdString();
        EXPECT_EQ(t->MacCreator.size(), 4) << t->Name.toStdString();
        // find returns the pointer held in the table, so the test compares identity, not equal
        // copies.
        EXPECT_EQ(FileTypes::find(t->Name), t);
    }
    EXPECT_EQ(names.size(), 23);
    EXPECT_EQ(types.front()->Name, "text");
    EXPECT_EQ(types.back()->Name, "special/Umbrak Preferences file");
    // These names look like type names but are not in the table, so find must answer nullptr for
    // each of them.
    for (const char* unknown : {"special/CC2BGM", "special/CC2OVM", "special/CC2MMM", "special/PIX", "special/tex"})
        EXPECT_EQ(FileTypes::find(unknown), nullptr) << unknown;
}

TEST(FileTypes, CodesKeepTheirLetterCase)
{
    struct Case {
        const char* name;
        const char* type;
        const char* creator;
    } const cases[] = {
        {"special/Umbrak Preferences file", "ttxt", "UMBK"},
        {"special/ZFX", "CC3Z", "CC2s"},
        {"special/CC2TXTF", "txtr", "ABTF"},
        {"special/NNH", "CC3t", "RtBM"},
        {"special/CC3GunTXTF", "CC3T", "CC2t"},
        {"any file", "????", "????"},
        {"TARGA graphics file", "TPIC", "ogle"},
    };
    // The ASSERT ends this test before t is dereferenced when a name is missing.
    for (const Case& c : cases) {
        const FileType* t = FileTypes::find(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->MacType, c.type) << c.name;
        EXPECT_EQ(t->MacCreator, c.creator) << c.name;
    }
}

// Each requested type becomes "name (patterns)", in the requested order and not sorted. A type
// without extensions gets "(*)". The cases pin which letter case of each extension comes first,
// for example TEX before tex but targa before TARGA.
TEST(FileTypes, FiltersListEveryExtensionInBothLetterCases)
{
    struct Case {
        const char* names;
        QStringList filters;
    } const cases[] = {
        {"special/TEX;any file", {"special/TEX (*.TEX *.tex)", "any file (*)"}},
        {"any file;special/CC5sprites;special/CC3sprites;special/CC2sprites",
         {"any file (*)", "special/CC5sprites (*)", "special/CC3sprites (*.NSD *.nsd *.ZSD *.zsd)",
          "special/CC2sprites (*)"}},
        {"TARGA graphics file", {"TARGA graphics file (*.targa *.TARGA *.tga *.TGA)"}},
        {"special/CC3GunTXTF", {"special/CC3GunTXTF (*.NNH *.nnh *.ZNH *.znh *.NSH *.nsh *.ZSH *.zsh)"}},
        {"special/Umbrak Preferences file", {"special/Umbrak Preferences file (*.INI *.ini)"}},
        {"special/PIX;special/AZP", {"special/AZP (*.AZP *.azp)"}},  // unknown names are left out
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileTypes::dialogFilters(c.names), c.filters) << c.names;
}

TEST(FileTypes, GunTextureExtensionsBelongToTwoTypes)
{
    // Each of these four extensions is expected to be listed by exactly two types.
    for (const char* ext : {"NNH", "ZNH", "NSH", "ZSH"}) {
        int owners = 0;
        for (const FileType* t : FileTypes::all())
            owners += t->extensionList().contains(ext);
        EXPECT_EQ(owners, 2) << ext;
    }
}
