/*
 * Keeps made clips in the browser's IndexedDB, and gives a null store on other platforms. The
 * constructor starts an asynchronous read of the records under this synthesiser's key into a
 * JavaScript map, and Ready reports when that has ended. Take is served from the map, while Keep
 * writes to the database alone, so a clip kept in this run is not handed back by Take in the same
 * run. Module.keptClips carries the state between the calls, and Module.soundsKept tells the page
 * when keeping is over.
 */
#include "audio/clip_store.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdio>
#include <string>
#endif

namespace Rimefold {

#if defined(__EMSCRIPTEN__)
namespace {

// Larger than any clip the game makes: a record this big is damage, not a clip.
constexpr int MostRecordBytes = 64 << 20;

// clang-format off
// Opens the store and reads what it holds under this build's key into memory; records
// of other builds are deleted. Module.keptClips.ready once it has answered, either way.
EM_JS(void, OpenKeptClips, (const char* key), {
    const kept = Module.keptClips = {key: UTF8ToString(key), ready: false, clips: new Map(), db: null, pending: 0};
    Module.soundsKept = false;
    const ready = () => { kept.ready = true; };
    let request;
    try {
        // A database that does not exist yet is created at version 1, which fires onupgradeneeded
        // and so makes the "clips" object store. Opening can also throw at once; that path, like
        // the error and blocked ones, still reports ready with an empty map, so that a caller
        // polling Ready is not left waiting.
        request = indexedDB.open("rimefold-sounds", 1);
    } catch (e) {
        console.warn("[Audio] the browser keeps no sounds: " + e);
        return ready();
    }
    request.onupgradeneeded = () => request.result.createObjectStore("clips");
    request.onerror = () => {
        console.warn("[Audio] the browser keeps no sounds: " + request.error);
        ready();
    };
    request.onblocked = ready;
    request.onsuccess = () => {
        const db = kept.db = request.result;
        let transaction;
        try {
            // Needs "readwrite" because the same pass that reads records also deletes stale ones.
            // Readiness is tied to the end of this transaction, by which time the cursor has gone
            // through the store.
            transaction = db.transaction("clips", "readwrite");
        } catch (e) {
            return ready();
        }
        const prefix = kept.key + "/";
        transaction.objectStore("clips").openCursor().onsuccess = event => {
            const cursor = event.target.result;
            if (!cursor) return;
            if (typeof cursor.key === "string" && cursor.key.startsWith(prefix) && cursor.value instanceof ArrayBuffer) {
                // Stored without the key and slash, so Take can look a clip up by its bare name:
                // "<key>/x" becomes "x".
                kept.clips.set(cursor.key.slice(prefix.length), cursor.value);
            } else {
                cursor.delete();
            }
            cursor.continue();
        };
        transaction.oncomplete = transaction.onerror = transaction.onabort = ready;
    };
});

EM_JS(int, KeptClipsReady, (), { return Module.keptClips && Module.keptClips.ready ? 1 : 0; });

// The bytes of the record kept under `name`, or -1 when there is none.
EM_JS(int, KeptClipBytes, (const char* name), {
    const record = Module.keptClips.clips.get(UTF8ToString(name));
    return record ? record.byteLength : -1;
});

// Copies the record's header and samples into the game's memory and lets go of its copy.
EM_JS(void, CopyKeptClip, (const char* name, void* header, int headerBytes, void* samples, int sampleBytes), {
    const key = UTF8ToString(name);
    const record = new Uint8Array(Module.keptClips.clips.get(key));
    Module.keptClips.clips.delete(key);
    HEAPU8.set(record.subarray(0, headerBytes), header);
    HEAPU8.set(record.subarray(headerBytes, headerBytes + sampleBytes), samples);
});

// Header and samples are copied into a buffer of their own, since the buffer behind HEAPU8 is the
// game's whole memory and put stores record.buffer entire. A 32-byte header and 1000 samples make
// a record of 2032 bytes. Without a database the call does nothing.
EM_JS(void, KeepClip, (const char* name, const void* header, int headerBytes, const void* samples, int sampleBytes), {
    const kept = Module.keptClips;
    if (!kept.db) return;
    const record = new Uint8Array(headerBytes + sampleBytes);
    record.set(HEAPU8.subarray(header, header + headerBytes));
    record.set(HEAPU8.subarray(samples, samples + sampleBytes), headerBytes);
    const key = kept.key + "/" + UTF8ToString(name);
    const settled = () => {
        if (--kept.pending === 0 && kept.finished) Module.soundsKept = true;
    };
    ++kept.pending;
    try {
        // The write goes on after KeepClip has returned; it reads the copied record, so the caller
        // may reuse its samples at once.
        const transaction = kept.db.transaction("clips", "readwrite");
        transaction.objectStore("clips").put(record.buffer, key);
        transaction.oncomplete = settled;
        transaction.onabort = transaction.onerror = () => {
            console.warn("[Audio] the browser could not keep " + key + ": " + transaction.error);
            settled();
        };
    } catch (e) {
        console.warn("[Audio] the browser could not keep " + key + ": " + e);
        settled();
    }
});

// Sets finished first, because a write that settles later looks at it before it reports
// soundsKept. With nothing pending there is no such write to come, so the report is made here.
EM_JS(void, FinishKeepingClips, (), {
    const kept = Module.keptClips;
    kept.finished = true;
    if (kept.pending === 0) Module.soundsKept = true;
});
// clang-format on

class IndexedDbClipStore final : public ClipStore {
public:
    IndexedDbClipStore() {
        // Sixteen hexadecimal digits and the terminator take 17 of the 32 bytes. The zero padding
        // gives keys one fixed length.
        char key[32];
        std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(ThisSynthKey()));
        OpenKeptClips(key);
    }
    bool Ready() const override { return KeptClipsReady() != 0; }
    std::optional<KeptClip> Take(std::string_view name) override {
        const std::string key(name);
        const int bytes = KeptClipBytes(key.c_str());
        // A missing record gives no value, whereas a damaged one gives a KeptClip with a default
        // header, whose zero magic HeaderFits turns down.
        if (bytes < 0) return std::nullopt;
        KeptClip clip;
        // Cut short, of an odd length or implausibly long: damaged, and left unread.
        const int sampleBytes = bytes - static_cast<int>(sizeof clip.header);
        // A record of 2032 bytes leaves 2000 for samples, which is 1000 of them; one of 2033
        // leaves an odd 2001 and is not read.
        if (sampleBytes < 0 || sampleBytes % 2 != 0 || bytes > MostRecordBytes) return clip;
        clip.samples.resize(static_cast<size_t>(sampleBytes) / 2);
        // The vector must have its full size by now, as the script writes straight into its
        // memory. The copy also drops the record from the map, so a second Take of the same name
        // finds nothing, although the database still has it.
        CopyKeptClip(key.c_str(), &clip.header, sizeof clip.header, clip.samples.data(), sampleBytes);
        return clip;
    }
    void Keep(std::string_view name, const KeptClipHeader& header, std::span<const int16_t> samples) override {
        // Checked before the size is narrowed to int for the script call below.
        if (samples.size_bytes() > static_cast<size_t>(MostRecordBytes)) return;
        const std::string key(name);
        KeepClip(key.c_str(), &header, sizeof header, samples.data(), static_cast<int>(samples.size_bytes()));
    }
    void Finished() override { FinishKeepingClips(); }
};

}  // namespace

std::unique_ptr<ClipStore> BrowserClipStore() { return std::make_unique<IndexedDbClipStore>(); }

#else

std::unique_ptr<ClipStore> BrowserClipStore() { return nullptr; }

#endif

}  // namespace Rimefold
