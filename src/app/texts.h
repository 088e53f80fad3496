#pragma once

// Numbers of the texts the main window composes messages from; the text of number n in the
// current language is string LanguageBase + n of the string table.

#include <QString>

#include <cstdint>

namespace zorblet {

enum TTextNumber : int {
    txtProductName = 1,
    txtHallOfFameNotSaved = 110,
    txtHallOfFameDamaged = 111,
    txtHallOfFameDamagedNoCopy = 112,
    txtGameNotSaved = 113,
    txtGameDamaged = 114,
    txtNameNotInCodePage = 115,
    txtNameEmpty = 160,
};

// A playing time as minutes and seconds, the minutes as many as there are: 75 seconds are
// "1:15", 4500 are "75:00". A negative time (only a damaged hall of fame holds one) keeps its
// sign in front.
inline QString PlayingTime(std::int32_t seconds)
{
    const long long magnitude = seconds < 0 ? -static_cast<long long>(seconds) : seconds;
    return QString::asprintf("%s%lld:%02lld",
                             seconds < 0 ? "-" : "",
                             magnitude / 60,
                             magnitude % 60);
}

} // namespace zorblet
