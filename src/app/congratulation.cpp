// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/congratulation.h"

#include "app/language.h"

#include <array>

namespace zorblet {

// Builds the congratulation in one pass over the template, putting in the name first and the place
// second, whichever of the two letters each placeholder has. Inserted text is not scanned again.
// The language decides only how the place is written.
QString EnglishOrdinal(int number)
{
    // Widened before the sign changes, since the lowest int has no positive counterpart.
    const long long magnitude = number < 0 ? -static_cast<long long>(number) : number;
    const long long lastTwo = magnitude % 100;
    const char *suffix = "th";
    // 111 ends in 11 and keeps "th", while 121 goes on to its last digit and gets "st".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (magnitude % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return QString::number(number) + QLatin1String(suffix);
}

QString Congratulation(const QString &pattern, const QString &name, int place, int languageBase)
{
    const QString placeText = languageBase == EnglishBase ? EnglishOrdinal(place)
                                                          : QString::number(place);
    const std::array<const QString *, 2> arguments{&name, &placeText};
    std::size_t next = 0;
    QString result;
    result.reserve(pattern.size() + name.size() + placeText.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        const QChar following = i + 1 < pattern.size() ? pattern.at(i + 1) : QChar();
        // Tested before the placeholders, so "%%s" gives "%s" and uses up no argument.
        if (c == u'%' && following == u'%') {
            result += u'%';
            ++i;
        } else if (c == u'%' && (following == u's' || following == u'd')
                   && next < arguments.size()) {
            result += *arguments[next++];
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace zorblet
