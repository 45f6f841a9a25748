/*
 * Checks that ReadWavInfo reads the format and length of WAV files and refuses files that are cut
 * short or inconsistent, with an error that names the problem. Test files come from MakeWav, and
 * some are then altered at fixed offsets. Those offsets hold for the plain form, whose samples
 * start at byte 44, and not for files with the extra chunk or the extensible format.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/assets/wav_info.h"
#include "tests/engine/assets/asset_fixtures.h"

using namespace engine;
using engine::test::Bytes;
using engine::test::MakeWav;
using engine::test::PutU16LE;
using engine::test::PutU32LE;
using engine::test::WavShape;

TEST(WavInfo, ReadsFormatAndLength) {
    struct Case {
        const char* name;
        WavShape shape;
        double seconds;
    };
    // The seconds are frames over rate, whatever the channels and sample size: 22050 / 44100 =
    // 0.5. In the third case a 3-byte chunk comes first, so the reader must step over its pad byte
    // to find the fmt chunk.
    const Case cases[] = {
        {"pcm16 mono", {1, 1, 8000, 16, 8000, false, false}, 1.0},
        {"pcm24 stereo", {1, 2, 44100, 24, 22050, false, false}, 0.5},
        {"pcm8 odd data after odd chunk", {1, 1, 1000, 8, 251, false, true}, 0.251},
        {"float32 extensible", {3, 2, 48000, 32, 12000, true, false}, 0.25},
        {"pcm16 extensible", {1, 6, 8000, 16, 2000, true, false}, 0.25},
        {"empty data", {1, 1, 8000, 16, 0, false, false}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = ReadWavInfo(MakeWav(c.shape));
        ASSERT_TRUE(info) << info.Error();
        EXPECT_EQ(info.Value().channels, c.shape.channels);
        EXPECT_EQ(info.Value().sampleRate, static_cast<int>(c.shape.sampleRate));
        EXPECT_EQ(info.Value().bitsPerSample, c.shape.bits);
        // This must hold for the extensible files too, where the format code is in the sub-format
        // and not in the first field.
        EXPECT_EQ(info.Value().isFloat, c.shape.format == 3);
        EXPECT_EQ(info.Value().frameCount, c.shape.frames);
        EXPECT_NEAR(info.Value().lengthSeconds, c.seconds, 1e-9);
    }
}

TEST(WavInfo, EveryTruncationIsRejected) {
    const Bytes wav = MakeWav({1, 1, 100, 16, 10, false, true});  // even data size: no pad byte
    // The file has 12 + 12 + 24 + 8 + 20 = 76 bytes, so lengths 0 to 75 are tried and the last one
    // lacks a single byte of samples.
    for (std::size_t n = 0; n < wav.size(); ++n) {
        auto info = ReadWavInfo(std::span<const std::uint8_t>(wav.data(), n));
        EXPECT_FALSE(info) << n << " of " << wav.size() << " bytes";
        EXPECT_EQ(info.Value().frameCount, 0u);
    }
}

TEST(WavInfo, MalformedFilesAreRejectedWithAReason) {
    // Offsets in a plain file: fmt chunk size at 16, fields from 20, data header at 36.
    struct Case {
        const char* name;
        void (*edit)(Bytes&);
        const char* reason;
    };
    // The case without channels also zeroes the block size, so that 0 * 2 = 0 still agrees and the
    // channels are blamed. The block size of 3 contradicts 1 channel of 2 bytes. A renamed tag
    // makes its chunk an unknown one. The two huge sizes would wrap in 32-bit sums, as 0xFFFFFFF0
    // + 20 gives 4, and so seem to lie inside the file.
    const Case cases[] = {
        {"RIFF tag", [](Bytes& w) { w[0] = 'X'; }, "RIFF"},
        {"WAVE tag", [](Bytes& w) { w[8] = 'X'; }, "WAVE"},
        {"short fmt", [](Bytes& w) { PutU32LE(w, 16, 14); }, "too short"},
        {"compressed", [](Bytes& w) { PutU16LE(w, 20, 2); }, "encoding"},
        {"no channels", [](Bytes& w) { PutU16LE(w, 22, 0); PutU16LE(w, 32, 0); }, "channels"},
        {"zero rate", [](Bytes& w) { PutU32LE(w, 24, 0); }, "rate"},
        {"block size", [](Bytes& w) { PutU16LE(w, 32, 3); }, "block"},
        {"12 bit", [](Bytes& w) { PutU16LE(w, 34, 12); }, "sample size"},
        {"no data chunk", [](Bytes& w) { w[36] = 'x'; }, "data"},
        {"no fmt chunk", [](Bytes& w) { w[12] = 'x'; }, "format"},
        {"data past end", [](Bytes& w) { PutU32LE(w, 40, 0xFFFFFFFF); }, "past the end"},
        {"fmt past end", [](Bytes& w) { PutU32LE(w, 16, 0xFFFFFFF0); }, "past the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes wav = MakeWav({1, 1, 8000, 16, 100, false, false});
        c.edit(wav);
        auto info = ReadWavInfo(wav);
        ASSERT_FALSE(info);
        EXPECT_NE(info.Error().find(c.reason), std::string::npos) << info.Error();
    }
}

TEST(WavInfo, RiffSizeSmallerThanFileEndsTheChunkWalk) {
    Bytes wav = MakeWav({1, 1, 8000, 16, 100, false, false});
    // The declared end is 8 + 28 = 36, just where the data chunk begins. Its bytes are still in
    // the file, but the reader must not use them.
    PutU32LE(wav, 4, 4 + 24);  // only "WAVE" and the fmt chunk are inside the RIFF
    auto info = ReadWavInfo(wav);
    ASSERT_FALSE(info);
    EXPECT_NE(info.Error().find("data"), std::string::npos);
}

TEST(WavInfo, GarbageAfterAValidHeaderIsHandled) {
    std::mt19937 random(99);
    const Bytes head = MakeWav({1, 1, 8000, 16, 0, false, false});
    for (int round = 0; round < 500; ++round) {
        Bytes bytes(head.begin(), head.begin() + 12);  // RIFF, size, WAVE
        // The total is 12 to 91 bytes, so the RIFF header is whole in each round.
        bytes.resize(12 + random() % 80);
        for (std::size_t i = 12; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(random());
        // The other rounds keep the size of the empty file, 44 - 8 = 36.
        if (round % 3 == 0) PutU32LE(bytes, 4, static_cast<std::uint32_t>(random()));
        auto info = ReadWavInfo(bytes);
        // Random bytes may happen to form a valid file, so passing is not an error here.
        if (info) {
            EXPECT_GT(info.Value().sampleRate, 0);  // whatever passes is self-consistent
        }
    }
}
