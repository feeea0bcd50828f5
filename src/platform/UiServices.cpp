/*
 * Keeps one remembered folder for file dialogs: each chosen file or folder updates it, and a
 * request without a folder is given it before the dialog opens.
 */
#include "platform/UiServices.h"

#include <QDir>
#include <QFileInfo>

QString UiServices::dialogFolder() const
{
    // A remembered folder that no longer exists falls back to home.
    if (!dialogFolder_.isEmpty() && QFileInfo(dialogFolder_).isDir())
        return dialogFolder_;
    return QDir::homePath();
}

void UiServices::setDialogFolder(const QString& folder)
{
    if (!folder.isEmpty())
        dialogFolder_ = QFileInfo(folder).absoluteFilePath();
}

FileDialogRequest UiServices::withStartFolder(const FileDialogRequest& request) const
{
    FileDialogRequest prepared = request;
    if (prepared.initialFolder.isEmpty())
        prepared.initialFolder = dialogFolder();
    return prepared;
}

void UiServices::rememberChosenFile(const QString& path)
{
    // An empty path, from a cancelled dialog, leaves the folder as it was.
    if (!path.isEmpty())
        setDialogFolder(QFileInfo(path).absolutePath());
}

void UiServices::rememberChosenFolder(const QString& path)
{
    setDialogFolder(path);
}
