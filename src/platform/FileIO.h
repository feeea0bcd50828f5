#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Whole-file reading and atomic whole-file writing.
namespace FileIO {

// Reads the whole file; nothing when it cannot be opened or read. Files
// larger than maxBytes are refused (nothing).
std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxBytes = qint64(1) << 31);

// Writes the bytes to a temporary file beside the target and renames it over
// the target, so a failed write leaves an existing file untouched. Returns
// false (and the reason in *error) when anything fails.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace FileIO
