/*
 * Names the two byte orders that ByteReader decodes and ByteWriter encodes.
 */
#pragma once

enum class ByteOrder { BigEndian, LittleEndian };
