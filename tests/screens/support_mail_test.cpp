/*
 * Checks the mailto link built from the configured address, product name, version and optional
 * topic, whose reserved characters must be percent-encoded.
 */
#include <gtest/gtest.h>

#include "config/game_config.h"
#include "screens/app_info.h"
#include "screens/support_mail.h"

namespace Rimefold {
namespace {

TEST(SupportMailTest, SubjectNamesProductVersionAndTopicWithSpacesAsPercentTwenty) {
    GameConfig config;
    config.supportEmail = "help@example.org";
    GameConfig::Use(config);
    const std::string head = "mailto:help@example.org?subject=" + AppInfo::ProductName() + "%20" + AppInfo::Version() +
                             "%20support";
    EXPECT_EQ(SupportMail::Url(""), head);
    EXPECT_EQ(SupportMail::Url("save reset"), head + "%20-%20save%20reset");
    EXPECT_EQ(SupportMail::Url("a+b&c=d"), head + "%20-%20a%2Bb%26c%3Dd") << "no character can end the subject early";
    // The configuration is shared through GameConfig, so defaults are put back for later tests.
    GameConfig::Use(GameConfig{});
}

}  // namespace
}  // namespace Rimefold
