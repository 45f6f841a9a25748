/*
 * Checks that ReadPngInfo takes size, bit depth and colour type from a PNG header and refuses
 * headers that are cut short, altered or random. The files come from MakePng, so offsets are
 * fixed: the IHDR length is at 8, its type at 12, width at 16, height at 20, the one-byte fields
 * at 24 to 28 and the CRC at 29. Tests that want an altered field blamed repair the CRC
 * afterwards.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/assets/png_info.h"
#include "tests/engine/assets/asset_fixtures.h"

using namespace engine;
using engine::test::Bytes;
using engine::test::MakePng;

namespace {

// Rewrites the IHDR CRC after a test edits the header, so only the edited field is wrong.
void FixHeaderCrc(Bytes& png) {
    // The CRC covers 17 bytes from offset 12: the 4-byte chunk type and 13 bytes of data.
    const std::uint32_t crc = Crc32(std::span<const std::uint8_t>(png.data() + 12, 17));
    for (int i = 0; i < 4; ++i) png[29 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

}  // namespace

TEST(PngInfo, ReadsSizeDepthAndColourType) {
    struct Case {
        std::uint32_t width, height;
        std::uint8_t depth, colorType;
    };
    // The last case has the largest width PNG allows, 2^31-1, which must still fit the int of the
    // result.
    for (const Case& c : {Case{1, 1, 8, 6}, Case{640, 480, 8, 2}, Case{3000, 20, 16, 0}, Case{7, 9, 1, 3},
                          Case{0x7FFFFFFF, 2, 16, 4}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        auto info = ReadPngInfo(MakePng(c.width, c.height, c.depth, c.colorType));
        ASSERT_TRUE(info) << info.Error();
        EXPECT_EQ(info.Value().width, static_cast<int>(c.width));
        EXPECT_EQ(info.Value().height, static_cast<int>(c.height));
        EXPECT_EQ(info.Value().bitDepth, c.depth);
        EXPECT_EQ(info.Value().colorType, c.colorType);
    }
}

TEST(PngInfo, EveryTruncatedHeaderIsRejected) {
    const Bytes png = MakePng(16, 16);
    // The whole header takes 33 bytes: 8 of signature, 8 of length and type, 13 of data and 4 of
    // CRC.
    for (std::size_t n = 0; n < 33; ++n) {
        auto info = ReadPngInfo(std::span<const std::uint8_t>(png.data(), n));
        EXPECT_FALSE(info) << n << " bytes";
        // A failed result can still be asked for its value, which must then be zeroed.
        EXPECT_EQ(info.Value().width, 0);
    }
}

TEST(PngInfo, MalformedHeadersAreRejectedWithAReason) {
    struct Case {
        const char* name;
        void (*edit)(Bytes&);
        const char* reason;
    };
    // The chunk type edit leaves the CRC wrong as well, so the type has to be reported first. The
    // edits that call FixHeaderCrc would otherwise be refused for the CRC and not for their own
    // field.
    const Case cases[] = {
        {"signature", [](Bytes& p) { p[1] = 'Q'; }, "signature"},
        {"chunk length", [](Bytes& p) { p[11] = 14; }, "length"},
        {"chunk type", [](Bytes& p) { p[12] = 'X'; }, "IHDR"},
        {"crc", [](Bytes& p) { p[19] ^= 1; }, "CRC"},
        {"zero width", [](Bytes& p) { p[16] = p[17] = p[18] = p[19] = 0; FixHeaderCrc(p); }, "size"},
        {"width over 2^31-1", [](Bytes& p) { p[16] = 0x80; FixHeaderCrc(p); }, "size"},
        {"zero height", [](Bytes& p) { p[20] = p[21] = p[22] = p[23] = 0; FixHeaderCrc(p); }, "size"},
        {"rgb with 4 bits", [](Bytes& p) { p[24] = 4; p[25] = 2; FixHeaderCrc(p); }, "depth"},
        {"palette with 16 bits", [](Bytes& p) { p[24] = 16; p[25] = 3; FixHeaderCrc(p); }, "depth"},
        {"colour type 5", [](Bytes& p) { p[25] = 5; FixHeaderCrc(p); }, "colour"},
        {"compression", [](Bytes& p) { p[26] = 1; FixHeaderCrc(p); }, "compression"},
        {"interlace", [](Bytes& p) { p[28] = 2; FixHeaderCrc(p); }, "interlace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes png = MakePng(4, 4);
        c.edit(png);
        auto info = ReadPngInfo(png);
        ASSERT_FALSE(info);
        EXPECT_NE(info.Error().find(c.reason), std::string::npos) << info.Error();
    }
}

TEST(PngInfo, GarbageNeverPasses) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 500; ++round) {
        Bytes bytes(static_cast<std::size_t>(random() % 64));
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        // Even rounds get a true signature where there is room, so the garbage also reaches the
        // checks behind it.
        if (round % 2 == 0 && bytes.size() >= 8) std::copy_n(MakePng(1, 1).begin(), 8, bytes.begin());
        EXPECT_FALSE(ReadPngInfo(bytes));
    }
}

TEST(PngInfo, MissingFileIsAFailure) {
    auto info = ReadPngInfoFile("/nonexistent/dir/picture.png");
    EXPECT_FALSE(info);
}
