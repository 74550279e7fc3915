/*
 * Keeps what each view id shows: a background picture, a list of visual objects and, for a
 * streamed picture, the open file it reads from. The three maps share the view id as key, while
 * the views themselves are found by searching the document's view list. CreateBackground builds a
 * streamed picture and hands it to SetBackground, which swaps it in and refreshes the view. A
 * stream has to be dropped while its picture is still in backgrounds_, because DropFile looks
 * there for the picture that must forget it.
 */
#include "framework/game_doc.h"

#include <filesystem>
#include <optional>
#include <string>

#include "framework/buffered_dib.h"
#include "framework/dib.h"
#include "framework/visual_object_list.h"
#include "framework/vo_window.h"
#include "platform/diagnostics.h"
#include "platform/file_lookup.h"

CGameDoc::~CGameDoc() {
    DropFiles();
    for (auto& [id, background] : backgrounds_) {
        background->Release();
    }
    for (auto& [id, list] : lists_) {
        // In a destructor this call reaches CGameDoc's own version, not an override in a derived
        // document.
        ClearObjectList(id, list.get());
    }
}

void CGameDoc::DeleteContents() {
    // Files go first: once backgrounds_ is cleared, DropFile could no longer tell a picture held
    // elsewhere that its file is closing.
    DropFiles();
    for (auto& [id, background] : backgrounds_) {
        background->Release();
    }
    backgrounds_.clear();
    for (auto& [id, list] : lists_) {
        ClearObjectList(id, list.get());
    }
}

CVOWindow* CGameDoc::GetViewById(std::int32_t viewId) const {
    for (CView* view : GetViews()) {
        auto* window = dynamic_cast<CVOWindow*>(view);
        if (window != nullptr && window->viewId_ == viewId) {
            return window;
        }
    }
    return nullptr;
}

CVOWindow* CGameDoc::SetView(CVOWindow* view, std::int32_t viewId) {
    CVOWindow* previous = GetViewById(viewId);
    if (previous != view) {
        if (previous != nullptr) {
            // This also releases the background and the object list of the id, so the new view
            // starts without them.
            RemoveViewById(viewId);
        }
        AddView(view);
    }
    return previous;
}

bool CGameDoc::RemoveViewById(std::int32_t viewId) {
    CVOWindow* view = GetViewById(viewId);
    if (view == nullptr) {
        return false;
    }
    ReleaseViewId(viewId);
    RemoveView(view);
    return true;
}

CBufferedDIB* CGameDoc::CreateBackground(int width, int height, int depth,
                                         const std::string& fileName, std::int32_t viewId) {
    MapInfoRecord record;
    std::unique_ptr<CBufferedDIB> background;
    // From here to the end of Open only local objects change, so each early return leaves the
    // view's old background and file as they were.
    if (GetMapInfo(&record, fileName, viewId)) {
        auto map = std::make_unique<CMapDIB>();
        if (!map->SetMapInfo(record)) {
            return nullptr;
        }
        background = std::move(map);
    } else {
        background = std::make_unique<CBufferedDIB>();
    }
    if (!background->Init(width, height, depth)) {
        return nullptr;
    }
    std::string error;
    const std::optional<std::filesystem::path> path = platform::FindDataFile(fileName, &error);
    if (!path) {
        platform::ReportError("background", "cannot find " + fileName + ": " + error);
        return nullptr;
    }
    auto file = std::make_unique<std::ifstream>(*path, std::ios::binary);
    if (!*file) {
        platform::ReportError("background", "cannot open " + path->string());
        return nullptr;
    }
    if (!background->Open(*file)) {
        return nullptr;
    }
    // The old stream is dropped while the old picture is still registered. The new one is then
    // stored under the id; moving the unique_ptr does not move the stream itself, so the reference
    // given to Open stays good.
    DropFile(viewId);
    files_[viewId] = std::move(file);
    CBufferedDIB* made = background.release();
    // This is the reference that SetBackground takes over. The returned pointer carries none for
    // the caller.
    made->AddRef();
    SetBackground(made, viewId);
    return made;
}

CDIB* CGameDoc::GetBackground(std::int32_t viewId) {
    auto it = backgrounds_.find(viewId);
    return it != backgrounds_.end() ? it->second : nullptr;
}

int CGameDoc::SetBackground(CDIB* sprite, std::int32_t viewId) {
    // A picture that is not streamed needs no file. A streamed one must skip this step, since
    // CreateBackground has just stored its new file under the same id.
    if (dynamic_cast<CBufferedDIB*>(sprite) == nullptr) {
        DropFile(viewId);
    }
    auto it = backgrounds_.find(viewId);
    if (it != backgrounds_.end() && it->second != sprite) {
        it->second->Release();
    }
    backgrounds_[viewId] = sprite;
    // The map already holds the new picture, so a GetBackground made during the refresh finds it.
    if (CVOWindow* view = GetViewById(viewId)) {
        return view->Refresh(sprite);
    }
    return 1;
}

bool CGameDoc::GetMapInfo(MapInfoRecord*, const std::string&, std::int32_t) {
    return false;
}

CVisualObjectList* CGameDoc::GetObjectList(std::int32_t viewId) {
    auto& list = lists_[viewId];
    if (!list) {
        list = std::make_unique<CVisualObjectList>();
        // The window is looked up once, when the list is made, so the view should be attached
        // before the first call for its id.
        list->SetWindow(GetViewById(viewId));
    }
    return list.get();
}

bool CGameDoc::DeleteObjectList(std::int32_t viewId) {
    auto it = lists_.find(viewId);
    if (it == lists_.end()) {
        return false;
    }
    ClearObjectList(viewId, it->second.get());
    lists_.erase(it);
    return true;
}

CVisualObjectList* CGameDoc::FindObjectList(std::int32_t viewId) {
    auto it = lists_.find(viewId);
    return it != lists_.end() ? it->second.get() : nullptr;
}

int CGameDoc::SendToViews(int action, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::int32_t viewId) {
    int answer = 0;
    for (CView* view : GetViews()) {
        auto* window = dynamic_cast<CVOWindow*>(view);
        if (window == nullptr) {
            continue;
        }
        if (window->viewId_ == viewId) {
            // A match ends the search with that view's own answer. With -1 the answers are
            // combined instead: 1 and 2 give 3.
            return window->DoObjectAction(action, a, b, c);
        }
        if (viewId == -1) {
            answer |= window->DoObjectAction(action, a, b, c);
        }
    }
    return answer;
}

void CGameDoc::OnViewRectChanged(const DibRect&, std::int32_t) {}

void CGameDoc::ReleaseViewId(std::int32_t viewId) {
    auto it = backgrounds_.find(viewId);
    if (it != backgrounds_.end()) {
        CDIB* background = it->second;
        // The entry goes before the release, so a lookup made while the picture is being freed
        // does not find it.
        backgrounds_.erase(it);
        background->Release();
    }
    DeleteObjectList(viewId);
}

void CGameDoc::ClearObjectList(std::int32_t, CVisualObjectList* list) {
    list->RemoveAll(true);
}

void CGameDoc::DropFile(std::int32_t viewId) {
    auto file = files_.find(viewId);
    if (file == files_.end()) {
        return;
    }
    // The background may be held by visual objects after the document lets
    // it go; it must not read the closed file on its next move.
    auto background = backgrounds_.find(viewId);
    if (background != backgrounds_.end()) {
        if (auto* buffered = dynamic_cast<CBufferedDIB*>(background->second)) {
            buffered->ForgetFile(*file->second);
        }
    }
    files_.erase(file);
}

void CGameDoc::DropFiles() {
    // DropFile erases the entry it is given, which would invalidate a running iterator, so each
    // pass starts again from the first entry left.
    while (!files_.empty()) {
        DropFile(files_.begin()->first);
    }
}
