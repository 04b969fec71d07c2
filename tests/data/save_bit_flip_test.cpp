// One flipped bit anywhere in a real store file, at every bit of every byte: the
// next start either recovers the last save, or goes back to the one before it
// from the previous generation and tells the player so, or sets the damage aside
// with a warning and the reset notice. None goes back or starts anew in silence.
#include <gtest/gtest.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "platform/disk_files.h"
#include "save_fixture.h"
#include "testing/simulated_disk.h"

namespace Rimefold {
namespace {

constexpr size_t SampleStride = 7;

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
        int latest = 0;         // the last save, untouched
        int earlier = 0;        // the save before it, from the previous generation, and the player told
        int earlierSilent = 0;  // the save before it and no word to the player: the fault
        int setAside = 0;  // nothing valid left: a new player, with a warning and the reset notice
        int silent = 0;    // a new player and no word about it: the fault
        int other = 0;     // any other record: also a fault
    };

    // Loads each damaged form of the newest store file beside the other files and sorts what came back.
    Tally LoadEach(const std::map<std::string, std::string>& files, const std::vector<std::string>& damagedForms,
                   int64_t latest, int64_t earlier, std::string_view what) {
        Tally tally;
        for (size_t form = 0; form < damagedForms.size(); ++form) {
            SimulatedDisk disk;
            for (const auto& [name, contents] : files) disk.Put(name, contents);
            disk.Put(PrefsStore::FileName, damagedForms[form]);

            warnings_.clear();
            PrefsStore store(disk.Handle());
            SaveManager::UseStore(&store);
            SaveManager::Load();
            const int64_t coins = SaveManager::Data()->coins;
            if (coins == latest) {
                ++tally.latest;
            } else if (coins == earlier && SaveManager::RestoredOnLoad()) {
                ++tally.earlier;
            } else if (coins == earlier) {
                ++tally.earlierSilent;
                ADD_FAILURE() << "silently back to the save before: " << what << " " << form;
            } else if (SaveManager::RejectedOnLoad() && !warnings_.empty()) {
                ++tally.setAside;
            } else if (coins == 300) {
                ++tally.silent;
                ADD_FAILURE() << "silent reset: " << what << " " << form;
            } else {
                ++tally.other;
                ADD_FAILURE() << coins << " coins: " << what << " " << form;
            }
            SaveManager::UseStore(nullptr);
        }
        std::cout << "[ " << what << " ] " << damagedForms.size() << ": " << tally.latest << " kept the last save, "
                  << tally.earlier << " went back to the one before and told the player, " << tally.earlierSilent
                  << " went back without a word, " << tally.setAside << " set aside with a warning, " << tally.silent
                  << " silent resets\n";
        return tally;
    }

    // Every bit of every stride-th byte flipped in turn (a stride of 7 meets every place
    // in Base64's groups of 4): each flip of the save's own text is mended, at the cost of
    // thousands of macs, so the suite checks a sample and the figure comes from stride 1.
    static std::vector<std::string> EveryBitFlipped(const std::string& text, size_t stride) {
        std::vector<std::string> forms;
        for (size_t byte = 0; byte < text.size(); byte += stride) {
            for (int bit = 0; bit < 8; ++bit) {
                forms.push_back(text);
                forms.back()[byte] = static_cast<char>(forms.back()[byte] ^ (1 << bit));
            }
        }
        return forms;
    }

    // A torn write: the file cut short at every length, and cut short with zeros after the cut.
    static std::vector<std::string> EveryTear(const std::string& text) {
        std::vector<std::string> forms;
        for (size_t length = 0; length < text.size(); ++length) {
            forms.push_back(text.substr(0, length));
            forms.push_back(text.substr(0, length) + std::string(text.size() - length, '\0'));
        }
        return forms;
    }

    static const std::string& Newest(const std::map<std::string, std::string>& files) {
        return files.at(std::string(PrefsStore::FileName));
    }
};

TEST_F(SaveBitFlipTest, WithAPreviousGenerationEveryFlipRecoversASave) {
    const auto files = StoreAfterSaves({1111, 2222});
    ASSERT_EQ(files.count(std::string(PrefsStore::PreviousFileName)), 1u);
    const Tally tally = LoadEach(files, EveryBitFlipped(Newest(files), SampleStride), 2222, 1111, "bit flips");
    EXPECT_EQ(tally.setAside, 0);
    EXPECT_GT(tally.latest, tally.earlier) << "a flipped bit of the save itself is mended";
}

// The figure for every single-bit flip of the file (run with --gtest_also_run_disabled_tests).
TEST_F(SaveBitFlipTest, DISABLED_EveryFlipOfEveryByteCounted) {
    const auto files = StoreAfterSaves({1111, 2222});
    const Tally tally = LoadEach(files, EveryBitFlipped(Newest(files), 1), 2222, 1111, "every bit flip");
    EXPECT_EQ(tally.setAside, 0);
}

TEST_F(SaveBitFlipTest, WithAPreviousGenerationEveryTornNewestFileRecoversASaveAndSaysWhenItIsOlder) {
    const auto files = StoreAfterSaves({1111, 2222});
    const Tally tally = LoadEach(files, EveryTear(Newest(files)), 2222, 1111, "torn writes");
    EXPECT_EQ(tally.setAside, 0);
    EXPECT_GT(tally.earlier, 0);
}

TEST_F(SaveBitFlipTest, WithOneGenerationEveryFlipRecoversOrIsSetAsideWithAWarning) {
    auto files = StoreAfterSaves({4444});
    files.erase(std::string(PrefsStore::PreviousFileName));
    const Tally tally =
        LoadEach(files, EveryBitFlipped(Newest(files), SampleStride), 4444, -1, "bit flips, one generation");
    EXPECT_GT(tally.setAside, 0);
}

}  // namespace
}  // namespace Rimefold
