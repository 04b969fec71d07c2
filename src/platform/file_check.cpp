/*
 * Refusal judges a path by its status and size, without opening it or logging; Refused adds the
 * warning. Refused and ReportUnreadable share one set of reported paths, so a path warned about by
 * either stays silent in both from then on.
 */
#include "platform/file_check.h"

#include <mutex>
#include <set>
#include <system_error>

#include "platform/log.h"

namespace Rimefold::FileCheck {
namespace {

// Readers run on worker threads too (music, pictures).
bool FirstReport(const std::filesystem::path& path) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::lock_guard lock(mutex);
    // True only when the path was not in the set yet; two spellings of one file count as two
    // paths.
    return reported.insert(path.string()).second;
}

}  // namespace

std::optional<std::string> Refusal(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    // Tested before code, which a missing path may set too: it would otherwise be refused as
    // unreachable.
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (code) return "it cannot be reached (" + code.message() + ")";
    if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) return "its size cannot be read (" + code.message() + ")";
    // A file of exactly maxBytes passes.
    if (size > maxBytes) {
        return "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    }
    return std::nullopt;
}

bool Refused(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    const std::optional<std::string> why = Refusal(path, maxBytes);
    if (!why) return false;
    if (FirstReport(path)) Log::Warning("[Files] " + path.string() + " is not read: " + *why);
    return true;
}

void ReportUnreadable(const std::filesystem::path& path, const std::string& why) {
    if (FirstReport(path)) Log::Warning("[Files] " + path.string() + " cannot be read: " + why);
}

}  // namespace Rimefold::FileCheck
