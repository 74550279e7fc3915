#pragma once
// A media manager that notes the voices a turn banner speaks; saving the
// media state around the banner answers as the real one does.

#include <vector>

#include "game/world/files/media_manager_service.h"

namespace maptest {

class BannerVoices : public CNullMediaManager {
public:
    bool PlayVoice(int id) override {
        voices.push_back(id);
        return true;
    }
    int SaveMediaState(bool) override { return 1; }
    std::vector<int> voices;
};

}  // namespace maptest
