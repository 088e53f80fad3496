// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/file_problem.h"

#include "app/texts.h"
#include "platform/qt/qt_strings.h"

#include <cerrno>

namespace zorblet {

namespace {

// Turns a stream failure into a message and a format version into a number written the reader's
// way. FileProblemText starts from the kind of problem, which is mapped here to a text number, and
// appends the system's reason when the error carries one. Text numbers are offsets added to
// languageBase before the lookup, so the same mapping serves every language. FormatVersionText
// uses no text table, only the locale.
int ProblemTextNumber(TStreamProblem problem)
{
    switch (problem) {
    case TStreamProblem::CannotOpen:
        return txtProblemCannotOpen;
    case TStreamProblem::CannotCreate:
        return txtProblemCannotCreate;
    case TStreamProblem::NotRegularFile:
        return txtProblemNotRegularFile;
    case TStreamProblem::CannotRead:
        return txtProblemCannotRead;
    case TStreamProblem::CutShort:
        return txtProblemCutShort;
    case TStreamProblem::ImpossibleValue:
        return txtProblemImpossibleValue;
    case TStreamProblem::TooLarge:
        return txtProblemTooLarge;
    case TStreamProblem::NotAllWritten:
        return txtProblemNotAllWritten;
    case TStreamProblem::CannotReplace:
        return txtProblemCannotReplace;
    case TStreamProblem::InUse:
        return txtProblemInUse;
    // Unknown shares the return below with any value outside the enumeration, so a text number
    // always comes back. Without a default label the compiler can warn about an enumerator that
    // has no case.
    case TStreamProblem::Unknown:
        break;
    }
    return txtProblemUnknown;
}

// What the system said, in the player's language; other numbers are given as they are.
QString SystemReason(int errorNumber, int languageBase)
{
    switch (errorNumber) {
    case ENOSPC:
        return Str(languageBase + txtSystemNoSpace);
    case EDQUOT:
        return Str(languageBase + txtSystemQuota);
    case EACCES:
        return Str(languageBase + txtSystemAccess);
    case EPERM:
        return Str(languageBase + txtSystemNotPermitted);
    case EROFS:
        return Str(languageBase + txtSystemReadOnly);
    case ENOENT:
        return Str(languageBase + txtSystemNoSuchFile);
    case EISDIR:
        return Str(languageBase + txtSystemIsFolder);
    case EIO:
        return Str(languageBase + txtSystemInputOutput);
    case ELOOP:
        return Str(languageBase + txtSystemLinkLoop);
    case ENAMETOOLONG:
        return Str(languageBase + txtSystemNameTooLong);
    case ENOTDIR:
        return Str(languageBase + txtSystemNotFolder);
    case EXDEV:
        return Str(languageBase + txtSystemOtherDisk);
    default:
        // The number follows the text directly, so a separator between them has to be part of the
        // text.
        return Str(languageBase + txtSystemOther) + QString::number(errorNumber);
    }
}

} // namespace

QString FileProblemText(const EStreamError &error, int languageBase)
{
    QString text = Str(languageBase + ProblemTextNumber(error.Problem()));
    // Zero means that there is no system reason: the kind of problem then stands alone, without
    // the colon.
    if (error.ErrorNumber() != 0)
        text += QStringLiteral(": ") + SystemReason(error.ErrorNumber(), languageBase);
    return text;
}

QString FormatVersionText(int version, const QLocale &locale)
{
    QLocale plain = locale;
    // The option is added to those the locale already has, so its other number settings stay.
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    // Dividing by 100.0 keeps the fraction that integer division would drop. 'g' leaves out
    // trailing zeros, so 110 gives "1.1", and 15 digits hide binary rounding.
    return plain.toString(version / 100.0, 'g', 15);
}

} // namespace zorblet
