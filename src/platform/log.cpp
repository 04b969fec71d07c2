/*
 * Hands each message to the installed sink, or prints it to stderr behind a level letter while
 * that sink is empty. All of the functions share the one static sink.
 */
#include "platform/log.h"

#include <cstdio>
#include <utility>

namespace Rimefold {
namespace {

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

void Write(LogLevel level, std::string_view message) {
    if (Sink()) {
        Sink()(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
    // The precision bounds the read, because a string_view need not end in a null byte.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::SetSink(LogSink sink) { Sink() = std::move(sink); }

}  // namespace Rimefold
