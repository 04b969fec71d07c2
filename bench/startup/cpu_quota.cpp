/*
 * Finds the mounted cgroup cpu controller and this process's group in it, makes a child group
 * there, sets its quota and moves the process in last. Limit passes each result to the next step
 * and returns null with a reason when one fails. The object it returns holds both paths, because
 * destruction must first move the process back: the kernel does not remove a group that still has
 * processes.
 */
#include "cpu_quota.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

namespace Rimefold {
namespace {

namespace fs = std::filesystem;

struct Hierarchy {
    fs::path mount;
    bool unified = false;  // cgroup v2
};

// Adjacent separators yield an empty part, which OwnGroup relies on; a trailing one adds nothing.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, by);) parts.push_back(part);
    return parts;
}

bool HasToken(const std::string& list, char by, const std::string& token) {
    for (const std::string& t : Split(list, by)) {
        if (t == token) return true;
    }
    return false;
}

// Where the cpu controller is mounted: the v2 hierarchy when it offers cpu, else v1's.
std::optional<Hierarchy> CpuHierarchy() {
    std::ifstream mounts("/proc/self/mountinfo");
    std::optional<Hierarchy> v1;
    for (std::string line; std::getline(mounts, line);) {
        // The number of optional fields before the dash varies, so the two sides are split apart
        // and indexed separately.
        const size_t dash = line.find(" - ");
        if (dash == std::string::npos) continue;
        const std::vector<std::string> fields = Split(line.substr(0, dash), ' ');
        const std::vector<std::string> after = Split(line.substr(dash + 3), ' ');
        if (fields.size() < 5 || after.size() < 3) continue;
        const fs::path mount = fields[4];
        if (after[0] == "cgroup2") {
            std::ifstream controllers(mount / "cgroup.controllers");
            std::string list;
            std::getline(controllers, list);
            if (HasToken(list, ' ', "cpu")) return Hierarchy{mount, true};
        } else if (after[0] == "cgroup" && HasToken(after[2], ',', "cpu")) {
            // Kept while the scan goes on, so a v2 mount with cpu further down still wins.
            v1 = Hierarchy{mount, false};
        }
    }
    return v1;
}

// This process's group in that hierarchy, from /proc/self/cgroup.
fs::path OwnGroup(const Hierarchy& h) {
    std::ifstream groups("/proc/self/cgroup");
    for (std::string line; std::getline(groups, line);) {
        const std::vector<std::string> parts = Split(line, ':');
        if (parts.size() < 3) continue;
        // The v2 line has an empty controller list: "0::/a" splits into "0", "" and "/a".
        const bool match = h.unified ? parts[0] == "0" && parts[1].empty() : HasToken(parts[1], ',', "cpu");
        // The leading slash is dropped because joining an absolute path would replace the mount.
        if (match) return h.mount / fs::path(parts[2]).relative_path();
    }
    return h.mount;
}

bool Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    // Flushed here so that a write the kernel refuses shows in the stream's state before it is
    // returned.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

std::unique_ptr<CpuQuota> CpuQuota::Limit(double share, int periodMicroseconds, std::string& whyNot) {
    const std::optional<Hierarchy> h = CpuHierarchy();
    if (!h) {
        whyNot = "no cgroup cpu controller is mounted";
        return nullptr;
    }
    const fs::path home = OwnGroup(*h);
    const fs::path group = home / ("rimefold-startup-" + std::to_string(::getpid()));
    std::error_code error;
    // False without an error means that the directory was already there.
    if (!fs::create_directory(group, error)) {
        whyNot = "cannot make a control group in " + home.string() + ": " +
                 (error ? error.message() : std::string("it exists"));
        return nullptr;
    }
    // A third of 10000 gives 3333; a share of 0.05 would give 500 and is raised to 1000.
    const int quota = std::max(1000, static_cast<int>(std::lround(share * periodMicroseconds)));
    const bool limited =
        h->unified ? Write(group / "cpu.max", std::to_string(quota) + " " + std::to_string(periodMicroseconds))
                   : Write(group / "cpu.cfs_period_us", std::to_string(periodMicroseconds)) &&
                         Write(group / "cpu.cfs_quota_us", std::to_string(quota));
    if (!limited || !Write(group / "cgroup.procs", std::to_string(::getpid()))) {
        whyNot =
            "cannot set a CPU quota in " + group.string() + " (needs a writable cgroup cpu controller, usually root)";
        // The process has not joined, so the group is empty and can be removed.
        fs::remove(group, error);
        return nullptr;
    }
    return std::unique_ptr<CpuQuota>(new CpuQuota(group, home));
}

// Failures are ignored here, and the error code keeps the removal from throwing out of the
// destructor.
CpuQuota::~CpuQuota() {
    Write(home_ / "cgroup.procs", std::to_string(::getpid()));
    std::error_code error;
    fs::remove(group_, error);
}

}  // namespace Rimefold
