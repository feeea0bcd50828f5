/*
 * Works out, from a kind string, how a new sprite file of that kind is written: its byte order,
 * file type, suggested name, animation tail and its static, direction and colour-depth header
 * words. Vehicle kinds take their two amounts from the picture count. Other kinds look them up in
 * a fixed table, and an unknown kind gets zero for both. colorDepth works from the two amounts,
 * not the kind, so it should be given the values the two amount functions returned.
 */
#include "formats/sprites/SpriteKinds.h"

namespace SpriteFile {

namespace {

struct KindAmounts {
    const char* key;
    int staticAmount;
    int directionAmount;
};

// Kinds whose amounts do not depend on the picture count, in table order.
constexpr KindAmounts FixedKinds[] = {
    {"TERRAIN", 78, 1},     {"SMOKE", 43, 8},       {"EXPLODE", 13, 31},    {"SOLDIER", 127, 387},
    {"SOLDIERB", 127, 250}, {"SPRfile", 1, 1},      {"SPR", 1, 1},          {"CC3NSD", 1, 1},
    {"CC3ZSD", 1, 1},       {"CC3TERRAIN", 165, 2}, {"CC4TERRAIN", 176, 2}, {"CC5TERRAIN", 177, 2},
    {"CCMTERRAIN", 177, 2}, {"RTBTERRAIN", 179, 2},
};

bool isVehicleKind(const QString& kind)
{
    return kindIs(kind, "VEHB") || kindIs(kind, "VEHS") || kindIs(kind, SpriteKindVehX);
}

// The first matching row wins. The pointer is into the static table, so it stays valid, and it is
// null when no row matches.
const KindAmounts* fixedKind(const QString& kind)
{
    for (const KindAmounts& row : FixedKinds)
        if (kindIs(kind, row.key))
            return &row;
    return nullptr;
}

} // namespace

bool kindIs(const QString& kind, const char* key)
{
    return kind.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
}

// For a vehicle kind the count decides: 33 pictures give 3 and 32 give 2. directionAnimAmount
// splits the same way, giving 2 or 1.
int staticAnimAmount(const QString& kind, int pictureCount)
{
    if (isVehicleKind(kind))
        return pictureCount > 32 ? 3 : 2;
    const KindAmounts* row = fixedKind(kind);
    return row ? row->staticAmount : 0;
}

int directionAnimAmount(const QString& kind, int pictureCount)
{
    if (isVehicleKind(kind))
        return pictureCount > 32 ? 2 : 1;
    const KindAmounts* row = fixedKind(kind);
    return row ? row->directionAmount : 0;
}

// Only an exact pair matches. For example, a vehicle with 33 pictures gives (3, 2), which means
// depth 8. The pair (1, 1) has depth -1, so its value comes from the byte order: 64 for big-endian
// and 63 otherwise. Any pair not in the table, such as (0, 0), gives 16.
int colorDepth(int staticAmount, int directionAmount, bool bigEndian)
{
    struct Row {
        int staticAmount, directionAmount, depth;
    };
    static constexpr Row rows[] = {
        {78, 1, 16}, {43, 8, 8},   {13, 31, 16},  {127, 387, 0}, {127, 250, 0},  {3, 2, 8},
        {2, 1, 8},   {1, 1, -1},   {165, 2, 16},  {176, 2, 63},  {177, 2, 63},   {179, 2, 63},
    };
    for (const Row& row : rows) {
        if (row.staticAmount == staticAmount && row.directionAmount == directionAmount)
            return row.depth >= 0 ? row.depth : (bigEndian ? 64 : 63);
    }
    return 16;
}

ByteOrder orderForKind(const QString& kind)
{
    for (const char* key : {SpriteKindCC4Terrain, SpriteKindCC5Terrain, SpriteKindCCMTerrain,
                            SpriteKindRTBTerrain, SpriteKindSPRfile})
        if (kindIs(kind, key))
            return ByteOrder::LittleEndian;
    return ByteOrder::BigEndian;
}

QString fileTypeForKind(const QString& kind)
{
    // The little-endian kinds are tested first, so the four later terrain kinds and SPRfile all
    // become the CC5 type.
    if (orderForKind(kind) == ByteOrder::LittleEndian)
        return QString::fromLatin1(FileTypeCC5Sprites);
    if (kindIs(kind, SpriteKindCC3NSD) || kindIs(kind, SpriteKindCC3ZSD) || kindIs(kind, SpriteKindCC3Terrain))
        return QString::fromLatin1(FileTypeCC3Sprites);
    return QString::fromLatin1(FileTypeCC2Sprites);
}

QString suggestedNameForKind(const QString& kind, const QString& name)
{
    // A name with a three-letter extension loses it; a name of four
    // characters is never shortened.
    QString base = name;
    // For example, "tank.spr" becomes "tank" before an extension is added, while "a.sp" keeps its
    // full name.
    if (base.size() > 4 && base.at(base.size() - 4) == QLatin1Char('.'))
        base.chop(4);
    const auto named = [&](const char* extension, const char* fallback) {
        return base.isEmpty() ? QString::fromLatin1(fallback) : base + QLatin1String(extension);
    };
    if (kindIs(kind, SpriteKindSPRfile))
        return named(".spr", "new Shadow.spr");
    if (kindIs(kind, SpriteKindCC3NSD))
        return named(".nsd", "new Shadow.nsd");
    if (kindIs(kind, SpriteKindCC3ZSD))
        return named(".zsd", "new Shadow.zsd");
    // Kinds other than the three above get no extension: VehS with an empty name gives "VehS new".
    return (base.isEmpty() ? kind : base) + QStringLiteral(" new");
}

SpriteTail tailForKind(const QString& kind, bool hasTurret)
{
    if (isVehicleKind(kind))
        return hasTurret ? SpriteTail::CC2Turret : SpriteTail::CC2;
    if (kindIs(kind, SpriteKindSPRfile))
        return SpriteTail::SPR;
    if (kindIs(kind, SpriteKindCC3NSD) || kindIs(kind, SpriteKindCC3ZSD))
        return SpriteTail::CC3;
    return SpriteTail::None;
}

} // namespace SpriteFile
