/*
 * Exports one picture as a 16-bit TARGA file. When no target is given it asks for a name, then
 * refuses pictures whose sides exceed the format's 16-bit fields and places where the file cannot
 * be created. It then encodes with a progress bar and writes the bytes in one step. Each refused
 * size, place or failed write is reported through reportFailure with the file name and a reason.
 */
#include "app/App.h"
#include "app/FileTypes.h"
#include "formats/targa/TargaFile.h"
#include "platform/FileIO.h"
#include "platform/UiServices.h"

#include <QFileInfo>

namespace {

const QString TargaTypeName = QStringLiteral("TARGA graphics file");

void reportFailure(UiServices& ui, const QString& path, const QString& reason)
{
    ui.showMessage(QStringLiteral("Unable to write the TARGA file \"%1\": %2")
                       .arg(QFileInfo(path).fileName(), reason));
}

} // namespace

bool App::ExportPictAsTARGA(const QString& target, int index, const std::shared_ptr<Picture>& picture,
                            int hotX, int hotY, const QString& kind, bool withHotpoint)
{
    // A null or empty picture returns false without a dialog or a message.
    if (!picture || picture->isEmpty())
        return false;

    QString path = target;
    if (path.isEmpty()) {
        FileDialogRequest request;
        request.title = QStringLiteral("Save as 16-bit TARGA-File");
        request.prompt = QStringLiteral("enter name for a 16-bit TARGA-file to store the ") + kind
            + QStringLiteral(" graphics.");
        request.buttonCaption = QStringLiteral("Save");
        // The suggested name carries the index and hotpoint only when withHotpoint is set.
        request.suggestedName = TargaFile::suggestedFileName(kind, index, hotX, hotY, withHotpoint);
        request.filters = FileTypes::dialogFilters(TargaTypeName + QStringLiteral(";any file"));
        path = ui().chooseSaveFile(request);
        if (path.isEmpty())
            return false;
    }

    if (!TargaFile::fitsSize(picture->width(), picture->height())) {
        reportFailure(ui(), path, QStringLiteral("the picture is too large for a TARGA file."));
        return false;
    }
    // The name is taken as given; a place that cannot take the file is
    // reported before any work is shown.
    if (FileIO::writableAsNamed(path).isEmpty()) {
        reportFailure(ui(), path, QStringLiteral("the file cannot be created there."));
        return false;
    }

    // Progress runs over rows. The encoder stages every ProgressRowStep-th row, so a 100-row
    // picture stages 0, 30, 60 and 90.
    ui().initProgress(picture->height(), QStringLiteral("Saving ") + kind + QStringLiteral(" TARGA file..."));
    const QByteArray bytes = TargaFile::encode(*picture, [this](int y) { ui().stageProgress(y); });
    // The bar is closed before writing, so a write error is shown with no progress left open.
    ui().stopProgress();

    // Written whole or not at all, so a failed export never leaves half a
    // file behind.
    QString reason;
    if (!FileIO::writeFileAtomically(path, bytes, &reason)) {
        reportFailure(ui(), path, reason);
        return false;
    }
    FileTypes::applyToNewFile(path, TargaTypeName);
    return true;
}
