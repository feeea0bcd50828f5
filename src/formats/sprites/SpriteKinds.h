#pragma once

#include "formats/sprites/SpriteCodec.h"

#include <QString>

// The kinds of shadow sprite file and what each kind decides: byte order,
// file type, suggested name, animation tail and the three header words that
// vary by kind. Kinds are matched as whole strings without regard to case.
namespace SpriteFile {

// ---- the kinds the save commands write
constexpr const char* SpriteKindVehS = "VehS";
constexpr const char* SpriteKindVehB = "VehB";
constexpr const char* SpriteKindVehX = "VehX###";
constexpr const char* SpriteKindCC3NSD = "CC3NSD";
constexpr const char* SpriteKindCC3ZSD = "CC3ZSD";
constexpr const char* SpriteKindSPRfile = "SPRfile";
// ---- terrain kinds, known to the tables
constexpr const char* SpriteKindCC3Terrain = "CC3Terrain";
constexpr const char* SpriteKindCC4Terrain = "CC4TERRAIN";
constexpr const char* SpriteKindCC5Terrain = "CC5TERRAIN";
constexpr const char* SpriteKindCCMTerrain = "CCMTERRAIN";
constexpr const char* SpriteKindRTBTerrain = "RTBTERRAIN";

// ---- the file types of new sprite files (FileTypes entries)
constexpr const char* FileTypeCC2Sprites = "special/CC2sprites";
constexpr const char* FileTypeCC3Sprites = "special/CC3sprites";
constexpr const char* FileTypeCC5Sprites = "special/CC5sprites";

bool kindIs(const QString& kind, const char* key);

// Header words by kind (the picture count matters for the vehicle kinds only).
int staticAnimAmount(const QString& kind, int pictureCount);
int directionAnimAmount(const QString& kind, int pictureCount);
int colorDepth(int staticAmount, int directionAmount, bool bigEndian);

// What the writer decides from the kind alone.
ByteOrder orderForKind(const QString& kind);
QString fileTypeForKind(const QString& kind);
// The name the save dialog suggests for a picture set of that name.
QString suggestedNameForKind(const QString& kind, const QString& name);
SpriteTail tailForKind(const QString& kind, bool hasTurret);

} // namespace SpriteFile
