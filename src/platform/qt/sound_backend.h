// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The face of the sound module: the part of the sound that needs Qt's multimedia library lives
// in a module of its own (libzorblet_sound.so), loaded by the sound player in its own thread at
// the first sound, so that neither the start of the program nor a key waits for that library or
// for the sound server.

#include <QObject>
#include <QString>

namespace zorblet {

class TSoundBackend : public QObject
{
public:
    using QObject::QObject;

    // Plays the built-in effect of that name at a loudness from 0 to 1 (linear), without
    // waiting for it; lives and is called in the sound thread only.
    virtual void Play(const QString &name, double volume) = 0;
    // Held ready, the stream is opened now and stays open, playing silence between effects;
    // let go, it closes after the usual few seconds of silence.
    virtual void Hold(bool ready) { (void) ready; }
};

// The module's one exported function: a new backend, owned by the caller; null when it
// cannot play.
using TSoundBackendFactory = TSoundBackend *(*) ();
inline constexpr char SoundBackendFactoryName[] = "ZorbletCreateSoundBackend";
// The module's file name, beside the program in the build, or in the install's folder of the
// module (lib/<architecture>/zorblet beside the program's games folder).
inline constexpr char SoundModuleName[] = "libzorblet_sound.so";

} // namespace zorblet
