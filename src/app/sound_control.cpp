// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/sound_control.h"

#include "app/language_control.h"
#include "app/sound_cues.h"
#include "app/texts.h"
#include "platform/qt/qt_sound_player.h"
#include "ui/design.h"

#include <QLabel>
#include <QShortcut>
#include <QWidget>

namespace zorblet {

TSoundControl::TSoundControl(TPlaySession &session,
                             TSettingsStore &store,
                             TLanguageControl &language,
                             TSoundPlayer *player,
                             QWidget &window,
                             QWidget &menu)
    : m_store(store)
{
    if (!player) {
        m_ownPlayer = std::make_unique<TQtSoundPlayer>();
        player = m_ownPlayer.get();
    }
    m_sounds = std::make_unique<TSessionSounds>(*player);
    m_sounds->SetSettings(LoadSoundSettings(m_store));
    m_sounds->Listen(session);

    // In the top left corner, within the margin above the glasses, which fill the window in a
    // game for two.
    m_note = MakeLabel(&window, "lblSoundOff", QRect(4, 0, 200, 13), txtSoundOff, {});
    m_note->setText(language.Text(txtSoundOff));
    m_note->setFont(DesignFont("Arial", 10, true));
    m_note->setStyleSheet(QStringLiteral("color: white; background: rgba(0, 0, 0, 96);"
                                         " padding: 0 4px;"));
    m_note->setAttribute(Qt::WA_TransparentForMouseEvents);
    ShowState();

    // M at the menu; while a game is shown the key reaches the sound through the window's keys.
    auto *mute = new QShortcut(QKeySequence(Qt::Key_M), &menu);
    mute->setContext(Qt::WindowShortcut);
    mute->setAutoRepeat(false);
    m_mute = QObject::connect(mute, &QShortcut::activated, [this] { ToggleMute(); });
}

TSoundControl::~TSoundControl()
{
    QObject::disconnect(m_mute);
}

void TSoundControl::ToggleMute()
{
    m_sounds->ToggleMute();
    ShowState();
}

void TSoundControl::SetSettings(const TSoundSettings &settings)
{
    m_sounds->SetSettings(settings);
    ShowState();
}

const TSoundSettings &TSoundControl::Settings() const
{
    return m_sounds->Settings();
}

void TSoundControl::ShowState()
{
    m_note->resize(m_note->sizeHint().width(), m_note->height());
    m_note->setVisible(m_sounds->Settings().Muted);
    m_note->raise();
}

void TSoundControl::SaveSettings()
{
    // Only a change is written: the volume and mute the settings hold already stay as they are.
    if (LoadSoundSettings(m_store) != m_sounds->Settings())
        StoreSoundSettings(m_store, m_sounds->Settings());
}

} // namespace zorblet
