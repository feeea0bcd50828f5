/*
 * Reads and builds the ZFX header: a count, then three fixed tables of ZfxMaxEntries slots each,
 * for names, offsets and sizes. Reading fills members from whatever part of those tables the file
 * reaches and replaces sizes below 1 with offset distances. Building writes all 600 slots, zeroing
 * the unused ones, with offsets counted from the header's end so that members follow back to back
 * in source order.
 */
#include "archives/ZfxArchive.h"

#include "app/FileTypes.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <QtGlobal>
#include <algorithm>

namespace ZfxArchive {

using ArchiveMembers::endsWithIgnoringCase;

Directory readDirectory(const QByteArray& archive) { return readDirectory(archive, archive.size()); }

Directory readDirectory(const QByteArray& head, qint64 fileLength)
{
    Directory directory;
    // An empty file is reported before any byte is read.
    if (fileLength <= 0) {
        directory.status = DirectoryStatus::EmptyFile;
        return directory;
    }
    // The reader sees the header or the whole file, whichever is shorter. For a 5000-byte file the
    // offset table at 7804 is out of reach, so every offset stays 0.
    ByteReader reader(head.left(std::min<qint64>(fileLength, ZfxHeaderSize)), ByteOrder::LittleEndian);
    directory.count = reader.readS32();
    // The count is rejected before any allocation. A negative count gives zero members.
    if (directory.count > ZfxMaxEntries) {
        directory.status = DirectoryStatus::TooManyEntries;
        return directory;
    }
    const int count = std::max(0, directory.count);
    std::vector<ArchiveMember> members(size_t(count), ArchiveMember{});

    // Every table is read as far as the archive goes; what lies past its end
    // reads as empty names and zero values, and then nothing is written.
    reader.seek(ZfxNameTableStart);
    for (ArchiveMember& member : members)
        if (!reader.atEnd())
            member.name = ArchiveMembers::nameFromField(reader.readBytes(ZfxNameFieldSize));
    reader.seek(ZfxOffsetTableStart);
    for (ArchiveMember& member : members)
        if (reader.canRead(4))
            member.offset = reader.readS32();
    reader.seek(ZfxSizeTableStart);
    for (int i = 0; i < count && reader.canRead(4); ++i) {
        ArchiveMember& member = members[size_t(i)];
        member.size = reader.readS32();
        if (member.size >= 1)
            continue;
        ++directory.zeroSizeCount;
        // The distance uses the next entry's offset as stored. For example, offset 12604 with a
        // next offset of 12704 gives size 100. If the next offset is 0 or smaller, the difference
        // is below 1 and the member is emptied.
        const qint64 end = i + 1 < count ? members[size_t(i) + 1].offset : fileLength;
        member.size = end - member.offset;
        if (member.size < 1)
            member = ArchiveMember{member.name, 0, 0};
    }
    // At least one byte must follow the last size of the table as counted.
    if (fileLength <= ZfxSizeTableStart + 4 * qint64(count)) {
        directory.status = DirectoryStatus::EndAfterHeader;
        return directory;
    }
    directory.members = std::move(members);
    return directory;
}

bool acceptsName(const QByteArray& fileName)
{
    // qstricmp ignores letter case, so "2400byte.bin" is refused too.
    return !fileName.isEmpty() && !fileName.startsWith('.') && qstricmp(fileName.constData(), "2400BYTE.BIN") != 0;
}

QByteArray buildHeader(const std::vector<ArchiveSource>& sources)
{
    // Sources past 600 get no slot. Names are cut to 12 bytes so that each 13-byte field ends in
    // at least one NUL.
    const int count = int(std::min<size_t>(sources.size(), ZfxMaxEntries));
    ByteWriter writer(ByteOrder::LittleEndian);
    writer.reserve(ZfxHeaderSize);
    writer.writeS32(count);
    for (int i = 0; i < ZfxMaxEntries; ++i) {
        const QByteArray name = i < count ? sources[size_t(i)].name.left(ZfxMaxNameLength) : QByteArray();
        writer.writeBytes(name);
        writer.writeZeros(ZfxNameFieldSize - name.size());
    }
    // The first member starts right after the header. For sizes 100 and 50 the offsets are 12604
    // and 12704.
    qint64 offset = ZfxHeaderSize;
    for (int i = 0; i < ZfxMaxEntries; ++i) {
        writer.writeS32(i < count ? int32_t(offset) : 0);
        if (i < count)
            offset += sources[size_t(i)].size;
    }
    for (int i = 0; i < ZfxMaxEntries; ++i)
        writer.writeS32(i < count ? int32_t(sources[size_t(i)].size) : 0);
    return writer.take();
}

qint64 archiveLength(const std::vector<ArchiveSource>& sources)
{
    // The header's fixed length plus the members' sizes.
    return ArchiveMembers::totalLength(ZfxHeaderSize, sources);
}

QString memberFileType(const QByteArray& name)
{
    // Only the .NSD and .ZSD endings get the CC3 sprite type, in any letter case.
    if (endsWithIgnoringCase(name, ".NSD") || endsWithIgnoringCase(name, ".ZSD"))
        return FileTypes::pSpecialCC3sprites.Name;
    return FileTypes::pAnyFile.Name;
}

} // namespace ZfxArchive
