/*
 * Checks where resources are looked for and which files the reader accepts. The chosen folder and
 * the log sink are shared by the whole process, so both tests put them back at the end. Refused
 * files are real ones made in a temporary folder, each read several times to show that its warning
 * comes once.
 */
#include "platform/resource_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/file_check.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

TEST(ResourceFolderTest, DefaultsToResourcesBesideTheExecutableUntilChosen) {
    // An empty path means the default; setting it first removes whatever an earlier test chose.
    ResourceFolder::Set({});
    // On Linux this link leads to the running program, which gives the expected folder
    // independently of the code under test.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(ResourceFolder::Get(), executable.parent_path() / "resources");

    ResourceFolder::Set("/somewhere/else");
    EXPECT_EQ(ResourceFolder::Get(), "/somewhere/else");
    ResourceFolder::Set({});
    EXPECT_EQ(ResourceFolder::Get(), executable.parent_path() / "resources");
}

TEST(ResourceFolderTest, OnlyRegularFilesOfASizeTheGameCanHoldAreReadAndEachRefusalIsLoggedOnce) {
    namespace fs = std::filesystem;
    // Refusals are logged once per path for the whole process: a repeated run needs paths of its own.
    static int run = 0;
    const fs::path folder =
        fs::temp_directory_path() / ("rimefold_reader_" + std::to_string(::getpid()) + "_" + std::to_string(++run));
    fs::remove_all(folder);
    fs::create_directories(folder / "a folder");
    std::ofstream(folder / "plain") << "text";
    fs::resize_file(folder / "plain", 4);
    std::ofstream(folder / "huge").close();
    // One byte over the limit is the smallest size that must be refused.
    fs::resize_file(folder / "huge", FileCheck::MaxBytes + 1);  // sparse: costs no disk
    // The link points at itself, so following it can never reach a file.
    fs::create_symlink("loop", folder / "loop");

    std::vector<std::string> warnings;
    Log::SetSink([&warnings](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    // An absent file gives no data but no warning either, since its reason is empty; the other
    // refusals must name their cause.
    const struct {
        const char* name;
        bool read;
        const char* why;
    } cases[] = {
        {"plain", true, ""},
        {"absent", false, ""},
        {"a folder", false, "is not read: it is not a regular file"},
        {"huge", false, "allowed"},
        {"loop", false, "cannot be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        // Three reads, so that a warning on every read would give three lines instead of one.
        for (int again = 0; again < 3; ++again) {
            EXPECT_EQ(ResourceFolder::ReadFile(folder / c.name).has_value(), c.read);
        }
        if (std::string_view(c.why).empty()) {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << "once, however often it is asked for";
        EXPECT_NE(warnings[0].find((folder / c.name).string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.why), std::string::npos) << warnings[0];
    }
    // The sink holds a reference to the local list and must go before the list does.
    Log::SetSink({});
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Rimefold
