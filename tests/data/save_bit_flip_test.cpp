// One flipped bit anywhere in a real store file, at every bit of every byte: the
// next start either recovers the save (the last one, or the one before it from
// the previous generation) or sets the damage aside with a warning. None starts
// a new player in silence.
#include <gtest/gtest.h>

#include <iostream>

#include "platform/disk_files.h"
#include "save_fixture.h"
#include "testing/simulated_disk.h"

namespace Rimefold {
namespace {

class SaveBitFlipTest : public SaveFixture {
protected:
    // The store's files after a first start and the given saves, as written on disk.
    std::map<std::string, std::string> StoreAfterSaves(std::initializer_list<int64_t> coins) {
        SaveManager::Load();
        for (const int64_t c : coins) {
            Data().coins = c;
            Data().stars = {3, 2, 1, 3};
            Data().savedClassic = R"({"mode":0,"layout":"........","score":120})";
            SaveManager::Save();
        }
        std::map<std::string, std::string> files;
        DiskFiles disk(folder_);
        for (const std::string& name : disk.List()) files[name] = *disk.Read(name, nullptr);
        return files;
    }

    struct Tally {
        int latest = 0;    // the last save, untouched
        int earlier = 0;   // the save before it, from the previous generation
        int setAside = 0;  // nothing valid left: a new player, with a warning and the reset notice
        int silent = 0;    // a new player and no word about it: the fault
        int other = 0;     // any other record: also a fault
    };

    Tally FlipEveryBit(const std::map<std::string, std::string>& files, int64_t latest, int64_t earlier) {
        Tally tally;
        const std::string current = files.at(std::string(PrefsStore::FileName));
        for (size_t byte = 0; byte < current.size(); ++byte) {
            for (int bit = 0; bit < 8; ++bit) {
                SimulatedDisk disk;
                for (const auto& [name, contents] : files) disk.Put(name, contents);
                std::string flipped = current;
                flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
                disk.Put(PrefsStore::FileName, flipped);

                warnings_.clear();
                PrefsStore store(disk.Handle());
                SaveManager::UseStore(&store);
                SaveManager::Load();
                const int64_t coins = SaveManager::Data()->coins;
                if (coins == latest) {
                    ++tally.latest;
                } else if (coins == earlier) {
                    ++tally.earlier;
                } else if (SaveManager::RejectedOnLoad() && !warnings_.empty()) {
                    ++tally.setAside;
                } else if (coins == 300) {
                    ++tally.silent;
                    ADD_FAILURE() << "silent reset at byte " << byte << " bit " << bit;
                } else {
                    ++tally.other;
                    ADD_FAILURE() << coins << " coins at byte " << byte << " bit " << bit;
                }
                SaveManager::UseStore(nullptr);
            }
        }
        std::cout << "[ bit flips ] " << current.size() * 8 << " flips over " << current.size()
                  << " bytes: " << tally.latest << " kept the last save, " << tally.earlier
                  << " restored the one before, " << tally.setAside << " set aside with a warning, " << tally.silent
                  << " silent resets\n";
        return tally;
    }
};

TEST_F(SaveBitFlipTest, WithAPreviousGenerationEveryFlipRecoversASave) {
    const auto files = StoreAfterSaves({1111, 2222});
    ASSERT_EQ(files.count(std::string(PrefsStore::PreviousFileName)), 1u);
    const Tally tally = FlipEveryBit(files, 2222, 1111);
    EXPECT_EQ(tally.setAside, 0);
    EXPECT_GT(tally.earlier, 0);
}

TEST_F(SaveBitFlipTest, WithOneGenerationEveryFlipRecoversOrIsSetAsideWithAWarning) {
    auto files = StoreAfterSaves({4444});
    files.erase(std::string(PrefsStore::PreviousFileName));
    const Tally tally = FlipEveryBit(files, 4444, -1);
    EXPECT_GT(tally.setAside, 0);
}

}  // namespace
}  // namespace Rimefold
