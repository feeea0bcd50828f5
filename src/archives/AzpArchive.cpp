#include "archives/AzpArchive.h"

#include "app/FileTypes.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <QFile>
#include <algorithm>
#include <numeric>

namespace AzpArchive {

using ArchiveMembers::endsWithIgnoringCase;

Directory readDirectory(const QByteArray& archive) { return readDirectory(archive, archive.size()); }

Directory readDirectory(const QByteArray& head, qint64 fileLength)
{
    Directory directory;
    if (fileLength <= 0) {
        directory.status = DirectoryStatus::EmptyFile;
        return directory;
    }
    ByteReader reader(head, ByteOrder::LittleEndian);
    directory.count = reader.readS32();
    if (directory.count > AzpMaxEntries) {
        directory.status = DirectoryStatus::TooManyEntries;
        return directory;
    }
    // At least one byte must follow the directory; this also catches a
    // directory cut short.
    if (fileLength <= directoryEnd(directory.count) || head.size() < directoryEnd(directory.count)) {
        directory.status = DirectoryStatus::EndAfterHeader;
        return directory;
    }
    directory.members.reserve(size_t(std::max(0, directory.count)));
    for (int i = 0; i < directory.count; ++i) {
        ArchiveMember member;
        member.name = ArchiveMembers::nameFromField(reader.readBytes(AzpNameSize));
        member.offset = reader.readS32();
        member.size = reader.readS32();
        directory.members.push_back(std::move(member));
    }
    return directory;
}

bool qualifies(const QByteArray& fileName)
{
    if (!fileName.contains('.'))
        return true;
    for (const char* ending : {".TEX", ".TE", ".T", ".SPR", ".SP", ".S", ".FX", ".F"})
        if (endsWithIgnoringCase(fileName, ending))
            return true;
    return false;
}

QByteArray storedName(const QByteArray& fileName)
{
    static const struct {
        const char* ending;
        const char* replacement;
    } mapping[] = {{".TE", ".tex"}, {".T", ".tex"}, {".SP", ".spr"}, {".S", ".spr"}, {".F", ".fx"}};
    for (const auto& row : mapping)
        if (endsWithIgnoringCase(fileName, row.ending))
            return fileName.left(fileName.size() - qsizetype(qstrlen(row.ending))) + row.replacement;
    return fileName;
}

void sortByName(std::vector<ArchiveSource>& sources)
{
    const size_t count = sources.size();
    std::vector<QString> names;
    names.reserve(count);
    for (const ArchiveSource& source : sources)
        names.push_back(QFile::decodeName(source.name));
    // The names compare as if padded with NUL up to AzpNameSize bytes: a NUL
    // sorts before every character, so only names that are equal but for
    // letter case and byte length need the padding's say, and there the
    // longer padding (the shorter name in bytes) comes last.
    const auto padding = [&](size_t i) { return std::max<qsizetype>(0, AzpNameSize - sources[i].name.size()); };
    const auto less = [&](size_t a, size_t b) {
        const int order = QString::compare(names[a], names[b], Qt::CaseInsensitive);
        return order != 0 ? order < 0 : padding(a) < padding(b);
    };

    // Rank every name once (equal names share a rank) ...
    std::vector<size_t> byName(count);
    std::iota(byName.begin(), byName.end(), size_t(0));
    std::stable_sort(byName.begin(), byName.end(), less);
    std::vector<int> rank(count, 0);
    for (size_t i = 1; i < count; ++i)
        rank[byName[i]] = rank[byName[i - 1]] + (less(byName[i - 1], byName[i]) ? 1 : 0);

    // ... then run the selection sort on the ranks: it exchanges entries, so
    // equal names end up in its order, not in the order they were found.
    for (size_t k = 0; k + 1 < count; ++k) {
        size_t smallest = k;
        for (size_t l = k + 1; l < count; ++l)
            if (rank[l] < rank[smallest])
                smallest = l;
        if (smallest != k) {
            std::swap(sources[k], sources[smallest]);
            std::swap(rank[k], rank[smallest]);
        }
    }
}

qint64 directoryEnd(int count) { return DirectoryStart + qint64(AzpEntrySize) * std::max(0, count); }

qint64 archiveLength(const std::vector<ArchiveSource>& sources)
{
    return ArchiveMembers::totalLength(directoryEnd(int(sources.size())), sources);
}

QByteArray buildDirectory(const std::vector<ArchiveSource>& sources)
{
    const int count = int(sources.size());
    ByteWriter writer(ByteOrder::LittleEndian);
    writer.reserve(directoryEnd(count));
    writer.writeS32(count);
    qint64 offset = directoryEnd(count);
    for (const ArchiveSource& source : sources) {
        const QByteArray name = source.name.left(AzpNameSize);
        writer.writeBytes(name);
        writer.writeZeros(AzpNameSize - name.size());
        writer.writeS32(int32_t(offset));
        writer.writeS32(int32_t(source.size));
        offset += source.size;
    }
    return writer.take();
}

QString memberFileType(const QByteArray& name)
{
    if (endsWithIgnoringCase(name, ".TEX"))
        return FileTypes::pSpecialTEX.Name;
    if (endsWithIgnoringCase(name, ".SPR"))
        return FileTypes::pSpecialCC5sprites.Name;
    if (endsWithIgnoringCase(name, ".FX"))
        return FileTypes::pSpecialFX.Name;
    return FileTypes::pAnyFile.Name;
}

} // namespace AzpArchive
