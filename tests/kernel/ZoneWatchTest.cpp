// The zone watch: quiet while nothing about the zone changes, awake when the link is replaced
// (a zone change) or the zone file it names is written (a tzdata update).
#include "platform/kernel/ZoneWatch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(ZoneWatchTest, WakesForTheLinkAndItsFileOnly) {
    const fs::path root = fs::temp_directory_path() / ("zonewatch-" + std::to_string(getpid()));
    fs::create_directories(root / "zones");
    std::ofstream(root / "zones" / "Berlin") << "one";
    std::ofstream(root / "zones" / "Tokyo") << "two";
    fs::create_symlink(root / "zones" / "Berlin", root / "localtime");

    kernel::ZoneWatch watch(root.string(), "localtime");
    ASSERT_TRUE(watch.Arm());
    EXPECT_TRUE(watch.Quiet());
    std::ofstream(root / "hostname") << "other file";
    EXPECT_TRUE(watch.Quiet()) << "another file of the folder";

    // A zone change replaces the link.
    fs::create_symlink(root / "zones" / "Tokyo", root / "localtime.new");
    fs::rename(root / "localtime.new", root / "localtime");
    EXPECT_FALSE(watch.Quiet());
    EXPECT_TRUE(watch.Quiet()) << "each change is told once";

    ASSERT_TRUE(watch.Arm());  // now on Tokyo
    std::ofstream(root / "zones" / "Berlin") << "not ours any more";
    EXPECT_TRUE(watch.Quiet());
    std::ofstream(root / "zones" / "Tokyo") << "updated";
    EXPECT_FALSE(watch.Quiet()) << "the zone file itself";
    fs::remove_all(root);
}

}  // namespace
