/*
 * Tests the rectangle helpers on real parent and child rects, and the file helpers on real
 * folders. The tests that touch the disk work under the system's temporary directory, with the
 * process id in the folder name so that runs at the same time do not meet. A refused deletion can
 * be seen only without root's rights, so that part runs in a forked child, which gives up root and
 * sends its result back through a pipe.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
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
    // The child keeps its ratio and the tighter side decides: 200x100 in 300x300 becomes 300x150.
    // Spacing is taken off once per axis, so 300 less 100 leaves 200 and 100x200 just fits. Scale
    // leaves the size alone and sets the smaller factor: 400/100 is 4 and 400/50 is 8, so 4.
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
        // Fitting a child that already fits must not change its size, so repeated calls do not
        // make it drift. The small tolerance allows for float rounding.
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
    // The rects are 100 wide. The first two stand 100 apart and share exactly one edge, which
    // counts as overlap; the third is 250 away, which leaves a gap of 150.
    auto* a = make(0);
    auto* b = make(100);
    auto* c = make(250);
    EXPECT_TRUE(UIUtilities::CheckRectsOverlapping(*a, *b));
    EXPECT_FALSE(UIUtilities::CheckRectsOverlapping(*a, *c));
}

TEST(FileUtilsTest, ValidFileNames) {
    EXPECT_EQ(FileUtils::GetValidFileName("  my file (1).png "), "myfile1.png");
    // Unwanted characters are removed, not replaced. Dots stay but slashes go, so a path shrinks
    // to a single name.
    EXPECT_EQ(FileUtils::GetValidFileName("../../etc/passwd"), "....etcpasswd");
    // Each é is two bytes in UTF-8 and both are dropped, which leaves only the t between them.
    EXPECT_EQ(FileUtils::GetValidFileName("snow_\xC3\xA9t\xC3\xA9.txt"), "snow_t.txt");
    EXPECT_EQ(FileUtils::GetValidFileName(""), "");
}

TEST(FileUtilsTest, SizesAndDeletionNeverLeaveTheFolder) {
    const fs::path base = fs::temp_directory_path() / ("vs_fileutils_" + std::to_string(::getpid()));
    // A process id can come round again, so leftovers of an earlier run are cleared first.
    fs::remove_all(base);
    fs::create_directories(base / "inside" / "deep");
    fs::create_directories(base / "outside");
    std::ofstream(base / "inside" / "a.bin") << "12345";
    std::ofstream(base / "inside" / "deep" / "b.bin") << "123";
    std::ofstream(base / "inside" / "empty.bin");
    std::ofstream(base / "outside" / "big.bin") << std::string(1000, 'x');
    // Following this link would add 1000 bytes to the size and would let the deletion reach
    // big.bin.
    fs::create_directory_symlink(base / "outside", base / "inside" / "link");

    EXPECT_FALSE(FileUtils::IsValidFile((base / "inside" / "empty.bin").string()));
    EXPECT_TRUE(FileUtils::IsValidFile((base / "inside" / "a.bin").string()));
    // 5 bytes in a.bin and 3 in deep/b.bin make 8; the empty file adds nothing and the link is not
    // followed.
    EXPECT_EQ(FileUtils::GetDirectorySize((base / "inside").string()), 8);
    EXPECT_EQ(FileUtils::GetDirectorySize((base / "missing").string()), 0);

    FileUtils::DeleteDirectory((base / "inside").string());
    EXPECT_FALSE(fs::exists(base / "inside"));
    EXPECT_TRUE(fs::exists(base / "outside" / "big.bin"));
    fs::remove_all(base);
}

namespace {

// What DeleteDirectory threw, run in a child process as an ordinary user (root may delete
// anything, so a denied entry can only be made for someone else): empty when it returned.
struct DeleteOutcome {
    // May also hold a plain message when the pipe or the change of user failed.
    std::string error;  // "<errno> <path>"
};

constexpr const char* kNoOrdinaryUser = "could not become an ordinary user";

// The change of user cannot be undone within a process, so it happens in a child and the test
// itself keeps its rights.
DeleteOutcome DeleteAsOrdinaryUser(const fs::path& folder) {
    int fds[2];
    if (::pipe(fds) != 0) return {"pipe failed"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string said;
        // A process that is not root goes straight on. For root the group must change before the
        // user, because after setuid the right to change the group is gone.
        if (::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0)) {
            try {
                FileUtils::DeleteDirectory(folder.string());
            } catch (const fs::filesystem_error& e) {
                said = std::to_string(e.code().value()) + " " + e.path1().string();
            }
        } else {
            said = kNoOrdinaryUser;
        }
        // The _exit that follows ends the child at once, without exit handlers and without
        // flushing output buffers copied from the parent a second time.
        [[maybe_unused]] const auto written = ::write(fds[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string said;
    char buffer[512];
    // The read ends only when every write end is closed. That is why the parent closes its own
    // copy first; otherwise it would wait forever.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    // Waiting comes after the pipe is drained, and it collects the child so that no zombie process
    // remains.
    int status = 0;
    ::waitpid(child, &status, 0);
    return {said};
}

}  // namespace

TEST(FileUtilsTest, DeleteDirectoryTable) {
    const fs::path base = fs::temp_directory_path() / ("vs_delete_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    std::ofstream(base / "file.txt") << "x";
    // Turns a thrown filesystem_error into its code and gives an empty code, meaning success, when
    // nothing was thrown.
    const auto code = [](auto&& run) {
        try {
            run();
        } catch (const fs::filesystem_error& e) {
            return e.code();
        }
        return std::error_code();
    };
    EXPECT_EQ(code([&] { FileUtils::DeleteDirectory((base / "missing").string()); }),
              std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_EQ(code([&] { FileUtils::DeleteDirectory((base / "file.txt").string()); }),
              std::make_error_code(std::errc::not_a_directory));
    // A plain file given in place of a folder is refused and must still be there.
    EXPECT_TRUE(fs::exists(base / "file.txt"));

    // One folder whose entries may not be removed: everything else still goes, and the first
    // denied entry is reported. A file of another owner cannot have its mode changed, yet a
    // writable folder lets it be removed.
    const fs::path tree = base / "tree";
    fs::create_directories(tree / "sub");
    fs::create_directories(tree / "locked");
    for (const fs::path& file : {tree / "a.txt", tree / "z.txt", tree / "sub" / "b.txt", tree / "locked" / "inner.txt"})
        std::ofstream(file) << "data";
    const bool root = ::geteuid() == 0;
    // As root, the tree is handed to the user the child will become, while foreign.txt stays
    // root's and read-only. Without root nothing changes hands and foreign.txt is never made, so
    // its check below holds by itself.
    if (root) {
        std::ofstream(tree / "foreign.txt") << "root's";
        fs::permissions(tree / "foreign.txt", fs::perms::owner_read);
        for (const fs::path& path : {tree, tree / "sub", tree / "sub" / "b.txt", tree / "locked",
                                     tree / "locked" / "inner.txt", tree / "a.txt", tree / "z.txt"})
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    // The owner may list and enter the folder but not write to it, so inner.txt is found yet
    // cannot be removed. This has to come after the file was created inside.
    fs::permissions(tree / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::others_read | fs::perms::others_exec);

    const DeleteOutcome outcome = DeleteAsOrdinaryUser(tree);
    if (outcome.error == kNoOrdinaryUser) {
        fs::permissions(tree / "locked", fs::perms::owner_all);
        fs::remove_all(base);
        GTEST_SKIP() << "root here cannot take another user id (no setuid capability)";
    }
    // The reported path is the file that was denied, not "locked" or "tree", which stay only
    // because they are not empty.
    EXPECT_EQ(outcome.error, std::to_string(EACCES) + " " + (tree / "locked" / "inner.txt").string());
    EXPECT_TRUE(fs::exists(tree / "locked" / "inner.txt"));
    for (const char* gone : {"a.txt", "z.txt", "sub", "foreign.txt"}) EXPECT_FALSE(fs::exists(tree / gone)) << gone;

    // The owner needs write access again, or remove_all could not empty the folder when run
    // without root.
    fs::permissions(tree / "locked", fs::perms::owner_all);
    fs::remove_all(base);
}
