#pragma once
// Face pictures: six caches of eight picture slots among the common
// pictures (large, small and tiny faces of two sets), loaded on demand from
// the face files "G_FaceL.qv" (240 x 240), "G_FaceS.qv" (64 x 80, every
// entry 5136 bytes) and "G_FaceT.qv", bare picture sections whose entry n
// is face n; the face loaders for other slots; and the copies of face
// pictures that dialogs show, whole or cut to a box around the face.

#include <cstdint>
#include <memory>

#include "framework/dib.h"

class CPersonData;

enum FaceKind : int { kLargeFace = 0, kSmallFace = 1, kTinyFace = 2 };

inline constexpr int kFirstFaceSlot = 1254;
inline constexpr int kFaceSetSlots = 24;
inline constexpr int kLargeFaceSide = 240;
inline constexpr int kSmallFaceWidth = 64;
inline constexpr int kSmallFaceHeight = 80;
inline constexpr int kSmallFaceEntrySize = 16 + kSmallFaceWidth * kSmallFaceHeight;
// The face box of a large face: from the face point, this wide and high.
inline constexpr int kFaceBoxWidth = 160;
inline constexpr int kFaceBoxHeight = 180;

// Every key -1, every age 0.
void ClearFaceCaches();
// The slot that holds the face (0 or 1 for the set), loading it on a miss;
// a face that does not load is replaced by face 0.
int GetLargeFaceSlot(int face, int set);
int GetSmallFaceSlot(int face, int set);
int GetTinyFaceSlot(int face, int set);
// The key and age of entry i of a cache (kind, set), for the tests.
int FaceCacheKey(FaceKind kind, int set, int i);
int FaceCacheAge(FaceKind kind, int set, int i);

// Face n of "G_FaceL.qv" into a registered slot with the slot's palette;
// when it fails face 0 is loaded and the answer is false.
[[nodiscard]] bool LoadLargeFaceInto(int face, int slot);
// |count| consecutive faces of "G_FaceS.qv" from |firstFace| into
// consecutive slots from |firstSlot| with the palette of the first slot;
// slots not registered are skipped. False for count <= 0, a file that
// cannot be opened, or a face that cannot be read (the others still load).
[[nodiscard]] bool LoadSmallFaceSheet(int firstFace, int firstSlot, int count);

// A face picture: a copy of a bank picture shown through a window of the
// sprite's own size, which may reach past the picture; the part outside
// the picture draws nothing.
class CFaceDIB : public CDIB {
public:
    // The window in picture coordinates; the size becomes the window's.
    void SetWindow(const DibRect& window);
    const DibRect& GetWindow() const { return window_; }
    void Draw(int x, int y, const DibRect& clip) override;

private:
    DibRect window_{0, 0, 0, 0};
};

// A copy of the picture of a face cache slot; null when it is not loaded.
std::unique_ptr<CFaceDIB> CreateLargeFaceDIB(int face, int set);
std::unique_ptr<CFaceDIB> CreateSmallFaceDIB(int face, int set);
std::unique_ptr<CFaceDIB> CreateTinyFaceDIB(int face, int set);
std::unique_ptr<CFaceDIB> CreatePersonLargeFaceDIB(const CPersonData* person, int set);
std::unique_ptr<CFaceDIB> CreatePersonSmallFaceDIB(const CPersonData* person, int set);
// The large face cut to a 160 x 180 or a 96 x 120 box by FitFaceBox.
std::unique_ptr<CFaceDIB> CreateLargeFaceCrop(int face, int set);
std::unique_ptr<CFaceDIB> CreateLargeFaceSmallCrop(int face, int set);
// Shows the width x height part of a 240 x 240 face centred on the face
// box at the face's point; false (nothing changed) for another picture.
bool FitFaceBox(CFaceDIB* picture, int face, int width, int height);
