// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/sound_cues.h"

#include "app/session_events.h"
#include "platform/core/sound_player.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zorblet {

// Turns the events of a play session into named sounds and passes them to the player. Listen adds
// handlers to the session's events; each builds a TSound, and Play drops it when muted or has
// SoundName make the name the player is given. Beside this, m_inPlay follows the session and,
// together with mute and volume, decides whether the player is held ready. The handlers keep a
// pointer to this object, so it must exist for as long as the session can raise events.
TPan PanOf(int player, int playerCount)
{
    if (playerCount < 2)
        return TPan::Centre;
    // In a game for two, player 0 is heard from the right and player 1 from the left.
    return player == 0 ? TPan::Right : TPan::Left;
}

TSound SoundOfCue(TGlassCue cue, int index, int player, int playerCount)
{
    // In the order of TGlassCue.
    static constexpr std::array<TEffect, 6> effects{TEffect::Step,
                                                    TEffect::Turn,
                                                    TEffect::Drop,
                                                    TEffect::Fixed,
                                                    TEffect::Row,
                                                    TEffect::ExtraRow};
    // A cue added to TGlassCue needs an entry here, as at() throws for a value past the end.
    const TEffect effect = effects.at(static_cast<std::size_t>(cue));
    // The index matters for rows alone, and one out of range takes the nearest pitch: -1 gives 0,
    // and RowPitches gives RowPitches - 1.
    const int pitch = effect == TEffect::Row ? std::clamp(index, 0, RowPitches - 1) : 0;
    return {effect, PanOf(player, playerCount), pitch};
}

TSound SoundOfGameOver(int player, int playerCount)
{
    return {TEffect::GameOver, PanOf(player, playerCount)};
}

// Joins effect, pitch for a row, and side: a row of pitch 0 on the left is "row0_left", and the
// end of the game for player 0 of two is "gameover_right".
std::string SoundName(const TSound &sound)
{
    // In the order of TEffect and TPan.
    static constexpr std::array<const char *, 10> effects{"step",
                                                          "turn",
                                                          "drop",
                                                          "fixed",
                                                          "row",
                                                          "extra",
                                                          "gameover",
                                                          "halloffame",
                                                          "pause",
                                                          "resume"};
    static constexpr std::array<const char *, 3> pans{"_centre", "_left", "_right"};
    std::string name = effects.at(static_cast<std::size_t>(sound.Effect));
    // Limited here as well, since a TSound can be built without SoundOfCue.
    if (sound.Effect == TEffect::Row)
        name += std::to_string(std::clamp(sound.Pitch, 0, RowPitches - 1));
    // The effects of the whole game come from the middle only.
    const bool wholeGame = sound.Effect == TEffect::HallOfFame || sound.Effect == TEffect::Pause
                           || sound.Effect == TEffect::Resume;
    return name + pans.at(wholeGame ? 0 : static_cast<std::size_t>(sound.Pan));
}

TSessionSounds::TSessionSounds(TSoundPlayer &player)
    : m_player(player)
{}

// To be called once for a session: After keeps what is bound, so a second call would play each
// sound twice.
void TSessionSounds::Listen(TPlaySession &session)
{
    using TPlayerEvent = std::function<void(TPlaySession *, int)>;
    using TNotifyEvent = std::function<void(TPlaySession *)>;
    using TTableEvent = std::function<void(TPlaySession *, int, int)>;
    // The function type is written out because After deduces its arguments from it, which a bare
    // lambda does not allow.
    After(session.OnCue,
          std::function<void(TPlaySession *, int, TGlassCue, int)>(
              [this](TPlaySession *sender, int player, TGlassCue cue, int index) {
                  Play(SoundOfCue(cue, index, player, sender->PlayerCount()));
              }));
    After(session.OnPlayerGameOver, TPlayerEvent([this](TPlaySession *sender, int player) {
              Play(SoundOfGameOver(player, sender->PlayerCount()));
          }));
    // No key of a game in play waits for the sound to load or its device to open; at rest the
    // device is let go.
    const auto follow = [this](TPlaySession *sender) {
        m_inPlay = sender->GameStage() == gmActive && sender->PlayState() == psPlaying;
        HoldWhileInPlay();
    };
    // A game shown for play is in play, even before its state says so.
    After(session.OnPlay, TNotifyEvent([this](TPlaySession *) {
              m_inPlay = true;
              HoldWhileInPlay();
          }));
    After(session.OnGameOver, TNotifyEvent(follow));
    After(session.OnMenu,
          std::function<void(TPlaySession *, bool)>(
              [follow](TPlaySession *sender, bool) { follow(sender); }));
    After(session.OnPause, TNotifyEvent([this, follow](TPlaySession *sender) {
              // Played before follow, which may let the device go; resuming does the reverse and
              // takes hold first.
              Play({TEffect::Pause});
              follow(sender);
          }));
    After(session.OnResume, TNotifyEvent([this, follow](TPlaySession *sender) {
              follow(sender);
              Play({TEffect::Resume});
          }));
    After(session.OnShowTopList,
          TTableEvent([this](TPlaySession *, int, int) { Play({TEffect::HallOfFame}); }));
}

void TSessionSounds::SetSettings(const TSoundSettings &settings)
{
    m_settings = settings;
    // Limited before it is kept, so Settings() and the player see a volume within the range.
    m_settings.Volume = std::clamp(m_settings.Volume, MinVolume, MaxVolume);
    HoldWhileInPlay();
}

bool TSessionSounds::ToggleMute()
{
    // The volume is left as it is, so unmuting brings back the same loudness.
    m_settings.Muted = !m_settings.Muted;
    HoldWhileInPlay();
    return m_settings.Muted;
}

void TSessionSounds::HoldWhileInPlay()
{
    const bool held = m_inPlay && !m_settings.Muted && m_settings.Volume > 0;
    // Passes on changes alone: going from one audible volume to another in play calls nothing,
    // while volume 0 or mute releases the hold.
    if (held == m_held)
        return;
    m_held = held;
    m_player.Hold(held);
}

void TSessionSounds::Play(const TSound &sound)
{
    // Volume 0 counts as muted, and the player is not called at all.
    if (m_settings.Muted || m_settings.Volume <= 0)
        return;
    m_player.Play(SoundName(sound), m_settings.Volume);
}

} // namespace zorblet
