#pragma once
// List dialogs over small records for the tests: a record with a value
// and a text per code, and a list dialog of a kind made up for the tests
// that owns its rows and can run a script from its idle step while it
// runs modally.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/world/records/data_list.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/pictures/main_map_view.h"

namespace listtest {

// Codes of the records: 0 the name (left-aligned, every value -1), 1 and
// 2 numbers, 3 a number whose column starts ascending.
inline constexpr int kNameCode = 0;
inline constexpr int kAscendingCode = 3;

struct ListRecord : CGameData {
    ListRecord() { SetKind(1); }
    int GetSortValue(int code) const override {
        return code == kNameCode ? -1 : values[static_cast<std::size_t>(code)];
    }
    int GetSortDirection(int code) const override { return code == kAscendingCode ? 1 : 0; }
    int GetParamText(std::string& out, int code) const override {
        out = code == kNameCode ? name : std::to_string(values[static_cast<std::size_t>(code)]);
        return static_cast<int>(out.size());
    }
    void GetParamDesc(int code, ParamDesc& desc) const override {
        desc = ParamDesc{};
        desc.code = code;
        desc.width = code == kNameCode ? 6 : 3;
        desc.align = code == kNameCode ? 0 : 1;
    }
    std::string name;
    int values[4] = {-1, 0, 0, 0};
};

// The rows come before the dialog that shows them.
struct RowStore {
    explicit RowStore(int capacity) : rows(static_cast<std::size_t>(capacity)) {}
    std::vector<ListRow> rows;
};

inline constexpr std::uint8_t kFirstPage[] = {1, 2, 3};
inline constexpr std::uint8_t kSecondPage[] = {2};
inline const ListColumnPage kPages[] = {{kFirstPage, "P1"}, {kSecondPage, "P2"}};

// A kind of two pages after the name column.
inline ListDlgSetup TestSetup() {
    ListDlgSetup setup;
    setup.title = "Tests";
    setup.dialogId = 900;
    setup.columns = kFirstPage;
    setup.firstColumn = kNameCode;
    setup.pages = kPages;
    return setup;
}

class TestListDlg : private RowStore, public CKeldListDlg {
public:
    TestListDlg(const CKeldDataList& records, int maximum, const ListDlgSetup& setup, int capacity,
                const ListColumnPage* extra = nullptr)
        : RowStore(capacity), CKeldListDlg(RowStore::rows, setup, records, maximum, 0, 0, extra) {}
    ~TestListDlg() override { DestroyWindow(); }

    void OnIdle() override {
        ++idles;
        if (!script.empty()) {
            auto step = std::move(script.front());
            script.pop_front();
            step(*this);
        } else if (idles > kIdleLimit) {
            EndModalLoop(kIdleLimit);
        }
        CKeldListDlg::OnIdle();
    }
    // The screen rectangle of an item's object.
    DibRect RectOf(int id) {
        DibRect rect{0, 0, 0, 0};
        if (CVisualObject* object = GetItemVisual(id)) {
            object->GetRect(&rect);
        }
        return rect;
    }

    static constexpr int kIdleLimit = 5000;
    std::deque<std::function<void(TestListDlg&)>> script;
    int idles = 0;
};

// A small map a list is given, and what the list asked of it: whether it
// was made for the front end, where it was attached, what it showed, the
// clicks (press only or not) and the redraws. A click that is not press
// only chooses the row `chooses` (when not -1) and answers `answer`; a
// pointer move makes the row `cursorRow` the cursor (when not -1).
struct SmallMapLog {
    int attached = 0;
    int kind = -1;
    int maximum = -1;
    bool frontEnd = false;
    int x = 0;
    int y = 0;
    std::vector<bool> shows;
    int redraws = 0;
    std::vector<bool> clicks;
    int chooses = -1;
    bool answer = false;
    int cursorRow = -1;
};

class FakeSmallMap : public ISmallMapPanel {
public:
    explicit FakeSmallMap(SmallMapLog& log) : log_(log) {}
    bool Attach(int kind, CKeldDlg*, CListRowArray* rows, int maximum, int x, int y) override {
        ++log_.attached;
        log_.kind = kind;
        log_.maximum = maximum;
        log_.x = x;
        log_.y = y;
        rows_ = rows;
        return true;
    }
    bool Click(int, int, bool pressOnly) override {
        log_.clicks.push_back(pressOnly);
        if (pressOnly || log_.chooses < 0) {
            return false;
        }
        rows_->SetFlags(log_.chooses, kListRowSelected | kListRowCursor, CListRowArray::kFlagsAdd);
        return log_.answer;
    }
    bool OnMouseMove(int, int, bool) override {
        if (log_.cursorRow < 0 || rows_->GetCursor() == log_.cursorRow) {
            return false;
        }
        rows_->SetFlags(log_.cursorRow, kListRowCursor, CListRowArray::kFlagsAdd);
        return true;
    }
    void Redraw(int) override { ++log_.redraws; }
    void Show(bool shown) override { log_.shows.push_back(shown); }

private:
    SmallMapLog& log_;
    CListRowArray* rows_ = nullptr;
};

// The main map view that gives a list its FakeSmallMap.
class FakeMapView : public CNullMainMapView {
public:
    explicit FakeMapView(SmallMapLog& log) : log_(log) {}
    std::unique_ptr<ISmallMapPanel> CreateSmallMap(bool frontEnd) override {
        log_.frontEnd = frontEnd;
        return std::make_unique<FakeSmallMap>(log_);
    }

private:
    SmallMapLog& log_;
};

}  // namespace listtest
