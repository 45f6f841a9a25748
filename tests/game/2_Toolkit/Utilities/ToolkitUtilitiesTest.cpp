#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "2_Toolkit/Utilities/FileUtils.h"
#include "2_Toolkit/Utilities/UIUtilities.h"
#include "support/GameTestFixture.h"

namespace fs = std::filesystem;

namespace {

using ToolkitUtilitiesTest = GameTest;

}  // namespace

TEST_F(ToolkitUtilitiesTest, FitParentTable) {
    struct Case {
        engine::Vector2 child, parent;
        float spacing;
        FitType type;
        engine::Vector2 size;
        float scale;
    };
    const Case cases[] = {
        {{200, 100}, {300, 300}, 0, FitType::SizeDelta, {300, 150}, 1},
        {{200, 100}, {100, 300}, 0, FitType::SizeDelta, {100, 50}, 1},
        {{100, 200}, {300, 300}, 100, FitType::SizeDelta, {100, 200}, 1},
        {{100, 200}, {300, 300}, 100, FitType::Scale, {100, 200}, 1},
        {{100, 50}, {400, 400}, 0, FitType::Scale, {100, 50}, 4},
        {{100, 50}, {400, 400}, 0, static_cast<FitType>(7), {100, 50}, 1},  // unknown type: untouched
        {{100, 0}, {400, 400}, 0, FitType::SizeDelta, {100, 0}, 1},         // no ratio to keep
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.child.x << "x" << c.child.y << " in " << c.parent.x << "x" << c.parent.y);
        engine::GameObject* p = engine.CreateGameObject("parent");
        auto& parent = engine::RectTransform::Ensure(*p);
        parent.SetSizeDelta(c.parent);
        auto& child = engine::RectTransform::Ensure(*engine.CreateGameObject("child", p));
        child.SetSizeDelta(c.child);
        UIUtilities::FitParent(child, parent, c.spacing, c.type);
        EXPECT_FLOAT_EQ(child.sizeDelta().x, c.size.x);
        EXPECT_FLOAT_EQ(child.sizeDelta().y, c.size.y);
        EXPECT_FLOAT_EQ(child.localScale().x, c.scale);
        const engine::Vector2 once = child.sizeDelta();
        UIUtilities::FitParent(child, parent, c.spacing, c.type);
        EXPECT_NEAR(child.sizeDelta().x, once.x, 1e-3f);
    }
}

TEST_F(ToolkitUtilitiesTest, RectsSharingAnEdgeOverlap) {
    engine::GameObject* root = engine.CreateGameObject("root");
    engine::RectTransform::Ensure(*root).SetSizeDelta({1000, 1000});
    auto make = [&](float x) {
        auto& r = engine::RectTransform::Ensure(*engine.CreateGameObject("r", root));
        r.SetSizeDelta({100, 100});
        r.SetAnchoredPosition({x, 0});
        return &r;
    };
    auto* a = make(0);
    auto* b = make(100);
    auto* c = make(250);
    EXPECT_TRUE(UIUtilities::CheckRectsOverlapping(*a, *b));
    EXPECT_FALSE(UIUtilities::CheckRectsOverlapping(*a, *c));
}

TEST(FileUtilsTest, ValidFileNames) {
    EXPECT_EQ(FileUtils::GetValidFileName("  my file (1).png "), "myfile1.png");
    EXPECT_EQ(FileUtils::GetValidFileName("../../etc/passwd"), "....etcpasswd");
    EXPECT_EQ(FileUtils::GetValidFileName("snow_\xC3\xA9t\xC3\xA9.txt"), "snow_t.txt");
    EXPECT_EQ(FileUtils::GetValidFileName(""), "");
}

TEST(FileUtilsTest, SizesAndDeletionNeverLeaveTheFolder) {
    const fs::path base = fs::temp_directory_path() / ("vs_fileutils_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "inside" / "deep");
    fs::create_directories(base / "outside");
    std::ofstream(base / "inside" / "a.bin") << "12345";
    std::ofstream(base / "inside" / "deep" / "b.bin") << "123";
    std::ofstream(base / "inside" / "empty.bin");
    std::ofstream(base / "outside" / "big.bin") << std::string(1000, 'x');
    fs::create_directory_symlink(base / "outside", base / "inside" / "link");

    EXPECT_FALSE(FileUtils::IsValidFile((base / "inside" / "empty.bin").string()));
    EXPECT_TRUE(FileUtils::IsValidFile((base / "inside" / "a.bin").string()));
    EXPECT_EQ(FileUtils::GetDirectorySize((base / "inside").string()), 8);
    EXPECT_EQ(FileUtils::GetDirectorySize((base / "missing").string()), 0);

    FileUtils::DeleteDirectory((base / "inside").string());
    EXPECT_FALSE(fs::exists(base / "inside"));
    EXPECT_TRUE(fs::exists(base / "outside" / "big.bin"));
    EXPECT_THROW(FileUtils::DeleteDirectory((base / "missing").string()), fs::filesystem_error);
    fs::remove_all(base);
}
