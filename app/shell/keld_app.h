#pragma once
// CKeldApp: the game program's application. It refuses a second running
// instance (asking the running one to come forward instead), runs the
// game's start-up before any window exists, sets the display mode from the
// options, makes the frame, the document and the first view, prepares the
// screen and loads the fonts. Each idle pass runs one step of the
// document's game process and then the frame tick of the shown view. Once
// the first view switch has loaded the common pictures, the message boxes
// it can show are the game's own. At exit it saves the options and puts
// back what it took.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/app_services.h"
#include "framework/game_app.h"
#include "platform/instance_lock.h"
#include "platform/profile_store.h"
#include "platform/window/messages.h"

class CKeldApp : public CGameApp {
public:
    // The exit statuses of a start that ends early (and of a run that
    // cannot go on without a data file).
    static constexpr int kExitNoDisplay = 3;
    static constexpr int kExitNoFonts = 4;
    // The data folder is not there, or its message archives, or an archive
    // the map cannot be played without, cannot be read.
    static constexpr int kExitNoData = 5;
    // The movies PlayMovieById knows: 0 to 37.
    static constexpr int kMovieCount = 38;

    // Data files from |dataFolder|, options in |settings|; the instance lock
    // is the game's ("Keld Mutex").
    CKeldApp(const std::filesystem::path& dataFolder, platform::ProfileStore settings);
    ~CKeldApp() override;

    // False ends the program: another instance runs (status 0, asked to
    // come forward), there is no display, the data folder is not there or
    // its message archives, the archives the map cannot be drawn without or
    // its fonts cannot be read (a box names the folder and the file).
    // GetStartStatus tells which.
    bool InitInstance() override;
    // One step of the game process, then the shown view's frame tick; a
    // request to come forward raises the window.
    int OnIdle(long count) override;
    // Once the first view switch has loaded the common pictures, the game's
    // own box for OK, OK-cancel and yes-no; else the system's, shown without
    // a window before the frame's exists.
    int DoMessageBox(const std::string& text, std::uint32_t type, std::uint32_t helpId) override;
    const char* GetWindowClassName() override { return "VESK_KELDWINDOW"; }
    const char* GetProfileName() override { return "Keld Rm"; }
    void AddDocTemplate() override;
    bool CreateMainFrame() override;
    bool StartGame(const CCommandLineInfo& info) override;
    bool InitScreen() override;
    int OnExit() override;

    // The status the program ends with when InitInstance is false.
    int GetStartStatus() const { return startStatus_; }
    // The run until it quits: 0, or kExitNoData after
    // EndForUnreadableDataFile.
    int Run() override;
    // A data file the game cannot go on without could not be read while
    // the game runs: the system's box names the file and the data folder
    // (the game's own box could not be shown over a view switch), and the
    // run ends.
    void EndForUnreadableDataFile(const char* file) override;

    // In a window: its left and top edges become "AppPositionX" and
    // "AppPositionY", written at once.
    void SaveWindowPosition();
    // The cursor in the game's screen; false for a null point.
    bool GetMousePosition(platform::Point* point) const;
    // Movies 0 to 37 play darkened one step; other numbers do nothing.
    void PlayMovieById(int number, bool skippable);

    CMessageEngine* GetMessageEngine() const { return services_.GetMessageEngine(); }
    CMessageEngine* GetBiographyEngine() const { return services_.GetBiographyEngine(); }
    void DestroyMessageEngines() { services_.DestroyMessageEngines(); }
    CMediaManager& GetMediaManager() { return services_.Media(); }
    CGameConfig& GetConfig() { return services_.Config(); }

    // The run's progress log, the one the message API adds to.
    const CProgressLogEntry* AddProgressLogEntry(const std::string& text, int level,
                                                 int flagNumber) {
        return services_.Log().AddProgressLogEntry(text, level, flagNumber);
    }
    void ClearProgressLog() { services_.Log().ClearProgressLog(); }
    int CollectProgressLog(std::vector<const CProgressLogEntry*>& target, int maxLevel) const {
        return services_.Log().CollectProgressLog(target, maxLevel);
    }

private:
    // The game's message box for MB_OK, MB_OKCANCEL and MB_YESNO: the
    // button pressed; kNoResult for other buttons, or when the run had no
    // answer.
    static int RunGameMessageBox(const std::string& text, std::uint32_t buttons);
    // Opens the message engines; false, shown in a box, when they cannot
    // be opened.
    bool OpenMessageArchives();
    // Holds the reference of the shared neighbour tables and the frontier
    // cache from the screen's making to the exit.
    static void AcquireSharedTables();
    static void ReleaseSharedTables();

    CAppServices services_;
    platform::InstanceLock lock_{std::string(platform::kGameLockName)};
    int startStatus_ = 0;
    int runStatus_ = 0;
    bool tablesHeld_ = false;
};
