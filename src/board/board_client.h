// BoardClient: the game's side of the daily board. It keeps the player's board identity
// (an id made once, a nickname), sends finished daily challenges that wait in the save
// until the board acknowledges or refuses them, and reads the boards for the screens.
//
// It lives on a node of the scene only when the configuration names a board address;
// without one Instance() is null and the game is offline as it ever was. Everything runs
// on the main thread: requests go out through HttpTransport and their answers come back
// in OnUpdate, so nothing waits for the network.
//
// Submitting: Submit appends a code to PlayerData::boardQueue (saved at once); the oldest
// waiting code is sent whenever the retry schedule allows. An answer removes it; a
// refusal drops it with a notice (a refused nickname or player id is replaced and the
// code sent again); no answer, a busy board (429) or a failing one (5xx) keeps it for
// later, with back-off.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "board/board_answers.h"
#include "board/http_transport.h"
#include "board/retry_schedule.h"
#include "engine/behaviour.h"
#include "platform/event.h"

namespace Rimefold {

class BoardClient : public Behaviour {
public:
    // Set before the node is created: the board's address ("http://127.0.0.1:8787"), and
    // the transport (null: the platform's own).
    std::string address;
    std::unique_ptr<HttpTransport> transport;

    // Null when no board is configured.
    static BoardClient* Instance();
    // A submission was acknowledged, refused or failed, or sharing changed.
    static inline Event<> Changed;

    // Whether finished daily challenges go on the board; unasked: the player has not chosen yet.
    bool Sharing() const;
    bool SharingAsked() const;
    // Turning sharing off drops what still waits to be sent.
    void SetSharing(bool on);
    // The nickname the board shows, made for the player the first time it is needed.
    const std::string& Name();
    // Takes `text` as the nickname when it keeps the board's rules; false changes nothing.
    bool Rename(std::string_view text);
    // A new made-up nickname.
    void NewName();

    // Queues a finished daily challenge's code for the board (when sharing) and saves.
    void Submit(const std::string& code);
    // A code of that day waits to be sent.
    bool Waiting(int64_t day) const;
    // The last try found no board (or a busy one): what waits goes later.
    bool Unreachable() const { return retry_.Failures() > 0; }
    // Where the player's entry of that day stood at the board's last answer this run.
    std::optional<BoardAnswers::Submitted> Standing(int64_t day) const;

    // Reads; `done` runs on the main thread with nothing when the board did not answer well.
    void FetchTop(int64_t day, int32_t limit, std::function<void(std::optional<BoardAnswers::Page>)> done);
    void FetchAround(int64_t day, int32_t span, std::function<void(std::optional<BoardAnswers::Page>)> done);
    void FetchEntry(int64_t day, int64_t entry, std::function<void(std::optional<BoardAnswers::Entry>)> done);
    // Deletes every entry of the player from the board; sharing stops and the player's id is
    // forgotten (a later share starts a new one). `done` gets the number removed, or nothing.
    void DeleteEntries(std::function<void(std::optional<int64_t>)> done);

    // Delivers answers and sends what is due at `now` (steady seconds); OnUpdate calls it.
    void Update(double now);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    const std::string& Player();
    HttpRequest Request(std::string method, const std::string& path, bool withPlayer);
    void SendNext(double now);
    void OnSubmitAnswer(const std::string& code, const HttpResponse& response);
    void Refused(const std::string& code, const std::string& reason);
    void Drop(const std::string& code);

    RetrySchedule retry_;
    bool sending_ = false;
    double now_ = 0.0;
    std::map<int64_t, BoardAnswers::Submitted> standings_;
};

}  // namespace Rimefold
