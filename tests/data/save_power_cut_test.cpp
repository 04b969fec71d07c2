// A power cut at every write, sync and rename of a run of saves, with the data
// written since the last sync dropped, kept or torn: the next start must find
// the last save that completed or the one in flight, never less.
#include <gtest/gtest.h>

#include <iostream>

#include "save_fixture.h"
#include "testing/simulated_disk.h"

namespace Rimefold {
namespace {

class SavePowerCutTest : public SaveFixture {
protected:
    struct Run {
        int64_t completed = -1;  // coins of the last save that returned before the cut; -1: none
        int64_t inFlight = -1;   // coins of the save the cut struck
    };

    // A first start, then saves of growing records, on disk; stops at the cut.
    static Run SaveUntilThePowerFails(SimulatedDisk& disk) {
        Run run;
        PrefsStore store(disk.Handle());
        SaveManager::UseStore(&store);
        run.inFlight = 300;  // the new player's first save
        SaveManager::Load();
        for (int64_t coins = 301; coins <= 306 && !disk.PowerWasCut(); ++coins) {
            run.completed = run.inFlight;
            run.inFlight = coins;
            SaveManager::Data()->coins = coins;
            SaveManager::Data()->stars.assign(static_cast<size_t>(coins % 4) * 20, 3);
            SaveManager::Data()->savedClassic = std::string(static_cast<size_t>(coins % 3) * 300, 'x');
            SaveManager::Save();
        }
        if (!disk.PowerWasCut()) run.completed = run.inFlight;
        SaveManager::UseStore(nullptr);
        return run;
    }
};

TEST_F(SavePowerCutTest, EveryCutPointRecoversTheOldOrTheNewRecord) {
    Log::SetSink([](LogLevel, std::string_view) {});
    SimulatedDisk dry;
    SaveUntilThePowerFails(dry);
    const int operations = dry.Operations();
    ASSERT_GT(operations, 10);

    int points = 0;
    for (int after = 0; after <= operations; ++after) {
        for (const auto fate :
             {SimulatedDisk::Unsynced::Dropped, SimulatedDisk::Unsynced::Kept, SimulatedDisk::Unsynced::Garbled}) {
            SCOPED_TRACE("cut after operation " + std::to_string(after) + ", fate " +
                         std::to_string(static_cast<int>(fate)));
            ++points;
            SimulatedDisk disk;
            disk.CutPowerAfter(after, fate);
            const Run run = SaveUntilThePowerFails(disk);

            SimulatedDisk restarted = disk.AfterRestart();
            PrefsStore store(restarted.Handle());
            SaveManager::UseStore(&store);
            SaveManager::Load();
            const int64_t coins = SaveManager::Data()->coins;
            EXPECT_TRUE(coins == run.completed || coins == run.inFlight)
                << coins << " after " << run.completed << " with " << run.inFlight << " in flight";
            if (run.completed >= 0) {
                EXPECT_FALSE(SaveManager::RejectedOnLoad());
            }
            // The start cleaned up: no temporary file stays behind.
            for (const std::string& name : restarted.List()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
            SaveManager::UseStore(nullptr);
        }
    }
    std::cout << "[ power cut ] " << points << " cut points over " << operations << " operations, 0 losses\n";
    RecordProperty("cut_points", points);
}

}  // namespace
}  // namespace Rimefold
