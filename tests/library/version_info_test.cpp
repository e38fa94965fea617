#include "library/version_info.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace vornel::library {
namespace {

TEST(VersionInfoTest, CarriesThePublishedValues) {
    const VersionInfo& info = GetVersionInfo();
    EXPECT_EQ(info.fileVersion, (VersionNumber{1, 1, 0, 4}));
    EXPECT_EQ(info.productVersion, info.fileVersion);
    EXPECT_EQ(info.fileVersionText, u"1.01.0004");
    EXPECT_EQ(info.productVersionText, u"1.01.0004");
    EXPECT_EQ(info.language, 0x040C);
    EXPECT_EQ(info.codePage, 1200);
    EXPECT_EQ(info.fileDescription, u"A better textbox");
    EXPECT_EQ(info.internalName, u"Vornel");
    EXPECT_EQ(info.originalFilename, u"libvornel.so");
    EXPECT_EQ(info.productName, u"Ostrel");
    EXPECT_FALSE(info.companyName.empty());
    EXPECT_FALSE(info.legalCopyright.empty());
    EXPECT_TRUE(info.comments.empty());
    EXPECT_TRUE(info.selfRegister);
}

TEST(VersionInfoTest, ShowsMinorOnTwoAndRevisionOnFourDigits) {
    EXPECT_EQ(FormatVersionText({1, 1, 0, 4}), u"1.01.0004");
    EXPECT_EQ(FormatVersionText({0, 0, 0, 0}), u"0.00.0000");
    EXPECT_EQ(FormatVersionText({12, 34, 0, 5678}), u"12.34.5678");
    EXPECT_EQ(FormatVersionText({2, 100, 0, 12345}), u"2.100.12345");  // wider numbers are kept
}

// The toolbox picture of Ostrel is a real file: a 16 x 15 bitmap of 16 colours.
TEST(ToolboxBitmapTest, IsSixteenByFifteenInSixteenColours) {
    std::ifstream in(VORNEL_SOURCE_DIR "/src/library/resources/toolbox.bmp", std::ios::binary);
    ASSERT_TRUE(in) << "src/library/resources/toolbox.bmp";
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    ASSERT_GE(bytes.size(), 54u);
    auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16);
    };
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(u32(2), bytes.size());
    EXPECT_EQ(u32(14), 40u);  // the plain bitmap header
    EXPECT_EQ(u32(18), 16u);  // width
    EXPECT_EQ(u32(22), 15u);  // height, rows bottom up
    EXPECT_EQ(u16(26), 1);    // planes
    EXPECT_EQ(u16(28), 4);    // bits per pixel: 16 colours
    EXPECT_EQ(u32(30), 0u);   // not compressed
    EXPECT_EQ(u32(46), 16u);  // colours in the palette
    const std::uint32_t pixels = u32(10);
    EXPECT_EQ(pixels, 54u + 16 * 4);
    EXPECT_EQ(bytes.size(), pixels + 15 * 8);  // 16 pixels of 4 bits: 8 bytes a row
}

}  // namespace
}  // namespace vornel::library
