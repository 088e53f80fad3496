// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sound in the window: what the play session reports played with the volume and mute of
// the settings, M at the menu to mute it and bring it back, and the note in the window's corner
// while it is muted. What changed is kept at close.

#include <QMetaObject>

#include <memory>

class QLabel;
class QWidget;

namespace zorblet {

class TLanguageControl;
class TPlaySession;
class TSessionSounds;
class TSettingsStore;
class TSoundPlayer;
struct TSoundSettings;

class TSoundControl
{
public:
    // Listens to the session from now on, after whatever already listens to it: made once the
    // window's own handlers are bound, as binding an event replaces its last handler. The
    // player null means the program's own, which loads the sound at the first effect. The note
    // is a child of the window; M is a shortcut of the menu, heard while the menu is shown.
    TSoundControl(TPlaySession &session,
                  TSettingsStore &store,
                  TLanguageControl &language,
                  TSoundPlayer *player,
                  QWidget &window,
                  QWidget &menu);
    TSoundControl(const TSoundControl &) = delete;
    TSoundControl &operator=(const TSoundControl &) = delete;
    ~TSoundControl();

    // M: mutes, or brings the sound back, and shows the note while muted.
    void ToggleMute();
    // The volume and mute accepted in the settings dialog, applied at once.
    void SetSettings(const TSoundSettings &settings);
    // The volume and mute that apply now, M's included.
    const TSoundSettings &Settings() const;
    // At close: keeps the volume and mute when they differ from what the settings hold.
    void SaveSettings();

private:
    // The note shows while the sound is muted, over every other control.
    void ShowState();

    TSettingsStore &m_store;
    std::unique_ptr<TSoundPlayer> m_ownPlayer;
    std::unique_ptr<TSessionSounds> m_sounds;
    QLabel *m_note = nullptr;
    // M at the menu, cut when the room goes, whichever of it and the window goes first.
    QMetaObject::Connection m_mute;
};

} // namespace zorblet
