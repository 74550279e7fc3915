#pragma once
// What the X server can do: asked on a connection of the process's own
// before SDL opens one (the way to a graphics driver), or on SDL's own
// connection once a window is there (whether a window manager runs).

#include <memory>

struct SDL_Window;

namespace platform::sys {

// Whether |window| is on an X server where no window manager announces
// itself (the check window of the root, as managers that take requests
// for the full screen keep it, or the owner of the screen's manager
// selection): nobody answers such a request, and the window's own moves
// and sizes take effect at once.
bool IsUnmanagedX11Window(SDL_Window* window);

class XServerConnection {
public:
    // A connection when SDL's video goes to an X server (SDL_VIDEODRIVER
    // unset or x11, DISPLAY set) that can be reached; null otherwise. It is
    // to be held until SDL has a connection of its own: an X server that
    // loses its last client resets, and refuses new ones meanwhile.
    static std::unique_ptr<XServerConnection> Open();
    ~XServerConnection();
    XServerConnection(const XServerConnection&) = delete;
    XServerConnection& operator=(const XServerConnection&) = delete;

    // True when the server offers no direct way to a graphics driver: no
    // DRI3, DRI2 or NVIDIA's GLX, as on Xvfb or a remote display, where
    // OpenGL can only rasterize in software.
    bool RasterizesInSoftware() const;

private:
    explicit XServerConnection(void* display) : display_(display) {}

    // Xlib's Display, kept out of this header (its macros would reach every
    // includer).
    void* display_;
};

}  // namespace platform::sys
