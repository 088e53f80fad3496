// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sound of play: which effect marks each moment the play session reports, from where it
// comes in a game for two, and the volume and mute kept in the settings. Plain C++: the
// effects are played through a TSoundPlayer.

#include "model/play_session.h"
#include "ui/settings/sound_settings.h"

#include <cstdint>
#include <string>

namespace zorblet {

class TSoundPlayer;

enum class TEffect : std::uint8_t {
    Step,
    Turn,
    Drop,
    Fixed,
    Row,      // a row of a removal; each further row of the same removal a step higher
    ExtraRow, // a row that a falling group completed
    GameOver,
    HallOfFame,
    Pause,
    Resume,
};

// Where an effect comes from: each glass of a game for two from its own side.
enum class TPan : std::uint8_t { Centre, Left, Right };

// The rows of one removal rise this many steps; later rows stay on the highest.
inline constexpr int RowPitches = 4;

struct TSound
{
    TEffect Effect = TEffect::Step;
    TPan Pan = TPan::Centre;
    int Pitch = 0; // the step of a row, from 0 to RowPitches - 1; 0 for other effects
    friend bool operator==(const TSound &, const TSound &) = default;
};

// The side of a player's glass: the first player's glass is on the right in a game for two.
TPan PanOf(int player, int playerCount);
// The effect of a moment in a player's glass; for a removed row, index is its place in the run.
TSound SoundOfCue(TGlassCue cue, int index, int player, int playerCount);
TSound SoundOfGameOver(int player, int playerCount);
// The name of the effect's file, without extension: "row2_left".
std::string SoundName(const TSound &sound);

// Plays what a play session reports, unless muted.
class TSessionSounds
{
public:
    explicit TSessionSounds(TSoundPlayer &player);

    // Listens to the session's moments of play, pause and resume, game over and results in the
    // hall of fame, after whatever already listens to them.
    void Listen(TPlaySession &session);

    const TSoundSettings &Settings() const { return m_settings; }
    void SetSettings(const TSoundSettings &settings);
    // M: mutes, or brings the sound back; gives whether it is muted now.
    bool ToggleMute();

    void Play(const TSound &sound);

private:
    // Holds the sound ready while a game is in play and can be heard, and lets it go when not.
    void HoldWhileInPlay();

    TSoundPlayer &m_player;
    TSoundSettings m_settings;
    bool m_inPlay = false;
    bool m_held = false;
};

} // namespace zorblet
