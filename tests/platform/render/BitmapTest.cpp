#include "platform/render/Bitmap.h"
#include "platform/render/RenderError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace scurry {
namespace {

TEST(WritePng, WritesThePixelsTopRowFirst) {
    Bitmap image = Bitmap::Filled(3, 2, 10, 20, 30, 255);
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
            FAIL() << "read " << bad;
        } catch (const RenderError& error) {
            EXPECT_NE(std::string(error.what()).find(bad), std::string::npos) << error.what();
        }
    }
}

TEST(WritePng, AFullDiskIsReportedWithThePathAndTheReason) {
    try {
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

}  // namespace
}  // namespace scurry
