#pragma once
// The document as the game flow sees it. Every process keeps the document it
// works for; the game's document (CKeldDoc, application shell) implements
// this. The screen's views live above the game logic, so the flow reaches
// them only through this lookup, and a document without a frame has none.

#include <cstdint>

class CKeldDoc;
class CKeldView;

class IGameDocument {
public:
    virtual ~IGameDocument() = default;
    // This document as the game's document; null for any other document.
    virtual CKeldDoc* AsKeldDoc() = 0;
    // The view whose id equals `viewId` as a game view, or null.
    virtual CKeldView* GetViewById(uint32_t viewId) = 0;
};
