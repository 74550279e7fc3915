/*
 * Checks the caches that turn a face number into an image slot, by requesting faces in a chosen
 * order and reading back slots, keys, ages and pixels. Each test starts from cleared caches and
 * freshly written face files in which a picture's pixel value tells its face number, so a wrong or
 * stale picture shows at once. Later tests load faces straight into chosen slots, including from
 * short or deleted files. The last group adds a table of face points and checks how a large face
 * is cropped round its point and drawn.
 */
#include "ui/pictures/face_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "game/world/files/registered_files.h"
#include "game/world/records/user_data_paths.h"
#include "tests/fixtures/registered_file_writers.h"
#include "tests/ui/archive_fixture.h"
#include "ui/pictures/common_pictures.h"

namespace {

using fixtures::ArchivePicture;

// Face n of a face file is a flat picture of index n + 1.
std::vector<ArchivePicture> Faces(int count, std::uint32_t width, std::uint32_t height) {
    // Adding one keeps face 0 distinct from an all-zero picture. The cast to 8 bits limits count
    // to 255 before indexes repeat.
    std::vector<ArchivePicture> faces;
    for (int n = 0; n < count; ++n) {
        faces.push_back(fixtures::FlatPicture(width, height, static_cast<std::uint8_t>(n + 1)));
    }
    return faces;
}

class FaceCacheTest : public ArchiveTest {
protected:
    // The caches outlive a test object, so they are cleared here and again in the destructor. With
    // twelve faces written, 11 is the last valid number and 12 the first that fails to load.
    FaceCacheTest() {
        EXPECT_TRUE(RegisterCommonPictures());
        ClearFaceCaches();
        WriteFaces(12);
    }
    ~FaceCacheTest() override { ClearFaceCaches(); }

    void WriteFaces(int count) {
        Write("G_FaceL.qv", fixtures::MakePictureSection(Faces(count, 240, 240)));
        Write("G_FaceS.qv", fixtures::MakePictureSection(Faces(count, 64, 80)));
        Write("G_FaceT.qv", fixtures::MakePictureSection(Faces(count, 32, 40)));
    }

    // The face a slot shows (its pixel value - 1), -1 when it is empty.
    static int FaceIn(int slot) {
        const PixelBuffer* p = GetImageBuffer(slot);
        // Only the first pixel is read, which is enough for flat pictures.
        return p == nullptr || p->bits == nullptr ? -1 : *p->bits - 1;
    }
};

TEST_F(FaceCacheTest, EachKindAndSetHasItsSlots) {
    struct Case {
        int (*get)(int, int);
        int set;
        int first;
        int width;
    };
    // Each cache has eight slots, so kinds lie 8 apart and sets 24 apart: small faces of set 1
    // start at 1254 + 8 + 24 = 1286.
    const Case cases[] = {
        {GetLargeFaceSlot, 0, 1254, 240}, {GetSmallFaceSlot, 0, 1262, 64},
        {GetTinyFaceSlot, 0, 1270, 32},   {GetLargeFaceSlot, 1, 1278, 240},
        {GetSmallFaceSlot, 1, 1286, 64},  {GetTinyFaceSlot, 1, 1294, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        for (int i = 0; i < 3; ++i) {
            // Starting at face 4 shows that slots are given in order of request, not by face
            // number.
            const int slot = c.get(4 + i, c.set);
            EXPECT_EQ(slot, c.first + i);
            EXPECT_EQ(FaceIn(slot), 4 + i);
            EXPECT_EQ(GetImageBuffer(slot)->width, c.width);
        }
    }
}

TEST_F(FaceCacheTest, AFaceIsReadOnceAndAHitAgesTheOthers) {
    EXPECT_EQ(GetLargeFaceSlot(3, 0), 1254);
    EXPECT_EQ(GetLargeFaceSlot(5, 0), 1255);
    EXPECT_EQ(GetLargeFaceSlot(7, 0), 1256);
    // A changed file shows whether the face is read again.
    Write("G_FaceL.qv", fixtures::MakePictureSection(Faces(12, 240, 240)));
    std::vector<ArchivePicture> other = Faces(12, 240, 240);
    // A second read would put index 100 in the slot and make FaceIn give 99 instead of 3.
    other[3] = fixtures::FlatPicture(240, 240, 100);
    Write("G_FaceL.qv", fixtures::MakePictureSection(other));
    EXPECT_EQ(GetLargeFaceSlot(3, 0), 1254);
    EXPECT_EQ(FaceIn(1254), 3);
    // The three loads left ages 2, 1 and 0. The hit on face 3 resets entry 0 and adds one to the
    // other used entries, giving 0, 2 and 1. Entry 3 is unused: it keeps key -1 and does not age.
    EXPECT_EQ(FaceCacheAge(kLargeFace, 0, 0), 0);
    EXPECT_EQ(FaceCacheAge(kLargeFace, 0, 1), 2);
    EXPECT_EQ(FaceCacheAge(kLargeFace, 0, 2), 1);
    EXPECT_EQ(FaceCacheAge(kLargeFace, 0, 3), 0);
    EXPECT_EQ(FaceCacheKey(kLargeFace, 0, 3), -1);
}

TEST_F(FaceCacheTest, TheNinthFaceReplacesTheOldest) {
    for (int face = 0; face < 8; ++face) {
        EXPECT_EQ(GetSmallFaceSlot(face, 1), 1286 + face);
    }
    // Face 0 is the oldest, unless a hit made it young again.
    EXPECT_EQ(GetSmallFaceSlot(0, 1), 1286);
    // After the hit on face 0, entry 1 is the oldest at age 7, so face 8 takes its slot. Entry 2
    // is then the oldest and goes to face 9.
    EXPECT_EQ(GetSmallFaceSlot(8, 1), 1287);
    EXPECT_EQ(FaceCacheKey(kSmallFace, 1, 1), 8);
    EXPECT_EQ(FaceIn(1287), 8);
    EXPECT_EQ(GetSmallFaceSlot(9, 1), 1288);
    // The other caches are untouched.
    EXPECT_EQ(FaceCacheKey(kSmallFace, 0, 0), -1);
}

TEST_F(FaceCacheTest, OfEquallyOldEntriesTheLowestGoes) {
    for (int face = 0; face < 8; ++face) {
        EXPECT_EQ(GetTinyFaceSlot(face, 0), 1270 + face);
    }
    // Entry 0 is 7 old; hits on face 7 age it until it wraps to 0 as entry 7
    // is touched.
    for (int hit = 0; hit < 0x8000 - 7; ++hit) {
        (void)GetTinyFaceSlot(7, 0);
    }
    ASSERT_EQ(FaceCacheAge(kTinyFace, 0, 0), 0);
    ASSERT_EQ(FaceCacheAge(kTinyFace, 0, 7), 0);
    // Hits on faces 1-6 leave entries 0 and 7 the oldest, both 6 old.
    for (int face = 1; face <= 6; ++face) {
        (void)GetTinyFaceSlot(face, 0);
    }
    ASSERT_EQ(FaceCacheAge(kTinyFace, 0, 0), 6);
    ASSERT_EQ(FaceCacheAge(kTinyFace, 0, 7), 6);
    // On a tie the lower entry is replaced, so face 9 takes slot 1270 and entry 7 keeps its key.
    EXPECT_EQ(GetTinyFaceSlot(9, 0), 1270);
    EXPECT_EQ(FaceCacheKey(kTinyFace, 0, 7), 7);
}

TEST_F(FaceCacheTest, AFaceThatDoesNotLoadIsFaceZero) {
    EXPECT_EQ(GetLargeFaceSlot(50, 0), 1254);
    // The entry is keyed by the number asked for, although it holds the picture of face 0.
    EXPECT_EQ(FaceCacheKey(kLargeFace, 0, 0), 50);
    EXPECT_EQ(FaceIn(1254), 0);
    RegisterSlots(4000, {298});
    // The result reports that the requested face failed, even though face 0 was put in the slot
    // instead.
    EXPECT_FALSE(LoadLargeFaceInto(12, 4000));
    EXPECT_EQ(FaceIn(4000), 0);
    EXPECT_TRUE(LoadLargeFaceInto(11, 4000));
    EXPECT_EQ(FaceIn(4000), 11);
}

TEST_F(FaceCacheTest, ASlotGettingNeitherFaceIsEmptied) {
    EXPECT_EQ(GetLargeFaceSlot(3, 0), 1254);
    ClearFaceCaches();
    std::filesystem::remove(folder_ / "G_FaceL.qv");
    // With the file gone, face 0 cannot stand in either. A slot number is still returned, so a
    // caller must allow for a slot without a picture.
    EXPECT_EQ(GetLargeFaceSlot(5, 0), 1254);
    EXPECT_EQ(FaceIn(1254), -1);
}

TEST_F(FaceCacheTest, SmallFaceSheetsReadFixedEntries) {
    RegisterSlots(3500, {298, 298});
    // The gap at 3502 is skipped without failing the call or shifting the numbering: slot 3503
    // still gets face 2 + 3 = 5.
    UnregisterImage(3502);
    RegisterSlots(3503, {298});
    ASSERT_TRUE(LoadSmallFaceSheet(2, 3500, 4));
    EXPECT_EQ(FaceIn(3500), 2);
    EXPECT_EQ(FaceIn(3501), 3);
    EXPECT_EQ(GetImageBuffer(3502), nullptr);
    EXPECT_EQ(FaceIn(3503), 5);
    EXPECT_EQ(GetImageBuffer(3503)->height, 80);
    EXPECT_NE(GetImageBuffer(3503)->Mapping(), nullptr) << "read where it lies in the file";
    EXPECT_FALSE(LoadSmallFaceSheet(2, 3500, 0));
    // A face past the file fails; the others still load.
    RegisterSlots(3500, {298, 298});
    EXPECT_FALSE(LoadSmallFaceSheet(11, 3500, 2));
    EXPECT_EQ(FaceIn(3500), 11);
    EXPECT_EQ(FaceIn(3501), 8);  // the 1 x 1 picture of index 9 it held
    std::filesystem::remove(folder_ / "G_FaceS.qv");
    EXPECT_FALSE(LoadSmallFaceSheet(0, 3500, 1));
}

class FaceBoxTest : public FaceCacheTest {
protected:
    FaceBoxTest() {
        std::vector<std::pair<std::uint8_t, std::uint8_t>> points(8, {0, 0});
        // A window of 160 x 180 starts at its face's point, so face 7 is centred on (40 + 80, 30 +
        // 90) = (120, 120).
        points[7] = {40, 30};
        points[6] = {200, 220};
        const std::filesystem::path file = GetFaceFilePath("D_FacPnt.qv");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(fixtures::WriteArchiveFile(file, fixtures::FacePointFile(points)));
        EXPECT_TRUE(LoadFacePoints());
        std::vector<ArchivePicture> faces = Faces(8, 240, 240);
        // A pattern instead of a flat colour makes a crop taken from the wrong place visible.
        faces[6] = fixtures::PatternPicture(240, 240, 3);
        Write("G_FaceL.qv", fixtures::MakePictureSection(faces));
    }
    ~FaceBoxTest() override { FreeFacePoints(); }

    fixtures::ScratchFolder documents_;
    // This must follow documents_, whose path it uses. Both members exist before the constructor
    // body runs, so the point file's path is worked out with the variable already set.
    fixtures::ScopedEnv useDocuments_{"XDG_DOCUMENTS_DIR", documents_.path().string()};
};

TEST_F(FaceBoxTest, TheBoxIsCentredOnTheFace) {
    struct Case {
        int width;
        int height;
        DibRect window;
    };
    // Other sizes keep the centre (120, 120): a width of 96 starts at 120 - 48 = 72. An odd size
    // puts its extra pixel on the left or top, so 161 starts at 39.
    const Case cases[] = {
        {160, 180, {40, 30, 200, 210}},
        {96, 120, {72, 60, 168, 180}},
        {161, 181, {39, 29, 200, 210}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CFaceDIB> face = CreateLargeFaceDIB(7, 0);
        ASSERT_NE(face, nullptr);
        ASSERT_TRUE(FitFaceBox(face.get(), 7, c.width, c.height));
        EXPECT_EQ(face->GetWindow().left, c.window.left);
        EXPECT_EQ(face->GetWindow().top, c.window.top);
        EXPECT_EQ(face->GetWidth(), c.width);
        EXPECT_EQ(face->GetHeight(), c.height);
    }
    EXPECT_EQ(CreateLargeFaceCrop(7, 0)->GetWindow().left, 40);
    EXPECT_EQ(CreateLargeFaceSmallCrop(7, 0)->GetWindow().top, 60);
    std::unique_ptr<CFaceDIB> small = CreateSmallFaceDIB(7, 0);
    // Only large faces are fitted; a refused small face keeps its full width.
    EXPECT_FALSE(FitFaceBox(small.get(), 7, 160, 180));
    EXPECT_EQ(small->GetWidth(), 64);
    EXPECT_FALSE(FitFaceBox(nullptr, 7, 160, 180));
}

TEST_F(FaceBoxTest, ThePartPastThePictureDrawsNothing) {
    // Face point (200, 220): the 160 x 180 window starts at (200, 220) and
    // only its 40 x 20 corner lies on the picture.
    std::unique_ptr<CFaceDIB> whole = CreateLargeFaceDIB(6, 0);
    std::unique_ptr<CFaceDIB> crop = CreateLargeFaceCrop(6, 0);
    ASSERT_NE(crop, nullptr);
    ASSERT_EQ(crop->GetWindow().left, 200);
    // Drawn at the origin, the whole face makes screen coordinates equal picture coordinates for
    // the comparison below. It covers 240 x 240, clear of the crop's target at (500, 300), and is
    // drawn before the background is saved.
    whole->Draw(0, 0, {0, 0, 1024, 768});
    std::vector<std::uint16_t> before;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 160; ++x) {
            before.push_back(ScreenAt(500 + x, 300 + y));
        }
    }
    crop->Draw(500, 300, {0, 0, 1024, 768});
    for (int y = 0; y < 180; y += 3) {
        for (int x = 0; x < 160; x += 3) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            if (x < 40 && y < 20) {
                EXPECT_EQ(ScreenAt(500 + x, 300 + y), ScreenAt(200 + x, 220 + y));
            } else {
                EXPECT_EQ(ScreenAt(500 + x, 300 + y),
                          before[static_cast<std::size_t>(y * 160 + x)]);
            }
        }
    }
}

}  // namespace
