// Object: the base of every engine object (nodes and components), so that code
// holding a plain pointer can ask whether the object still exists.
//
// Hold an ObjectRef (from Ref()) beside a raw pointer when the object may be
// destroyed first: a tween keeps one for its target and drops itself once the
// target is gone.
#pragma once

#include <memory>

namespace Rimefold {

class ObjectRef {
public:
    ObjectRef() = default;
    // True while the object lives; false for an empty reference.
    bool Alive() const { return !token_.expired(); }

private:
    friend class Object;
    explicit ObjectRef(std::weak_ptr<const bool> token) : token_(std::move(token)) {}
    std::weak_ptr<const bool> token_;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectRef Ref() const { return ObjectRef(token_); }

private:
    std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

}  // namespace Rimefold
