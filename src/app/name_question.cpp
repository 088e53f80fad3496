// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/name_question.h"

#include "app/congratulation.h"
#include "app/language_control.h"
#include "app/texts.h"
#include "model/top_list.h"
#include "platform/qt/quit_request.h"
#include "ui/NameEdit.h"
#include "ui/zoom.h"

#include <QLabel>

namespace zorblet {

TNameQuestion::TNameQuestion(QWidget &parent, const TLanguageControl &language)
    : m_parent(parent)
    , m_language(language)
{}

TNameQuestion::~TNameQuestion() = default;

std::optional<std::string> TNameQuestion::Ask(const QString &proposedName, int place)
{
    // Display names are all letters, kept in the file's nearest letters ("Hráč" as Hrac).
    if (QuitRequested())
        return KeptName(proposedName.toStdString()).Text;
    if (OnAsking)
        OnAsking();
    if (!m_dialog)
        m_dialog = std::make_unique<TdlgEnterName>(&m_parent);
    TdlgEnterName &dialog = *m_dialog;
    m_language.Translate(&dialog);
    dialog.SetRefusalText(m_language.Text(txtNameNotInCodePage));
    dialog.SetEmptyNameText(m_language.Text(txtNameEmpty));
    dialog.SetKeptNameText(m_language.Text(txtKeptName));
    dialog.lblCongrat->setText(
        Congratulation(dialog.lblBlank->text(), proposedName, place, m_language.Text(txtPlaces)));
    dialog.Propose(proposedName);
    dialog.SetKeysHeld(KeysDown ? KeysDown() : TPhysicalKeys());
    dialog.SetGameKeys(GameKeys ? GameKeys() : std::set<int>());
    OpenOverWindow(dialog);
    const int result = RunDialog ? RunDialog(dialog) : dialog.exec();
    if (OnAnswered)
        OnAnswered();
    if (result != QDialog::Accepted)
        return std::nullopt;
    const QString typed = dialog.Name();
    if (typed.isEmpty())
        return std::nullopt;
    // The dialog lets no character through that has no nearest letters in the file; a name
    // that still could not be written is not kept mangled.
    Cp1251Result bytes = KeptName(typed.toStdString());
    if (!bytes.Ok())
        return std::nullopt;
    return std::move(bytes.Text);
}

} // namespace zorblet
