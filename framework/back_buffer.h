#pragma once
// The screen back buffer: the one 16-bit memory DIB that sprites and texts
// draw into, set when the back buffer is created. Null until then, and
// everything that draws into it draws nothing.

class CMemDIB;

namespace back_buffer_detail {
// The back buffer variable, read-only: SetBackBuffer alone writes it. Bound
// at compile time, so a static object's constructor reads it safely.
extern CMemDIB* const& g_current;
}  // namespace back_buffer_detail

// Inline: every sprite's draw asks it.
inline CMemDIB* GetBackBuffer() {
    return back_buffer_detail::g_current;
}
void SetBackBuffer(CMemDIB* dib);
// The variable itself, for those that keep following it (the text engine).
CMemDIB* const* BackBufferVariable();
