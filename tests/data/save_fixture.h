// A player record in a preference store of its own (a fresh temporary folder),
// signed with a test secret, on a clock the test moves by hand, with a
// configuration whose first skin is "A" and first backdrop "sea".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "data/game_clock.h"
#include "data/save_manager.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/ticks.h"

namespace Rimefold {

class FakeClock final : public Clock {
public:
    int64_t utc = 638'000'000'000'000'000;  // late 2022
    int64_t offset = 0;
    double realTime = 1000.0;

    int64_t UtcNowTicks() const override { return utc; }
    int64_t LocalOffsetTicks(int64_t) const override { return offset; }
    double RealTimeSeconds() const override { return realTime; }
};

inline constexpr const char* TestSecret = "test-secret-that-is-not-the-shipped-one";
inline constexpr const char* TestSuffix = "x7suffx";

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("rimefold_data_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        Clock::Install(&clock_);
        GameClock::Reset();
        SaveManager::UseSecret(TestSecret, TestSuffix);
        GameConfig config;
        config.skins.resize(2);
        config.skins[0].id = "A";
        config.skins[1].id = "B";
        config.backdrops.resize(1);
        config.backdrops[0].id = "sea";
        GameConfig::Use(std::move(config));
        Log::SetSink([this](LogLevel level, std::string_view line) {
            lines_.emplace_back(line);
            if (level == LogLevel::Warning) warnings_.emplace_back(line);
        });
        OpenStore();
    }

    void TearDown() override {
        Log::SetSink({});
        SaveManager::UseStore(nullptr);
        SaveManager::UseSecret("", "");
        Clock::Install(nullptr);
        std::filesystem::remove_all(folder_);
    }

    // A new store on the same folder, as after a restart.
    void OpenStore() {
        SaveManager::UseStore(nullptr);
        store_ = std::make_unique<PrefsStore>(folder_);
        SaveManager::UseStore(store_.get());
    }

    // Replaces the store's current file on disk, leaving the previous generation as it is.
    void WriteCurrentFile(std::string_view text) const {
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / PrefsStore::FileName, std::ios::binary | std::ios::trunc) << text;
    }
    std::string ReadCurrentFile() const {
        std::ifstream file(folder_ / PrefsStore::FileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // What is on disk under key, as a later run would see it.
    std::string OnDisk(std::string_view key) const { return PrefsStore(folder_).GetString(key); }

    PlayerData& Data() { return *SaveManager::Data(); }

    FakeClock clock_;
    std::filesystem::path folder_;
    std::unique_ptr<PrefsStore> store_;
    std::vector<std::string> lines_;
    std::vector<std::string> warnings_;
};

}  // namespace Rimefold
