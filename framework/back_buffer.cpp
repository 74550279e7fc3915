#include "framework/back_buffer.h"

CMemDIB* back_buffer_detail::g_backBuffer = nullptr;

void SetBackBuffer(CMemDIB* dib) {
    back_buffer_detail::g_backBuffer = dib;
}

CMemDIB* const* BackBufferVariable() {
    return &back_buffer_detail::g_backBuffer;
}
