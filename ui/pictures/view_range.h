#pragma once
// A window of `shown` items over `total`: which item is first on screen and
// where the current item sits in it. The list dialogs keep one for their
// rows, one for their columns and one for their page tabs.

class CViewRange {
public:
    // Sets the total and the margin; the shown count only when above 0.
    void Init(int total, int shown, int margin);
    // Makes the index current, keeping it `margin` items from the top edge
    // where the range allows (a margin of 0 or below puts it at the top);
    // returns the new first item.
    int SetCurrent(int index);
    // Puts the window at |first| as it is (a scroll bar's position); the
    // current item keeps its offset.
    void SetFirst(int first) { first_ = first; }

    int GetFirst() const { return first_; }
    int GetOffset() const { return offset_; }
    int GetCurrent() const { return first_ + offset_; }
    int GetTotal() const { return total_; }
    int GetShown() const { return shown_; }
    int GetMargin() const { return margin_; }

private:
    int first_ = 0;
    int offset_ = 0;
    int total_ = 0;
    int shown_ = 0;
    int margin_ = 0;
};
