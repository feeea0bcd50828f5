#pragma once

#include "archives/ArchiveCommandSupport.h"
#include "archives/ArchiveTestBytes.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

// A fixture with folders of files to pack and to extract into.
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

    // A file of that length whose bytes are all zero but the last one: long,
    // taking little room on the disk.
    static void writeSparse(const QString& path, qint64 length, char last)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(length - 1) || !f.seek(length - 1) || f.write(&last, 1) != 1)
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

    // The progress events after the first, which must be the window a
    // comparison of the archive's bytes showed under that title: its steps
    // climb to the last one, and what follows is returned.
    QStringList progressAfterAComparison(const QString& title)
    {
        QStringList log = progressLog();
        if (log.isEmpty() || log.takeFirst() != QStringLiteral("Init %1 %2").arg(ArchiveCommands::ComparisonSteps).arg(title)) {
            ADD_FAILURE() << "no comparison under the progress window: " << progressLog().join('|').toStdString();
            return {};
        }
        int step = 0;
        while (!log.isEmpty() && log.first().startsWith(QStringLiteral("Stage "))) {
            const int next = log.takeFirst().mid(6).toInt();
            EXPECT_GT(next, step);
            step = next;
        }
        EXPECT_EQ(step, ArchiveCommands::ComparisonSteps);
        return log;
    }
};
