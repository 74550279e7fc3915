#pragma once
// Stands in for the ending's surface in tests: pictures, layers, pages,
// sounds and music go into one list of lines, in order; the moves of the
// scrolling layers and of the curtain are only counted. The officers'
// dialog answers from a script (null: cancelled) and fails the test past its
// end; clicks come when the test says so.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/events/ending_screen_service.h"
#include "game/world/records/data_list.h"
#include "game/world/records/person_data.h"

namespace eventtest {

class EndingScreenRecorder : public IEndingScreen {
public:
    void PlacePicture(int picture, int x, int y, bool outcome) override {
        Note((outcome ? "outcome " : "picture ") + std::to_string(picture) + " " +
             std::to_string(x) + "," + std::to_string(y));
    }
    void PlaceEventStill(int still, int x, int y) override {
        Note("still " + std::to_string(still) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void MovePicture(int, int, int y) override {
        ++pictureMoves;
        lastMoveY = y;
    }
    void SetBlend(int picture, int blendWord) override {
        ++blends;
        lastBlend = {picture, blendWord};
    }
    void ClearOutcomePictures() override { Note("clear outcomes"); }
    void ClearPictures() override { Note("clear pictures"); }
    void PlaceLayer(int layer, int picture, int x, int y, int secondX) override {
        Note("layer " + std::to_string(layer) + " " + std::to_string(picture) + " " +
             std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(secondX));
    }
    void MoveLayer(int layer, int x, int secondX) override {
        ++layerMoves;
        layerX[layer] = {x, secondX};
    }
    void ClearLayers() override { Note("clear layers"); }
    void BeginUpdate() override { ++updates; }
    void EndUpdate() override { --updates; }
    void SetTextLines(const std::array<std::string, 3>& lines) override {
        Note("text " + lines[0] + "|" + lines[1] + "|" + lines[2]);
    }
    void PlaySound(int sound) override { Note("sound " + std::to_string(sound)); }
    void StopMusic(int fade) override { Note("stop music " + std::to_string(fade)); }
    void PlayMusic(int track) override { Note("music " + std::to_string(track)); }
    // The text set for the id, else "m<id>".
    std::string FormatText(const WorldMessage& text) override {
        formatted.push_back(text);
        auto it = texts.find(text.id);
        return it != texts.end() ? it->second : "m" + std::to_string(text.id);
    }
    bool PickOfficer(CPersonData*& result, const CKeldDataList& list, int caption,
                     const std::vector<int>& columns) override {
        const auto* head = static_cast<const CPersonData*>(list.GetHead());
        Note("pick " + std::to_string(caption) + " of " + std::to_string(list.GetCount()) +
             " first " + (head != nullptr ? std::to_string(head->GetKey()) : "none"));
        pickColumns.push_back(columns);
        if (picks.empty()) {
            ADD_FAILURE() << "officer dialog past the end of its script";
            result = nullptr;
            return false;
        }
        result = picks.front();
        picks.pop_front();
        return result != nullptr;
    }
    bool TakeClick() override {
        if (clickAlways) {
            return true;
        }
        const bool click = clicks > 0;
        clicks -= click ? 1 : 0;
        return click;
    }
    bool IsProgramQuitting() override { return quitting; }

    // The lines that start with the prefix.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }
    // The ids of the texts formatted for the pages, in order.
    std::vector<uint32_t> FormattedIds() const {
        std::vector<uint32_t> ids;
        for (const WorldMessage& text : formatted) {
            ids.push_back(text.id);
        }
        return ids;
    }

    std::vector<std::string> lines;
    std::vector<WorldMessage> formatted;
    std::map<uint32_t, std::string> texts;
    std::deque<CPersonData*> picks;
    std::vector<std::vector<int>> pickColumns;
    bool clickAlways = true;
    bool quitting = false;
    int clicks = 0;
    int pictureMoves = 0;
    int lastMoveY = 0;
    int blends = 0;
    std::pair<int, int> lastBlend;
    int layerMoves = 0;
    std::map<int, std::pair<int, int>> layerX;
    int updates = 0;

private:
    void Note(std::string line) { lines.push_back(std::move(line)); }

    platform::ScopedService<IEndingScreen> scope_{*this};
};

}  // namespace eventtest
