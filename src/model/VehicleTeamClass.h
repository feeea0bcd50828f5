#pragma once

#include "model/VehicleGraphicClass.h"

#include <QString>
#include <memory>
#include <vector>

// One vehicle's whole graphics set: hull and turret textures and shadow
// sprites, each in a NORMAL (S) and a ZOOMED (B) view, with the facts the
// readers, writers and the editor need about the vehicle.
//
// A set owns its six picture sets; no two sets ever hold the same picture
// set. The pictures inside them are shared objects: after
// TransferAllDataFrom both sets hold the same pictures, while
// CopyAllDataFrom, TakeBackFrom and CopyInternallyShadows make new ones.
//
// Methods belonging to other subsystems are declared below in their own
// blocks and defined in the folder of their subsystem.
class VehicleTeamClass {
public:
    // ---- game editions of the shadows (SpriteType)
    static constexpr int SpriteTypeCC2 = 2;
    static constexpr int SpriteTypeCC3 = 3;
    static constexpr int SpriteTypeCC4 = 4;

    // ---- game editions of the textures (TextureType)
    static constexpr int TextureTypeCC2 = 2;
    static constexpr int TextureTypeCC3 = 3;
    static constexpr int TextureTypeCC4 = 4;

    // ---- fields, in declaration order. A new set has every number 0, every
    // flag false, ShortName empty and no picture sets until Init runs.
    int TeamIndex = 0;        // slot in App.gTeams; -1 = loaded from single files
    bool HasTurret = false;
    int RotationCycles = 0;   // directions of the shadow animation
    int SpriteType = 0;       // SpriteTypeCC2..4
    VehicleGraphicPtr GraphicHullS;
    VehicleGraphicPtr GraphicHullB;
    VehicleGraphicPtr GraphicTurretS;
    VehicleGraphicPtr GraphicTurretB;
    QString ShortName;
    int VehicleIndex = 0;     // slot in App.gVehicles; -1 = none
    VehicleGraphicPtr ShadowB;
    VehicleGraphicPtr ShadowS;
    int versionIDspr = 0;     // version word of the sprite file last read
    bool changedGraphics = false;
    bool changedShadows = false;
    int RollingCycles = 0;    // texture frames of each hull and turret set
    int TextureType = 0;      // TextureTypeCC2..4

    VehicleTeamClass() = default;
    VehicleTeamClass(const VehicleTeamClass&) = delete;
    VehicleTeamClass& operator=(const VehicleTeamClass&) = delete;

    // Resets the set to its defaults with six new, empty picture sets. The old
    // picture sets are let go, not emptied.
    void Init();

    // Copies the shadows of one view into the other with new pictures:
    // ShadowB into ShadowS when toNormal, else ShadowS into ShadowB.
    void CopyInternallyShadows(bool toNormal);

    // Deep copy of source into this set, with new pictures. For CC2 textures
    // hotpoint 0 comes from the CC2 hotpoint table. A null source changes nothing.
    void CopyAllDataFrom(const VehicleTeamClass* source);
    void CopyAllDataFrom(const std::shared_ptr<VehicleTeamClass>& source) { CopyAllDataFrom(source.get()); }

    // Shallow copy of source into this set: the picture objects are shared,
    // counts, hotpoints and tables copied. A null source changes nothing.
    void TransferAllDataFrom(const VehicleTeamClass* source);
    void TransferAllDataFrom(const std::shared_ptr<VehicleTeamClass>& source) { TransferAllDataFrom(source.get()); }

    // As TransferAllDataFrom, but this set takes copies of the source's
    // pictures (an empty slot stays empty): how an editor window hands its
    // set back to the team, whose pictures must not change with the edits
    // the window goes on to make.
    void TakeBackFrom(const VehicleTeamClass* source);
    void TakeBackFrom(const std::shared_ptr<VehicleTeamClass>& source) { TakeBackFrom(source.get()); }

    // How a whole-set copy gives the pictures: the same objects, copies of
    // them, or copies where the source has a picture (an empty source slot
    // then leaves the destination's slot as it is).
    enum class PictureCopy { Share, Copy, Deep };

    // The six picture sets in copy order: GraphicHullS, GraphicHullB,
    // GraphicTurretS, GraphicTurretB, ShadowS, ShadowB.
    static constexpr int GraphicMemberCount = 6;
    using GraphicMember = VehicleGraphicPtr VehicleTeamClass::*;
    static const std::array<GraphicMember, GraphicMemberCount>& graphicMembers();
    static bool isShadowMember(GraphicMember member)
    {
        return member == &VehicleTeamClass::ShadowS || member == &VehicleTeamClass::ShadowB;
    }

    // ---- shadow sprite files, defined in src/formats/sprites/
    // (the kinds, SpriteKindVehS and its siblings, are in SpriteKinds.h)

    // Reads a shadow sprite file into ShadowB (zoomed) or ShadowS: from that
    // set's FullPath when it names a readable file, else from a file chosen
    // in an open dialog (forEditing picks its prompt). Problems are shown in
    // message boxes. True when the file was read to its end; false when no
    // file was read or the reading stopped early (what was read stays).
    bool LoadShadowSprites(bool zoomed, bool forEditing);
    // Writes ShadowB (zoomed) or ShadowS as a sprite file of the kind given:
    // to the set's FullPath when it can be written, else where a save dialog
    // says. True when the file was written, or when the view holds no
    // picture (nothing to write); false for a cancelled dialog or a failure,
    // which is reported. An existing file is replaced atomically.
    bool SaveShadowSprites(const QString& kind, bool zoomed);
    // The save commands of the three game families: true when every file
    // they set out to write was written.
    bool SaveCC2ShadowSprites();
    bool SaveCC3ShadowSprites();
    bool SaveCC4ShadowSprites();
    // Header words of a sprite file by kind and picture count, and the
    // colour-depth word by the two amounts and the byte order.
    int GetCorrectAmountStaticAnim(const QString& kind, int pictureCount) const;
    int GetCorrectColorDepth(int staticAmount, int directionAmount, bool bigEndian) const;
    int GetCorrectAmountDirectionAnim(const QString& kind, int pictureCount) const;
    // ShadowB holds a picture and a first direction animation.
    bool zoomedShadowsAnimated() const;

    // ---- end of shadow sprite files

    // ---- texture files, defined in src/formats/textures/

    // The texture kinds: "TEX" of CC4/CC5 and later, and the eight CC3 kinds
    // (first letter N NORMAL / Z ZOOMED view, last letter H hull / T turret).
    // They are compared without regard to letter case.
    static constexpr const char* TextureKindTEX = "TEX";
    static constexpr const char* TextureKindNNH = "NNH";
    static constexpr const char* TextureKindNNT = "NNT";
    static constexpr const char* TextureKindNSH = "NSH";
    static constexpr const char* TextureKindNST = "NST";
    static constexpr const char* TextureKindZNH = "ZNH";
    static constexpr const char* TextureKindZNT = "ZNT";
    static constexpr const char* TextureKindZSH = "ZSH";
    static constexpr const char* TextureKindZST = "ZST";

    // Reads a 17-entry texture file into GraphicHullS/GraphicTurretS (zoomed
    // false) or GraphicHullB/GraphicTurretB (zoomed true). A path that names
    // no readable file lets the user pick one; a file starting with "TXTF"
    // goes to LoadCC3txtf; an unknown version word asks whether to pick
    // another file. True when the file was read into the set.
    bool LoadCC3TEX(const QString& path, const QString& kind, bool isHull, bool zoomed);
    // LoadCC3TEX of kind "TEX" into the NORMAL view.
    bool LoadCC4TEX(const QString& path, bool isHull);
    // Writes the chosen texture graphic as a 17-entry file of the kind. A path
    // given is the file written, exactly as named; an empty path means the
    // graphic's FullPath (found without regard to letter case); an unusable
    // one asks with a save dialog. True when the file was written; a cancelled dialog or a
    // failed write (reported) gives false and leaves any old file untouched.
    bool SaveCC3TEX(const QString& path, const QString& kind, bool isHull, bool zoomed);
    // SaveCC3TEX of kind "TEX" from the NORMAL view.
    bool SaveCC4TEX(const QString& path, bool isHull);
    // Reads a CC3 txtf file (one picture with its hotpoint) into the chosen
    // texture graphic. An empty path lets the user pick the file. True when a
    // file was read.
    bool LoadCC3txtf(const QString& path, const QString& kind, bool isHull, bool zoomed);
    // Writes picture 0 of the chosen texture graphic as a CC3 txtf file, as
    // SaveCC3TEX does its file.
    bool SaveCC3txtf(const QString& path, const QString& kind, bool isHull, bool zoomed);

    // ---- end of texture files

private:
    // The one copy behind CopyAllDataFrom (deep: new pictures, CC2 texture
    // hotpoint 0 from the hotpoint table), TransferAllDataFrom (pictures
    // shared) and TakeBackFrom (copies of the pictures).
    void copyFrom(const VehicleTeamClass& source, PictureCopy mode);
};

using VehicleTeamPtr = std::shared_ptr<VehicleTeamClass>;
