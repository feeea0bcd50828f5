/*
 * Writes one shadow sprite set, normal or zoomed view, as a sprite file of a given kind.
 * SaveShadowSprites builds a SpriteFileToWrite from the graphic's slots and the team's version,
 * turret flag and sprite type. It checks the picture byte budget and every hotpoint before any
 * file is chosen, then finds or asks for a target. It encodes with a progress bar and writes the
 * bytes in one atomic step. Refusals and write failures show a message and return false, a
 * cancelled dialog returns false without a message, and an absent or empty set returns true.
 */
#include "model/VehicleTeamClass.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "formats/sprites/SpriteCodec.h"
#include "formats/sprites/SpriteKinds.h"
#include "platform/FileIO.h"
#include "platform/UiServices.h"

#include <QFileInfo>
#include <algorithm>

using namespace SpriteFile;

namespace {

// The save dialog shown when the set's own path cannot be written; it gives an empty string when
// the user cancels.
QString askForTarget(const QString& kind, const QString& name, int count)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Create new File for Output");
    request.buttonCaption = QStringLiteral("Create");
    request.prompt = QStringLiteral("enter name for the new file to re-build with %1 entries").arg(count);
    request.suggestedName = suggestedNameForKind(kind, name);
    request.filters = FileTypes::dialogFilters(QStringLiteral("any file"));
    return App::instance().ui().chooseSaveFile(request);
}

QString messageCannotCreate() { return QStringLiteral("Sprite output file cannot be created."); }

QString messageRefusedEntry(int entry)
{
    return QStringLiteral("shadow entry #%1 holds more row data than a sprite file can describe, nothing saved!")
        .arg(entry);
}

// The first entry whose hotpoint a file's signed 16-bit words cannot hold; -1 for none.
int entryWithFarHotpoint(const SpriteFileToWrite& file)
{
    // Example: a hotX of 40000 lies above 32767, so the first entry holding it is returned and the
    // save stops.
    const auto fits = [](int v) { return v >= INT16_MIN && v <= INT16_MAX; };
    for (size_t i = 0; i < file.entries.size(); ++i)
        if (!fits(file.entries[i].hotX) || !fits(file.entries[i].hotY))
            return int(i);
    return -1;
}

QString messageFarHotpoint(const QString& fileName, int entry)
{
    return QStringLiteral("the hotpoint of shadow picture #%1 lies beyond what the sprite file %2 can hold, "
                          "nothing saved!")
        .arg(entry)
        .arg(fileName);
}

} // namespace

bool VehicleTeamClass::SaveShadowSprites(const QString& kind, bool zoomed)
{
    const ByteOrder order = orderForKind(kind);
    const SpriteColors colors = SpriteColors::fromApp();
    const VehicleGraphicPtr graphic = zoomed ? ShadowB : ShadowS;
    if (!graphic || graphic->PicCount <= 0)
        return true;  // nothing to write

    // PicCount is capped at SlotCount, so Pic, HotX and HotY are indexed only within their slots.
    const int count = std::min(graphic->PicCount, VehicleGraphicClass::SlotCount);
    SpriteFileToWrite file;
    file.order = order;
    file.header.version = versionIDspr;
    file.header.staticAmount = GetCorrectAmountStaticAnim(kind, count);
    // Two direction sets are written only for a CC2 sprite with a turret; every other set gets
    // one.
    file.header.directionAmount = HasTurret && SpriteType == SpriteTypeCC2 ? 2 : 1;
    file.header.colorDepth = GetCorrectColorDepth(file.header.staticAmount, file.header.directionAmount,
                                                  order == ByteOrder::BigEndian);
    for (int i = 0; i < count; ++i)
        file.entries.push_back({graphic->Pic[size_t(i)].get(), graphic->HotX[size_t(i)], graphic->HotY[size_t(i)]});
    file.tail = tailForKind(kind, HasTurret);
    // Each of the two animation parts passes its frame count, capped at SlotCount, together with a
    // pointer into AnimSeq rather than a copy.
    for (size_t part = 0; part < 2; ++part)
        file.directions[part] = {std::min(graphic->AnimCount[part], VehicleGraphicClass::SlotCount),
                                 graphic->AnimSeq[part].data()};

    UiServices& ui = App::instance().ui();
    // A set the reader could not read back whole is not written at all.
    const QString named = graphic->FullPath.isEmpty() ? graphic->Name : graphic->FullPath;
    // Both checks run before a target is chosen, so a refused set never prompts for a file or
    // leaves one behind.
    if (pictureBytesOf(file.entries) > MaxPictureBytesPerFile) {
        ui.showMessage(FileIO::messageAbout(named, messageWriteOverBudget()));
        return false;
    }
    if (const int far = entryWithFarHotpoint(file); far >= 0) {
        ui.showMessage(messageFarHotpoint(QFileInfo(named).fileName(), far));
        return false;
    }

    // The set's own path is used when it can be written. Otherwise the user names a target, which
    // must then be creatable exactly as named.
    QString target = FileIO::writableTarget(graphic->FullPath);
    if (target.isEmpty()) {
        const QString chosen = askForTarget(kind, graphic->Name, count);
        if (chosen.isEmpty())
            return false;
        target = FileIO::writableAsNamed(chosen);
        if (target.isEmpty()) {
            ui.showMessage(FileIO::messageAbout(chosen, messageCannotCreate()));
            return false;
        }
    }

    ui.initProgress(count, QStringLiteral("Saving ") + QFileInfo(target).fileName() + QStringLiteral("..."));
    QByteArray bytes;
    // A non-negative entry becomes a progress stage; a negative one stops the progress bar.
    const EncodeResult result = encodeSpriteFile(file, colors, bytes, [&](int entry) {
        if (entry >= 0)
            ui.stageProgress(entry);
        else
            ui.stopProgress();
    });
    if (!result.ok) {
        // Progress is stopped again here so the bar closes whichever way the encoder ended.
        // refusedEntry names the entry whose rows could not be described.
        ui.stopProgress();
        ui.showMessage(FileIO::messageAbout(target, messageRefusedEntry(result.refusedEntry)));
        return false;
    }
    // Nothing reaches the disk until the whole file is encoded, and the target is replaced in a
    // single step.
    if (!FileIO::writeFileAtomically(target, bytes)) {
        ui.showMessage(FileIO::messageAbout(target, messageCannotCreate()));
        return false;
    }
    // The file type applied to the new file follows from the sprite kind.
    FileTypes::applyToNewFile(target, fileTypeForKind(kind));
    return true;
}
