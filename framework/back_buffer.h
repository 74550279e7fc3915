#pragma once
// The screen back buffer: the one 16-bit memory DIB that sprites and texts
// draw into, set when the back buffer is created. Null until then, and
// everything that draws into it draws nothing.

class CMemDIB;

CMemDIB* GetBackBuffer();
void SetBackBuffer(CMemDIB* dib);
// The variable itself, for those that keep following it (the text engine).
CMemDIB* const* BackBufferVariable();
