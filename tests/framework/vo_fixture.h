#pragma once
// Visual-object windows over the test set-up of the virtual windows: the
// window class registered, a 1024 x 768 screen with its back buffer, a
// picture bank, and a document that hands out backgrounds and object lists
// by view id and records what it is told.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/dib.h"
#include "framework/document.h"
#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "framework/screen.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "framework/vo_window.h"
#include "tests/framework/vw_fixture.h"

class RecordingDocument : public CDocument, public IViewDocument {
public:
    CDIB* GetBackground(std::int32_t viewId) override {
        auto it = backgrounds.find(viewId);
        return it != backgrounds.end() ? it->second : nullptr;
    }
    CVisualObjectList* FindObjectList(std::int32_t viewId) override {
        auto it = lists.find(viewId);
        return it != lists.end() ? it->second.get() : nullptr;
    }
    void OnViewRectChanged(const DibRect& rect, std::int32_t viewId) override {
        notices.push_back({rect, viewId});
    }
    void ReleaseViewId(std::int32_t viewId) override { released.push_back(viewId); }

    // A list for the view that follows |window|.
    CVisualObjectList& ListFor(CVOWindow& window) {
        auto& list = lists[window.viewId_];
        if (!list) {
            list = std::make_unique<CVisualObjectList>();
        }
        list->SetWindow(&window);
        return *list;
    }

    struct Notice {
        DibRect rect;
        std::int32_t viewId;
    };
    std::map<std::int32_t, CDIB*> backgrounds;
    std::map<std::int32_t, std::unique_ptr<CVisualObjectList>> lists;
    std::vector<Notice> notices;
    std::vector<std::int32_t> released;
};

// Colours of ColorSprite's rectangles (0x00BBGGRR).
inline constexpr std::uint32_t kRed = 0x000000FFu;
inline constexpr std::uint32_t kGreen = 0x0000FF00u;
inline constexpr std::uint32_t kBlue = 0x00FF0000u;
inline constexpr std::uint32_t kWhite = 0x00FFFFFFu;

// A counted colour rectangle, for an object to own.
inline CDIB* ColorSprite(int width, int height, std::uint32_t color) {
    auto* dib = new CDIB;
    dib->SetColorRect(width, height, color);
    dib->AddRef();
    return dib;
}

class VoTest : public vwtest::VwTest {
protected:
    void SetUp() override {
        VwTest::SetUp();
        ASSERT_NE(RegisterVOWindowClass(), 0u);
        SetScreenRect({0, 0, 1024, 768});
        SetScreenDepth(16);
        ASSERT_TRUE(CreateBackBuffer());
    }

    void TearDown() override {
        // A test that stopped half-way leaves no lock or fade to the next.
        while (GetScreenLock() > 0) {
            UnlockScreen();
        }
        if (GetFadeState() == kFadeOut) {
            while (StepFade() != 0) {
            }
        }
        if (GetFadeState() == kFadeDark && StartFade(kFadeIn) != 0) {
            while (StepFade() != 0) {
            }
        }
        for (auto& list : document_.lists) {
            list.second->RemoveAll(true);
        }
        windows_.clear();
        DestroyBackBuffer();
        VwTest::TearDown();
    }

    // A visible child window of the main window at (x, y) in the client
    // area, showing the document's view |viewId|.
    CVOWindow& MakeWindow(int x, int y, int width, int height, std::int32_t viewId = 1) {
        auto window = std::make_unique<CVOWindow>();
        window->viewId_ = viewId;
        window->SetDocument(&document_);
        EXPECT_TRUE(window->Create(platform::WS_CHILD | platform::WS_VISIBLE,
                                   {x, y, x + width, y + height}, main_, 0));
        windows_.push_back(std::move(window));
        return *windows_.back();
    }

    // An object at (x, y) on |layer| showing a colour rectangle.
    static CVisualObject* ColorObject(int x, int y, int width, int height, std::uint32_t color,
                                      int layer = 0) {
        auto* object = new CVisualObject;
        object->x_ = x;
        object->y_ = y;
        object->layer_ = layer;
        object->SetSprite(ColorSprite(width, height, color));
        return object;
    }

    // A 16-bit bank picture whose pixel n (row-major) is 0x0421 + n * 0x1357
    // (bit 15 is not drawn).
    CFrmBufElement* AddPicture(std::int32_t id, int width, int height) {
        CFrmBufElement* e = RegisterImage({id, kHighColorPalette}, false);
        if (e == nullptr) {
            return nullptr;
        }
        auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(kHighColorPalette));
        e->Buffer().Create(header, width, height, nullptr, true);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                StoreU16(e->Buffer().WritablePixelAddress(x, y),
                         static_cast<std::uint16_t>(0x0421 + (y * width + x) * 0x1357));
            }
        }
        return e;
    }
    static std::uint16_t PictureAt(int x, int y, int width) {
        return static_cast<std::uint16_t>((0x0421 + (y * width + x) * 0x1357) & 0x7FFF);
    }

    static std::uint16_t ScreenAt(int x, int y) {
        return LoadU16(GetBackBuffer()->GetPixelAddress(x, y));
    }

    CFrameBuffer bank_;
    RecordingDocument document_;
    std::vector<std::unique_ptr<CVOWindow>> windows_;
};
