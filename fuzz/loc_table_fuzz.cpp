// The string table (Localization/strings.csv) through Loc: every language of its
// header chosen in turn, texts looked up, placeholders filled and numbers formatted.
#include <cstdint>
#include <limits>

#include "fuzz/fuzz_support.h"
#include "loc/loc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Rimefold;
    static const bool ready = (Fuzz::SilenceLog(), true);
    (void)ready;
    Loc::SetTableSource(TableFromText(std::string(Fuzz::Text(data, size))));
    Loc::Load();
    const std::vector<std::string> codes = Loc::Codes();
    // Each language builds its number formats: three of them are enough to mix columns.
    for (size_t i = 0; i < codes.size() && i < 3; ++i) {
        Loc::SetLanguage(codes[i], false);
        (void)Loc::Get("play");
        (void)Loc::Get(codes[i]);
        (void)Loc::Format("level_n", 12);
        (void)Loc::Format("need_coins", std::numeric_limits<int64_t>::max(), "text");
        // Plural forms: a count of each category, the extremes, and a text in its place.
        for (const int64_t n :
             {int64_t{0}, int64_t{1}, int64_t{3}, int64_t{5}, int64_t{1000000}, std::numeric_limits<int64_t>::min()}) {
            (void)Loc::Format("second_chance_moves", n, n);
        }
        (void)Loc::Format("second_chance_thaw", "text", 2);
    }
    (void)Loc::NextLanguage();
    Loc::SetLanguage("xx", false);
    (void)Loc::Number(std::numeric_limits<int64_t>::min());
    (void)Loc::Short(std::numeric_limits<int64_t>::max());
    return 0;
}
