// Kills a process that keeps saving at random instants and checks that the store
// always reads back to the last completed save or the one in flight.
#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "save_fixture.h"

namespace Rimefold {
namespace {

class SaveCrashTest : public SaveFixture {};

[[noreturn]] void SaveForever(int reportFd) {
    for (int64_t coins = 1;; ++coins) {
        SaveManager::Data()->coins = coins;
        SaveManager::Data()->savedClassic = std::string(static_cast<size_t>(coins % 997), 'x');
        SaveManager::Save();
        // Reported only once the save has returned.
        if (::write(reportFd, &coins, sizeof coins) != sizeof coins) ::_exit(1);
    }
}

TEST_F(SaveCrashTest, AKillAtAnyInstantLeavesTheOldOrTheNewRecord) {
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        OpenStore();
        SaveManager::Load();
        ASSERT_FALSE(SaveManager::RejectedOnLoad());

        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            Log::SetSink([](LogLevel, std::string_view) {});
            SaveForever(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Wait for the first completed save, so that the kill lands among saves on slow builds too.
        int64_t lastDone = 0;
        const bool saving = ::read(pipeFds[0], &lastDone, sizeof lastDone) == sizeof lastDone;
        if (saving) ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(saving);

        for (int64_t reported = 0; ::read(pipeFds[0], &reported, sizeof reported) == sizeof reported;) lastDone = reported;
        ::close(pipeFds[0]);

        warnings_.clear();
        OpenStore();
        SaveManager::Load();
        EXPECT_TRUE(warnings_.empty()) << warnings_.front();
        EXPECT_FALSE(SaveManager::RejectedOnLoad());
        const int64_t coins = SaveManager::Data()->coins;
        EXPECT_TRUE(coins == lastDone || coins == lastDone + 1) << coins << " after " << lastDone;
        // Start the next round from a known state.
        SaveManager::Data()->coins = 0;
        SaveManager::Save();
    }
}

}  // namespace
}  // namespace Rimefold
