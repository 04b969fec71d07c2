#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content_check.h"
#include "platform/mapped_samples.h"

namespace Rimefold {
namespace {

// Kilobytes of files mapped into this process that are resident in it now.
long MappedFileKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssFile:", 0) == 0) return std::stol(line.substr(8));
    }
    return -1;
}

// Samples after a header, as a cache file keeps them: mapped from there, and
// when told to, the pages away from the window go while every sample still reads right.
TEST(MappedSamplesTest, SamplesAfterAHeaderAreMappedAndTheirPagesLetGo) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("rimefold_samples_" + std::to_string(::getpid()));
    std::vector<int16_t> samples(1 << 20);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i * 7919);
    {
        std::ofstream out(file, std::ios::binary);
        out.write("header-of-32-bytes-before-sample", 32);
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    }
    EXPECT_EQ(MappedSamples::Open(file, 32, samples.size() + 1), nullptr);  // more than the file holds
    EXPECT_EQ(MappedSamples::Open(file, 33, 16), nullptr);                   // not on a sample
    auto mapped = MappedSamples::Open(file, 32, samples.size());
    ASSERT_NE(mapped, nullptr);
    std::filesystem::remove(file);  // the mapping keeps it
    const auto reads = [&] {
        return CheckOf(std::as_bytes(std::span(mapped->Data(), mapped->Count()))) == CheckOf(std::as_bytes(std::span(samples)));
    };
    EXPECT_TRUE(reads());
    const long all = MappedFileKb();
    mapped->ReleaseAllBut(0, samples.size() / 8);
    EXPECT_LT(MappedFileKb(), all - 1500);  // of its 2048 KB, 256 are kept
    EXPECT_TRUE(reads());
}

}  // namespace
}  // namespace Rimefold
