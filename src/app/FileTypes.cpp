/*
 * Holds the program's named file types, each with its extensions and Macintosh type and creator
 * codes, and turns them into file dialog filters. dialogFilters splits a list of names and looks
 * each one up through find, which walks all() in order. For each type it finds, dialogFilter
 * builds the patterns from extensionList. The applyToNewFile overloads take their arguments and do
 * nothing.
 */
#include "app/FileTypes.h"

// Splits Extensions at ';', drops empty pieces, then trims spaces and one leading dot, so "
// .NSD;;ZSD " gives NSD and ZSD.
QStringList FileType::extensionList() const
{
    QStringList result;
    for (const QString& ext : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString bare = ext.trimmed();
        if (bare.startsWith(QLatin1Char('.')))
            bare.remove(0, 1);
        if (!bare.isEmpty())
            result << bare;
    }
    return result;
}

QString FileType::dialogFilter() const
{
    const QStringList extensions = extensionList();
    // With no extensions, as for pText, the result is "text (*)", which matches every file.
    if (extensions.isEmpty())
        return Name + QStringLiteral(" (*)");
    QStringList patterns;
    for (const QString& ext : extensions) {
        // File names on this platform are case-sensitive: offer the stored
        // spelling and its other letter case.
        const QString variants[] = {ext, ext.toLower(), ext.toUpper()};
        // Duplicates are skipped, so .TEX gives *.TEX then *.tex, since its upper case equals the
        // stored spelling; ".targa;.tga" gives *.targa *.TARGA *.tga *.TGA.
        for (const QString& v : variants) {
            const QString pattern = QStringLiteral("*.") + v;
            if (!patterns.contains(pattern))
                patterns << pattern;
        }
    }
    return Name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

namespace FileTypes {

namespace {
// Builds a type from Latin-1 literals, with its fields in declaration order: name, extensions,
// type code, creator code.
FileType make(const char* name, const char* extensions, const char* macType, const char* macCreator)
{
    return FileType{QString::fromLatin1(name), QString::fromLatin1(extensions), QString::fromLatin1(macType),
                    QString::fromLatin1(macCreator)};
}
} // namespace

const FileType pText = make("text", "", "TEXT", "R*ch");
const FileType pSpecialAny = make("special/any", "", "????", "????");
const FileType pAnyFile = make("any file", "", "????", "????");
const FileType pSpecialCC2TXTF = make("special/CC2TXTF", "", "txtr", "ABTF");
const FileType pSpecialCC5sprites = make("special/CC5sprites", "", "IRPS", "CC2s");
const FileType pSpecialCC3sprites = make("special/CC3sprites", ".NSD;.ZSD", "3SPR", "CC2s");
const FileType pSpecialCC2sprites = make("special/CC2sprites", "", "bSPR", "ABTF");
const FileType pSpecialTEX = make("special/TEX", ".TEX", "CC5T", "RtBM");
const FileType pSpecialNNT = make("special/NNT", ".NNT", "CC3t", "RtBM");
const FileType pSpecialNNH = make("special/NNH", ".NNH", "CC3t", "RtBM");
const FileType pSpecialNST = make("special/NST", ".NST", "CC3t", "RtBM");
const FileType pSpecialNSH = make("special/NSH", ".NSH", "CC3t", "RtBM");
const FileType pSpecialZNT = make("special/ZNT", ".ZNT", "CC3t", "RtBM");
const FileType pSpecialZNH = make("special/ZNH", ".ZNH", "CC3t", "RtBM");
const FileType pSpecialZST = make("special/ZST", ".ZST", "CC3t", "RtBM");
const FileType pSpecialZSH = make("special/ZSH", ".ZSH", "CC3t", "RtBM");
// Shares its four extensions with the NNH, ZNH, NSH and ZSH types; find goes by name, so each of
// these entries is still found.
const FileType pSpecialCC3GunTXTF = make("special/CC3GunTXTF", ".NNH;.ZNH;.NSH;.ZSH", "CC3T", "CC2t");
const FileType pSpecialAZP = make("special/AZP", ".AZP", "CC5A", "RtBM");
const FileType pSpecialFX = make("special/FX", ".FX", "CC3F", "RtBM");
const FileType pTARGAGraphicsFile = make("TARGA graphics file", ".targa;.tga", "TPIC", "ogle");
const FileType pSpecialFolder = make("special/folder", "", "fold", "MACS");
const FileType pSpecialZFX = make("special/ZFX", ".ZFX", "CC3Z", "CC2s");
const FileType pSpecialUmbrakPreferencesFile = make("special/Umbrak Preferences file", ".INI", "ttxt", "UMBK");

const std::vector<const FileType*>& all()
{
    // Built on the first call from the addresses of the namespace constants; this order is the
    // order in which find searches.
    static const std::vector<const FileType*> types = {
        &pText,        &pSpecialAny,        &pAnyFile,           &pSpecialCC2TXTF,    &pSpecialCC5sprites,
        &pSpecialCC3sprites, &pSpecialCC2sprites, &pSpecialTEX, &pSpecialNNT,        &pSpecialNNH,
        &pSpecialNST,  &pSpecialNSH,        &pSpecialZNT,        &pSpecialZNH,        &pSpecialZST,
        &pSpecialZSH,  &pSpecialCC3GunTXTF, &pSpecialAZP,        &pSpecialFX,         &pTARGAGraphicsFile,
        &pSpecialFolder, &pSpecialZFX,      &pSpecialUmbrakPreferencesFile,
    };
    return types;
}

const FileType* find(const QString& name)
{
    // A linear search that compares names exactly and case-sensitively: the first match wins, and
    // an unknown name gives null.
    for (const FileType* type : all())
        if (type->Name == name)
            return type;
    return nullptr;
}

QStringList dialogFilters(const QString& typeNames)
{
    QStringList filters;
    // Empty names from doubled or trailing ';' are skipped, and unknown names add nothing, so
    // "special/TEX;nope" yields one filter.
    for (const QString& name : typeNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const FileType* type = find(name))
            filters << type->dialogFilter();
    return filters;
}

// Neither overload reads its arguments.
void applyToNewFile(const QString&, const QString&) {}
void applyToNewFile(const QByteArray&, const QString&) {}

} // namespace FileTypes
