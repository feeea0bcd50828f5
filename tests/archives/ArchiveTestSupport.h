#pragma once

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
