// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings: the dialog opened from the menu's button or with F2, and the settings applied
// to the play session, the key repeat, the pads, the glasses and the window's zoom, at start and
// whenever they change.

#include "app/trismain.h"

#include "app/file_problem.h"
#include "app/gamepad_control.h"
#include "app/sound_control.h"
#include "app/sound_page.h"
#include "app/texts.h"
#include "app/window_place.h"
#include "app/zoom_settings_page.h"
#include "platform/core/message.h"
#include "platform/core/settings.h"
#include "platform/qt/quit_request.h"
#include "ui/Wall.h"
#include "ui/computer_page.h"
#include "ui/gamepad_page.h"
#include "ui/glass.h"
#include "ui/keys_page.h"
#include "ui/settings_dialog.h"
#include "ui/view_page.h"

#include <QPushButton>
#include <QShortcut>

namespace zorblet {

namespace {

constexpr TSettingsDialogTexts DialogTexts{
    .Caption = txtSettings,
    .Ok = txtSettingsOk,
    .Cancel = txtSettingsCancel,
    .Defaults = txtSettingsDefaults,
    .NotStored = txtSettingsNotStored,
    .NotStoredCaption = txtError,
    .CannotKeep = txtSettingsCannotKeep,
};

constexpr TKeysPageTexts KeysTexts{
    .Title = txtKeysTitle,
    .Player1 = txtKeysPlayer1,
    .Player2 = txtKeysPlayer2,
    .FirstCommand = txtHelpLeft,
    .FirstDelay = txtKeysFirstDelay,
    .RepeatPeriod = txtKeysRepeatPeriod,
    .Hint = txtKeysHint,
    .Waiting = txtKeysWaiting,
    .Space = txtKeySpace,
    .Reserved = txtKeyReserved,
    .Refused = txtKeyRefused,
    .InUse = txtKeyInUse,
    .Unknown = txtKeyUnknown,
    .NoKey = txtKeyMissing,
};

constexpr TViewPageTexts ViewTexts{
    .Title = txtViewTitle,
    .Ghost = txtViewGhost,
    .Tiles = txtViewTiles,
    .Standard = txtViewStandard,
    .ColourBlind = txtViewColourBlind,
};

} // namespace

void TfrmMain::ConnectSettings()
{
    QWidget::setTabOrder(btnHallOfFame, btnSettings);
    QWidget::setTabOrder(btnSettings, btnAbout);
    QObject::connect(btnSettings, &QPushButton::clicked, this, [this] { ShowSettings(); });
    // F2 at the menu; while a game is shown the key reaches the settings through KeyCommand.
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F2), pnlMenu);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, this, [this] { ShowSettings(); });
}

void TfrmMain::ShowSettings()
{
    // A running game waits while the settings are open and stays paused after them.
    PauseGame();
    TdlgSettings dialog(SettingsStore(), DialogTexts, this);
    // The dialog's own message of settings not written tells the file's problem too.
    dialog.NotStoredDetail = [this] { return TakeSettingsProblemDetail(); };
    auto *keys = new TKeysPage(KeysTexts);
    auto *view = new TViewPage(ViewTexts);
    auto *sound = new TSoundPage;
    auto *zoom = new TZoomSettingsPage;
    const TTextSource text = [this](int number) { return Text(number); };
    dialog.Translate(text);
    dialog.AddPage(keys);
    dialog.AddPage(view);
    dialog.AddPage(sound);
    dialog.AddPage(new TComputerPage);
    dialog.AddPage(zoom);
    auto *pads = new TGamepadPage;
    dialog.AddPage(pads);
    const int result = m_options.RunSettingsDialog ? m_options.RunSettingsDialog(dialog)
                                                   : dialog.exec();
    // The keys still down as the dialog closes were pressed in it.
    IgnoreHeldKeys();
    if (result != QDialog::Accepted)
        return;
    TellSettingsProblem();
    ApplySettings(keys->Table().Bindings(), keys->Repeats(), view->Settings());
    m_sound->SetSettings(sound->Settings());
    // As the page shows it, also when the store refused to keep it.
    ApplyZoomSettings({zoom->ZoomPercent(), zoom->Fit()});
    // From the page rather than the store, which may have refused them: they apply to this run
    // whatever happens to the file.
    m_gamepads->Play().SetAssignment(pads->Assignment());
}

QString TfrmMain::TakeSettingsProblemDetail()
{
    const std::optional<TSettingsProblem> problem = SettingsStore().TakeUntoldProblem();
    if (!problem)
        return {};
    return QString::fromStdString(problem->FileName) + u'\n'
           + FileProblemText(problem->Error, LanguageBase());
}

void TfrmMain::TellSettingsProblem(bool closing)
{
    if (m_session.AnyRunning() && !closing && !QuitRequested())
        return;
    const std::optional<TSettingsProblem> problem = SettingsStore().TakeUntoldProblem();
    if (!problem)
        return;
    const QString fileName = QString::fromStdString(problem->FileName);
    QString text;
    MessageIcon icon = MessageIcon::Warning;
    switch (problem->What) {
    case TSettingsProblem::NotRegular:
        text = Text(txtSettingsFileNotRegular) + fileName + u'\n' + Text(txtSettingsFileLeftAlone);
        break;
    case TSettingsProblem::Unreadable:
        text = Text(txtSettingsFileUnreadable) + fileName + u'\n'
               + FileProblemText(problem->Error, LanguageBase()) + u'\n'
               + Text(txtSettingsFileLeftAlone);
        break;
    case TSettingsProblem::NotWritten:
        text = Text(txtSettingsFileNotWritten) + fileName + u'\n'
               + FileProblemText(problem->Error, LanguageBase()) + u'\n'
               + Text(txtSettingsFileWrittenLater);
        icon = MessageIcon::Error;
        break;
    }
    ShowMessageBox(text.toStdString(), Text(txtProductName).toStdString(), MessageButtons::Ok, icon);
}

void TfrmMain::LoadSettings()
{
    TSettingsStore &store = SettingsStore();
    ApplySettings(LoadBindings(store), LoadKeyRepeats(store), LoadViewSettings(store));
}

void TfrmMain::ApplySettings(const TKeyBindings &bindings,
                             const std::array<TKeyRepeat, MaxPlayers> &repeats,
                             const TViewSettings &view)
{
    m_session.SetBindings(bindings);
    m_keyRepeats = repeats;
    // Each key repeats as its player chose; the game's own keys as the first player's.
    m_keys->RepeatOf = [this](std::uint16_t code) {
        const std::optional<TKeyBinding> binding = m_session.Bindings().Find(code);
        const int player = binding ? binding->Player : 0;
        return m_keyRepeats[static_cast<std::size_t>(player)];
    };
    // A player's pads repeat as that player's keys.
    for (int player = 0; player < MaxPlayers; ++player)
        m_gamepads->Play().SetRepeat(player, repeats[static_cast<std::size_t>(player)]);
    for (TPlayer &player : m_players)
        player.Glass->SetView(view);
}

} // namespace zorblet
