// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/sound_settings.h"

namespace zorblet {

// Reads and writes the two sound values separately, so that a missing or out-of-range volume does
// not cost the stored mute, nor the other way round.
TSoundSettings LoadSoundSettings(TSettingsStore &store)
{
    TSoundSettings settings;
    settings.Volume = ReadIntInRange(store, SoundKeyPath, VolumeValueName, MinVolume, MaxVolume)
                          .value_or(settings.Volume);
    settings.Muted = ReadFlag(store, SoundKeyPath, MutedValueName).value_or(settings.Muted);
    return settings;
}

bool StoreSoundSettings(TSettingsStore &store, const TSoundSettings &settings)
{
    // Both writes are done before the &&, so a refused volume does not keep the mute from being
    // written.
    const bool volume = store.WriteInt(SoundKeyPath, VolumeValueName, settings.Volume);
    const bool muted = store.WriteInt(SoundKeyPath, MutedValueName, settings.Muted ? 1 : 0);
    return volume && muted;
}

} // namespace zorblet
