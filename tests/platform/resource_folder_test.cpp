/*
 * Checks that the resource folder lies beside the executable until another is set, and that
 * setting an empty path brings the default back.
 */
#include "platform/resource_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace Rimefold {
namespace {

TEST(ResourceFolderTest, DefaultsToResourcesBesideTheExecutableUntilChosen) {
    ResourceFolder::Set({});
    // On Linux this link leads to the running program, whatever the working directory is.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(ResourceFolder::Get(), executable.parent_path() / "resources");

    ResourceFolder::Set("/somewhere/else");
    EXPECT_EQ(ResourceFolder::Get(), "/somewhere/else");
    ResourceFolder::Set({});
    EXPECT_EQ(ResourceFolder::Get(), executable.parent_path() / "resources");
}

}  // namespace
}  // namespace Rimefold
