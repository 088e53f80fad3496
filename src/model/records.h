// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What every record reader and writer shares: the accepted format versions with the message
// shown for any other, and the limits a record must keep to be taken into the game.

#include "platform/core/stream.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zorblet {

inline constexpr int OldestFormatVersion = 100;
inline constexpr int CurrentFormatVersion = 102;

// The largest glass the window can show.
inline constexpr int MaxGlassWidth = 9;
inline constexpr int MaxGlassHeight = 22;
// Cell values: empty, the seven figures and the vanishing look.
inline constexpr int MaxCellValue = 8;
// Figures have four cells, or none while a removal is under way.
inline constexpr int MaxFigureCells = 4;
// Far beyond every place and offset a figure of the game reaches, and small enough that no sum
// of them can overflow.
inline constexpr int MaxFigurePosition = 64;
inline constexpr int MaxCellOffset = 8;
// Counters a game can reach: far above any real game, far enough below the int32 limit that
// playing on from them can never overflow.
inline constexpr int MaxCounter = 1'000'000'000;
// Points a figure gives for the rows it completes: the catalogue's are at most 200.
inline constexpr int MaxFigurePoints = 1'000'000;
// The fall delay and its step and reset count, likewise far beyond the delay table.
inline constexpr int MaxFallDelay = 60'000;
inline constexpr int MaxDelayStep = 10'000;
inline constexpr int MaxSpeedUps = 10'000;
// Neither file is ever near this size; a larger one is not read into memory.
inline constexpr std::int64_t MaxRecordFileSize = 16 * 1024 * 1024;

// True when version lies in [low, high]; otherwise shows the fixed message that names the
// record's class and returns false, so that the caller does nothing.
bool VersionAccepted(int version, int low, int high, const char *className, bool saving);

// Bytes left between the stream's position and its end.
std::int64_t Remaining(TStream &stream);

// Raises EReadError with the given description unless the condition holds.
void Expect(bool condition,
            const char *what,
            TStreamProblem problem = TStreamProblem::ImpossibleValue);

// Reads an int32 and checks it lies in [low, high].
std::int32_t ReadInt32In(TStream &stream, std::int32_t low, std::int32_t high, const char *what);
std::int8_t ReadInt8In(TStream &stream, std::int8_t low, std::int8_t high, const char *what);

// The whole of a file in memory, for readers that must not trust its sizes. Raises EFOpenError
// when it cannot be opened or is not a regular file (a FIFO is refused, never waited on) and
// EReadError when it is larger than any file the game writes.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path &fileName);

// Replaces the file with the bytes: written beside it and renamed into place only when all of
// it is on disk. Raises EFOpenError or EWriteError, the old file left as it was.
void WriteWholeFile(const std::filesystem::path &fileName, const std::vector<std::uint8_t> &bytes);

} // namespace zorblet
