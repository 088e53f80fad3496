// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/keys_page.h"

#include "platform/core/message.h"
#include "platform/qt/key_translation.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace zorblet {

namespace {

// The narrowest a key's field is, however short the names.
constexpr int NarrowestKeyField = 72;

} // namespace

// The names of the arrow keys are four consecutive texts: with firstArrow 40 they are 40 to 43.
// The list is filled by position, so its order must match the fields of TKeyWords.
TKeyWords KeyWordsOf(const TTextSource &text, int space, int firstArrow)
{
    return {text(space),
            text(firstArrow),
            text(firstArrow + 1),
            text(firstArrow + 2),
            text(firstArrow + 3)};
}

TKeyButton::TKeyButton(const TKeyPlace &place, QWidget *parent)
    : QPushButton(parent)
    , m_place(place)
{
    // The player is counted from 1 in the name, but the command and the slot from 0: player 0,
    // command 2, slot 1 gives btnKey1_2_1.
    setObjectName(QStringLiteral("btnKey%1_%2_%3")
                      .arg(place.Player + 1)
                      .arg(static_cast<int>(place.Command))
                      .arg(place.Slot));
    // In a dialog, an auto-default button answers Enter when it has the focus, which would start
    // the wait for a key instead of leaving Enter to the dialog's default button.
    setAutoDefault(false);
    setMinimumWidth(NarrowestKeyField);
}

// The wait ends with a key press, a right click or the loss of the focus. The focus is requested
// here because key presses go to the widget that has it, and a click does not focus a button on
// every platform.
void TKeyButton::StartWaiting(const QString &prompt)
{
    m_waiting = true;
    setText(prompt);
    setDown(true);
    setFocus();
}

// The prompt stays on the button; the handlers of OnKey and OnClear bring the key's name back
// through ShowTable, which skips a button that is still waiting.
void TKeyButton::StopWaiting()
{
    m_waiting = false;
    setDown(false);
}

bool TKeyButton::event(QEvent *event)
{
    // While waiting, every key is the key to set, Tab included, before focus moves on it.
    if (m_waiting && event->type() == QEvent::KeyPress) {
        // Called directly because QWidget's own event handling would use Tab and Backtab to move
        // the focus.
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    // Qt asks with this event before it tries a key as a shortcut. Accepting it makes the key
    // arrive as an ordinary key press, so that a key which is also a shortcut can be set.
    if (m_waiting && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QPushButton::event(event);
}

// Outside a wait, Delete and Backspace empty the field and other keys act as on any button. Space
// clicks on its release, so the press that starts a wait is not itself taken as the key to set.
void TKeyButton::keyPressEvent(QKeyEvent *event)
{
    if (!m_waiting) {
        if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && OnClear) {
            OnClear(this);
            return;
        }
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // Repeats of a key still held down are swallowed without ending the wait; a fresh press is
    // needed.
    if (event->isAutoRepeat())
        return;
    // The wait must be over before OnKey runs. The handler may open a message box, and the loss of
    // focus would then report a cancelled wait as well; ShowTable would also leave the prompt on
    // the button.
    StopWaiting();
    // Escape cancels, reported as key -1, and therefore cannot be assigned by pressing it here.
    if (event->key() == Qt::Key_Escape) {
        if (OnKey)
            OnKey(this, -1);
        return;
    }
    if (OnKey)
        OnKey(this, VirtualKeyFromEvent(*event));
}

void TKeyButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    // A right click empties the field. If the button was waiting, the wait is cancelled first, so
    // that the prompt is gone before the place is cleared.
    event->accept();
    if (m_waiting) {
        StopWaiting();
        if (OnKey)
            OnKey(this, -1);
    }
    if (OnClear)
        OnClear(this);
}

// Without this, a button left by a click elsewhere would keep its prompt and take the next key
// once it got the focus back.
void TKeyButton::focusOutEvent(QFocusEvent *event)
{
    if (m_waiting) {
        StopWaiting();
        if (OnKey)
            OnKey(this, -1);
    }
    QPushButton::focusOutEvent(event);
}

// Until Translate supplies a source, m_text returns empty texts, so that ShowTable can already run
// at the end of the constructor.
TKeysPage::TKeysPage(const TKeysPageTexts &texts, QWidget *parent)
    : TSettingsPage(parent)
    , m_texts(texts)
    , m_text([](int) { return QString(); })
    , m_table(TKeyTable::Defaults())
{
    setObjectName(QStringLiteral("pnlKeys"));
    auto *layout = new QVBoxLayout(this);
    for (int player = 0; player < MaxPlayers; ++player) {
        const auto p = static_cast<std::size_t>(player);
        auto *group = new QGroupBox(this);
        group->setObjectName(QStringLiteral("grpKeys%1").arg(player + 1));
        auto *grid = new QGridLayout(group);
        grid->setVerticalSpacing(2);
        for (int command = 0; command < CommandCount; ++command) {
            const auto c = static_cast<std::size_t>(command);
            m_commandLabels[p][c] = new QLabel(group);
            grid->addWidget(m_commandLabels[p][c], command, 0);
            for (int slot = 0; slot < TKeyTable::Slots; ++slot) {
                auto *button = new TKeyButton({player, static_cast<TCommand>(command), slot}, group);
                // A negative key means that the wait was cancelled: the table stays as it is and
                // ShowTable replaces the prompt with the old name.
                button->OnKey = [this](TKeyButton *sender, int key) {
                    if (key >= 0)
                        PressKey(sender->Place(), key);
                    else
                        ShowTable();
                };
                button->OnClear = [this](TKeyButton *sender) {
                    m_table.Clear(sender->Place());
                    ShowTable();
                    Changed();
                };
                // The prompt is looked up at the click, not when the button is built, so it
                // follows the current language.
                connect(button, &QPushButton::clicked, this, [this, button] {
                    button->StartWaiting(m_text(m_texts.Waiting));
                });
                m_buttons[p][c][static_cast<std::size_t>(slot)] = button;
                grid->addWidget(button, command, slot + 1);
            }
        }
        auto *repeat = new QHBoxLayout;
        const auto spin = [group](const QString &name, int min, int max) {
            auto *box = new QSpinBox(group);
            box->setObjectName(name);
            box->setRange(min, max);
            box->setSingleStep(5);
            return box;
        };
        m_delayLabels[p] = new QLabel(group);
        m_delays[p] = spin(QStringLiteral("spnFirstDelay%1").arg(player + 1),
                           TKeyRepeat::MinFirstDelay,
                           TKeyRepeat::MaxFirstDelay);
        m_periodLabels[p] = new QLabel(group);
        m_periods[p] = spin(QStringLiteral("spnRepeatPeriod%1").arg(player + 1),
                            TKeyRepeat::MinRepeatPeriod,
                            TKeyRepeat::MaxRepeatPeriod);
        repeat->addWidget(m_delayLabels[p]);
        repeat->addWidget(m_delays[p]);
        repeat->addSpacing(12);
        repeat->addWidget(m_periodLabels[p]);
        repeat->addWidget(m_periods[p]);
        repeat->addStretch();
        // The commands fill rows 0 to CommandCount - 1, so this row comes right below them and
        // spans the label column and all the slots.
        grid->addLayout(repeat, CommandCount, 0, 1, TKeyTable::Slots + 1);
        m_groups[p] = group;
        layout->addWidget(group);
    }
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lblKeysHint"));
    m_hint->setWordWrap(true);
    layout->addWidget(m_hint);
    // The empty list gives both players a default TKeyRepeat. ShowTable walks through all the
    // buttons, so it can run only after the loops above have filled m_buttons.
    ShowRepeats({});
    ShowTable();
    // The page takes the keyboard at its first field, so that keys alone can set a key.
    setFocusProxy(Button({0, TCommand::Left, 0}));
}

QString TKeysPage::Title(const TTextSource &text) const
{
    return text(m_texts.Title);
}

void TKeysPage::Translate(const TTextSource &text)
{
    // Stored first, since PlayerText, CommandText and ShowTable read m_text and not the parameter.
    // It is also used after this call, for prompts, messages and key names.
    m_text = text;
    for (int player = 0; player < MaxPlayers; ++player) {
        const auto p = static_cast<std::size_t>(player);
        m_groups[p]->setTitle(PlayerText(player));
        for (int command = 0; command < CommandCount; ++command)
            m_commandLabels[p][static_cast<std::size_t>(command)]->setText(
                CommandText(static_cast<TCommand>(command)));
        m_delayLabels[p]->setText(text(m_texts.FirstDelay));
        m_periodLabels[p]->setText(text(m_texts.RepeatPeriod));
    }
    m_hint->setText(text(m_texts.Hint));
    // Key names such as those of Space and the arrows depend on the language, and so does the
    // width that the fields need.
    ShowTable();
}

void TKeysPage::Load(TSettingsStore &store)
{
    Show(LoadBindings(store), LoadKeyRepeats(store));
}

// Replaces the whole table and both players' repeat times, dropping edits that were not stored.
void TKeysPage::Show(const TKeyBindings &bindings,
                     const std::array<TKeyRepeat, MaxPlayers> &repeats)
{
    m_table = TKeyTable::FromBindings(bindings);
    ShowRepeats(repeats);
    ShowTable();
    Changed();
}

bool TKeysPage::Store(TSettingsStore &store) const
{
    // Kept in a variable so that the repeat times are written even if the bindings could not be.
    const bool bindings = StoreBindings(store, m_table.Bindings());
    return StoreKeyRepeats(store, Repeats()) && bindings;
}

// Changes just the page; the settings store is not touched until Store.
void TKeysPage::Defaults()
{
    m_table = TKeyTable::Defaults();
    ShowRepeats({});
    ShowTable();
    Changed();
}

// Reports the first command without a key, going through player 1's commands before player 2's.
// Key 0 is an empty slot, and one filled slot is enough. If command 2 of player 2 is the first one
// empty, the message gets the texts Player2 and FirstCommand + 2.
QString TKeysPage::Problem(const TTextSource &text) const
{
    for (int player = 0; player < MaxPlayers; ++player) {
        for (int command = 0; command < CommandCount; ++command) {
            bool any = false;
            for (int slot = 0; slot < TKeyTable::Slots; ++slot)
                any = any || m_table.Key({player, static_cast<TCommand>(command), slot}) != 0;
            if (!any) {
                return text(m_texts.NoKey)
                    .arg(text(player == 0 ? m_texts.Player1 : m_texts.Player2),
                         text(m_texts.FirstCommand + command));
            }
        }
    }
    return {};
}

// The pairs are filled by position, first delay and then repeat period, so they depend on the
// order of the fields in TKeyRepeat.
std::array<TKeyRepeat, MaxPlayers> TKeysPage::Repeats() const
{
    std::array<TKeyRepeat, MaxPlayers> repeats{};
    for (std::size_t p = 0; p < repeats.size(); ++p)
        repeats[p] = {m_delays[p]->value(), m_periods[p]->value()};
    return repeats;
}

// Tries to put the key into the table and explains a refusal in a message box. A key already in
// use is the one case with a choice: Yes swaps the two places, any other answer leaves the table
// alone.
void TKeysPage::PressKey(const TKeyPlace &place, int key)
{
    const QString caption = m_text(m_texts.Refused);
    switch (m_table.Set(place, key)) {
    case TKeyTable::TSetResult::Set:
        break;
    case TKeyTable::TSetResult::Reserved:
        ShowMessageBox(m_text(m_texts.Reserved).arg(KeyText(key)).toStdString(),
                       caption.toStdString(),
                       MessageButtons::Ok,
                       MessageIcon::Warning);
        break;
    case TKeyTable::TSetResult::Invalid:
        ShowMessageBox(m_text(m_texts.Unknown).toStdString(),
                       caption.toStdString(),
                       MessageButtons::Ok,
                       MessageIcon::Warning);
        break;
    case TKeyTable::TSetResult::InUse: {
        // Dereferenced without a check: this relies on Conflict finding a place whenever Set has
        // answered InUse for the same place and key.
        const TKeyPlace other = *m_table.Conflict(place, key);
        // The three values go into one call of arg, which replaces the markers in a single pass;
        // in chained calls, a percent sign in a key's name could be taken for a marker.
        const QString question = m_text(m_texts.InUse)
                                     .arg(KeyText(key),
                                          PlayerText(other.Player),
                                          CommandText(other.Command));
        if (ShowMessageBox(question.toStdString(),
                           caption.toStdString(),
                           MessageButtons::YesNo,
                           MessageIcon::Question)
            == MessageResult::Yes)
            m_table.Swap(place, key);
        break;
    }
    }
    // Needed after a refusal too, because the button still shows the prompt of its wait.
    ShowTable();
    Changed();
}

// The indices are not checked, so the place must lie within the players, commands and slots of the
// table.
TKeyButton *TKeysPage::Button(const TKeyPlace &place) const
{
    return m_buttons[static_cast<std::size_t>(place.Player)]
                    [static_cast<std::size_t>(place.Command)][static_cast<std::size_t>(place.Slot)];
}

// The widths set by ShowTable were measured with the old font, so a new font means measuring
// again.
void TKeysPage::changeEvent(QEvent *event)
{
    TSettingsPage::changeEvent(event);
    // Once the page is built: the hint is its last part.
    if (event->type() == QEvent::FontChange && m_hint)
        ShowTable();
}

void TKeysPage::ShowTable()
{
    // Every field as wide as the widest name, so that the columns of both players line up.
    int widest = NarrowestKeyField;
    // The first pass sets the names and finds the widest field, the second gives that width to
    // all. Names that need 60 and 95 pixels make every field at least 95 wide; with 50 and 60 the
    // minimum of 72 holds. A size hint does not include the minimum width set earlier, so the
    // fields can shrink again when the names get shorter.
    for (int player = 0; player < MaxPlayers; ++player) {
        for (int command = 0; command < CommandCount; ++command) {
            for (int slot = 0; slot < TKeyTable::Slots; ++slot) {
                const TKeyPlace place{player, static_cast<TCommand>(command), slot};
                TKeyButton *button = Button(place);
                // A waiting button keeps its prompt, which is not measured either.
                if (!button->Waiting()) {
                    button->setText(KeyText(m_table.Key(place)));
                    widest = std::max(widest, button->sizeHint().width());
                }
            }
        }
    }
    for (const auto &commands : m_buttons) {
        for (const auto &places : commands) {
            for (TKeyButton *button : places)
                button->setMinimumWidth(widest);
        }
    }
}

// A spin box limits a value to its range, so a time outside the limits is shown, and later
// returned by Repeats, as the nearest limit.
void TKeysPage::ShowRepeats(const std::array<TKeyRepeat, MaxPlayers> &repeats)
{
    for (std::size_t p = 0; p < repeats.size(); ++p) {
        m_delays[p]->setValue(repeats[p].FirstDelay);
        m_periods[p]->setValue(repeats[p].RepeatPeriod);
    }
}

// Key 0 marks an empty place and gives an empty text, without asking KeyName.
QString TKeysPage::KeyText(int key) const
{
    return key == 0 ? QString()
                    : KeyName(key, KeyWordsOf(m_text, m_texts.Space, m_texts.FirstArrow));
}

QString TKeysPage::PlayerText(int player) const
{
    return m_text(player == 0 ? m_texts.Player1 : m_texts.Player2);
}

// The command names are consecutive texts in the order of TCommand, so a new command needs its
// text at the matching position.
QString TKeysPage::CommandText(TCommand command) const
{
    return m_text(m_texts.FirstCommand + static_cast<int>(command));
}

} // namespace zorblet
