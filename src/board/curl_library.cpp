/*
 * Binds libcurl at run time: Open loads a library file and fills a table of function pointers, and
 * System does so once for the system's copy and then initialises it. A table taken straight from
 * Open has not had its globalInit run. Failures come back as an empty result with the reason in
 * words.
 */
#include "board/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace Rimefold {
namespace {

constexpr const char* SystemFile = "libcurl.so.4";

// Sets `out` to the library's function `name`; the first one missing is kept in `missing`.
template <typename Function>
void Find(void* library, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(::dlsym(library, name));
    if (out == nullptr && missing.empty()) missing = name;
}

}  // namespace

std::optional<CurlLibrary> CurlLibrary::Open(const char* file, std::string& whyNot) {
    // RTLD_NOW resolves the library's undefined functions here, so an incomplete one fails at load
    // and not at some later call.
    void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = ::dlerror();
        whyNot = std::string("cannot load ") + file + " (" + (error != nullptr ? error : "not found") + ")";
        return std::nullopt;
    }
    CurlLibrary curl;
    std::string missing;
    Find(library, "curl_global_init", curl.globalInit, missing);
    Find(library, "curl_easy_init", curl.easyInit, missing);
    Find(library, "curl_easy_cleanup", curl.easyCleanup, missing);
    Find(library, "curl_easy_reset", curl.easyReset, missing);
    Find(library, "curl_easy_setopt", curl.easySetopt, missing);
    Find(library, "curl_easy_perform", curl.easyPerform, missing);
    Find(library, "curl_easy_getinfo", curl.easyGetinfo, missing);
    Find(library, "curl_slist_append", curl.slistAppend, missing);
    Find(library, "curl_slist_free_all", curl.slistFreeAll, missing);
    if (!missing.empty()) {
        ::dlclose(library);
        whyNot = std::string(file) + " has no " + missing;
        return std::nullopt;
    }
    // The handle is not kept, so nothing can unload the library under these pointers.
    return curl;
}

const CurlLibrary* CurlLibrary::System(std::string& whyNot) {
    static std::optional<CurlLibrary> system;
    static std::string error;
    static std::once_flag once;
    // A failure is remembered as well: later calls get the same null and the same words, with no
    // second try.
    std::call_once(once, [] {
        system = Open(SystemFile, error);
        if (system && system->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            system.reset();
            error = std::string(SystemFile) + " failed to start";
        }
    });
    if (!system) whyNot = error;
    return system ? &*system : nullptr;
}

}  // namespace Rimefold
