// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The volume and mute of the sound effects as the settings keep them. Plain C++, so that the
// sound of play (app/sound_cues.h), which builds without Qt, reads them as the page does.

#include "platform/core/settings.h"

#include <string>

namespace zorblet {

// Volume and mute, under RegistryKeyPath + "\Sound".
inline const std::string SoundKeyPath = RegistryKeyPath + "\\Sound";
inline const std::string VolumeValueName = "Volume";
inline const std::string MutedValueName = "Muted";
inline constexpr int MinVolume = 0;
inline constexpr int MaxVolume = 100;

struct TSoundSettings
{
    int Volume = 80; // percent of full loudness
    bool Muted = false;
    friend bool operator==(const TSoundSettings &, const TSoundSettings &) = default;
};

// A missing value, or one out of its range, reads as its default.
TSoundSettings LoadSoundSettings(TSettingsStore &store);
// False when the store refused a value.
bool StoreSoundSettings(TSettingsStore &store, const TSoundSettings &settings);

} // namespace zorblet
