// A game application for tests: one document of type Doc shown in one view
// of type View, on a 1024 x 768 16-bit back buffer.
#pragma once

#include <memory>

#include "framework/game_app.h"
#include "framework/game_doc.h"
#include "framework/game_frame.h"

template <class Doc, class View>
class OneViewApp : public CGameApp {
public:
    const char* GetWindowClassName() override { return "VESK_KELDWINDOW"; }
    void AddDocTemplate() override {
        SetDocTemplate(std::make_unique<CSingleDocTemplate>(
            [] { return std::make_unique<Doc>(); }, [] { return std::make_unique<CGameFrame>(); },
            [] { return std::make_unique<View>(); }));
    }
    bool InitScreen() override {
        SetScreenRect({0, 0, 1024, 768});
        SetScreenDepth(16);
        return CreateBackBuffer();
    }
};
