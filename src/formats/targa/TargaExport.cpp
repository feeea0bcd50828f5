#include "app/App.h"
#include "app/FileTypes.h"
#include "formats/targa/TargaFile.h"
#include "platform/UiServices.h"

#include <QFileInfo>
#include <QSaveFile>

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
    if (!picture || picture->isEmpty())
        return false;

    QString path = target;
    if (path.isEmpty()) {
        FileDialogRequest request;
        request.title = QStringLiteral("Save as 16-bit TARGA-File");
        request.prompt = QStringLiteral("enter name for a 16-bit TARGA-file to store the ") + kind
            + QStringLiteral(" graphics.");
        request.buttonCaption = QStringLiteral("Save");
        request.suggestedName = TargaFile::suggestedFileName(kind, index, hotX, hotY, withHotpoint);
        request.filters = FileTypes::dialogFilters(TargaTypeName + QStringLiteral(";any file"));
        path = ui().chooseSaveFile(request);
        if (path.isEmpty())
            return false;
    }

    const int width = picture->width();
    const int height = picture->height();
    if (!TargaFile::fitsSize(width, height)) {
        reportFailure(ui(), path, QStringLiteral("the picture is too large for a TARGA file."));
        return false;
    }

    // Written to a temporary file that replaces the target only when every
    // byte is down, so a failed export never leaves half a file behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportFailure(ui(), path, file.errorString());
        return false;
    }
    QByteArray bytes = TargaFile::header(width, height);
    bytes.reserve(TargaFile::HeaderSize + 2 * qsizetype(width) * height);

    ui().initProgress(height, QStringLiteral("Saving ") + kind + QStringLiteral(" TARGA file..."));
    for (int y = 0; y < height; ++y) {
        if (y % TargaFile::ProgressRowStep == 0)
            ui().stageProgress(y);
        TargaFile::appendRow(bytes, *picture, y);
    }
    ui().stopProgress();

    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        reportFailure(ui(), path, reason);
        return false;
    }
    if (!file.commit()) {
        reportFailure(ui(), path, file.errorString());
        return false;
    }
    FileTypes::applyToNewFile(path, TargaTypeName);
    return true;
}
