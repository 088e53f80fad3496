// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's settings as the window uses them: the dialog of their pages, opened over the game
// or the menu; the settings kept from the last run, read at start; and the problems of the
// settings' file, told to the player once. What was chosen goes out whole to one callback, and
// the window hands each part to the part of the game it steers.

#include "model/key_settings.h"
#include "platform/core/pad_assignment.h"
#include "ui/settings/sound_settings.h"
#include "ui/settings/view_settings.h"
#include "ui/settings/zoom_settings.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace zorblet {

class TLanguageControl;
class TPlaySession;
class TSettingsStore;
class TdlgSettings;

// Everything the settings choose, as the dialog's pages show it or as the store keeps it.
struct TChosenSettings
{
    TKeyBindings Bindings;
    std::array<TKeyRepeat, MaxPlayers> Repeats{};
    TViewSettings View;
    TSoundSettings Sound;
    TZoomSettings Zoom;
    TPadAssignment Pads;
    // Both players of a game for two get the same figures.
    bool SameFigures = false;
    // The language chosen on its page (a base); 0 when none was, as at start, where the
    // language is read before everything else.
    std::int32_t LanguageBase = 0;
};

// When the settings are handed over: read from the store at start, or accepted in the dialog.
enum class TSettingsMoment { Start, Accepted };

class TSettingsControl
{
public:
    // The dialog opens over the parent, in the language's current texts; the session tells
    // whether a game is running, when a problem of the file waits to be told.
    TSettingsControl(TSettingsStore &store,
                     TLanguageControl &language,
                     TPlaySession &session,
                     QWidget &parent);

    // Receives what was chosen: what the store keeps at start, what the pages show when the
    // dialog is accepted (also what the store refused to keep: it applies to this run).
    std::function<void(const TChosenSettings &chosen, TSettingsMoment moment)> OnApply;
    // Before the dialog opens: a running game waits while it is open.
    std::function<void()> OnOpen;
    // As the dialog closes, however it closed.
    std::function<void()> OnClose;
    // The settings that apply now, which the pages show as the dialog opens; when empty, they
    // show what the store keeps. The computer's skill is always the store's: a game against it
    // reads it there as it starts.
    std::function<TChosenSettings()> InForce;
    // Runs the dialog and gives how it ended; when empty, the dialog runs modally.
    std::function<int(TdlgSettings &dialog)> RunDialog;
    // The largest zoom the window's screen holds, which the zoom's page tells of.
    std::function<int()> LargestZoomPercent;

    // The settings dialog with every page; accepted, what it shows goes to OnApply.
    void Show();
    // The settings kept from the last run, to OnApply.
    void Load();
    // Tells the first problem of the run with the settings' file, once: a file refused or
    // unreadable at start, or a write that failed. While a game runs it waits for the next
    // chance, as a message box would stop the game, unless the window is closing.
    void TellProblem(bool closing = false);
    // The file and the reason of the first untold problem, which counts as told; empty if none.
    QString TakeProblemDetail();

private:
    TSettingsStore &m_store;
    TLanguageControl &m_language;
    TPlaySession &m_session;
    QWidget &m_parent;
};

} // namespace zorblet
