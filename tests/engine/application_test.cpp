/*
 * Runs the static Application calls against a headless engine and reads the backend to see what
 * got through. One test feeds OpenUrl a table of links, accepted and refused; the other builds two
 * engines in turn to show that a quit request ends with the engine it was made in.
 */
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/headless_app.h"
#include "engine/application.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

TEST(ApplicationTest, OnlyWebMailAndStoreLinksReachThePlatform) {
    HeadlessApp app;
    // An empty sink keeps anything logged for the refused links out of the test output.
    Log::SetSink([](LogLevel, std::string_view) {});
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"mailto:help@example.org?subject=Rimefold%200.1", true},
        {"market://details?id=org.example.rimefold", true},
        {"itms-apps://apps.apple.com/app/id1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent;end", false},
        {"https:example.org", false},
        {"mailto:", false},
        {"example.org", false},
        {"", false},
        {"https://example.org/\nrm", false},
    };
    size_t expectedOpened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Application::OpenUrl(c.url), c.opened);
        if (c.opened) ++expectedOpened;
        // The running total catches a refused link that still reached the backend, which the
        // return value alone would miss.
        ASSERT_EQ(app.Backend().OpenedUrls().size(), expectedOpened);
        if (c.opened) {
            EXPECT_EQ(app.Backend().OpenedUrls().back(), c.url);
        }
    }
    Log::SetSink({});
}

TEST(ApplicationTest, QuitAndFrameRateRequestsResetWithANewEngine) {
    {
        HeadlessApp app;
        Application::SetTargetFrameRate(30);
        Application::Quit();
        EXPECT_TRUE(Application::QuitRequested());
        // A request of 0 replaces the earlier 30 with 60; it is neither stored as a rate nor
        // ignored.
        Application::SetTargetFrameRate(0);
        EXPECT_EQ(Application::TargetFrameRate(), 60);
    }
    HeadlessApp fresh;
    EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace
}  // namespace Rimefold
