#pragma once
// Loading the demo pictures this build wrote for the picture tests: the
// common pictures through a view with none of its own, and the front
// end's archives over them.

#include <gtest/gtest.h>

#include <vector>

#include "tools/demo_world/pictures/front_end_pictures.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/picture_archives.h"

// A view with no pictures of its own.
class BareView : public IViewPictures {
public:
    bool RegisterPictures() override { return true; }
    bool LoadPictures() override { return true; }
};

// Loads one of the front end's archives into its slots.
inline void LoadFrontEndArchive(const demo::FrontEndArchive& archive) {
    std::vector<PictureRegistration> slots;
    for (int slot = archive.firstSlot; slot < archive.firstSlot + archive.count; ++slot) {
        slots.push_back({slot, 0});
    }
    ASSERT_TRUE(RegisterPictureSlots(slots, false));
    ASSERT_TRUE(LoadPackArchive(archive.name, 0, archive.firstSlot)) << archive.name;
}

// Loads the front end's archive "G_Start2.qv" into its slots, over the
// common pictures.
inline void LoadFrontEndArchive() {
    ASSERT_STREQ(demo::kFrontEndArchives[2].name, "G_Start2.qv");
    LoadFrontEndArchive(demo::kFrontEndArchives[2]);
}
