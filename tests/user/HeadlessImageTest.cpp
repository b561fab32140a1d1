// Captures as PNG files and the golden-image comparison.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/host/headless/Inflate.h"
#include "platform/host/headless/Png.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// The two streams cover both ways of coding a block, and each result must match its text byte for
// byte.
TEST(HeadlessImage, InflatesFixedAndDynamicHuffmanStreams) {
    struct Case {
        std::vector<uint8_t> stream;
        std::string expected;
    } cases[] = {
        {{0x78, 0xda, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x57, 0xc8, 0x40, 0x27, 0x01, 0x68, 0x03, 0x08,
          0xb1},
         "hello hello hello hello"},
        {{0x78, 0xda, 0x1d, 0x8f, 0x81, 0x0d, 0x00, 0x31, 0x08, 0x02, 0x57, 0x61, 0x35, 0x14, 0xd1,
          0xfd, 0x27, 0x78, 0xfa, 0x69, 0x5a, 0x53, 0xc5, 0x13, 0x05, 0xb4, 0x71, 0x28, 0xf0, 0x06,
          0xd2, 0x01, 0xb7, 0xad, 0xc6, 0xb2, 0x1a, 0x1c, 0xce, 0x61, 0x77, 0x71, 0xed, 0x62, 0x9f,
          0x66, 0x67, 0xb1, 0x30, 0xf2, 0xc8, 0x9c, 0xd7, 0x0d, 0x94, 0x30, 0x53, 0x75, 0x57, 0xae,
          0x6d, 0xce, 0x6e, 0x11, 0xe0, 0xd3, 0x05, 0x1a, 0x4a, 0x55, 0xbe, 0xda, 0xc1, 0x34, 0x6d,
          0xf7, 0x6e, 0xb0, 0xe9, 0x03, 0x66, 0x1f, 0x33, 0x32, 0x3f, 0x79, 0x2e, 0xa2, 0x38, 0xa7,
          0xf1, 0x08, 0xd2, 0x13, 0x5b, 0x70, 0xe7, 0x24, 0x35, 0x8f, 0xdb, 0x41, 0x8e, 0xc2, 0x08,
          0xd4, 0xd6, 0x75, 0x59, 0xb8, 0x51, 0x4a, 0x72, 0xaa, 0x4e, 0x1a, 0xfd, 0x98, 0xe7, 0xdf,
          0x2d, 0xb3, 0x10, 0xef, 0x77, 0x9c, 0x90, 0x49, 0x2a, 0x4c, 0x89, 0xd1, 0x6f, 0x46, 0x5c,
          0x16, 0x1d, 0xc5, 0xef, 0x12, 0xe5, 0xd0, 0x8f, 0x56, 0x24, 0xd5, 0x8a, 0xdb, 0xf8, 0xe4,
          0x28, 0x1e, 0xb0, 0x1f, 0x6a, 0x9f, 0x62, 0x3c},
         "d  cf h b ahe ddh  hgcdc gabc aeaeh ggg hcfbachdegeg g f  g dfae cf   bd "
         "eebbhhbfbgcaeggba  ag f e daeabb  adge ecafffcggh g  b  egdege e fag fag  cafhff eha "
         "aafehe  fcfcff eegba ce dedfcgbb ffdhcbfd hedba df cefb f cge ehfgeg gagcdah  g dah e "
         "fdb ebdaa dg aahbc eda  ga bfce hafddb bcdecah gaede   g"},
    };
    for (const auto& c : cases) {
        auto out = host::InflateZlib(c.stream);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(*out, Bytes(c.expected));
    }
    // This input begins with the same two bytes as the good streams but has a bad body, and must
    // yield no value rather than partial output.
    EXPECT_FALSE(host::InflateZlib({0x78, 0xda, 0xff, 0xff}).has_value());
}

class GoldenFiles : public ::testing::Test {
  protected:
    // The process id in the directory name keeps test programs running at the same time out of
    // each other's files. The line drawn across the image wraps at column 250 back to row 0,
    // because the image is 300 wide but only 250 high.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vorlix-golden-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        image = gdi::Surface(300, 250, 0x102030);  // wider than one stored block per row set
        for (int x = 0; x < 300; ++x) image.Set(x, x % 250, 0xFF8000);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const char* name) { return (dir / name).string(); }
    std::filesystem::path dir;
    gdi::Surface image;
};

TEST_F(GoldenFiles, WrittenCaptureReadsBackPixelForPixel) {
    ASSERT_TRUE(host::WritePng(Path("shot.png"), image));
    auto back = host::ReadPng(Path("shot.png"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Pixels(), image.Pixels());
}

TEST_F(GoldenFiles, ComparisonHonoursTheToleranceAndWritesTheErrorImageBesideTheGolden) {
    host::WritePng(Path("golden.png"), image);
    gdi::Surface near = image;
    // The line passes through column 10 at row 10, so this pixel has the background colour. Its
    // low byte goes from 0x30 to 0x33 without a carry, which leaves red and green as they were.
    near.Set(10, 20, image.At(10, 20) + 0x000003);  // blue channel off by 3
    // The tolerance is inclusive: a difference of 3 passes at 3, and a match leaves no error image
    // behind.
    EXPECT_EQ(host::CompareWithGolden(near, Path("golden.png"), 3), "");
    EXPECT_FALSE(std::filesystem::exists(Path("golden_err.png")));

    // At tolerance 2 the same pixel fails. The message has to name its position as x,y, and the
    // file with _err before the extension holds the capture itself, not a picture of the
    // differences.
    std::string failure = host::CompareWithGolden(near, Path("golden.png"), 2);
    EXPECT_NE(failure.find("10,20"), std::string::npos) << failure;
    auto written = host::ReadPng(Path("golden_err.png"));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->Pixels(), near.Pixels());

    // A golden that does not exist counts as a failure, yet the capture is still written, so there
    // is a picture to look at.
    EXPECT_NE(host::CompareWithGolden(image, Path("missing.png")), "");
    EXPECT_TRUE(std::filesystem::exists(Path("missing_err.png")));
}

}  // namespace
