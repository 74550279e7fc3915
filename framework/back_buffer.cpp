/*
 * Holds the back buffer pointer, which SetBackBuffer writes and others follow through read-only
 * access.
 */
#include "framework/back_buffer.h"

namespace {

CMemDIB* g_backBuffer = nullptr;

}  // namespace

constinit CMemDIB* const& back_buffer_detail::g_current = g_backBuffer;

void SetBackBuffer(CMemDIB* dib) {
    g_backBuffer = dib;
}

CMemDIB* const* BackBufferVariable() {
    return &g_backBuffer;
}
