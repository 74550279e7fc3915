/*
 * Ties CWnd objects to virtual window handles and turns window messages into virtual calls on the
 * bound object. WindowProc finds the object in a table indexed by handle, or binds the one in
 * g_creating while Create is still running, then records the message in current_ and calls
 * OnMessage. Handlers fall back on Default, which hands the recorded message to VwDefWindowProc.
 * WM_NCDESTROY ends the binding.
 */
#include "framework/wnd.h"

#include <array>

#include "framework/virtual_window.h"

namespace {

// Objects by virtual handle.
std::array<CWnd*, kVwMaxWindows + 1> g_boundWindows{};
// The object whose window is being created: the first message of an unknown
// handle binds to it.
CWnd* g_creating = nullptr;

}  // namespace

CWnd::~CWnd() {
    // The derived part is already gone, so messages sent from here reach CWnd's own handlers.
    // Watches they push are popped before watch_ is read, which leaves the innermost watch of a
    // call still in progress.
    DestroyWindow();
    if (watch_ != nullptr) {
        watch_->deleted_ = true;
    }
}

CWnd::DeletionWatch::DeletionWatch(CWnd* window) : window_(window), outer_(window->watch_) {
    window->watch_ = this;
}

CWnd::DeletionWatch::~DeletionWatch() {
    if (!deleted_) {
        window_->watch_ = outer_;
    } else if (outer_ != nullptr) {
        // The object's destructor marks only the innermost watch; each marked watch passes the
        // mark outward as its scope ends, so nested WindowProc calls learn of the deletion without
        // reading the dead object.
        outer_->deleted_ = true;
    }
}

CWnd* CWnd::FromHandle(platform::Hwnd window) {
    return window < g_boundWindows.size() ? g_boundWindows[window] : nullptr;
}

bool CWnd::Create(const char* className, std::uint32_t style, const platform::Rect& rect,
                  platform::Hwnd parent, std::uintptr_t id) {
    if (hwnd_ != 0) {
        return false;
    }
    // A handler may create another window during this call, so the previous value is put back
    // instead of null.
    CWnd* outer = g_creating;
    g_creating = this;
    const platform::Hwnd window =
        VwCreateWindowEx(0, className, nullptr, style, rect.left, rect.top, rect.right - rect.left,
                         rect.bottom - rect.top, parent, id, 0, 0);
    g_creating = outer;
    if (window == 0) {
        // The first message may have bound a handle before creation failed.
        Unbind();
        return false;
    }
    // Repeats the binding made by the first message, or makes it when no message arrived.
    Bind(window);
    return true;
}

bool CWnd::DestroyWindow() {
    if (hwnd_ == 0) {
        return false;
    }
    const platform::Hwnd window = hwnd_;
    VwDestroyWindow(window);
    // A window destroyed without its last messages still lets its object go.
    if (hwnd_ == window) {
        Unbind();
    }
    return true;
}

void CWnd::Bind(platform::Hwnd window) {
    if (window < g_boundWindows.size()) {
        hwnd_ = window;
        g_boundWindows[window] = this;
    }
}

void CWnd::Unbind() {
    if (hwnd_ != 0 && hwnd_ < g_boundWindows.size() && g_boundWindows[hwnd_] == this) {
        g_boundWindows[hwnd_] = nullptr;
    }
    hwnd_ = 0;
}

platform::LRESULT CWnd::WindowProc(platform::Hwnd window, std::uint32_t message,
                                   platform::WPARAM wParam, platform::LPARAM lParam) {
    CWnd* object = FromHandle(window);
    // Once the object being created has a handle, messages for other unknown handles go to the
    // default processing.
    if (object == nullptr && g_creating != nullptr && g_creating->hwnd_ == 0) {
        object = g_creating;
        object->Bind(window);
    }
    if (object == nullptr) {
        return VwDefWindowProc(window, message, wParam, lParam);
    }
    // Messages nest: a handler can cause another one for the same object, and Default must still
    // see the outer message afterwards.
    const Current outer = object->current_;
    object->current_ = {message, wParam, lParam};
    platform::LRESULT result = 0;
    {
        // A handler may delete its own object (a movie stopped by its own
        // click): then nothing more is done with it.
        DeletionWatch watch(object);
        result = object->OnMessage(message, wParam, lParam);
        if (watch.deleted()) {
            return result;
        }
    }
    object->current_ = outer;
    // Unbinding waits until the handler has run, since Default needs hwnd_; PostNcDestroy then
    // sees a handle of 0.
    if (message == platform::WM_NCDESTROY) {
        object->Unbind();
        object->PostNcDestroy();
    }
    return result;
}

platform::LRESULT CWnd::Default() {
    return VwDefWindowProc(hwnd_, current_.message, current_.wParam, current_.lParam);
}

platform::LRESULT CWnd::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                  platform::LPARAM lParam) {
    switch (message) {
        case platform::WM_DESTROY:
            OnDestroy();
            return 0;
        case platform::WM_SIZE:
            OnSize(static_cast<std::uint32_t>(wParam), platform::LParamX(lParam),
                   platform::LParamY(lParam));
            return 0;
        case platform::WM_SETFOCUS:
            OnSetFocus(static_cast<platform::Hwnd>(wParam));
            return 0;
        case platform::WM_MOUSEACTIVATE:
            return OnMouseActivate(static_cast<platform::Hwnd>(wParam), platform::LowWord(lParam),
                                   platform::HighWord(lParam));
        case platform::WM_KEYUP:
            OnKeyUp(static_cast<std::uint32_t>(wParam), platform::LowWord(lParam),
                    platform::HighWord(lParam));
            return 0;
        default:
            return Default();
    }
}

void CWnd::OnSize(std::uint32_t, int, int) {
    Default();
}

void CWnd::OnSetFocus(platform::Hwnd) {
    Default();
}

int CWnd::OnMouseActivate(platform::Hwnd, std::uint32_t, std::uint32_t) {
    return static_cast<int>(Default());
}

void CWnd::OnKeyUp(std::uint32_t, std::uint32_t, std::uint32_t) {
    Default();
}
