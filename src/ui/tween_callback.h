// TweenCallback: a tween's update or completion, kept inside the tween.
//
// Like std::function but move-only, with room for InlineBytes of captures in
// place (std::function has 16), so that starting a tween on a recycled Tween
// allocates nothing; a bigger callable goes to the heap. An empty
// std::function or null pointer given to it leaves it empty.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Rimefold {

template <typename Signature>
class TweenCallback;

template <typename... Args>
class TweenCallback<void(Args...)> {
public:
    static constexpr size_t InlineBytes = 64;

    TweenCallback() = default;
    TweenCallback(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): as std::function
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, TweenCallback> && std::is_invocable_v<D&, Args...>>>
    TweenCallback(F&& f) {  // NOLINT(google-explicit-constructor): lambdas convert as to std::function
        if constexpr (std::is_pointer_v<D> || IsStdFunction<D>::value) {
            if (!f) return;
        }
        if constexpr (FitsInPlace<D>()) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            ops_ = &InPlaceOps<D>;
        } else {
            *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(f));
            ops_ = &OnHeapOps<D>;
        }
    }
    TweenCallback(TweenCallback&& other) noexcept { other.MoveInto(*this); }
    TweenCallback& operator=(TweenCallback&& other) noexcept {
        if (this != &other) {
            Reset();
            other.MoveInto(*this);
        }
        return *this;
    }
    TweenCallback(const TweenCallback&) = delete;
    TweenCallback& operator=(const TweenCallback&) = delete;
    ~TweenCallback() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Precondition: not empty.
    void operator()(Args... args) const { ops_->call(storage_, std::forward<Args>(args)...); }

private:
    template <typename T>
    struct IsStdFunction : std::false_type {};
    template <typename S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    template <typename D>
    static constexpr bool FitsInPlace() {
        return sizeof(D) <= InlineBytes && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

    struct Ops {
        void (*call)(unsigned char* storage, Args&&... args);
        void (*move)(unsigned char* from, unsigned char* to);  // leaves `from` destroyed
        void (*destroy)(unsigned char* storage);
    };
    template <typename D>
    static D& InPlace(unsigned char* storage) {
        return *std::launder(reinterpret_cast<D*>(storage));
    }
    template <typename D>
    static D& OnHeap(unsigned char* storage) {
        return **reinterpret_cast<D**>(storage);
    }
    template <typename D>
    static constexpr Ops InPlaceOps = {
        [](unsigned char* s, Args&&... args) { InPlace<D>(s)(std::forward<Args>(args)...); },
        [](unsigned char* from, unsigned char* to) {
            ::new (static_cast<void*>(to)) D(std::move(InPlace<D>(from)));
            InPlace<D>(from).~D();
        },
        [](unsigned char* s) { InPlace<D>(s).~D(); },
    };
    template <typename D>
    static constexpr Ops OnHeapOps = {
        [](unsigned char* s, Args&&... args) { OnHeap<D>(s)(std::forward<Args>(args)...); },
        [](unsigned char* from, unsigned char* to) { *reinterpret_cast<D**>(to) = &OnHeap<D>(from); },
        [](unsigned char* s) { delete &OnHeap<D>(s); },
    };

    void MoveInto(TweenCallback& to) {
        if (ops_ == nullptr) return;
        ops_->move(storage_, to.storage_);
        to.ops_ = std::exchange(ops_, nullptr);
    }
    void Reset() {
        if (ops_ != nullptr) std::exchange(ops_, nullptr)->destroy(storage_);
    }

    // Mutable as std::function's target is: calling a const callback may change its captures.
    alignas(std::max_align_t) mutable unsigned char storage_[InlineBytes];
    const Ops* ops_ = nullptr;
};

}  // namespace Rimefold
