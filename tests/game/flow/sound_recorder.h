/*
 * Takes the place of the sound service while an instance lives, appending each request to a list
 * that tests read afterwards.
 */
#pragma once
// Notes every sound effect played, in order, for the scope.

#include <vector>

#include "game/flow/process/sound_effects.h"

namespace flowtest {

struct SoundCall {
    int effect = 0;
    int channel = 0;
    bool loop = false;
};

class SoundRecorder : public ISoundEffects {
public:
    void PlaySoundOnChannel(int effect, int channel, bool loop) override {
        calls.push_back({effect, channel, loop});
    }
    std::vector<int> Effects() const {
        std::vector<int> effects;
        for (const SoundCall& call : calls) {
            effects.push_back(call.effect);
        }
        return effects;
    }

    std::vector<SoundCall> calls;

private:
    // Registers this object as the service; declared last, it is destroyed first, while calls
    // still exists.
    platform::ScopedService<ISoundEffects> scope_{*this};
};

}  // namespace flowtest
