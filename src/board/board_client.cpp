/*
 * Sends the codes of daily games to the board and fetches pages and entries from it. Submit only
 * puts a code in a queue kept in the save; Update polls the transport, then sends the front of the
 * queue, one code at a time and no sooner than the retry schedule allows. OnSubmitAnswer then
 * drops the code, keeps it for another try or hands it to Refused. Fetches and the deletion go out
 * directly, past the queue and the schedule. The sharing choice, name and player id live in the
 * save too, so OnCreate tidies them before use.
 */
#include "board/board_client.h"

#include <algorithm>
#include <utility>

#include "board/nickname.h"
#include "board/player_id.h"
#include "core/calendar_day.h"
#include "core/daily_seed.h"
#include "core/game_code.h"
#include "data/save_manager.h"
#include "engine/frame_requests.h"
#include "engine/random.h"
#include "engine/time.h"
#include "loc/loc.h"
#include "platform/json.h"
#include "platform/log.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

BoardClient* instance = nullptr;

// More than a player makes in weeks offline; older ones go first when it is full.
constexpr size_t MostWaiting = 30;

constexpr int Unanswered = 0;
constexpr int Ok = 200;
constexpr int TooManyRequests = 429;
constexpr int ServerErrors = 500;

PlayerData& Data() { return *SaveManager::Data(); }

// Nothing when the code does not decode or its seed is not a daily one, which is how OnCreate and
// Submit keep other games out of the queue. Each call decodes the whole code again.
std::optional<int64_t> DayOfCode(const std::string& code) {
    const Core::DecodedGame decoded = Core::DecodeGameCode(code);
    return decoded.game ? Core::DailyDayOf(decoded.game->log.seed) : std::nullopt;
}

void Notice(const std::string& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowToast(text, 3.5f);
}

// The player's words for why the board refused a game.
std::string_view RefusalKey(const std::string& reason) {
    if (reason == "date_closed") return "board_refused_closed";
    if (reason == "date_not_open") return "daily_not_open";
    if (reason == "copied_code") return "board_refused_copied";
    return "board_refused";
}

}  // namespace

BoardClient* BoardClient::Instance() { return instance; }

void BoardClient::OnCreate() {
    instance = this;
    while (!address.empty() && address.back() == '/') address.pop_back();
    if (!transport) transport = MakeHttpTransport();
    // What the save holds comes from outside: only codes of daily challenges wait, and not too many.
    std::vector<std::string>& queue = Data().boardQueue;
    std::erase_if(queue, [](const std::string& code) { return !DayOfCode(code); });
    // New codes are added at the back, so the oldest are cut from the front: of 34 codes the first
    // 4 go.
    if (queue.size() > MostWaiting) queue.erase(queue.begin(), queue.end() - MostWaiting);
    // 0 is not asked yet, 1 is on, 2 is off; any other number counts as not asked.
    if (Data().boardSharing < 0 || Data().boardSharing > 2) Data().boardSharing = 0;
    if (!Data().boardName.empty() && !Nickname::Checked(Data().boardName)) Data().boardName.clear();
}

void BoardClient::OnDestroy() {
    transport.reset();  // its answers would reach a client that is going
    // Another client may have registered itself since; its pointer must stay.
    if (instance == this) instance = nullptr;
}

void BoardClient::OnUpdate() { Update(Time::UnscaledTimeSinceStart()); }

bool BoardClient::Sharing() const { return Data().boardSharing == 1; }
bool BoardClient::SharingAsked() const { return Data().boardSharing != 0; }

// Off is stored as 2, not 0, so SharingAsked stays true. The queue is emptied as well, so games
// from before are not sent if sharing is turned on again.
void BoardClient::SetSharing(bool on) {
    Data().boardSharing = on ? 1 : 2;
    if (!on) Data().boardQueue.clear();
    SaveManager::Save();
    Changed.Raise();
}

const std::string& BoardClient::Name() {
    if (Data().boardName.empty()) NewName();
    return Data().boardName;
}

// Stores the form Checked returns, which need not be the text as typed; on false nothing has
// changed.
bool BoardClient::Rename(std::string_view text) {
    std::optional<std::string> name = Nickname::Checked(text);
    if (!name) return false;
    Data().boardName = std::move(*name);
    SaveManager::Save();
    Changed.Raise();
    return true;
}

// Draws until the name differs from the old one, at most 8 times; if every draw matches, the old
// name stays.
void BoardClient::NewName() {
    const std::string old = Data().boardName;
    std::string name = old;
    for (uint64_t salt = 0; name == old && salt < 8; ++salt) {
        // The salt stays below the multiplier, so different pairs of draw and salt give different
        // seeds: draw 2 with salt 1 gives 131075. The largest product, about 1.4e14, fits in 64
        // bits.
        name = Nickname::Make(static_cast<uint64_t>(Random::Range(1, 2147483647)) * 65'537 + salt);
    }
    Data().boardName = std::move(name);
    SaveManager::Save();
    Changed.Raise();
}

// An id is made only when first needed, and saved at once so that later requests carry the same
// one.
const std::string& BoardClient::Player() {
    if (!PlayerId::IsValid(Data().boardPlayer)) {
        Data().boardPlayer = PlayerId::Make();
        SaveManager::Save();
    }
    return Data().boardPlayer;
}

void BoardClient::Submit(const std::string& code) {
    if (!Sharing() || !DayOfCode(code)) return;
    std::vector<std::string>& queue = Data().boardQueue;
    if (std::find(queue.begin(), queue.end(), code) != queue.end()) return;
    queue.push_back(code);
    // May push out the very code being sent; its answer still finds its game, because the callback
    // holds a copy of the code and not a place in the queue.
    if (queue.size() > MostWaiting) queue.erase(queue.begin());
    SaveManager::Save();
    Changed.Raise();
}

bool BoardClient::Waiting(int64_t day) const {
    const std::vector<std::string>& queue = Data().boardQueue;
    return std::any_of(queue.begin(), queue.end(), [day](const std::string& code) { return DayOfCode(code) == day; });
}

std::optional<BoardAnswers::Submitted> BoardClient::Standing(int64_t day) const {
    const auto it = standings_.find(day);
    if (it == standings_.end()) return std::nullopt;
    return it->second;
}

HttpRequest BoardClient::Request(std::string method, const std::string& path, bool withPlayer) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = address + path;
    if (withPlayer) request.headers.emplace_back("X-Rimefold-Player", Player());
    return request;
}

void BoardClient::Update(double now) {
    // Set before polling, since an answer that fails counts its wait from now_. Polling comes
    // before sending, so an answer taken in here frees sending_ for the next code in the same
    // update.
    now_ = now;
    if (transport) transport->Poll();
    SendNext(now);
}

void BoardClient::SendNext(double now) {
    if (!transport || sending_ || !Sharing() || Data().boardQueue.empty()) return;
    if (!retry_.Due(now)) {
        FrameRequests::After(retry_.Next() - now);  // a resting frame loop wakes to send it
        return;
    }
    // A copy, because the queue can change before the answer comes, and Name() below may raise
    // Changed.
    const std::string code = Data().boardQueue.front();
    Json::Value body = Json::Value::object();
    body["nickname"] = Name();
    body["code"] = code;
    HttpRequest request = Request("POST", "/v1/scores", true);
    request.body = Json::Write(body);
    // Set before Send: if the transport answered within the call, setting it afterwards would
    // leave it true and block the queue.
    sending_ = true;
    transport->Send(std::move(request), [this, code](const HttpResponse& response) {
        sending_ = false;
        OnSubmitAnswer(code, response);
    });
}

void BoardClient::OnSubmitAnswer(const std::string& code, const HttpResponse& response) {
    if (response.status == Ok) {
        if (std::optional<BoardAnswers::Submitted> answer = BoardAnswers::ReadSubmitted(response.body)) {
            retry_.Answered();
            if (const std::optional<int64_t> day = DayOfCode(code)) standings_[*day] = *answer;
            Log::Info("[Board] A daily challenge is on the board: rank " + std::to_string(answer->rank) + " of " +
                      std::to_string(answer->total));
            Drop(code);
            return;
        }
    }
    // Statuses 0, 429 and 503, and a 200 whose body cannot be read, keep the code at the front for
    // another try, with newer codes waiting behind it. A 400 goes on to Refused.
    const bool later = response.status == Unanswered || response.status == TooManyRequests ||
                       response.status >= ServerErrors || response.status == Ok;
    if (later) {
        retry_.Failed(now_, response.retryAfterSeconds);
        Log::Warning("[Board] The board did not take a submission (status " + std::to_string(response.status) +
                     "); it is sent again in " + std::to_string(static_cast<int>(retry_.Next() - now_)) + " s");
        Changed.Raise();
        return;
    }
    // Without a readable body the reason becomes text such as "status 404", which RefusalKey turns
    // into the general message.
    const std::optional<BoardAnswers::Refusal> refusal = BoardAnswers::ReadRefusal(response.body);
    Refused(code, refusal ? refusal->error : std::string("status " + std::to_string(response.status)));
}

void BoardClient::Refused(const std::string& code, const std::string& reason) {
    // Nothing wrong with the game itself: a new name or id, and it goes again (after the
    // schedule's wait, so a board that refuses every name is not asked without pause).
    if (reason == "bad_nickname" || reason == "bad_player") retry_.Failed(now_);
    if (reason == "bad_nickname") {
        NewName();
        Log::Warning("[Board] The board refused the nickname; a new one was made");
        Notice(Loc::Format("board_name_refused", Data().boardName));
        return;
    }
    if (reason == "bad_player") {
        // Player() makes and saves the new id when the next request is built.
        Data().boardPlayer.clear();
        Log::Warning("[Board] The board refused the player id; a new one was made");
        Changed.Raise();  // what waits now waits for the retry
        return;
    }
    // A refusal is an answer too: the board is reachable, so the codes behind this one need not
    // wait as after a failure.
    retry_.Answered();
    Log::Warning("[Board] The board refused a daily challenge: " + reason);
    Notice(Loc::Get(RefusalKey(reason)));
    Drop(code);
}

// `code` must not refer to an element of the queue, as erasing moves the elements it is compared
// with. A code that is already gone, after sharing was turned off during sending, does no harm.
void BoardClient::Drop(const std::string& code) {
    std::erase(Data().boardQueue, code);
    SaveManager::Save();
    Changed.Raise();
}

void BoardClient::FetchTop(int64_t day, int32_t limit, std::function<void(std::optional<BoardAnswers::Page>)> done) {
    if (!transport) return;
    transport->Send(Request("GET", "/v1/boards/" + Core::DayText(day) + "/top?limit=" + std::to_string(limit), false),
                    [done = std::move(done)](const HttpResponse& r) {
                        done(r.status == Ok ? BoardAnswers::ReadPage(r.body) : std::nullopt);
                    });
}

// Sends the player id, unlike FetchTop, as the page is centred on the player; Player() makes an id
// if there is none.
void BoardClient::FetchAround(int64_t day, int32_t span, std::function<void(std::optional<BoardAnswers::Page>)> done) {
    if (!transport) return;
    transport->Send(Request("GET", "/v1/boards/" + Core::DayText(day) + "/around?span=" + std::to_string(span), true),
                    [done = std::move(done)](const HttpResponse& r) {
                        done(r.status == Ok ? BoardAnswers::ReadPage(r.body) : std::nullopt);
                    });
}

void BoardClient::FetchEntry(int64_t day, int64_t entry, std::function<void(std::optional<BoardAnswers::Entry>)> done) {
    if (!transport) return;
    transport->Send(Request("GET", "/v1/boards/" + Core::DayText(day) + "/entries/" + std::to_string(entry), false),
                    [done = std::move(done)](const HttpResponse& r) {
                        done(r.status == Ok ? BoardAnswers::ReadEntry(r.body) : std::nullopt);
                    });
}

// The id is forgotten and sharing turned off only once the board confirms. After a failure both
// stay, so the same entries can be asked for again, and `done` gets nothing instead of a count.
void BoardClient::DeleteEntries(std::function<void(std::optional<int64_t>)> done) {
    if (!transport) return;
    if (!PlayerId::IsValid(Data().boardPlayer)) {
        // Nothing was ever sent under an id: there is nothing to delete.
        SetSharing(false);
        done(int64_t{0});
        return;
    }
    transport->Send(Request("DELETE", "/v1/players/me", true), [this, done = std::move(done)](const HttpResponse& r) {
        std::optional<int64_t> deleted = r.status == Ok ? BoardAnswers::ReadDeleted(r.body) : std::nullopt;
        if (deleted) {
            // Id and standings go before SetSharing, whose save then includes the cleared id and
            // whose Changed finds no old standings.
            Data().boardPlayer.clear();
            standings_.clear();
            Log::Info("[Board] The player's entries were deleted: " + std::to_string(*deleted));
            SetSharing(false);
        }
        done(deleted);
    });
}

}  // namespace Rimefold
