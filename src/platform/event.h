// Event<Args...>: a list of handlers raised in subscription order.
//
// Subscribe returns a Subscription that unsubscribes when it is dropped, so a
// listener that "subscribes while enabled" holds one member and resets it when
// disabled. Either side may go first: a Subscription that outlives its Event
// does nothing, and handlers may unsubscribe (themselves or others) while the
// event is being raised.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Rimefold {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe_ = std::exchange(other.unsubscribe_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (unsubscribe_) std::exchange(unsubscribe_, {})();
    }
    bool Active() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const uint64_t id = state_->nextId++;
        state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) {
                auto& list = state->handlers;
                list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }),
                           list.end());
            }
        });
    }

    void Raise(Args... args) const {
        const std::vector<Entry>& handlers = state_->handlers;
        if (handlers.empty()) return;
        // A snapshot, so handlers may change the list; a handler removed meanwhile is skipped.
        const auto raise = [&](const Entry* snapshot, size_t count) {
            for (size_t i = 0; i < count; ++i) {
                if (IsSubscribed(snapshot[i].id)) (*snapshot[i].handler)(args...);
            }
        };
        // An event raised every frame mostly has a few handlers: their snapshot stays off the heap.
        if (handlers.size() <= SmallSnapshot) {
            std::array<Entry, SmallSnapshot> snapshot;
            const size_t count = handlers.size();
            std::copy(handlers.begin(), handlers.end(), snapshot.begin());
            raise(snapshot.data(), count);
            return;
        }
        const std::vector<Entry> snapshot = handlers;
        raise(snapshot.data(), snapshot.size());
    }

    size_t HandlerCount() const { return state_->handlers.size(); }

private:
    struct Entry {
        uint64_t id = 0;
        std::shared_ptr<Handler> handler;
    };
    static constexpr size_t SmallSnapshot = 8;
    struct State {
        std::vector<Entry> handlers;
        uint64_t nextId = 1;
    };

    bool IsSubscribed(uint64_t id) const {
        const auto& list = state_->handlers;
        return std::any_of(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Rimefold
