// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/records.h"

#include "platform/core/message.h"

#include <string>

namespace zorblet {

// Checks versions and values for the record readers and carries whole files between disk and
// memory. A refused version is reported by a message box and a false result, while an out-of-range
// value raises EReadError through Expect, so the ranged readers return only values within their
// bounds. No state is kept between calls.
bool VersionAccepted(int version, int low, int high, const char *className, bool saving)
{
    if (version >= low && version <= high)
        return true;
    const std::string text = std::string(saving ? "Неправильная версия сохранения."
                                                : "Неправильная версия чтения.")
                             + " Обращайтесь к разработчику. (" + className + ")";
    ShowMessageBox(text,
                   saving ? "Ошибка записи" : "Ошибка чтения",
                   MessageButtons::Ok,
                   MessageIcon::Error);
    return false;
}

std::int64_t Remaining(TStream &stream)
{
    // TStatGlass::Load compares this with the grid's need before it allocates: a 9 by 22 glass
    // takes 4 * 9 * 22 = 792 bytes.
    return stream.Size() - stream.Position();
}

void Expect(bool condition, const char *what, TStreamProblem problem)
{
    if (!condition)
        throw EReadError(what, problem);
}

std::int32_t ReadInt32In(TStream &stream, std::int32_t low, std::int32_t high, const char *what)
{
    const std::int32_t value = ReadInt32(stream);
    Expect(value >= low && value <= high, what);
    return value;
}

std::int8_t ReadInt8In(TStream &stream, std::int8_t low, std::int8_t high, const char *what)
{
    const std::int8_t value = ReadInt8(stream);
    Expect(value >= low && value <= high, what);
    return value;
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path &fileName)
{
    return ReadRegularFile(fileName, MaxRecordFileSize);
}

void WriteWholeFile(const std::filesystem::path &fileName, const std::vector<std::uint8_t> &bytes)
{
    TSafeFileWriter writer(fileName);
    writer.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Must come last: an exception from WriteBuffer skips it, so an incomplete file is not put in
    // place.
    writer.Commit();
}

} // namespace zorblet
