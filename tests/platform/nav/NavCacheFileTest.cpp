// Where the cache file cannot be read or written: the mesh is built all the same, with one
// warning naming the place, and the program never stops.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "NavFixture.h"

namespace nav_test {
namespace {

class NavCacheFileTest : public NavFixture {
public:
    int Mentions(const std::string& what) const {
        return static_cast<int>(std::count_if(warnings.begin(), warnings.end(), [&](const auto& w) {
            return w.find(what) != std::string::npos;
        }));
    }
};

TEST_F(NavCacheFileTest, DirectoryWhereTheFileShouldBeWarnsOnceAndBuilds) {
    ASSERT_TRUE(Build());
    const std::filesystem::path file = nav.lastBuild().cacheFile;
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "inside");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Build());
        EXPECT_FALSE(nav.lastBuild().fromCache);
        EXPECT_TRUE(nav.hasMesh());
    }
    EXPECT_EQ(Mentions(file.string()), 1) << "one warning, not one a build";
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside")) << "nothing of the user's removed";
}

TEST_F(NavCacheFileTest, CacheDirectoryThatIsAFileOrUnwritableWarnsOnceAndBuilds) {
    // A plain file where the directory should be.
    const std::filesystem::path blocker = cache / "blocker";
    { std::ofstream(blocker) << "x"; }
    nav.SetCacheDirectory(blocker / "navmesh");
    ASSERT_TRUE(Build());
    ASSERT_TRUE(Build());
    EXPECT_TRUE(nav.hasMesh());
    EXPECT_EQ(Mentions("navmesh"), 1);
    // A directory nobody may write into (root may write anywhere but under /proc).
    warnings.clear();
    std::filesystem::path locked = cache / "locked";
    std::filesystem::create_directories(locked);
    chmod(locked.c_str(), 0500);
    if (geteuid() == 0)
        locked = "/proc/vantage-navmesh";
    nav.SetCacheDirectory(locked);
    ASSERT_TRUE(Build());
    ASSERT_TRUE(Build());
    EXPECT_TRUE(nav.hasMesh());
    EXPECT_EQ(Mentions(locked.string()), 1);
    chmod((cache / "locked").c_str(), 0700);
}

}  // namespace
}  // namespace nav_test
