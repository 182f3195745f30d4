#pragma once
// Plays a sound held in memory without waiting for it, one at a time for the whole program: a new sound
// stops the one playing, as the system's sound call does. Without an audio device (or a codec for the
// sound) playing fails quietly.

#include "platform/core/Types.h"

#include <cstddef>

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    // Starts the sound; FALSE when it cannot be played.
    virtual BOOL PlayMemory(const BYTE* data, size_t size) = 0;
    // Stops whatever this program plays.
    virtual void Stop() = 0;
};

// The player in use: the GStreamer player unless another one is installed (nullptr brings it back).
ISoundPlayer& GetSoundPlayer();
void SetSoundPlayer(ISoundPlayer* player);

// The GStreamer player ("playbin", sound only).
ISoundPlayer& GetGStreamerSoundPlayer();

// Whether sounds may play: the user's "PlaySounds" preference, asked of the shell's preferences
// (ObjectServices.h). Without them nothing plays.
BOOL GetPlaySoundsPreference();
