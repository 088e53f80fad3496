// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/congratulation.h"

#include <QStringList>

#include <array>

namespace zorblet {

// Fills the template in one pass from left to right; inserted text goes straight to the result and
// is never scanned for placeholders.
QString Congratulation(const QString &pattern, const QString &name, int place,
                       const QString &places)
{
    const QString number = QString::number(place);
    const QStringList forms = places.split(u'|');
    // Places count from 1, the list from 0: with "1st|2nd", place 2 gives "2nd", while place 3 or
    // an empty form gives the number. The range tests must come before at().
    const QString counted = place >= 1 && place <= forms.size() && !forms.at(place - 1).isEmpty()
                                ? forms.at(place - 1)
                                : number;
    std::array<const QString *, 2> arguments{&name, &number};
    std::size_t next = 0;
    QString result;
    result.reserve(pattern.size() + name.size() + counted.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        const QChar following = i + 1 < pattern.size() ? pattern.at(i + 1) : QChar();
        // Skipping both characters makes "%%s" come out as "%s" and use up no argument.
        if (c == u'%' && following == u'%') {
            result += u'%';
            ++i;
        } else if (c == u'%' && (following == u's' || following == u'd')
                   && next < arguments.size()) {
            // The place as a word of counting where the template asks for a text.
            if (next == 1 && following == u's')
                arguments[1] = &counted;
            result += *arguments[next++];
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace zorblet
