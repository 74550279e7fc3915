// The framework document: backgrounds and object lists by view id, the
// streamed and tiled backgrounds it creates, and actions sent to its views.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/buffered_dib.h"
#include "framework/game_doc.h"
#include "framework/map_dib.h"
#include "framework/visual_object_list.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/framework/map_file.h"
#include "tests/framework/vo_fixture.h"

namespace {

// A view whose object action answers a fixed number.
class AnsweringView : public CVOWindow {
public:
    explicit AnsweringView(int answer) : answer_(answer) {}
    int DoObjectAction(int, std::intptr_t, std::intptr_t, std::intptr_t) override {
        // Counts the requests, so a test can tell a view that was passed over from one whose
        // answer was lost.
        ++asked;
        return answer_;
    }
    int asked = 0;

private:
    int answer_;
};

// A document whose files named "*.map" are 4 x 3 maps of 64 x 32 tiles.
class MapDocument : public CGameDoc {
public:
    bool GetMapInfo(MapInfoRecord* record, const std::string& fileName, std::int32_t) override {
        // Other names answer false, so they are not treated as maps. The sizes fit the file the
        // tests write: 4 x 64 = 256 wide and 3 x 32 = 96 high.
        if (fileName.ends_with(".map")) {
            *record = {4, 3, tileWidth, 32, 0, nullptr};
            return true;
        }
        return false;
    }
    int tileWidth = 64;
};

class GameDocTest : public VoTest {
protected:
    void TearDown() override {
        // The views are children of main_, so they go before the base fixture takes its window
        // down.
        views_.clear();
        VoTest::TearDown();
    }

    // The id and the document's entry are set before the window is created. The returned reference
    // stays valid as more views are added, because the vector moves only the pointers.
    AnsweringView& AddView(std::int32_t id, int answer) {
        views_.push_back(std::make_unique<AnsweringView>(answer));
        AnsweringView& view = *views_.back();
        view.viewId_ = id;
        doc_.SetView(&view, id);
        EXPECT_TRUE(
            view.Create(platform::WS_CHILD | platform::WS_VISIBLE, {0, 0, 100, 100}, main_, 0));
        return view;
    }

    std::string WriteFile(const std::string& name, const std::string& bytes) {
        fixtures::WriteText(scratch_ / name, bytes);
        return (scratch_ / name).string();
    }

    fixtures::ScratchFolder scratch_;
    MapDocument doc_;
    std::vector<std::unique_ptr<AnsweringView>> views_;
};

TEST_F(GameDocTest, StoringTheStoredBackgroundAgainReleasesNothing) {
    CDIB* sprite = ColorSprite(10, 10, 0x80FF0000u);
    // This reference is the test's own; the one the sprite began with passes to the document. The
    // count is therefore 2 while it is stored, also after storing it twice, and 1 once another
    // sprite replaces it.
    sprite->AddRef();
    EXPECT_EQ(doc_.SetBackground(sprite, 7), 1);
    EXPECT_EQ(doc_.SetBackground(sprite, 7), 1);
    EXPECT_EQ(sprite->GetRefCount(), 2);
    EXPECT_EQ(doc_.GetBackground(7), sprite);
    CDIB* other = ColorSprite(10, 10, 0x800000FFu);
    doc_.SetBackground(other, 7);
    EXPECT_EQ(sprite->GetRefCount(), 1);
    sprite->Release();
}

TEST_F(GameDocTest, ActionsGoToOneViewOrAreCombinedOverAll) {
    AnsweringView& first = AddView(1, 1);
    AnsweringView& second = AddView(2, 2);
    // The id -1 addresses all views, and the answers 1 and 2 combine to 3. An unknown id, such as
    // 9 below, asks nobody and gives 0.
    EXPECT_EQ(doc_.SendToViews(0, 0, 0, 0, -1), 3);
    EXPECT_EQ(doc_.SendToViews(0, 0, 0, 0, 2), 2);
    EXPECT_EQ(first.asked, 1);
    EXPECT_EQ(doc_.SendToViews(0, 0, 0, 0, 9), 0);
    EXPECT_EQ(second.asked, 2);
    EXPECT_EQ(doc_.GetViewById(2), &second);
}

TEST_F(GameDocTest, AViewIdKeepsItsListUntilReleased) {
    AnsweringView& view = AddView(3, 0);
    CVisualObjectList* list = doc_.GetObjectList(3);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetWindow(), &view);
    EXPECT_EQ(doc_.GetObjectList(3), list);
    list->Add(ColorObject(0, 0, 5, 5, 0x80FFFFFFu));
    doc_.SetBackground(ColorSprite(10, 10, 0x80FF0000u), 3);
    // Releases the list with its object, the background and the document's entry together. The
    // view itself still belongs to views_, and a second removal finds nothing.
    EXPECT_TRUE(doc_.RemoveViewById(3));
    EXPECT_EQ(doc_.FindObjectList(3), nullptr);
    EXPECT_EQ(doc_.GetBackground(3), nullptr);
    EXPECT_EQ(doc_.GetViewById(3), nullptr);
    EXPECT_FALSE(doc_.RemoveViewById(3));
}

TEST_F(GameDocTest, CreatedBackgroundsAndTheFilesThatKeepTheOldOne) {
    const std::string map = WriteFile("ground.map", maptest::MapFile(256, 96, 64, 32, 12));
    CBufferedDIB* tiled = doc_.CreateBackground(256, 96, 16, map, 4);
    ASSERT_NE(dynamic_cast<CMapDIB*>(tiled), nullptr);
    EXPECT_EQ(doc_.GetBackground(4), tiled);
    EXPECT_EQ(tiled->GetRefCount(), 1);
    // Pixel (69, 39) is in column 1 and row 1 of the map, which is tile 1 x 4 + 1 = 5, at (5, 7)
    // inside that tile.
    EXPECT_EQ(LoadU16(tiled->GetPixelAddress(64 + 5, 32 + 7)), maptest::TilePixel(5, 5, 7));

    // Missing, damaged, and a map whose tiles have no width.
    EXPECT_EQ(doc_.CreateBackground(256, 96, 16, (scratch_ / "none.bmp").string(), 4), nullptr);
    EXPECT_EQ(doc_.CreateBackground(256, 96, 16, WriteFile("bad.bmp", "BM nonsense"), 4), nullptr);
    // The file is the one that loaded above; only the width reported by GetMapInfo changes.
    doc_.tileWidth = 0;
    EXPECT_EQ(doc_.CreateBackground(256, 96, 16, map, 4), nullptr);
    // Each failure has to leave the earlier background in place, not just answer null.
    EXPECT_EQ(doc_.GetBackground(4), tiled);

    CMemDIB picture;
    std::ostringstream bytes;
    ASSERT_TRUE(picture.Create(16, 64, -48, nullptr, true) && picture.Write(bytes));
    // The file name does not end in ".map", so the result is a buffered background that is not a
    // CMapDIB. The 32 x 24 view is smaller than the 64 x 48 picture.
    CBufferedDIB* plain = doc_.CreateBackground(32, 24, 16, WriteFile("plain.bmp", bytes.str()), 4);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<CMapDIB*>(plain), nullptr);
    EXPECT_EQ(doc_.GetBackground(4), plain);
}

TEST_F(GameDocTest, AHeldBackgroundOutlivesItsFileWithoutReadingIt) {
    CMemDIB picture;
    std::ostringstream bytes;
    ASSERT_TRUE(picture.Create(16, 64, -48, nullptr, true) && picture.Write(bytes));
    const std::string file = WriteFile("wide.bmp", bytes.str());
    // Replaced by a new streamed background, then by a plain picture.
    for (const bool byPlainPicture : {false, true}) {
        CBufferedDIB* held = doc_.CreateBackground(32, 24, 16, file, 6);
        ASSERT_NE(held, nullptr);
        // Keeps the background alive after the document has let go of it.
        held->AddRef();
        if (byPlainPicture) {
            doc_.SetBackground(ColorSprite(10, 10, 0x80FF0000u), 6);
        } else {
            ASSERT_NE(doc_.CreateBackground(32, 24, 16, file, 6), nullptr);
        }
        // The picture has room for this step, since 32 + 8 is within 64 and 24 + 8 within 48. The
        // 0 therefore comes from the closed file and not from reaching an edge.
        EXPECT_EQ(held->ScrollBy(8, 8), 0) << "the file is closed: nothing is read";
        held->Release();
    }
}

}  // namespace
