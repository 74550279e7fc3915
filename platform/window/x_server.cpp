#include "platform/window/x_server.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string_view>

namespace platform::sys {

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
