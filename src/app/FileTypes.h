#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// One named file type: its extensions (each with its leading ".", several
// separated by ";", empty for none) and its Macintosh type and creator codes.
struct FileType {
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;

    // The extensions without their dots, as stored ("NSD", "ZSD").
    QStringList extensionList() const;
    // The file dialog filter: the name and every extension in both letter
    // cases, "special/TEX (*.TEX *.tex)"; a type without extensions matches
    // every file, "any file (*)".
    QString dialogFilter() const;
};

// The program's file-type set. The rest of the program names a type by its
// name: in file dialog filters (a ";"-separated list of names) and when it
// creates a file.
namespace FileTypes {

extern const FileType pText;
extern const FileType pSpecialAny;
extern const FileType pAnyFile;
extern const FileType pSpecialCC2TXTF;
extern const FileType pSpecialCC5sprites;
extern const FileType pSpecialCC3sprites;
extern const FileType pSpecialCC2sprites;
extern const FileType pSpecialTEX;
extern const FileType pSpecialNNT;
extern const FileType pSpecialNNH;
extern const FileType pSpecialNST;
extern const FileType pSpecialNSH;
extern const FileType pSpecialZNT;
extern const FileType pSpecialZNH;
extern const FileType pSpecialZST;
extern const FileType pSpecialZSH;
extern const FileType pSpecialCC3GunTXTF;
extern const FileType pSpecialAZP;
extern const FileType pSpecialFX;
extern const FileType pTARGAGraphicsFile;
extern const FileType pSpecialFolder;
extern const FileType pSpecialZFX;
extern const FileType pSpecialUmbrakPreferencesFile;

// All 23 types in their registration order.
const std::vector<const FileType*>& all();

// The type of that name (exact letter case); null when there is none.
const FileType* find(const QString& name);

// The dialog filters of a ";"-separated list of type names, in list order,
// e.g. "special/TEX;any file". Names that are not in the set are left out.
QStringList dialogFilters(const QString& typeNames);

// Gives a newly created file the Macintosh type and creator of its type.
// This platform keeps no such codes, so nothing is written.
void applyToNewFile(const QString& path, const QString& typeName);
// The same for a file named by its native path (FileIO::nativePath).
void applyToNewFile(const QByteArray& nativePath, const QString& typeName);

} // namespace FileTypes
