// CurlLibrary: the parts of libcurl the native transport uses, loaded when the first
// transport is made. A game with no board address then maps none of libcurl and its TLS
// stack (about 7 MB of a start's memory).
#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>

namespace Rimefold {

struct CurlLibrary {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL* curl) = nullptr;
    void (*easyReset)(CURL* curl) = nullptr;
    CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easyPerform)(CURL* curl) = nullptr;
    CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    curl_slist* (*slistAppend)(curl_slist* list, const char* text) = nullptr;
    void (*slistFreeAll)(curl_slist* list) = nullptr;

    // Opens the library `file` (kept loaded for the process); nothing, and `whyNot` in words,
    // when it is missing or lacks one of the functions.
    static std::optional<CurlLibrary> Open(const char* file, std::string& whyNot);

    // The system's libcurl, opened and initialised once; null, and `whyNot`, when it cannot be.
    static const CurlLibrary* System(std::string& whyNot);
};

}  // namespace Rimefold
