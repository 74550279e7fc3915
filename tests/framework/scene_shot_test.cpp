// Screenshots: the back buffer as a 24-bit BMP under the first free number
// in the user data folder's "Scene" folder, never over an existing file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/mem_dib.h"
#include "framework/scene_shot.h"
#include "framework/screen.h"
#include "platform/service.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

// Keeps the texts in the order they were shown, so a test can check both what was reported and
// that nothing was.
struct MessageRecorder : IDibMessages {
    void Show(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// Gives each test a 64 x 48 back buffer and a documents folder of its own. The screen's size and
// depth are set first because CreateBackBuffer takes no arguments of its own.
class SceneShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenRect({0, 0, 64, 48});
        SetScreenDepth(16);
        ASSERT_TRUE(CreateBackBuffer());
        // 5-5-5 magenta: red and blue at 31, green at 0, which tells the channels apart in the
        // saved file.
        StoreU16(GetBackBuffer()->GetPixelAddress(3, 2), 0x7C1F);
    }
    void TearDown() override { DestroyBackBuffer(); }

    std::filesystem::path Scene(const char* name) const {
        return scratch_ / "Vesk" / "Keld Rm" / kSceneFolder / name;
    }

    // The order of these members matters: documents_ is built from scratch_'s path and
    // useMessages_ refers to messages_. Destruction runs in reverse, so the service goes before
    // its recorder.
    fixtures::ScratchFolder scratch_;
    fixtures::ScopedEnv documents_{"XDG_DOCUMENTS_DIR", scratch_.path().string()};
    MessageRecorder messages_;
    platform::ScopedService<IDibMessages> useMessages_{messages_};
};

TEST_F(SceneShotTest, TakesTheFirstFreeNumberAndMakesTheFolder) {
    ASSERT_FALSE(std::filesystem::exists(Scene("")));
    EXPECT_EQ(SaveScene(), Scene("Scene000.bmp"));
    EXPECT_EQ(SaveScene(), Scene("Scene001.bmp"));
    // The search starts from 0 at each save: the gap at 000 is filled first, and then 001, still
    // there, is skipped for 002.
    std::filesystem::remove(Scene("Scene000.bmp"));
    EXPECT_EQ(SaveScene(), Scene("Scene000.bmp"));
    EXPECT_EQ(SaveScene(), Scene("Scene002.bmp"));
    EXPECT_TRUE(messages_.shown.empty());

    CMemDIB shot;
    ASSERT_TRUE(shot.LoadFromFile(Scene("Scene000.bmp")));
    EXPECT_EQ(shot.GetDepth(), 24);
    EXPECT_EQ(shot.GetWidth(), 64);
    EXPECT_EQ(shot.GetHeight(), 48);
    const std::uint8_t* p = shot.GetPixelAddress(3, 2);
    // A 24-bit pixel is stored blue, green, red. Five bits become eight by a shift of 3, so 31
    // gives 0xF8 and the fill's 1 gives 0x08.
    EXPECT_EQ(p[2], 0xF8) << "red";
    EXPECT_EQ(p[1], 0x00) << "green";
    EXPECT_EQ(p[0], 0xF8) << "blue";
    const std::uint8_t* q = shot.GetPixelAddress(0, 0);
    EXPECT_EQ(q[0], 0x08) << "the fill colour";
}

TEST_F(SceneShotTest, BackBufferKeepsItsDrawFlags) {
    GetBackBuffer()->SetDrawFlags(0x12);
    ASSERT_NE(SaveScene(), std::nullopt);
    EXPECT_EQ(GetBackBuffer()->GetDrawFlags(), 0x12u);
}

TEST_F(SceneShotTest, WhenEveryNumberIsTakenNothingIsOverwritten) {
    std::filesystem::create_directories(Scene(""));
    for (int i = 0; i < kSceneFileCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Scene%03d.bmp", i);
        fixtures::WriteText(Scene(name), "mine");
    }
    EXPECT_EQ(SaveScene(), std::nullopt);
    EXPECT_EQ(messages_.shown, std::vector<std::string>{"Failed to open file"});
    EXPECT_EQ(fixtures::ReadText(Scene("Scene999.bmp")), "mine");
    EXPECT_EQ(fixtures::ReadText(Scene("Scene000.bmp")), "mine");
}

TEST_F(SceneShotTest, WithoutBackBufferNothingIsWritten) {
    DestroyBackBuffer();
    EXPECT_EQ(SaveScene(), std::nullopt);
    // is_empty throws for a path that doesn't exist, so this also shows that the folder is made
    // before the lack of a back buffer ends the save.
    EXPECT_TRUE(std::filesystem::is_empty(Scene("")));
    EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
