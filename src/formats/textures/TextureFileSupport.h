#pragma once

#include "formats/textures/TextureCodec.h"
#include "model/VehicleTeamClass.h"

#include <QString>
#include <QStringList>

struct FileDialogRequest;

// What the texture load and save commands share: the target picture set,
// kinds, file checks, dialogs and the messages for damaged files.
namespace TextureFileSupport {

// The hull or turret picture set of the NORMAL or ZOOMED view (may be null).
VehicleGraphicPtr textureGraphic(const VehicleTeamClass& set, bool isHull, bool zoomed);

// The kind "TEX" of CC4/CC5 and later, without regard to letter case.
bool isTexKind(const QString& kind);


// The file-type names of the eight CC3 texture kinds and "any file" for a
// dialog asking for a file of `kind`: that kind first, so the dialog shows
// its files, then the other kinds of the view, then those of the other view.
QString cc3FilterNames(const QString& kind, bool zoomed);

// The save dialog of the 17-entry and CC3 txtf writers.
FileDialogRequest textureSaveRequest(const QString& kind, bool isHull, bool zoomed, int entryCount);

// The entries a picture set is written as: a set of one picture fills all 17
// entries with it; otherwise slot i (below PicCount, at most 17) gives entry i.
TextureCodec::TextureFrames framesFromGraphic(const VehicleGraphicClass& graphic);

// The one message for a txtf file that is not as it should be, naming it: a
// tag other than "txtf" (then that is the cause of whatever else is wrong),
// else a header or pixel data cut short; empty when all is well.
QString txtfDamageMessage(const TextureCodec::TxtfDecoded& decoded, const QString& fileName);
// One message for a texture file whose header or pixel data was cut short;
// empty when nothing was missing.
QString textureDamageMessage(const TextureCodec::TextureDecoded& decoded, const QString& fileName);

// What every texture load does to the vehicle set once a file was read:
// rolling frames, the turret flag, short name and texture type; then the
// damage message, when there is one.
void finishTextureLoad(VehicleTeamClass& set, int rollingCycles, bool isHull, const QString& name,
                       const QString& kind, const QString& damage);

// Writes a texture file of the given kind: to path exactly as given, else to
// the set's FullPath (the file it was read from, found whatever its letter
// case), else to a file chosen in the save dialog. Bytes that are empty or a
// write that fails give the "access denied" message. True when written.
bool writeTextureFile(const VehicleGraphicClass& graphic, const QString& path, const QString& kind, bool isHull,
                      bool zoomed, int entryCount, const QByteArray& bytes);

} // namespace TextureFileSupport
