#include "platform/QtUiServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {
QString joinedFilters(const FileDialogRequest& request)
{
    return request.filters.join(QStringLiteral(";;"));
}

QString dialogTitle(const FileDialogRequest& request)
{
    if (request.prompt.isEmpty() || request.prompt == request.title)
        return request.title;
    if (request.title.isEmpty())
        return request.prompt;
    return request.title + QStringLiteral(" - ") + request.prompt;
}

QString startPath(const FileDialogRequest& request)
{
    if (request.suggestedName.isEmpty())
        return request.initialFolder;
    if (request.initialFolder.isEmpty())
        return request.suggestedName;
    return request.initialFolder + QLatin1Char('/') + request.suggestedName;
}

QString runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode)
{
    QFileDialog dialog(QApplication::activeWindow(), dialogTitle(request), startPath(request), joinedFilters(request));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    if (fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!request.buttonCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.buttonCaption);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
} // namespace

void QtUiServices::showMessage(const QString& text)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QString QtUiServices::chooseOpenFile(const FileDialogRequest& request)
{
    const QString chosen = runFileDialog(withStartFolder(request), QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    rememberChosenFile(chosen);
    return chosen;
}

QString QtUiServices::chooseSaveFile(const FileDialogRequest& request)
{
    const QString chosen = runFileDialog(withStartFolder(request), QFileDialog::AcceptSave, QFileDialog::AnyFile);
    rememberChosenFile(chosen);
    return chosen;
}

QString QtUiServices::chooseFolder(const FileDialogRequest& request)
{
    const QString chosen = runFileDialog(withStartFolder(request), QFileDialog::AcceptOpen, QFileDialog::Directory);
    rememberChosenFolder(chosen);
    return chosen;
}

std::optional<QColor> QtUiServices::pickColor(const QString& prompt, const QColor& start)
{
    const QColor chosen = QColorDialog::getColor(start, QApplication::activeWindow(), prompt);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

void QtUiServices::beep()
{
    QApplication::beep();
}

int QtUiServices::runModal(QObject* dialog)
{
    if (auto* d = qobject_cast<QDialog*>(dialog))
        return d->exec();
    return 0;
}
