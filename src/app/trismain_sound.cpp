// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sound: the effects of play through the sound player, M to mute them and bring them back, and
// the note in the window's corner while they are muted.

#include "app/trismain.h"

#include "app/sound_cues.h"
#include "app/texts.h"
#include "platform/qt/qt_sound_player.h"
#include "ui/Wall.h"
#include "ui/design.h"

#include <QLabel>
#include <QShortcut>

namespace zorblet {

void TfrmMain::ConnectSound()
{
    TSoundPlayer *player = m_options.Sound;
    if (!player) {
        m_ownSoundPlayer = std::make_unique<TQtSoundPlayer>();
        player = m_ownSoundPlayer.get();
    }
    m_sounds = std::make_unique<TSessionSounds>(*player);
    m_sounds->SetSettings(LoadSoundSettings(SettingsStore()));
    m_sounds->Listen(m_session);

    // In the top left corner, within the margin above the glasses, which fill the window in a
    // game for two.
    lblSoundOff = MakeLabel(this, "lblSoundOff", QRect(4, 0, 200, 13), txtSoundOff, {});
    lblSoundOff->setText(Text(txtSoundOff));
    lblSoundOff->setFont(DesignFont("Arial", 10, true));
    lblSoundOff->setStyleSheet(QStringLiteral("color: white; background: rgba(0, 0, 0, 96);"
                                              " padding: 0 4px;"));
    lblSoundOff->setAttribute(Qt::WA_TransparentForMouseEvents);
    ShowSoundState();

    // M at the menu; while a game is shown the key reaches the sound through KeyCommand.
    auto *mute = new QShortcut(QKeySequence(Qt::Key_M), pnlMenu);
    mute->setContext(Qt::WindowShortcut);
    mute->setAutoRepeat(false);
    QObject::connect(mute, &QShortcut::activated, this, [this] { ToggleMute(); });
}

void TfrmMain::ToggleMute()
{
    m_sounds->ToggleMute();
    ShowSoundState();
}

void TfrmMain::SoundSettingsChanged(const TSoundSettings &settings)
{
    m_sounds->SetSettings(settings);
    ShowSoundState();
}

void TfrmMain::ShowSoundState()
{
    lblSoundOff->resize(lblSoundOff->sizeHint().width(), lblSoundOff->height());
    lblSoundOff->setVisible(m_sounds->Settings().Muted);
    lblSoundOff->raise();
}

void TfrmMain::SaveSoundSettings()
{
    if (!m_sounds)
        return;
    // Only a change is written: the volume and mute the settings hold already stay as they are.
    if (LoadSoundSettings(SettingsStore()) != m_sounds->Settings())
        StoreSoundSettings(SettingsStore(), m_sounds->Settings());
}

} // namespace zorblet
