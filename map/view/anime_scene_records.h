#pragma once
// Records that run a modal scene: the duel, and the zoom-in battle with
// the records gathered after it up to the notify that ends its group.

#include <memory>
#include <span>

#include "map/anime/anime_data.h"
#include "scenes/zoom_in/zoom_in_scene_params.h"

class IkkiParams;

class CAnimeIkkiData : public CAnimeExecuteData {
public:
    CAnimeIkkiData();
    ~CAnimeIkkiData() override;

    // The record owns the duel's script.
    void SetScene(std::unique_ptr<IkkiParams> scene);
    const IkkiParams* GetScene() const { return scene_.get(); }

    // The duel scene, modally, when there is a script.
    int Execute(MapDisplayTable* table, MapVOController* controller) override;

private:
    std::unique_ptr<IkkiParams> scene_;
};

class CAnimeZoomInData : public CAnimeExecuteData {
public:
    CAnimeZoomInData() : CAnimeExecuteData(kAnimeZoomIn) {}
    ~CAnimeZoomInData() override = default;

    // A new parameter block in its initial state (an old one is freed).
    ZoomInSceneParams* MakeParams();
    ZoomInSceneParams* GetParams() const { return params_.get(); }

    // kAnimeZoomInGo: the player hands the following records to RunScene.
    int Execute(MapDisplayTable* table, MapVOController* controller) override;
    // Runs the zoom-in scene modally over the gathered records (the block
    // holds them only while it runs); nothing without a parameter block.
    void RunScene(std::span<CAnimeData* const> records);

private:
    std::unique_ptr<ZoomInSceneParams> params_;
};

// The gathered records as the zoom-in scene reads them.
class AnimeZoomInRecordList : public IZoomInRecordList {
public:
    explicit AnimeZoomInRecordList(std::span<CAnimeData* const> records) : records_(records) {}

    int GetCount() const override;
    // -1 for an index outside the list.
    int GetRecordType(int index) const override;
    // -1 unless the record is a notify record.
    int GetNotifyCode(int index) const override;
    // Nothing unless the record is a message record.
    void ShowMessage(int index) override;

private:
    std::span<CAnimeData* const> records_;
};
