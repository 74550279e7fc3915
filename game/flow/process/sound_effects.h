#pragma once
// The short sound effects that commands play when they are given (the
// application's media manager plays them on one of its effect channels).
// With none installed nothing is heard.

#include "platform/service.h"

class ISoundEffects {
public:
    virtual ~ISoundEffects() = default;
    // Plays effect `effect` on the effect channel, looping when asked.
    virtual void PlaySoundOnChannel(int effect, int channel, bool loop) = 0;
};

// With none installed: silence.
template <>
ISoundEffects& platform::Service<ISoundEffects>::Null();

// Plays the effect once on effect channel 0.
void PlaySoundEffect(int effect);
