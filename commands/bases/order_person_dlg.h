#pragma once
// COrderPersonDlg: the base of the order dialogs in which officers carry
// out a command. It keeps the chosen officers in a SavedPersonList, so that
// whatever the dialog wrote into their link words while the player chose is
// put back when the dialog goes, executed or cancelled: the command's
// process is built from the dialog's selections before that.
//
// Beside it: the saved noble ranks, the acting place of an officer list and
// the map preview of a target.

#include <cstdint>
#include <vector>

#include "commands/bases/order_dlg.h"
#include "game/world/lists/person_list.h"

class CChiikiBuildingData;
class CGameData;
class CPersonData;
struct DibRect;

// A person list that remembers each officer's link word as it was when the
// list was assigned, and writes them back when it goes.
class SavedPersonList : public CPersonList {
public:
    SavedPersonList() = default;
    // Puts back every saved link word (valid records only).
    ~SavedPersonList() override;
    SavedPersonList(const SavedPersonList&) = delete;
    SavedPersonList& operator=(const SavedPersonList&) = delete;

    // Empties this list, copies |list| and saves each officer's current
    // link word; an empty |list| leaves nothing saved. Saved words of an
    // earlier Assign are dropped without being put back.
    void Assign(const CPersonList& list);
    // Empties |changed| and appends every officer whose link word now
    // differs from the saved one.
    void CollectChanged(CPersonList* changed) const;
    // Drops the saved words without putting them back.
    void FreeSaved();
    bool HasSaved() const { return !saved_.empty(); }

private:
    // One per officer, in list order, as assigned.
    std::vector<std::int32_t> saved_;
};

// The noble ranks of a list of officers, given back when it goes.
class SavedRankList {
public:
    SavedRankList() = default;
    ~SavedRankList();
    SavedRankList(const SavedRankList&) = delete;
    SavedRankList& operator=(const SavedRankList&) = delete;

    // Each officer of |list| with his current noble rank.
    void Assign(const CPersonList& list);
    int GetCount() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        CPersonData* person;
        int rank;
    };
    std::vector<Entry> entries_;
};

// The home of the place where the list's first officer stays; null for an
// empty list.
CChiikiBuildingData* GetPersonListBase(const CPersonList& list);

class COrderPersonDlg : public COrderDlg {
public:
    // A preview's size beside a target.
    static constexpr int kPreviewWidth = 240;
    static constexpr int kPreviewHeight = 208;

    COrderPersonDlg(LayoutRecord* record, int value, int commandCode, int explanationId);
    ~COrderPersonDlg() override;

    // The map around |object| in a picture the size of |rect|, with the
    // object bright, added at the rectangle's top-left in |layer|; 1, or 0
    // without a main map view or picture.
    int AddMapPreview(CGameData* object, const DibRect& rect, int layer);

    SavedPersonList& GetChosen() { return chosen_; }
    const SavedPersonList& GetChosen() const { return chosen_; }

protected:
    SavedPersonList chosen_;
};
