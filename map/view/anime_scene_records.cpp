/*
 * Runs the modal scenes that two kinds of animation record stand for. The duel record plays its
 * scene inside Execute, while the zoom-in record's Execute only returns a code and leaves the
 * scene to RunScene, which receives the gathered records. The scene reads them through an
 * index-checked list object.
 */
#include "map/view/anime_scene_records.h"

#include "game/flow/process/ikki_params.h"
#include "map/anime/anime_message_data.h"
#include "map/view/anime_notify_data.h"
#include "scenes/duel/ikki_dlg.h"
#include "scenes/zoom_in/zoom_in_dlg.h"

CAnimeIkkiData::CAnimeIkkiData() : CAnimeExecuteData(kAnimeIkki) {}

// Defined here because destroying the unique_ptr needs the full IkkiParams type, which the header
// only declares.
CAnimeIkkiData::~CAnimeIkkiData() = default;

void CAnimeIkkiData::SetScene(std::unique_ptr<IkkiParams> scene) {
    scene_ = std::move(scene);
}

int CAnimeIkkiData::Execute(MapDisplayTable*, MapVOController*) {
    if (scene_ != nullptr) {
        RunIkkiScene(scene_.get());
    }
    return kAnimeDone;
}

ZoomInSceneParams* CAnimeZoomInData::MakeParams() {
    params_ = std::make_unique<ZoomInSceneParams>();
    return params_.get();
}

int CAnimeZoomInData::Execute(MapDisplayTable*, MapVOController*) {
    return kAnimeZoomInGo;
}

void CAnimeZoomInData::RunScene(std::span<CAnimeData* const> records) {
    if (params_ == nullptr) {
        return;
    }
    AnimeZoomInRecordList list(records);
    // The list is a local, so the pointer to it is cleared before it goes out of scope.
    params_->records = &list;
    RunZoomInScene(*params_);
    params_->records = nullptr;
}

int AnimeZoomInRecordList::GetCount() const {
    return static_cast<int>(records_.size());
}

int AnimeZoomInRecordList::GetRecordType(int index) const {
    if (index < 0 || index >= GetCount() || records_[static_cast<std::size_t>(index)] == nullptr) {
        return -1;
    }
    return records_[static_cast<std::size_t>(index)]->GetTypeId();
}

// GetRecordType answers -1 for a bad index or a null entry, so the array is read only after that
// test.
int AnimeZoomInRecordList::GetNotifyCode(int index) const {
    const auto* notify =
        GetRecordType(index) < 0
            ? nullptr
            : dynamic_cast<const CAnimeNotifyData*>(records_[static_cast<std::size_t>(index)]);
    return notify != nullptr ? notify->GetCode() : -1;
}

void AnimeZoomInRecordList::ShowMessage(int index) {
    const auto* message =
        GetRecordType(index) < 0
            ? nullptr
            : dynamic_cast<const CAnimeMessageData*>(records_[static_cast<std::size_t>(index)]);
    if (message != nullptr) {
        message->Show();
    }
}
