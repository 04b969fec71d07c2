/*
 * Turns a tick count into text by peeling off units: the remainder of each larger unit is divided
 * by the next smaller one. For -937,845,000,000 ticks that gives 1 day, 2 hours, 3 minutes, 4
 * seconds and 5,000,000 left over, written as "-1.02:03:04.5000000".
 */
#include "platform/ticks.h"

#include <cstdio>

namespace Rimefold::Ticks {

std::string FormatSpan(int64_t ticks) {
    const bool negative = ticks < 0;
    // Unsigned so that the most negative span still has a magnitude.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    const uint64_t days = magnitude / PerDay;
    const uint64_t hours = magnitude % PerDay / PerHour;
    const uint64_t minutes = magnitude % PerHour / PerMinute;
    const uint64_t seconds = magnitude % PerMinute / PerSecond;
    const uint64_t fraction = magnitude % PerSecond;

    char buffer[64];
    int length = 0;
    if (negative) buffer[length++] = '-';
    if (days > 0) length += std::snprintf(buffer + length, sizeof buffer - length, "%llu.", static_cast<unsigned long long>(days));
    length += std::snprintf(buffer + length, sizeof buffer - length, "%02llu:%02llu:%02llu",
                            static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                            static_cast<unsigned long long>(seconds));
    if (fraction > 0) {
        // A second has ten million ticks, so seven padded digits keep the place value: 5 ticks
        // give ".0000005", not ".5".
        length += std::snprintf(buffer + length, sizeof buffer - length, ".%07llu", static_cast<unsigned long long>(fraction));
    }
    return std::string(buffer, length);
}

}  // namespace Rimefold::Ticks
