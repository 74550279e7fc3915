#pragma once
// CKeldMapView: the base of the map views. It owns the animation queue that
// game logic fills and plays it one record at a time from its frame step,
// in ten-frame steps while units walk; it paces the idle animation of the
// map's objects by what a paint costs, drives the battle ambience and the
// levels of the units' march and loop sounds, loads the map's shared
// pictures, renders a region of the map into a bitmap for previews, and is
// the object controller of its own map objects.
//
// While it is the main frame's first pane it answers the media manager's
// question where the owner of a positional sound stands.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "framework/dib_rect.h"
#include "game/world/records/geometry.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_vo_controller.h"
#include "platform/service.h"
#include "ui/pictures/keld_view.h"
#include "ui/pictures/main_map_view.h"

class AnimeQueue;
class CChiikiBuildingData;
class CForceData;
class CKeldMainDlg;
class CKeldMapData;
class CGameData;
class CMemDIB;
class CUnitData;
struct MapPictureArchive;

// The object controller under another name for its object list: the view's
// own GetVisualObjectList (the toolkit's) answers a pointer, the
// controller's a reference.
class MapViewVOController : public MapVOController {
public:
    CMotionVOList& GetVisualObjectList() final { return GetMapObjectList(); }
    virtual CMotionVOList& GetMapObjectList() = 0;
};

class CKeldMapView : public CKeldView, public MapViewVOController {
public:
    // Idle pacing: one idle tick at least this often, and one frame skipped
    // for each this many milliseconds a paint took.
    static constexpr std::uint32_t kIdleTickMs = 1000;
    static constexpr std::uint32_t kPaintMsPerSkippedFrame = 50;
    // Ambience: units counted once a second, levels stepped every 160 ms.
    static constexpr std::uint32_t kAmbienceCountMs = 1000;
    static constexpr std::uint32_t kAmbienceStepMs = 160;
    static constexpr int kAmbienceLevelStep = 8;
    static constexpr int kBattleLoopFirstSound = 159;
    static constexpr int kBattleLoopSoundCount = 3;
    static constexpr int kBattleCrySound = 62;
    // The visual-object flags the player loop reads.
    static constexpr std::uint32_t kVOHoldsQueue = 0x1000000;
    static constexpr std::uint32_t kVOMoving = 0x100000;
    static constexpr std::uint32_t kVOUnfinishedEffect = 0x80000;
    static constexpr std::uint32_t kVOKeptOnRedraw = 0x10000000;
    // Objects from this layer on are drawn after the silhouettes.
    static constexpr int kSilhouetteLayer = 40000;
    // The region renderer's darkening of the map around the chosen object.
    static constexpr int kRegionShadeAlpha = 96;

    CKeldMapView();
    ~CKeldMapView() override;

    // --- The view ------------------------------------------------------------------
    // Removes every object not kept (ClearVOs (0)), adds the objects of all
    // building and then all unit display records, re-pans the owned sounds;
    // 1.
    int Redraw() override;
    // The framework's paint with the silhouettes of the flagged unit
    // figures before the first object at kSilhouetteLayer or above; a paint
    // that follows an idle tick measures its own duration.
    void Draw(int x, int y, const DibRect& clip) override;
    // The 1077 (picture id, palette slot) pairs; 1 on success.
    virtual int RegisterPictureSlots();
    // The eight archives of the map's shared pictures; 1 only when all
    // eight load.
    virtual int LoadGraphics();
    bool RegisterPictures() override { return RegisterPictureSlots() != 0; }
    bool LoadPictures() override { return LoadGraphics() != 0; }
    // The first archive the map cannot be played without (the panel's, the
    // strategic map's ground and masks) that the last LoadGraphics could not
    // read; null when only others were wanting.
    const char* GetUnreadableArchive() const override { return unreadableArchive_; }
    std::span<const char* const> GetArchivesGoneWithout() const override { return goneWithout_; }
    // 1: the view is shown (ResetDisplay, and the view answers the media
    // manager's owner positions); 0: hidden. Either way every object goes
    // and no object stays highlighted.
    void OnActivate(int flag) override;
    void OnFrame(std::uint32_t missed) override;
    // Fills |list| with the objects of every building and unit that fall
    // inside the map-pixel rectangle.
    virtual void RenderRegion(CMotionVOList& list, const DibRect& rect);
    // The main screen panel; none here.
    virtual CKeldMainDlg* GetMainDlg() { return nullptr; }

    // --- The object controller -------------------------------------------------------
    void GetViewRect(DibRect* rect) override;
    CMotionVOList& GetMapObjectList() override { return *GetMotionList(); }
    const IMapObjectDisplay* GetHighlightedObject() override;
    int QueueSound(int sound, platform::Point point, int key1, int key2, int delayMs) override;
    void CancelSounds(int key) override;
    // The season of the month the panel shows; without a panel the game's.
    int GetDisplaySeason() override;
    // The animation-pause flag holds the figures' march.
    bool IsMarchHeld() override { return IsAnimePaused() != 0; }

    // --- Playback --------------------------------------------------------------------
    AnimeQueue& GetAnimeQueue() { return *queue_; }
    void StartAnime();
    // 1 when not playing.
    int IsAnimeIdle() const { return playing_ == 0 ? 1 : 0; }
    // The process's animation-pause flag.
    static void SetAnimePaused(int flag);
    static int IsAnimePaused();
    int GetStepCounter() const { return step_; }

    // --- Display records and objects now -------------------------------------------------
    // Display records from the world, every sound stopped, the ambience
    // reset.
    void ResetDisplay();
    void RefreshView();
    // Also drops every queued animation record.
    void ReloadView();
    void SetHighlightedObject(const CKeldMapData* record);
    // Between turns: null.
    void SetCurrentForce(CForceData* force);
    void ShowUnitNow(CUnitData* unit);
    void RefreshUnitNow(CUnitData* unit);
    // |other| (may be null) is refreshed as well.
    void HideUnitNow(CUnitData* unit, const CGameData* other);
    void RefreshBuildingNow(CChiikiBuildingData* building);
    void HideBuildingNow(CChiikiBuildingData* building, const CGameData* other);
    // Display mark 4 or 8 on map object |n|.
    void MarkObjectChanged(int n, int bit);
    void ClearDisplayMarks();
    // The point of the running ten-frame step between two points.
    CIntPoint InterpolateStep(const CIntPoint& from, const CIntPoint& to) const;
    // The panel redraws city |n|'s dot on its small map (no panel: nothing).
    void RedrawCityDot(int n);
    // The panel's turn gauge for the running step: step + (day of the month
    // the panel shows - 1) mod 10 x 10 of 100.
    void ShowDayGauge();

    // --- Geometry and pictures -----------------------------------------------------------------
    // The w x h map-pixel rectangle around the unit, for previews.
    DibRect GetObjectRect(const CUnitData* unit, platform::Point size);
    // The map pixel of a point in fifths of a square, lifted by the land
    // height and 20 px more when neither square coordinate is negative.
    platform::Point SubGridPointToScreen(const CIntPoint& point);
    // A new 16-bit bitmap of the rectangle showing its map objects (n -1),
    // or map object |n| bright on the darkened rest; the caller owns its one
    // reference. Null when it cannot be made.
    CMemDIB* RenderRegionToDIB(const DibRect& rect, int n);

    // --- Sounds ------------------------------------------------------------------------------
    // 1 and the object's current map point for a building (20) or unit (21)
    // key whose display record is shown; else 0 and the view centre.
    int GetSoundOwnerPoint(platform::Point* point, int key);
    // Loops the sound at |point|, owned by |key|; 1.
    int PlayOwnedSound(int sound, platform::Point point, int key);
    // Re-pans the owner's sounds (-1: every owner's).
    void UpdateOwnedSounds(int key);

    // --- Overlay and objects -----------------------------------------------------------------
    int IsBordersHidden() const { return bordersHidden_; }
    // Stores the flag and writes its inverse into the borders bit of the
    // options' "FlagData".
    void SetBordersHidden(int flag);
    // all != 0: every object; 0: those neither kept on redraw nor loose
    // effects.
    void ClearVOs(int all);
    // 1 when an object has any bit of |mask|.
    int HasVOWithFlags(std::uint32_t mask);

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    void OnDestroy() override;

    // Plays queued records until one needs time; the last result (0 when
    // the queue ran empty).
    int PlayAnimeQueue();
    void UpdateAmbience();
    void ResetAmbience();
    void StopAmbience();
    // What the view installs as the toolkit's main map while it is shown:
    // here the owner positions and the visible rectangle (map pixels) the
    // media manager asks for; a subclass may answer more.
    virtual IMainMapView& GetMainMapService() { return ownerPositions_; }
    // Loads one of the view's archives; false when it cannot be read, a
    // required archive then noted as the unreadable one unless one is.
    bool LoadViewArchive(const MapPictureArchive& archive);

    class OwnerPositions : public CNullMainMapView {
    public:
        explicit OwnerPositions(CKeldMapView& view) : view_(view) {}
        bool IsShownView() override { return true; }
        platform::Rect GetVisibleRect() override;
        bool GetOwnerPosition(int owner, platform::Point* position) override;

    private:
        CKeldMapView& view_;
    };

    void DrawObjects(int x, int y, const DibRect& clip, const DibRect& origin) override;

private:
    // Removes the record's objects (rebuilding the second object's), clears
    // it and cancels the owner's pending sounds, in one update.
    void HideNow(CKeldMapData* record, const CGameData* other, int soundKey);
    void PaceIdleAnimation(std::uint32_t missed);
    void StepUnitSounds();
    void AddAllObjects(MapVOController& controller);
    void DrawSilhouettes(int x, int y, const DibRect& clip, const DibRect& origin);

    std::unique_ptr<AnimeQueue> queue_;
    const char* unreadableArchive_ = nullptr;
    std::vector<const char*> goneWithout_;
    // The records play on the display records through it.
    MapDisplayTable displayTable_;
    const CKeldMapData* highlighted_ = nullptr;
    int bordersHidden_ = 0;
    int forceTurnActive_ = 0;
    std::uint32_t lastIdleTick_ = 0;
    int framesSinceIdleTick_ = 0;
    int framesToSkip_ = 0;
    int measureNextPaint_ = 0;
    int lastPaintDuration_ = 0;
    int playing_ = 0;
    int step_ = 0;
    int ambienceForced_ = 1;
    std::uint32_t lastAmbienceCount_ = 0;
    std::uint32_t lastAmbienceStep_ = 0;
    int battleLevel_ = 0;
    int battleLevelTarget_ = 0;
    int loopSoundLevel_ = 0;
    int loopSoundLevelTarget_ = 0;

    OwnerPositions ownerPositions_{*this};
    std::optional<platform::ScopedService<IMainMapView>> mainMapUse_;
};
