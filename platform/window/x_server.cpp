#include "platform/window/x_server.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform::sys {
namespace {

// A window named by a check window that has gone fails the second read:
// the error is taken here rather than by Xlib's handler, which ends the
// process.
int IgnoreError(::Display*, XErrorEvent*) {
    return 0;
}

// The window that property |check| of |window| names, or 0.
::Window CheckWindowOf(::Display* display, ::Window window, Atom check) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    ::Window named = 0;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &left, &data) == Success &&
        data != nullptr && count == 1 && format == 32) {
        named = *reinterpret_cast<::Window*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

}  // namespace

bool IsUnmanagedX11Window(SDL_Window* window) {
    // Another driver is not asked for X's window: its refusal would leave
    // its text as SDL's last error, for a later failure's report to show.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (window == nullptr || driver == nullptr || std::string_view(driver) != "x11") {
        return false;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    ::Display* display = info.info.x11.display;
    // A manager keeps a check window that names itself, named by the root.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XSync(display, False);
    const XErrorHandler previous = XSetErrorHandler(IgnoreError);
    const ::Window manager = CheckWindowOf(display, DefaultRootWindow(display), check);
    // One that keeps no check window may still own the screen's manager
    // selection ("WM_S0" for screen 0).
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    const bool managed =
        (manager != 0 && CheckWindowOf(display, manager, check) == manager) ||
        XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None;
    XSync(display, False);
    XSetErrorHandler(previous);
    return !managed;
}

std::unique_ptr<XServerConnection> XServerConnection::Open() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((driver != nullptr && std::string_view(driver) != "x11") ||
        std::getenv("DISPLAY") == nullptr) {
        return nullptr;
    }
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<XServerConnection>(new XServerConnection(display));
}

XServerConnection::~XServerConnection() {
    XCloseDisplay(static_cast<::Display*>(display_));
}

bool XServerConnection::RasterizesInSoftware() const {
    auto* display = static_cast<::Display*>(display_);
    for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0;
        int event = 0;
        int error = 0;
        if (XQueryExtension(display, name, &opcode, &event, &error) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::sys
