#pragma once

#include "support/AppFixture.h"
#include "support/Bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <utility>
#include <vector>

// Archives spelled out field by field, independent of the writers under
// test, and a fixture with folders of files to pack and to extract into.

// A directory entry as it stands in the archive, whatever it says.
struct RawEntry {
    QByteArray name;
    qint64 offset = 0;
    qint64 size = 0;
};

using NamedBytes = std::vector<std::pair<QByteArray, QByteArray>>;

// An AZP archive: the count, the entries (names NUL-padded to 256 bytes or
// cut there), then the data bytes.
inline QByteArray azpBytes(int count, const std::vector<RawEntry>& entries, const QByteArray& data)
{
    Bytes b(false);
    b.i32(count);
    for (const RawEntry& e : entries) {
        const QByteArray name = e.name.left(256);
        b.raw(name).zeros(256 - int(name.size())).i32(e.offset).i32(e.size);
    }
    return b.bytes() + data;
}

// A sound AZP archive of these members in this order.
inline QByteArray azpArchive(const NamedBytes& members)
{
    std::vector<RawEntry> entries;
    QByteArray data;
    qint64 offset = 4 + 264 * qint64(members.size());
    for (const auto& [name, bytes] : members) {
        entries.push_back({name, offset, bytes.size()});
        offset += bytes.size();
        data += bytes;
    }
    return azpBytes(int(members.size()), entries, data);
}

// A ZFX archive: the count, 600 name fields of 13 bytes, 600 offsets, 600
// sizes (entries beyond those given are zero), then the data bytes.
inline QByteArray zfxBytes(int count, const std::vector<RawEntry>& entries, const QByteArray& data)
{
    Bytes b(false);
    b.i32(count);
    for (size_t i = 0; i < 600; ++i) {
        const QByteArray name = i < entries.size() ? entries[i].name.left(13) : QByteArray();
        b.raw(name).zeros(13 - int(name.size()));
    }
    for (size_t i = 0; i < 600; ++i)
        b.i32(i < entries.size() ? entries[i].offset : 0);
    for (size_t i = 0; i < 600; ++i)
        b.i32(i < entries.size() ? entries[i].size : 0);
    return b.bytes() + data;
}

inline QByteArray zfxArchive(const NamedBytes& members)
{
    std::vector<RawEntry> entries;
    QByteArray data;
    qint64 offset = 12604;
    for (const auto& [name, bytes] : members) {
        entries.push_back({name, offset, bytes.size()});
        offset += bytes.size();
        data += bytes;
    }
    return zfxBytes(int(members.size()), entries, data);
}

// Bytes that differ from member to member.
inline QByteArray filler(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((seed * 31 + i * 7) & 0xFF);
    return bytes;
}

class ArchiveFixture : public AppFixture {
protected:
    // A new folder in the temporary folder; its absolute path.
    QString makeFolder(const QString& name)
    {
        EXPECT_TRUE(QDir(tempDir.path()).mkpath(name));
        return QFileInfo(tempPath(name)).absoluteFilePath();
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
    }

    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Every item of a folder, hidden ones too: a file's bytes, "<folder>" for
    // a folder.
    static QMap<QString, QByteArray> contents(const QString& folder)
    {
        QMap<QString, QByteArray> result;
        const QDir dir(folder);
        for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            result[info.fileName()] = info.isDir() ? QByteArray("<folder>") : readFile(info.absoluteFilePath());
        return result;
    }

    using Progress = ScriptedUiServices::ProgressEvent;
    // The progress events as text: "Init 3 AZP extracting...", "Stage 1", "Stop".
    QStringList progressLog() const
    {
        QStringList log;
        for (const Progress& e : ui->progress) {
            if (e.kind == Progress::Init)
                log << QStringLiteral("Init %1 %2").arg(e.value).arg(e.title);
            else if (e.kind == Progress::Stage)
                log << QStringLiteral("Stage %1").arg(e.value);
            else
                log << QStringLiteral("Stop");
        }
        return log;
    }
};
