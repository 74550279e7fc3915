/*
 * Forwards what game logic asks of its service interfaces to the toolkit's free functions and
 * modal dialogs. The adapters defined here keep no state: the world's adapter turns each
 * WorldMessage into text first, the flow's passes finished strings on, and the map's decides for
 * scrolls and panel refreshes whether to act at once or queue. Installed holds the adapters
 * together with the registrations that publish them, so building a CToolkitServices puts them in
 * service and destroying it takes them out again.
 */
#include "ui/toolkit_services.h"

#include <cstdint>
#include <string>
#include <vector>

#include "framework/game_app.h"
#include "game/flow/process/flow_messages.h"
#include "game/flow/process/map_screen.h"
#include "game/world/records/geometry.h"
#include "game/world/records/map_requests.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_messages.h"
#include "platform/service.h"
#include "platform/window/messages.h"
#include "ui/dialogs/dialog_help.h"
#include "ui/dialogs/message_api.h"
#include "ui/dialogs/message_windows.h"
#include "ui/dialogs/narration_windows.h"
#include "ui/dialogs/progress_log.h"
#include "ui/dialogs/select_dlg.h"
#include "ui/help/help_dlg.h"
#include "ui/lists/list_data_dialogs.h"

namespace {

// The extra value of a pair text on the map, which nothing reads.
constexpr int kNoExtraValue = -1;

// Formats with FormatWorldMessage and passes the other arguments through. The leading :: on the
// calls matters: inside the class the plain name finds the member function first and hides the
// free function of the same name.
class ToolkitWorldMessages : public IWorldMessages {
public:
    void ShowNarration(const WorldMessage& text, int sound, int music) override {
        ::ShowNarration(FormatWorldMessage(text), sound, music);
    }
    void ShowPersonMessage(const WorldMessage& text, CPersonData* person, int sound, int position,
                           int forceFlag) override {
        ::ShowPersonMessage(FormatWorldMessage(text), person, sound, position, forceFlag);
    }
    void ShowStillNarrationEventStill(int still, const WorldMessage& text, int sound,
                                      int music) override {
        ::ShowStillNarrationEventStill(still, FormatWorldMessage(text), sound, music);
    }
    void ShowStillNarrationFaceB(int face, const WorldMessage& text, int sound,
                                 int music) override {
        ::ShowStillNarrationFaceB(face, FormatWorldMessage(text), sound, music);
    }
    void ShowNarrationOrQueue(const WorldMessage& window, const WorldMessage& list, int level,
                              CGameData* subject, CGameData* force, int sound, int music) override {
        ::ShowNarrationOrQueue(FormatWorldMessage(window), FormatWorldMessage(list), level, subject,
                               force, sound, music);
    }
    void QueueMapMessageInListMode(const WorldMessage& text, int level, CGameData* subject,
                                   CGameData* force) override {
        ::QueueMapMessageInListMode(FormatWorldMessage(text), level, subject, force);
    }
    void QueueMapPairMessage(const WorldMessage& text, CPersonData* speaker, CGameData* object,
                             int colour, int side) override {
        ::QueueMapPairMessage(FormatWorldMessage(text), speaker, object, colour, side,
                              kNoExtraValue);
    }
    bool AskYesNo(const WorldMessage& text, int) override {
        return ::AskYesNo(FormatWorldMessage(text));
    }
    // The world's choices have no check.
    int RunSelectDlg(const std::vector<std::string>& items, const WorldMessage& caption,
                     int) override {
        return RunSelectDlgFromList(items, FormatWorldMessage(caption));
    }
    void PauseMapSounds() override { PauseGameSounds(); }
    void ResumeMapSounds() override { ResumeGameSounds(); }
};

// Takes finished strings, so nothing is formatted here. Without the leading :: a call such as
// ShowNarration(text, sound, music) would match the member itself and recurse without end.
class ToolkitFlowMessages : public IFlowMessages {
public:
    bool HasMainMapView() override { return IsMainMapShown(); }
    bool AskYesNo(const std::string& text) override { return ::AskYesNo(text); }
    void ShowNarration(const std::string& text, int sound, int music) override {
        ::ShowNarration(text, sound, music);
    }
    void ShowPersonMessage(const std::string& text, CPersonData* person, int sound, int position,
                           int forceFlag) override {
        ::ShowPersonMessage(text, person, sound, position, forceFlag);
    }
    void QueueMapMessage(const std::string& text, int level, CGameData* subject,
                         CGameData* force) override {
        ::QueueMapMessage(text, level, subject, force);
    }
    void QueueMapRecordList(const CKeldDataList& list) override { QueueMapMission(list); }
};

// ScrollMapTo and RefreshMainPanel call MapScreen() themselves, so they first ask IsMainMapShown()
// and do nothing without a map; the other requests are passed straight on.
class ToolkitMapRequests : public IMapRequests {
public:
    void MapUpdateObject(CGameData* record) override { UpdateMapObject(record); }
    void MapHideObject(CGameData* record) override { HideMapObject(record); }
    void MapTacticEffect(CGameData* source, const std::vector<CMapObjectData*>& units,
                         int effect) override {
        QueueTacticEffects(source, units, effect);
    }
    void MapUnitEncounter(CGameData* unit, CGameData* opponent) override {
        QueueUnitEncounter(unit, opponent);
    }
    void PointMapAt(CGameData* square) override { BlinkMapPoint(square); }
    // In list mode a scroll to the square's screen centre, packed y << 16 |
    // x, is queued; otherwise the map scrolls at once (remembering it).
    void ScrollMapTo(CGameData* square, int flag) override {
        // Validity is tested before GetKind() is called on the record, and the kind before the
        // cast below, which is right only for a square. A request that fails a test is dropped
        // silently.
        if (!IsValidData(square) || square->GetKind() != kKindSquare || !IsMainMapShown()) {
            return;
        }
        auto* target = static_cast<CSquareData*>(square);
        if (IsMainMapInListMode()) {
            CIntPoint centre;
            target->GetGridPoint(centre);
            SquareCenterToScreen(centre);
            // Masking x keeps the sign bits of a negative value out of y's half: x = -1, y = 2
            // gives 0x0002FFFF. For x = 300, y = 200 the result is 0x00C8012C. Each coordinate has
            // 16 bits, so larger values would lose their upper part.
            const uint32_t packed = (static_cast<uint32_t>(centre.y) << 16) |
                                    (static_cast<uint32_t>(centre.x) & 0xFFFFu);
            // The flag is not part of the queued notice; it only takes effect in the direct scroll
            // below.
            MapScreen().QueueAnimeNotify(kNoticeScrollTo, static_cast<int>(packed));
        } else {
            MapScreen().ScrollToSquare(target, true, flag);
        }
    }
    void RefreshMainPanel() override {
        if (!IsMainMapShown()) {
            return;
        }
        // As with scrolling, list mode queues a notice, here with 0 as its value, and the panel is
        // refreshed directly only outside that mode.
        if (IsMainMapInListMode()) {
            MapScreen().QueueAnimeNotify(kNoticeMainPanel, 0);
        } else {
            MapScreen().RefreshMainDlg();
        }
    }
};

// The toolkit's modal windows.
class ToolkitWindows : public IMessageWindows {
public:
    void RunNarration(const std::string& text, int sound, int music) override {
        ::RunNarration(text, sound, music);
    }
    void RunPersonMessage(const std::string& text, CPersonData* person, int sound, int position,
                          int forceFlag) override {
        ::RunPersonMessage(text, person, sound, position, forceFlag);
    }
    void RunNamedMessage(const std::string& name, int face, const std::string& text, int sound,
                         int position, const std::string& secondName) override {
        ::RunNamedMessage(name.c_str(), face, text, sound, position, secondName.c_str());
    }
    void RunStillNarration(int picture, int kind, const std::string& text, int sound,
                           int music) override {
        ::RunStillNarration(picture, kind, text, sound, music);
    }
    int RunSelectDlg(const std::vector<std::string>& items, const std::string& caption,
                     const SelectCheck& check) override {
        // The dialog lives only for this call and DoModal() returns once it has closed, so the
        // caption pointer, owned by the caller's string, stays valid throughout.
        CSelectDlg dialog(items, caption.c_str(), check);
        return dialog.DoModal();
    }
    // The application's message box: the game's own once its pictures are
    // ready.
    bool AskYesNo(const std::string& text) override {
        // Any answer other than IDYES counts as no.
        return AppMessageBox(text, platform::MB_YESNO) == platform::IDYES;
    }
};

// A dialog's help: the help window on its topic.
class ToolkitDialogHelp : public IDialogHelp {
public:
    void ShowTopic(int topic) override {
        CHelpDlg dialog(topic);
        dialog.DoModal();
    }
};

}  // namespace

// Members are built in declaration order and destroyed in reverse, so the adapters stand before
// the ScopedService members that refer to them: they exist before they are registered and go only
// after the registrations are gone. Moving an adapter below its use member would break this.
struct CToolkitServices::Installed {
    explicit Installed(IProgressLog& log)
        : useLog(log),
          useWorld(world),
          useFlow(flow),
          useRequests(requests),
          useWindows(windows),
          useDialogs(dialogs),
          useHelp(help) {}

    ToolkitWorldMessages world;
    ToolkitFlowMessages flow;
    ToolkitMapRequests requests;
    ToolkitWindows windows;
    CListDataDialogs dialogs;
    ToolkitDialogHelp help;
    // The log belongs to the caller of CToolkitServices and has to live at least as long as this
    // object.
    platform::ScopedService<IProgressLog> useLog;
    platform::ScopedService<IWorldMessages> useWorld;
    platform::ScopedService<IFlowMessages> useFlow;
    platform::ScopedService<IMapRequests> useRequests;
    platform::ScopedService<IMessageWindows> useWindows;
    platform::ScopedService<IDataDialogs> useDialogs;
    platform::ScopedService<IDialogHelp> useHelp;
};

CToolkitServices::CToolkitServices(IProgressLog& log)
    : installed_(std::make_unique<Installed>(log)) {}

// Defined here because unique_ptr needs the complete Installed type to delete it, and the header
// only declares it.
CToolkitServices::~CToolkitServices() = default;
