#pragma once
// The small overview map that the city and force lists show in their map
// view. It belongs to the map screen, which makes it on the list's request
// (IMainMapView::CreateSmallMap); the list owns it, ties it to its rows,
// shows and hides it, and hands it the pointer.

#include <cstdint>

class CKeldDlg;
class CListRowArray;

class ISmallMapPanel {
public:
    // Which records the marks stand for.
    enum Kind { kCities = 0, kForces = 1 };
    // Redraw's value that keeps the selection maximum.
    static constexpr int kKeepMaximum = 0x7fffffff;

    virtual ~ISmallMapPanel() = default;
    // Sets the map up over a list dialog's rows, at (x, y) of the screen,
    // with the list's selection maximum; false when it cannot.
    virtual bool Attach(int kind, CKeldDlg* dialog, CListRowArray* rows, int maximum, int x,
                        int y) = 0;
    // A press (pressOnly) or a click at a screen point. A click toggles the
    // selection of the mark's row within the maximum; true only when the
    // maximum is 1 and a new mark became selected. Either way the mark's
    // row becomes the cursor.
    virtual bool Click(int x, int y, bool pressOnly) = 0;
    // True when the hovered mark changed and with it the rows' cursor.
    virtual bool OnMouseMove(int x, int y, bool leftButtonOnly) = 0;
    // Draws the marks again; a value other than kKeepMaximum also replaces
    // the selection maximum.
    virtual void Redraw(int maximum) = 0;
    virtual void Show(bool shown) = 0;
};
