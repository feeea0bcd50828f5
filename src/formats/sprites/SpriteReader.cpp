#include "model/VehicleTeamClass.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "formats/sprites/SpriteCodec.h"
#include "platform/FileIO.h"
#include "platform/PathResolver.h"
#include "platform/UiServices.h"

#include <QFileInfo>
#include <algorithm>

using namespace SpriteFile;

namespace {

// The file a path names when it is an existing, readable file (not a
// folder); empty otherwise. Letter case is not minded.
QString readableFile(const QString& path)
{
    const QString found = path.isEmpty() ? path : PathResolver::resolve(path);
    return App::gmDoesFileExists(found) ? QFileInfo(found).absoluteFilePath() : QString();
}

QString askForSpriteFile(const QString& name, bool forEditing)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Select a CC-Sprite-File '") + name + QStringLiteral("'");
    request.buttonCaption = QStringLiteral("Select");
    request.prompt = QStringLiteral("select sprite-file '") + name
        + (forEditing ? QStringLiteral("' to load the vehicle shadows into RAM.")
                      : QStringLiteral("' to convert the vehicle shadows."));
    // A CC3 file shows the NSD and ZSD files first; the other sprite files
    // have no extension of their own.
    const QString extension = App::gmGetFiletypeFromPath(name).toUpper();
    request.filters = FileTypes::dialogFilters(
        extension == QLatin1String("NSD") || extension == QLatin1String("ZSD")
            ? QStringLiteral("special/CC3sprites;any file;special/CC5sprites;special/CC2sprites")
            : QStringLiteral("any file;special/CC5sprites;special/CC3sprites;special/CC2sprites"));
    const QString chosen = App::instance().ui().chooseOpenFile(request);
    const QString found = readableFile(chosen);
    // A file the user picked says why nothing came of it.
    if (found.isEmpty() && !chosen.isEmpty() && !QFileInfo(chosen).isDir())
        App::instance().ui().showMessage(QStringLiteral("empty file: ") + App::gmGetFileNameFromPath(chosen)
                                         + QStringLiteral(" or access denied."));
    return found;
}

} // namespace

bool VehicleTeamClass::LoadShadowSprites(bool zoomed, bool forEditing)
{
    const VehicleGraphicPtr graphic = zoomed ? ShadowB : ShadowS;
    if (!graphic)
        return false;
    // The colour roles hold for the whole file.
    const SpriteColors colors = SpriteColors::fromApp();
    UiServices& ui = App::instance().ui();

    // The file named is read at once: a read that gives bytes has found a
    // readable file. Only when it gives none is the file looked for (and
    // asked for) the long way.
    const QString named = graphic->FullPath.isEmpty() ? QString() : PathResolver::resolve(graphic->FullPath);
    std::optional<QByteArray> bytes = FileIO::readWholeFile(named);
    QString path;
    if (bytes && !bytes->isEmpty()) {
        path = QFileInfo(named).absoluteFilePath();
    } else {
        path = readableFile(graphic->FullPath);
        if (path.isEmpty())
            path = askForSpriteFile(graphic->Name, forEditing);
        if (path.isEmpty())
            return false;
        bytes = FileIO::readWholeFile(path);
    }
    graphic->FullPath = path;
    graphic->Name = App::gmGetFileNameFromPath(path);

    if (!bytes || bytes->isEmpty()) {
        ui.showMessage(QStringLiteral("empty file: ") + graphic->Name + QStringLiteral(" or access denied."));
        return false;
    }

    const SpriteFileContents contents = decodeSpriteFile(*bytes, colors);
    if (contents.headerRead)
        versionIDspr = contents.version;

    const int stored = std::min<int>(int(contents.entries.size()), MaxEntries);
    for (int j = 0; j < stored; ++j) {
        const DecodedEntry& entry = contents.entries[size_t(j)];
        graphic->Pic[size_t(j)] = entry.picture;
        graphic->HotX[size_t(j)] = entry.hotX;
        graphic->HotY[size_t(j)] = entry.hotY;
        graphic->PicCount = j + 1;
    }
    // A file cut off before its animation tail names no animation: one kept
    // from an earlier read would name pictures this file does not hold.
    if (stored > 0 && !contents.tailRead)
        graphic->AnimCount = {0, 0};

    if (contents.tailRead) {
        graphic->AnimCount = {0, 0};
        for (const DirectionRecord& record : contents.directions) {
            const size_t part = size_t(record.part);
            graphic->AnimCount[part] = record.frameCount;
            const int frames = std::min<int>(int(record.frames.size()), MaxFrames);
            for (int k = 0; k < frames; ++k) {
                const int slot = record.frames[size_t(k)];
                if (slot < MaxEntries)
                    graphic->AnimSeq[part][size_t(k)] = slot;
            }
        }
        // A tail cut short before its first direction record tells no
        // number of directions: the set keeps the one it had, so the shadows
        // of the other view stay on the screen.
        if (contents.complete || !contents.directions.empty())
            RotationCycles = contents.largestFrameCount;
        if (contents.magic == SpriteMagic::SPRI) {
            SpriteType = SpriteTypeCC2;
            if (contents.lastRecordIndex >= 1)
                HasTurret = true;
        } else if (contents.magic == SpriteMagic::IRPS) {
            SpriteType = SpriteTypeCC4;
        }
    }

    for (const QString& message : contents.messages)
        ui.showMessage(FileIO::messageAbout(path, message));
    return contents.complete;
}
