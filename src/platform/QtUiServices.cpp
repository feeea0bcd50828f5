#include "platform/QtUiServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <vector>

namespace {
QString joinedFilters(const FileDialogRequest& request)
{
    return request.filters.join(QStringLiteral(";;"));
}

QString startPath(const FileDialogRequest& request)
{
    if (request.suggestedName.isEmpty())
        return request.initialFolder;
    if (request.initialFolder.isEmpty())
        return request.suggestedName;
    return request.initialFolder + QLatin1Char('/') + request.suggestedName;
}

// The prompt stands whole at the top of the dialog, wrapped to its width,
// above the folder row and the file list: in the title a window manager
// would cut it. Qt's own dialog lays out its controls in a grid; each moves
// one row down. A prompt that only repeats the title is not shown again.
void addPrompt(QFileDialog& dialog, const FileDialogRequest& request)
{
    if (request.prompt.isEmpty() || request.prompt == request.title)
        return;
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) {
        // Laid out otherwise: the title carries it, cut or not.
        dialog.setWindowTitle(request.title + QStringLiteral(" - ") + request.prompt);
        return;
    }
    struct Placed {
        QLayoutItem* item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> placed;
    while (grid->count() > 0) {
        Placed p{};
        grid->getItemPosition(0, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        p.item = grid->takeAt(0);
        placed.push_back(p);
    }
    for (int row = grid->rowCount() - 1; row >= 0; --row) {
        grid->setRowStretch(row + 1, grid->rowStretch(row));
        grid->setRowMinimumHeight(row + 1, grid->rowMinimumHeight(row));
    }
    grid->setRowStretch(0, 0);
    grid->setRowMinimumHeight(0, 0);
    for (const Placed& p : placed) {
        if (QLayout* inner = p.item->layout())
            grid->addLayout(inner, p.row + 1, p.column, p.rowSpan, p.columnSpan, p.item->alignment());
        else
            grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan, p.item->alignment());
    }
    auto* label = new QLabel(request.prompt, &dialog);
    label->setObjectName(QStringLiteral("prompt"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, grid->columnCount());
}

// The window the last dialog came from.
QPointer<QWidget> lastOpener;

// The window a dialog opened now comes from: the one that has the keyboard
// (a dialog that waits, where one is opened from a dialog). Where none has
// it, a dialog has just closed and the keyboard is on its way back to the
// window it came from, which asks again (Save as asks for file after file).
QWidget* windowOpeningADialog()
{
    QWidget* active = QApplication::activeWindow();
    if (!active && lastOpener && lastOpener->isVisible())
        active = lastOpener;
    lastOpener = active;
    return active;
}

QString runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode)
{
    QFileDialog dialog(windowOpeningADialog(), request.title, startPath(request), joinedFilters(request));
    // Qt's own dialog, the same on every desktop, with room for the prompt.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    if (fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!request.buttonCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.buttonCaption);
    addPrompt(dialog, request);
    if (runDialogOverItsWindow(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
} // namespace

int runDialogOverItsWindow(QDialog& dialog)
{
    QWidget* from = dialog.parentWidget() ? dialog.parentWidget()->window() : windowOpeningADialog();
    if (from && from != &dialog && dialog.parentWidget() != from)
        dialog.setParent(from, dialog.windowFlags());
    const QPointer<QWidget> back(from);
    const int result = dialog.exec();
    // Asked right away, before the window manager has chosen a window for
    // the keyboard: it takes the request after the dialog's going. Not for
    // a window it has put away (minimised, or on another workspace).
    if (back && back != &dialog && back->isVisible() && !back->isMinimized()
        && QApplication::activeWindow() != back && !QApplication::activeModalWidget())
        back->activateWindow();
    return result;
}

void QtUiServices::showMessage(const QString& text)
{
    QMessageBox box(windowOpeningADialog());
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    runDialogOverItsWindow(box);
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
    QColorDialog dialog(start, windowOpeningADialog());
    dialog.setWindowTitle(prompt);
    if (runDialogOverItsWindow(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

void QtUiServices::beep()
{
    QApplication::beep();
}

int QtUiServices::runModal(QObject* dialog)
{
    if (auto* d = qobject_cast<QDialog*>(dialog))
        return runDialogOverItsWindow(*d);
    return 0;
}
