/*
 * Collects regular files whose extension is exactly ".svg". The error-code overloads turn a
 * missing root into an empty list, and an error while stepping ends the walk with what was found
 * so far.
 */
#include "art_files.h"

#include <algorithm>
#include <system_error>

namespace Rimefold::Art {

std::vector<std::filesystem::path> ListSvgFiles(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".svg") {
            files.push_back(std::filesystem::relative(it->path(), root));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace Rimefold::Art
