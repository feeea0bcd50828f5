// The hotpoint table window's files: recognising a CC2 executable or a
// hotpoint table file, loading the table from it, writing the table back,
// and the save question of unsaved hotpoints. The bytes are the codec's
// (Cc2HotTableFile); here the file is found, asked for, read and written.

#include "cc2/hottable/WindowHotTable.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "app/WindowPlacementUi.h"
#include "cc2/hottable/Cc2HotTableFile.h"
#include "cc2/hottable/WindowEXEVersion.h"
#include "platform/FileIO.h"
#include "platform/UiServices.h"

#include <QFileInfo>
#include <QPointer>

using namespace Cc2HotTableFile;

namespace {

// Only the last part of the path is kept, for window titles and messages.
QString nameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// A folder is refused even when it is readable, so a chosen folder never reaches the codec as a
// file.
bool isReadableFile(const QFileInfo& info)
{
    return info.exists() && !info.isDir() && info.isReadable();
}

// Every dialog opened here starts in the program's home folder with the any-file filter, whatever
// file was loaded before.
FileDialogRequest anyFileRequest(const QString& title)
{
    FileDialogRequest request;
    request.title = title;
    request.initialFolder = App::gmGetProgramHomeFolder();
    request.filters = FileTypes::dialogFilters(QStringLiteral("any file"));
    return request;
}

// The identifier setting as bytes; a message and nothing when it cannot be one.
std::optional<QByteArray> identifierOrMessage(const QString& consequence)
{
    App& app = App::instance();
    const std::optional<QByteArray> id = identifierBytes(app.gPrefixCC2TextureInsideEXE);
    // The message quotes the setting as it is stored and ends with the caller's consequence, so
    // each caller reports what it skipped.
    if (!id)
        app.ui().showMessage(QStringLiteral("The hotpoint table identifier '") + app.gPrefixCC2TextureInsideEXE
                             + QStringLiteral("' is not 4 characters long. ") + consequence);
    return id;
}

} // namespace

// Unlike LoadABTF, this shows no message: a bad identifier setting gives ABTFversionNone just as
// an unreadable file does.
int WindowHotTable::IdentifyABTFversion(const QString& path)
{
    if (path.isEmpty() || !isReadableFile(QFileInfo(path)))
        return ABTFversionNone;
    const std::optional<QByteArray> id = identifierBytes(App::instance().gPrefixCC2TextureInsideEXE);
    // Only the leading bytes the codec needs are read, not the whole file.
    const std::optional<QByteArray> bytes = FileIO::readFileStart(path, bytesNeededToIdentify());
    if (!id || !bytes)
        return ABTFversionNone;
    return identify(*bytes, *id);
}

bool WindowHotTable::askToSaveChanges()
{
    App& app = App::instance();
    showForItsQuestion(this);
    // A yes answer lets the caller go on only when the save succeeds. Otherwise only an explicit
    // No goes on, giving up the changes, so a cancel keeps the unsaved hotpoints and stops the
    // caller.
    if (app.gmAskUser(QStringLiteral("Unsaved CC2 hotpoints present. Do you want to save your changes?"), true, this))
        return PatchABTF(false);
    return app.gYesNoCancel == App::YesNoCancelNo;
}

void WindowHotTable::setFileTitle(const QString& path)
{
    setWindowTitle(QStringLiteral("CC2 vehicle hotpoint table of '") + nameOf(path) + QStringLiteral("'"));
}

bool WindowHotTable::LoadABTF(const QString& path)
{
    App& app = App::instance();
    UiServices& ui = app.ui();
    // Unsaved hotpoints are offered for saving before anything replaces them.
    if (wChangedHotpoints && !askToSaveChanges())
        return false;

    QString file = path;
    // A given path that is no readable file falls back to the open dialog. The check below covers
    // a cancelled dialog, which gives an empty path, and a chosen file that cannot be read.
    if (file.isEmpty() || !isReadableFile(QFileInfo(file)))
        file = ui.chooseOpenFile(anyFileRequest(QStringLiteral("Load ABTF executable application file")));
    const QFileInfo info(file);
    if (file.isEmpty() || !isReadableFile(info))
        return false;

    // The identifier is checked before the file is read, so a bad setting costs no read.
    const std::optional<QByteArray> id = identifierOrMessage(QStringLiteral("No hotpoint table was loaded."));
    if (!id)
        return false;
    const std::optional<QByteArray> bytes = FileIO::readFileStart(file, bytesNeededToIdentify());
    if (!bytes) {
        ui.showMessage(QStringLiteral("'") + info.fileName() + QStringLiteral("' cannot be read."));
        return false;
    }
    // The same leading bytes are both identified and decoded below; the table must lie within
    // them.
    const int code = identify(*bytes, *id);
    if (code == ABTFversionNone) {
        ui.showMessage(QStringLiteral("No valid hotpoint table found inside file ") + info.fileName());
        return false;
    }
    const Decoded table = decode(*bytes, *kindOf(code), *id);
    // An incomplete decode leaves the rows, title and loaded path untouched.
    if (!table.complete()) {
        ui.showMessage(QStringLiteral("Terminating '") + app.gPrefixCC2TextureInsideEXE
                       + QStringLiteral("' not found. Perhaps wrong offset point or wrong file."));
        return false;
    }

    // A whole table was read: it replaces the rows, and with them every mark.
    fillRows(rowsOf(table.entries, app.gPrefixCC2Texture, app.gTurretCC2YesNo));
    // Open editor windows show the loaded hotpoints, as after a cell edit.
    for (int row = 0; row < HotTableVehicleRows && row < int(table.entries.size()); ++row) {
        // Only vehicle rows are carried, and no more than were decoded; with fewer decoded entries
        // the loop stops at their count.
        carryIntoEditorWindows(row, HotTableColumnHotX, table.entries[size_t(row)].x);
        carryIntoEditorWindows(row, HotTableColumnHotY, table.entries[size_t(row)].y);
    }
    setFileTitle(file);
    // The absolute path lets a later plain save find the file whatever the working folder is.
    thisABTFloaded = info.absoluteFilePath();
    wChangedHotpoints = false;
    MenuBar1::instance().EnableMenuItems();
    return true;
}

bool WindowHotTable::PatchABTF(bool saveAs)
{
    App& app = App::instance();
    UiServices& ui = app.ui();
    // Every early return leaves No. A recognised existing file sets Yes, and a new file leaves the
    // answer to the encoding dialog.
    externalReturnProceed = HotTableProceedNo;

    const std::optional<QByteArray> id = identifierOrMessage(QStringLiteral("Nothing was written."));
    if (!id)
        return false;
    // Only too few rows stop the write; extra rows pass.
    if (rowCount() < EntryCount) {
        ui.showMessage(QStringLiteral("The hotpoint table holds %1 rows instead of %2. Nothing was written.")
                           .arg(rowCount())
                           .arg(EntryCount));
        return false;
    }

    // The target: the loaded file when it can still be written, else the
    // file the user names.
    QString target;
    // Save as always asks for a file. A plain save asks only when no file is loaded or the loaded
    // one can no longer be read and written.
    if (!saveAs && !thisABTFloaded.isEmpty()) {
        const QFileInfo loaded(thisABTFloaded);
        if (isReadableFile(loaded) && loaded.isWritable())
            target = thisABTFloaded;
    }
    if (target.isEmpty())
        target = saveAs ? ui.chooseSaveFile(anyFileRequest(QStringLiteral("Write table to new file")))
                        : ui.chooseOpenFile(anyFileRequest(QStringLiteral("Patch ABTF executable application file")));
    if (target.isEmpty())
        return false;
    const QFileInfo info(target);
    const QString name = info.fileName();
    // This decides the branch: an existing file is patched, a missing one becomes a new table
    // file.
    const bool newFile = !info.exists();

    QByteArray bytes;
    QString message;
    if (!newFile) {
        // An existing file is written only when it is recognised: its table
        // bytes are patched and every other byte stays.
        if (!isReadableFile(info) || !info.isWritable()) {
            ui.showMessage(QStringLiteral("'") + name + QStringLiteral("' cannot be written. Nothing was written."));
            return false;
        }
        // The whole file is read here, unlike when loading, because every byte is written back.
        const std::optional<QByteArray> old = FileIO::readWholeFile(target);
        if (!old) {
            ui.showMessage(QStringLiteral("'") + name + QStringLiteral("' cannot be read. Nothing was written."));
            return false;
        }
        const int code = identify(*old, *id);
        if (code == ABTFversionNone) {
            ui.showMessage(QStringLiteral("'") + name
                           + QStringLiteral("' is neither a CC2 application nor a hotpoint table file. "
                                            "Nothing was written."));
            return false;
        }
        externalReturnProceed = HotTableProceedYes;
        const Kind kind = *kindOf(code);
        // The cells are turned into hotpoints in the encoding of the file's own kind; a cell that
        // cannot become one gives the message shown.
        const auto entries = hotpointsFromCells(*this, kind.encoding, &message);
        if (!entries) {
            ui.showMessage(message);
            return false;
        }
        bytes = *old;
        // Only the table bytes of the copy change; every other byte of the old file is written
        // back as it was.
        patch(bytes, kind, *entries);
    } else {
        // A new file becomes a hotpoint table file of the encoding the user chooses.
        externalReturnEncoding = HotTableEncodingNone;
        // Both answers are reset so an earlier dialog's answers cannot be taken for this one.
        externalReturnProceed = HotTableProceedPending;
        QPointer<WindowEXEVersion> dialog = WindowEXEVersion::instance();
        ui.runModal(dialog);
        // The QPointer is null when the dialog was deleted during its run, so finish is called
        // only on a live dialog.
        if (dialog)
            dialog->finish(QDialog::Rejected);
        // Pending, meaning the dialog closed without an answer, and No both end without writing.
        if (externalReturnProceed <= HotTableProceedNo)
            return false;
        // Only an answer above PC picks Mac; PC, or None with a yes, gives PC.
        const Encoding encoding = externalReturnEncoding > HotTableEncodingPC ? Encoding::Mac : Encoding::PC;
        const auto entries = hotpointsFromCells(*this, encoding, &message);
        if (!entries) {
            ui.showMessage(message);
            return false;
        }
        bytes = newTableFile(*entries, encoding, *id);
    }

    QString error;
    if (!FileIO::writeFileAtomically(target, bytes, &error)) {
        ui.showMessage(QStringLiteral("The hotpoint table could not be written to '") + name + QStringLiteral("' (")
                       + error + QStringLiteral("). Nothing was written."));
        return false;
    }
    if (newFile)
        FileTypes::applyToNewFile(target, QStringLiteral("any file"));

    setFileTitle(target);
    thisABTFloaded = QFileInfo(target).absoluteFilePath();
    wChangedHotpoints = false;
    // The rows now match the written file, so their marks and the unsaved flag go; a later plain
    // save patches this target.
    clearMarks();
    MenuBar1::instance().EnableMenuItems();
    return true;
}
