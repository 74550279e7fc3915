#pragma once
// The game's application started in the test's process on SDL's dummy
// drivers: a data folder with a blank font, message archives whose quit
// questions tell apart and the demo data's archives the map requires, a
// settings file and a runtime folder of the test's own (the instance lock
// lives there), a fake clock, a mixer that plays into no device, and a log
// that keeps the start-up steps and the message boxes in the order they
// came.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/shell/keld_app.h"
#include "app/shell/keld_doc.h"
#include "app/shell/main_frame.h"
#include "framework/game_doc.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "game/world/files/scenario_file.h"
#include "map/land/map_picture_tables.h"
#include "platform/audio/audio_output.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/profile_store.h"
#include "platform/user_folders.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/bounded_fake_clock.h"
#include "tests/fixtures/glyphs/font_writer.h"
#include "tests/fixtures/message_assembler.h"
#include "tests/fixtures/pack_writer.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/keld_view.h"

namespace apptest {

// The texts of the two quit questions in the fixture's archive.
inline constexpr const char* kLeaveChangedGameText = "leave changed game?";
inline constexpr const char* kQuitText = "quit?";

inline bool Contains(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// The index of the first entry that contains |part|; -1 for none.
inline int Find(const std::vector<std::string>& log, const std::string& part) {
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].find(part) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Boxes shown by the system (the window layer reports each one) go into
// the log as "system box: <text>".
class BoxLog : public platform::IDiagnosticSink {
public:
    explicit BoxLog(std::vector<std::string>& log) : log_(log) {}
    void Report(const platform::Diagnostic& d) override {
        if (d.category == "message box") {
            log_.push_back("system box: " + d.text);
        }
    }

private:
    std::vector<std::string>& log_;
    platform::ScopedService<platform::IDiagnosticSink> use_{*this};
};

// Records where its wheel turns end up.
class WheelFrame : public CMainFrame {
public:
    int ownWheels = 0;

protected:
    platform::LRESULT OnOwnWheel(platform::WPARAM wParam, platform::LPARAM lParam) override {
        ++ownWheels;
        return CMainFrame::OnOwnWheel(wParam, lParam);
    }
};

// Time moves a millisecond at each reading, so that timers fire while a
// modal loop spins and the logo's seconds pass while the close waits. The
// music's worker sleeps on it through a fading stop.
class TickingClock : public platform::Clock {
public:
    std::uint32_t NowMs() const override { return ++now_; }
    void SleepMs(std::uint32_t ms) override { now_ += ms; }

private:
    mutable std::atomic<std::uint32_t> now_{100000};
};

class TestApp : public CKeldApp {
public:
    TestApp(const std::filesystem::path& data, const std::filesystem::path& settings,
            std::vector<std::string>& log)
        : CKeldApp(data, platform::ProfileStore(settings)), log_(log) {}

    void AddDocTemplate() override {
        SetDocTemplate(
            std::make_unique<CSingleDocTemplate>([] { return std::make_unique<CKeldDoc>(); },
                                                 [] { return std::make_unique<WheelFrame>(); },
                                                 [] { return std::make_unique<CKeldView>(); }));
    }
    bool StartGame(const CCommandLineInfo& info) override {
        log_.push_back(VwGetRealMainWnd() == 0 ? "start game" : "start game with a window");
        const bool result = CKeldApp::StartGame(info);
        log_.push_back("options loaded: FullScreen " +
                       std::to_string(GetConfig().Get(GameOption::kFullScreen)));
        const auto user = platform::UserDataFolder();
        if (user && std::filesystem::exists(*user / "Support" / "kelduser.txt")) {
            log_.push_back("system report written");
        }
        return result;
    }
    bool InitScreen() override {
        const platform::Hwnd real = VwGetRealMainWnd();
        log_.push_back(real != 0 && platform::sys::IsWindowVisible(real) ? "screen, window shown"
                                                                         : "screen, no window");
        return CKeldApp::InitScreen();
    }
    // Scripted answers replace the boxes while |answer| is set.
    int DoMessageBox(const std::string& text, std::uint32_t type, std::uint32_t helpId) override {
        if (answer) {
            log_.push_back("asked: " + text);
            return *answer;
        }
        return CKeldApp::DoMessageBox(text, type, helpId);
    }

    WheelFrame* Frame() { return dynamic_cast<WheelFrame*>(GetMainFrame()); }
    CKeldDoc* Doc() { return dynamic_cast<CKeldDoc*>(GetDocument()); }
    CVOWindow* FirstPane() { return GetDocument()->GetViewById(CGameDoc::kFirstPaneId); }

    std::optional<int> answer;

private:
    std::vector<std::string>& log_;
};

class KeldAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
            previousRuntime_ = runtime;
        }
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        documents_.emplace("XDG_DOCUMENTS_DIR", documentsFolder_.path().string());
        previousFolder_ = GetInstalledDataFolder();
        SetInstalledDataFolder(data_.path());
        ResetCommonPicturesReady();
        WriteFonts();
        WriteMessages();
        LinkMapArchives();
    }
    void TearDown() override {
        // The screen's lock and fade outlive the application; a test that
        // left the screen dark (a view switch that failed) must not leave
        // it dark for the next test's screens.
        while (GetScreenLock() > 0) {
            UnlockScreen();
        }
        if (GetFadeState() == kFadeOut) {
            while (StepFade() != 0) {
            }
        }
        if (GetFadeState() == kFadeDark && StartFade(kFadeIn) != 0) {
            while (StepFade() != 0) {
            }
        }
        if (app_ != nullptr && started_) {
            app_->ExitInstance();
        }
        app_.reset();
        platform::sys::Shutdown();
        ResetCommonPicturesReady();
        documents_.reset();
        SetInstalledDataFolder(previousFolder_);
        if (previousRuntime_) {
            setenv("XDG_RUNTIME_DIR", previousRuntime_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }

    void WriteFonts() {
        fixtures::WriteBytes((data_ / "F_Font.qv").string(), fixtures::MakeFontFile({}));
        fixtures::WriteBytes((data_ / "P_Font.qv").string(),
                             fixtures::MakeFontPaletteFile(fixtures::FontPalettes{}));
    }
    void WriteMessages() {
        std::vector<fixtures::MessageCode> texts(7932);
        texts[7930].Text(kLeaveChangedGameText).End();
        texts[7931].Text(kQuitText).End();
        fixtures::WriteBytes((data_ / "M_Msg.qv").string(), fixtures::BuildMessageArchive(texts));
        std::vector<fixtures::MessageCode> biographies(1);
        biographies[0].Text("biography").End();
        fixtures::WriteBytes((data_ / "M_Rtdn.qv").string(),
                             fixtures::BuildMessageArchive(biographies));
    }
    // The archives the start looks at for the map (the panel's, the ground's
    // and the masks'), the demo data's own.
    void LinkMapArchives() {
        for (const auto archives : {std::span<const MapPictureArchive>(kMapViewArchives),
                                    std::span<const MapPictureArchive>(kMainmapArchives)}) {
            for (const MapPictureArchive& archive : archives) {
                if (archive.required) {
                    std::filesystem::create_symlink(
                        std::filesystem::path(KELD_DEMO_DATA_DIR) / archive.name,
                        data_ / archive.name);
                }
            }
        }
    }
    // The common pictures' seven archives: flat pictures of 2 x 1, but the
    // message box's two button faces (slots 385 and 389) of four 92 x 40
    // states side by side.
    void WriteCommonArchives() {
        for (const CommonArchive& archive : kCommonArchives) {
            const std::vector<fixtures::ArchivePalette> palettes(
                static_cast<std::size_t>(archive.paletteCount), fixtures::GradePalette(3));
            const std::string path = (data_ / archive.name).string();
            if (archive.firstPicture == -1) {
                fixtures::WriteBytes(path, fixtures::MakePaletteSection(palettes));
                continue;
            }
            std::vector<fixtures::ArchivePicture> pictures;
            for (int i = 0; i < archive.pictureCount; ++i) {
                const int slot = archive.firstPicture + i;
                pictures.push_back(slot == 385 || slot == 389 ? fixtures::FlatPicture(368, 40, 9)
                                                              : fixtures::FlatPicture(2, 1, 1));
            }
            fixtures::WriteBytes(path, fixtures::MakePackArchive(palettes, pictures));
        }
    }
    void WriteSettings(const std::string& lines) {
        std::ofstream out(Settings());
        out << "[Configs]\n" << lines;
    }
    std::filesystem::path Settings() const { return settings_ / "Keld.ini"; }

    // Makes the application and starts it; its answer.
    bool Start() {
        app_ = std::make_unique<TestApp>(data_.path(), Settings(), log_);
        started_ = app_->InitInstance();
        return started_;
    }
    // Runs idle passes until |done| holds, a generous number at most.
    template <class Done>
    bool IdleUntil(Done done) {
        for (int pass = 0; pass < 2000; ++pass) {
            if (done()) {
                return true;
            }
            platform::Msg message;
            VirtualPumpMessages(&message);
            app_->OnIdle(0);
        }
        return done();
    }
    bool QuitPosted() {
        platform::Msg message;
        while (platform::sys::PeekMessage(&message, 0, 0, 0, platform::PM_REMOVE)) {
            if (message.message == platform::WM_QUIT) {
                return true;
            }
        }
        return false;
    }

    fixtures::ScratchFolder data_;
    fixtures::ScratchFolder settings_;
    fixtures::ScratchFolder runtime_;
    // The user's documents (the user data folder with the system report).
    fixtures::ScratchFolder documentsFolder_;
    // The mixer plays into a buffer nobody pulls, never a device of the
    // process.
    platform::PulledAudioOutput output_;
    platform::ScopedService<platform::IAudioOutput> useOutput_{output_};
    fixtures::BoundedFakeClock clock_{1000};
    platform::ScopedService<platform::Clock> useClock_{clock_};
    std::vector<std::string> log_;
    BoxLog boxes_{log_};
    std::unique_ptr<TestApp> app_;
    bool started_ = false;

private:
    std::filesystem::path previousFolder_;
    std::optional<std::string> previousRuntime_;
    std::optional<fixtures::ScopedEnv> documents_;
};

}  // namespace apptest
