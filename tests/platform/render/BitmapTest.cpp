/*
 * Takes small pictures through a PNG file and back, and halves others whose averages can be worked
 * out by hand. Failures have to arrive as RenderError, and several tests search its message for
 * the path, so that wording is part of what is tested.
 */
#include "platform/render/Bitmap.h"
#include "platform/render/RenderError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace scurry {
namespace {

TEST(WritePng, WritesThePixelsTopRowFirst) {
    Bitmap image = Bitmap::Filled(3, 2, 10, 20, 30, 255);
    // The two altered pixels differ in column, row and channel, so a row flip on just one side of
    // the round trip, or a lost alpha, would show up in the byte comparison.
    image.At(2, 0)[0] = 250;  // top right
    image.At(0, 1)[3] = 7;    // bottom left, nearly transparent
    TempDir dir;
    const std::string path = (dir.path / "image.png").string();
    WritePng(path, image);

    const Bitmap read = ReadPng(path);
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.rgba, image.rgba);
}

TEST(ReadPng, NamesTheFileItCannotRead) {
    TempDir dir;
    const std::string path = (dir.path / "not_a_png.png").string();
    std::ofstream(path) << "not a picture";
    for (const std::string& bad : {path, std::string("/nonexistent/shot.png")}) {
        try {
            ReadPng(bad);
            // FAIL also returns from the test, so the second path is not tried once the first was
            // read.
            FAIL() << "read " << bad;
        } catch (const RenderError& error) {
            EXPECT_NE(std::string(error.what()).find(bad), std::string::npos) << error.what();
        }
    }
}

TEST(WritePng, AFullDiskIsReportedWithThePathAndTheReason) {
    try {
        // Linux opens /dev/full like any file and fails the writes to it with ENOSPC, so a writer
        // that checked only the opening would miss this.
        WritePng("/dev/full", Bitmap::Filled(64, 64, 1, 2, 3, 255));
        FAIL() << "wrote to a full disk";
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find("/dev/full: No space left on device"),
                  std::string::npos)
            << error.what();
    }
}

TEST(WritePng, RefusesMalformedImagesAndUnwritablePaths) {
    Bitmap wrongSize = Bitmap::Filled(4, 4, 0, 0, 0, 255);
    // A 4 × 4 picture needs 64 bytes of RGBA; this leaves 63.
    wrongSize.rgba.pop_back();
    TempDir dir;
    EXPECT_THROW(WritePng((dir.path / "bad.png").string(), wrongSize), RenderError);
    EXPECT_THROW(WritePng((dir.path / "empty.png").string(), Bitmap{}), RenderError);
    try {
        WritePng("/nonexistent/folder/shot.png", Bitmap::Filled(2, 2, 0, 0, 0, 255));
        FAIL() << "wrote into a missing folder";
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/folder/shot.png"),
                  std::string::npos);
    }
}

TEST(HalfSize, AveragesEachTwoByTwoBlock) {
    Bitmap picture = Bitmap::Filled(4, 2, 0, 0, 0, 255);
    // Left block: two white, two black; right block: one red pixel of four.
    picture.At(0, 0)[0] = picture.At(0, 0)[1] = picture.At(0, 0)[2] = 255;
    picture.At(1, 1)[0] = picture.At(1, 1)[1] = picture.At(1, 1)[2] = 255;
    picture.At(3, 0)[0] = 200;
    const Bitmap half = picture.HalfSize();
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    const std::uint8_t* left = half.rgba.data();
    const std::uint8_t* right = left + 4;
    EXPECT_EQ(left[0], 128);  // (255 + 255 + 0 + 0 + 2) / 4, rounded
    EXPECT_EQ(left[2], 128);
    EXPECT_EQ(left[3], 255);
    // (200 + 0 + 0 + 0 + 2) / 4 is 50.5, cut to 50.
    EXPECT_EQ(right[0], 50);
    EXPECT_EQ(right[1], 0);
}

TEST(HalfSize, OddAndThinPicturesKeepAtLeastOnePixel) {
    Bitmap column = Bitmap::Filled(1, 3, 10, 20, 30, 40);
    // The 250 is a marker: if the last row leaked into the average, red would rise above 10.
    column.At(0, 2)[0] = 250;
    const Bitmap half = column.HalfSize();
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.rgba[0], 10);  // rows 0 and 1; the odd last row belongs to no block
    EXPECT_EQ(half.rgba[3], 40);
    // A single pixel halves to itself, so repeated halving settles at 1 × 1.
    const Bitmap dot = half.HalfSize();
    EXPECT_EQ(dot.width, 1);
    EXPECT_EQ(dot.height, 1);
    EXPECT_EQ(dot.rgba, half.rgba);
}

}  // namespace
}  // namespace scurry
