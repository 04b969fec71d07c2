// CpuQuota: runs this process on a share of one core, the stand-in for a cheap
// phone's slower core. A control group of its own is made for the run with a
// CPU quota in short periods (cgroup v2's cpu.max, or the CFS quota of the v1
// cpu controller), the process moves into it (threads started later follow),
// and on destruction it moves back and the group is removed.
// Needs a writable cgroup cpu controller (usually root).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Rimefold {

class CpuQuota {
public:
    // `share` of a core (0 to 1) in every period of `periodMicroseconds`; null,
    // with the reason in `whyNot`, when this machine does not allow it.
    static std::unique_ptr<CpuQuota> Limit(double share, int periodMicroseconds, std::string& whyNot);
    ~CpuQuota();
    CpuQuota(const CpuQuota&) = delete;
    CpuQuota& operator=(const CpuQuota&) = delete;

private:
    CpuQuota(std::filesystem::path group, std::filesystem::path home)
        : group_(std::move(group)), home_(std::move(home)) {}

    std::filesystem::path group_;  // the group made for this run
    std::filesystem::path home_;   // the group the process came from
};

}  // namespace Rimefold
