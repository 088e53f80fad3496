#pragma once

// Numbers of the texts the main window composes messages from; the text of number n in the
// current language is string LanguageBase + n of the string table.

namespace zorblet {

enum TTextNumber : int {
    txtProductName = 1,
    txtHallOfFameNotSaved = 110,
    txtHallOfFameDamaged = 111,
    txtHallOfFameDamagedNoCopy = 112,
    txtGameNotSaved = 113,
    txtGameDamaged = 114,
    txtNameNotInCodePage = 115,
};

} // namespace zorblet
