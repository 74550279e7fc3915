#pragma once
// The document as the game flow sees it. Every process keeps the document it
// works for; the game's document (CKeldDoc, application shell) implements
// this. The screen's views live above the game logic: the flow only finds
// the view registered under an id and hands it on to the screen code, which
// knows its class. A document without a frame has none.

#include <cstdint>

class CKeldDoc;
class CVOWindow;

class IGameDocument {
public:
    virtual ~IGameDocument() = default;
    // This document as the game's document; null for any other document.
    virtual CKeldDoc* AsKeldDoc() = 0;
    // The view registered under `viewId`, or null.
    virtual CVOWindow* GetViewById(std::int32_t viewId) const = 0;
    // A notification of a view (2001 and 2003: a button released on the map,
    // value y << 16 | x of the client point, the mouse flags) to the deepest
    // process; its answer.
    virtual int DispatchNotify(int code, int value, int flags) = 0;
    // A main-view command code of the main panel (11000 and up) to the
    // deepest process; its answer.
    virtual int DispatchMenuCommand(int code) = 0;
    // Whether the game changed since it was last saved or loaded. A document
    // that keeps no such flag answers false and ignores the setting.
    virtual bool IsGameModified() const { return false; }
    virtual void SetGameModified(bool /*modified*/) {}
};
