// What a nickname on the board may be: letters and digits of any script (with the marks
// that letters carry), single spaces, hyphens, underscores or dots between them, NFC
// form, at most MaxLength characters, and none of the words of an editable list.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rimefold::Board {

class NicknameRules {
public:
    static constexpr int32_t MaxLength = 16;  // code points, after normalising

    // words: one per line; blank lines and lines starting with # are skipped.
    explicit NicknameRules(std::string_view words);
    // Nothing when the file cannot be read.
    static std::optional<NicknameRules> FromFile(const std::filesystem::path& file);

    // The nickname as stored (NFC, trimmed, runs of spaces made one); nothing when refused.
    std::optional<std::string> Accept(std::string_view utf8) const;

private:
    std::vector<std::u16string> words_;  // case-folded, without separators
};

}  // namespace Rimefold::Board
