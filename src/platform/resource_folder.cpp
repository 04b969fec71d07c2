/*
 * Reads whole resource files through one replaceable reader and settles which folder they come
 * from. The chosen folder and the reader are shared by the whole program, each kept in a
 * function's static so that it exists by its first use. A read passes FileCheck, then the reader,
 * then a size check on what came back.
 */
#include "platform/resource_folder.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/file_check.h"

namespace Rimefold::ResourceFolder {
namespace {

std::filesystem::path& Chosen() {
    static std::filesystem::path folder;
    return folder;
}

std::optional<std::string> ReadPlainFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file fails only the string stream, not in, so it gives an empty string rather than
    // nothing.
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

FileReader& Reader() {
    static FileReader reader = ReadPlainFile;
    return reader;
}

}  // namespace

std::filesystem::path ExecutableFolder() {
    std::error_code code;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", code);
    if (code) return std::filesystem::current_path(code);
    return executable.parent_path();
}

std::filesystem::path Get() {
    if (!Chosen().empty()) return Chosen();
    return ExecutableFolder() / "resources";
}

void Set(std::filesystem::path folder) { Chosen() = std::move(folder); }

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    if (FileCheck::Refused(path)) return std::nullopt;
    std::optional<std::string> bytes = Reader()(path);
    // Checked again on the bytes themselves, since the file may have grown after FileCheck looked;
    // exactly MaxBytes still passes.
    if (bytes && bytes->size() > FileCheck::MaxBytes) {
        FileCheck::ReportUnreadable(path, "it grew past " + std::to_string(FileCheck::MaxBytes) + " bytes");
        return std::nullopt;
    }
    if (!bytes) {
        std::error_code code;
        // Absent is for the caller to tell; a file that is there and gives nothing is reported here.
        if (std::filesystem::exists(path, code)) FileCheck::ReportUnreadable(path, "reading it failed");
    }
    return bytes;
}

// An empty function stored here would throw at the next ReadFile.
void SetFileReader(FileReader reader) { Reader() = reader ? std::move(reader) : ReadPlainFile; }

}  // namespace Rimefold::ResourceFolder
