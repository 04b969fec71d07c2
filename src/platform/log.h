// The one log of the game. Every line starts with its subsystem's bracketed tag
// ("[Save] ...", "[UI] ..."); the tag is part of the message, not added here.
#pragma once

#include <functional>
#include <string_view>

namespace Rimefold {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    // Replaces where lines go (tests capture them); an empty sink restores the platform log.
    static void SetSink(LogSink sink);
};

}  // namespace Rimefold
