#pragma once
// CGameApp: the application. It fixes the start-up order of the framework
// (virtual windows, window classes, the single-document template, then the
// main frame, the game's start and the screen), runs the loop that pumps
// the messages once and then calls the idle step, and takes everything
// down again at exit. The game's application derives from it and fills the
// hooks; one application object exists at a time (GetTheApp).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/window/messages.h"

class CGameDoc;
class CGameFrame;
class CGameView;

// The single-document template: makes the document, the frame and the view
// of the first pane, and closes them all at exit.
class CSingleDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CGameDoc>()>;
    using FrameFactory = std::function<std::unique_ptr<CGameFrame>()>;
    using ViewFactory = std::function<std::unique_ptr<CGameView>()>;

    CSingleDocTemplate(DocumentFactory document, FrameFactory frame, ViewFactory view);
    ~CSingleDocTemplate();
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    // Makes the document, loads the frame with |title| and puts the view
    // over its client area as the first pane; false, with nothing left,
    // when one of them fails.
    bool OpenDocument(const std::string& title);
    // Empties the document and destroys the view, the frame and the
    // document.
    void CloseAllDocuments();
    CGameDoc* GetDocument() const { return document_.get(); }
    CGameFrame* GetFrame() const { return frame_.get(); }
    // Puts |view| in the first pane in place of the view there: its window
    // is made over the frame's client area with the first pane's id, the
    // old view is hidden and takes the next id, and the document and the
    // frame hold the new view. The old view comes back in |old|, still a
    // window, for the caller to delete once it is done with it. False, with
    // nothing changed and the new view gone, when there is no open document
    // or the new window cannot be made.
    bool ReplaceView(std::unique_ptr<CGameView> view, std::unique_ptr<CGameView>& old);

private:
    DocumentFactory makeDocument_;
    FrameFactory makeFrame_;
    ViewFactory makeView_;
    std::unique_ptr<CGameDoc> document_;
    std::unique_ptr<CGameFrame> frame_;
    std::unique_ptr<CGameView> view_;
};

// The command line as the game's start sees it.
struct CCommandLineInfo {
    std::string fileName;
};

class CGameApp {
public:
    CGameApp();
    virtual ~CGameApp();
    CGameApp(const CGameApp&) = delete;
    CGameApp& operator=(const CGameApp&) = delete;

    // Start-up; false ends it.
    virtual bool InitInstance();
    // Pumps and idles until WM_QUIT, then exits; 0.
    virtual int Run();
    virtual int ExitInstance();
    // One idle step; the answer is not used.
    virtual int OnIdle(long count);

    virtual const char* GetWindowClassName() { return nullptr; }
    virtual const char* GetProfileName() { return nullptr; }
    // The previous flag.
    virtual int SetCloseAllowed(int allowed);
    virtual void AddDocTemplate() {}
    virtual bool CreateMainFrame();
    virtual bool StartGame(const CCommandLineInfo& info);
    virtual bool InitScreen() { return true; }
    virtual int OnExit() { return 0; }
    virtual bool RegisterWindowClass();
    // Every message box of the application comes here (AppMessageBox); the
    // button pressed (IDOK, IDCANCEL, IDYES, IDNO). The system's box unless
    // the application shows its own.
    virtual int DoMessageBox(const std::string& text, std::uint32_t type, std::uint32_t helpId);
    // A data file the application cannot go on without could not be read
    // while it runs: the run ends (its quit is posted), the file reported
    // on the diagnostics channel. The game's application names it in a box.
    virtual void EndForUnreadableDataFile(const char* file);

    // The first document of the template, or null.
    CGameDoc* GetDocument() const;
    CGameFrame* GetMainFrame() const;
    CSingleDocTemplate* GetDocTemplate() const { return template_.get(); }
    // Takes over the template (the game's AddDocTemplate).
    void SetDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    void SetRegistryNames();
    const std::string& GetRegistryKey() const { return registryKey_; }
    const std::string& GetProfile() const { return profile_; }
    int GetCloseAllowed() const { return closeAllowed_; }
    void SetAppName(const std::string& name) { appName_ = name; }
    const std::string& GetAppName() const { return appName_; }
    void SetIconId(int id) { iconId_ = id; }

private:
    std::unique_ptr<CSingleDocTemplate> template_;
    int iconId_ = 0;
    bool movieClassRegistered_ = false;
    int closeAllowed_ = 1;
    std::string registryKey_;
    std::string profile_;
    std::string appName_;
    platform::Msg message_{};
};

// The application object of the run, or null.
CGameApp* GetTheApp();
// The application's main frame, or null.
CGameFrame* GetMainFrame();
// A message box through the application's hook (the system's box without an
// application); the button pressed.
int AppMessageBox(const std::string& text, std::uint32_t type, std::uint32_t helpId = 0);
