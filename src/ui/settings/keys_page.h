// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The settings page of the players' keys: for each player and command a few keys, each set by
// clicking its field and pressing the key, and each player's key repeat.

#include "model/key_settings.h"
#include "platform/qt/key_names.h"
#include "ui/settings/settings_page.h"

#include <QPushButton>

#include <array>

class QGroupBox;
class QLabel;
class QSpinBox;

namespace zorblet {

// One place of the key table. A click (or Enter, or Space) waits for the next key, which it
// reports; Escape stops waiting. A right-click empties the place, waiting or not, and so do
// Delete or Backspace while it is not waiting (while waiting they are keys like any other).
class TKeyButton : public QPushButton
{
public:
    TKeyButton(const TKeyPlace &place, QWidget *parent);

    const TKeyPlace &Place() const { return m_place; }
    bool Waiting() const { return m_waiting; }
    void StartWaiting(const QString &prompt);
    void StopWaiting();

    // The key pressed while waiting (a virtual-key code, 0 for a key without one).
    std::function<void(TKeyButton *sender, int key)> OnKey;
    std::function<void(TKeyButton *sender)> OnClear;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TKeyPlace m_place;
    bool m_waiting = false;
};

// The text numbers the page shows.
struct TKeysPageTexts
{
    int Title = 0;
    // The players' headings, player 1 first.
    int Player1 = 0;
    int Player2 = 0;
    // The first of the five commands' names, in the table's order.
    int FirstCommand = 0;
    int FirstDelay = 0;
    int RepeatPeriod = 0;
    int Hint = 0;
    int Waiting = 0;
    int Space = 0;
    // A reserved key refused (the key's name follows), and the caption of the refusals.
    int Reserved = 0;
    int Refused = 0;
    // A key of another place: "%1" the key, "%2" the player, "%3" the command; asks to swap.
    int InUse = 0;
    // A key the game cannot tell.
    int Unknown = 0;
    // A command left without a key: "%1" the player, "%2" the command.
    int NoKey = 0;
    // The first of the arrows' names: left, then right, up and down.
    int FirstArrow = 0;
};

// The words the keys page names the space bar and the arrows with, from the text numbers of the
// space bar's name and the first arrow's; the help names the keys with the same.
TKeyWords KeyWordsOf(const TTextSource &text, int space, int firstArrow);

class TKeysPage : public TSettingsPage
{
public:
    explicit TKeysPage(const TKeysPageTexts &texts, QWidget *parent = nullptr);

    QString Title(const TTextSource &text) const override;
    void Translate(const TTextSource &text) override;
    void Load(TSettingsStore &store) override;
    bool Store(TSettingsStore &store) const override;
    void Defaults() override;
    QString Problem(const TTextSource &text) const override;

    // The values shown.
    const TKeyTable &Table() const { return m_table; }
    std::array<TKeyRepeat, MaxPlayers> Repeats() const;
    // Shows these keys and repeats, as they apply now.
    void Show(const TKeyBindings &bindings, const std::array<TKeyRepeat, MaxPlayers> &repeats);
    // A key pressed for a place, as a click on it and then the key would give it.
    void PressKey(const TKeyPlace &place, int key);
    TKeyButton *Button(const TKeyPlace &place) const;

protected:
    // A new font (the dialog's zoom) makes every field as wide as the widest name again.
    void changeEvent(QEvent *event) override;

private:
    void ShowTable();
    void ShowRepeats(const std::array<TKeyRepeat, MaxPlayers> &repeats);
    QString KeyText(int key) const;
    QString PlayerText(int player) const;
    QString CommandText(TCommand command) const;

    TKeysPageTexts m_texts;
    TTextSource m_text;
    TKeyTable m_table;
    std::array<QGroupBox *, MaxPlayers> m_groups{};
    std::array<std::array<QLabel *, CommandCount>, MaxPlayers> m_commandLabels{};
    std::array<std::array<std::array<TKeyButton *, TKeyTable::Slots>, CommandCount>, MaxPlayers>
        m_buttons{};
    std::array<QLabel *, MaxPlayers> m_delayLabels{};
    std::array<QLabel *, MaxPlayers> m_periodLabels{};
    std::array<QSpinBox *, MaxPlayers> m_delays{};
    std::array<QSpinBox *, MaxPlayers> m_periods{};
    QLabel *m_hint = nullptr;
};

} // namespace zorblet
