// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The dialog that congratulates a player whose result made the hall of fame and asks for the
// name to keep there. The main window fills it, shows it modally and reads the name back; the
// dialog itself only makes sure the name can be kept: the hall-of-fame file holds names as
// Windows-1251 bytes, in the nearest letters that code page has ("Jürgen" as Jurgen): while the
// player types, a line under the box tells how the name will be kept whenever that differs from
// what was typed. A character with no nearest letters (Chinese, emoji) never gets into the edit
// box: such characters, and control characters, are dropped the moment they are typed or
// pasted, and a short explanation naming them appears under the box instead. A name is kept
// without blanks at either end, and a name of nothing but blanks cannot be confirmed.
//
// The dialog opens while the players may still be pressing their game keys, so it takes no key
// that was held when it opened until that key has been released, nor any key pressed in its
// first SettleTime milliseconds. The game's own keys, tapped again and again as a game ends,
// type nothing either until the player shows that typing has begun: a key that is not one of
// them, or GameKeysQuiet milliseconds without one. When the program is asked to end, the open
// dialog is confirmed with the name as it stands (the proposal when the box is empty).

#include "platform/core/timer.h"
#include "platform/qt/key_barrier.h"

#include <QDialog>
#include <QStringList>

#include <optional>
#include <set>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorblet {

class TdlgEnterName : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgEnterName(QWidget *parent = nullptr);
    ~TdlgEnterName() override;

    // How long after opening the dialog takes no key at all, in milliseconds.
    static constexpr int SettleTime = 300;
    // How long no game key must be pressed before the game's keys type, in milliseconds.
    static constexpr int GameKeysQuiet = 600;

    // The explanation shown when characters are refused; the window gives it in the language
    // of the moment, since it has no text number of its own among the dialog's controls.
    QString RefusalText() const;
    void SetRefusalText(const QString &text);
    // The explanation shown when a name of nothing but blanks is confirmed, given the same way.
    QString EmptyNameText() const { return m_emptyNameText; }
    void SetEmptyNameText(const QString &text) { m_emptyNameText = text; }

    // How the name will be kept, with %1 for it; given the same way.
    QString KeptNameText() const { return m_keptNameText; }
    void SetKeptNameText(const QString &text);

    // Puts the proposed name into the box; it is also the name an ending program confirms for
    // an empty box.
    void Propose(const QString &name);
    // The name in the box without blanks at either end.
    QString Name() const;
    // That name as the hall of fame will show it once kept; empty while it cannot be kept.
    QString KeptName() const;
    // The keys that are down as the dialog opens next; they are ignored until released.
    void SetKeysHeld(const TPhysicalKeys &keys) { m_keysHeld = keys; }
    // The game's keys, as virtual-key codes of the game's key table: held back each time the
    // dialog opens until typing begins.
    void SetGameKeys(std::set<int> virtualKeys) { m_gameKeys = std::move(virtualKeys); }
    // Whether the game's keys are held back now.
    bool HoldsGameKeys() const { return m_holdingGameKeys; }

    // Confirms the name, unless it is empty: then the dialog says so and stays open.
    void accept() override;

    // Controls, by the names tests and translation find them under.
    QLabel *lblCongrat = nullptr;
    QLabel *lblBlank = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *edtName = nullptr;
    QLabel *lblRefusal = nullptr;
    QLabel *lblKeptName = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A change to the box dropped characters: the name as it was left, and the dropped
    // characters a player would see.
    void NameRefused(const QString &kept, const QStringList &refused);
    // The line under the box: why a name was not taken, or how it will be kept. A refusal goes
    // once the name has changed since.
    void UpdateNote(bool nameChanged = true);
    // Whether the event is one of a game key held back, or the release of one.
    bool HoldsBack(QEvent &event);
    // Confirms the name as it stands, the proposal for an empty box.
    void AcceptAsItStands();

    QString m_refusalText;
    QString m_emptyNameText;
    QString m_keptNameText;
    // What the note under the box tells: an empty name was confirmed; characters were dropped
    // (these, control characters left out) from a change that left the box holding this name.
    bool m_askedForName = false;
    std::optional<QString> m_refusedFor;
    QStringList m_refused;
    QString m_proposal;
    TPhysicalKeys m_keysHeld;
    TKeyBarrier m_keyBarrier;
    std::set<int> m_gameKeys;
    bool m_holdingGameKeys = false;
    // The keys pressed while held back: their repeats and releases are held back too.
    TPhysicalKeys m_heldBack;
    // Runs while the game's keys are held back, started again at each of them.
    TTimer m_gameKeysQuiet;
};

} // namespace zorblet
