#include "platform/FileIO.h"

#include "platform/PathResolver.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FileIO {

std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > maxBytes)
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> readFileStart(const QString& path, qint64 count)
{
    QFile file(path);
    if (path.isEmpty() || count < 0 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(count);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // Unbuffered, so that a write the system takes only in part is seen here:
    // a buffered small write reports success and commit() then keeps the
    // file cut short.
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString writableAsNamed(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (info.isDir())
        return {};
    if (info.exists())
        return info.isWritable() ? info.absoluteFilePath() : QString();
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && folder.isWritable() ? info.absoluteFilePath() : QString();
}

QString writableTarget(const QString& path)
{
    return path.isEmpty() ? QString() : writableAsNamed(PathResolver::resolve(path));
}

QString messageAbout(const QString& path, const QString& text)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? text : name + QStringLiteral(": ") + text;
}

} // namespace FileIO
