/*
 * Plays an effect by passing it to the installed sound service on channel 0 without looping; the
 * fallback service ignores the request.
 */
#include "game/flow/process/sound_effects.h"

namespace {

class NullSoundEffects : public ISoundEffects {
public:
    void PlaySoundOnChannel(int, int, bool) override {}
};

}  // namespace

template <>
ISoundEffects& platform::Service<ISoundEffects>::Null() {
    static NullSoundEffects sounds;
    return sounds;
}

void PlaySoundEffect(int effect) {
    platform::Service<ISoundEffects>::Get().PlaySoundOnChannel(effect, 0, false);
}
