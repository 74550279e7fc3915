#pragma once
// CWnd: the least of a window class library that the game's windows use. A
// window object is bound to its virtual window handle; every class that the
// objects create registers CWnd::WindowProc, which finds the object by its
// handle and calls the message's handler. What a handler leaves goes to the
// default processing (VwDefWindowProc).

#include <cstdint>

#include "platform/window/messages.h"

class CWnd {
public:
    CWnd() = default;
    // Destroys the window when it is still there.
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Creates a virtual window of a registered class bound to this object.
    // False when the window could not be made.
    bool Create(const char* className, std::uint32_t style, const platform::Rect& rect,
                platform::Hwnd parent, std::uintptr_t id);
    bool DestroyWindow();
    platform::Hwnd GetSafeHwnd() const { return hwnd_; }
    // The object bound to a handle, or null.
    static CWnd* FromHandle(platform::Hwnd window);
    // The procedure of every class whose windows are bound to objects.
    static platform::LRESULT WindowProc(platform::Hwnd window, std::uint32_t message,
                                        platform::WPARAM wParam, platform::LPARAM lParam);

    // Watches an object across a call that may delete it (a handler that
    // ends its own window): deleted() tells, and nothing may touch the
    // object then. Watches nest.
    class DeletionWatch {
    public:
        explicit DeletionWatch(CWnd* window);
        ~DeletionWatch();
        DeletionWatch(const DeletionWatch&) = delete;
        DeletionWatch& operator=(const DeletionWatch&) = delete;
        bool deleted() const { return deleted_; }

    private:
        friend class CWnd;
        CWnd* window_;
        DeletionWatch* outer_;
        bool deleted_ = false;
    };

protected:
    // Calls the handler of a message; the default processing for the rest.
    virtual platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                        platform::LPARAM lParam);
    // The default processing of the current message.
    platform::LRESULT Default();

    virtual void OnDestroy() { Default(); }
    virtual void OnSize(std::uint32_t type, int width, int height);
    virtual void OnSetFocus(platform::Hwnd previous);
    virtual int OnMouseActivate(platform::Hwnd topLevel, std::uint32_t hitTest,
                                std::uint32_t message);
    virtual void OnKeyUp(std::uint32_t key, std::uint32_t repeat, std::uint32_t flags);
    // Runs after the window is gone (the object stays).
    virtual void PostNcDestroy() {}

private:
    struct Current {
        std::uint32_t message;
        platform::WPARAM wParam;
        platform::LPARAM lParam;
    };

    void Bind(platform::Hwnd window);
    void Unbind();

    platform::Hwnd hwnd_ = 0;
    Current current_{0, 0, 0};
    DeletionWatch* watch_ = nullptr;
};
