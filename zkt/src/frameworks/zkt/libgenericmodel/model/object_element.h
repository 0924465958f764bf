#pragma once

#include <memory>

namespace zkt::frameworks::genericmodel::model {

class Object;

// One child entry of an object. An owned child (shared false) is deep-copied with the entry;
// a shared one (handed in as a shared pointer, maybe held elsewhere too) is not.
struct ObjectElement {
    // A deep copy of the object, owned.
    explicit ObjectElement(const Object& object);
    // Takes the object over, owned.
    explicit ObjectElement(std::unique_ptr<Object> object);
    // Shares the object.
    explicit ObjectElement(std::shared_ptr<Object> object);
    ObjectElement(const ObjectElement& other);
    ObjectElement& operator=(const ObjectElement& other);
    ObjectElement(ObjectElement&& other) noexcept = default;
    ObjectElement& operator=(ObjectElement&& other) noexcept = default;
    ~ObjectElement();

    std::shared_ptr<Object> object;
    bool shared = false;
};

} // namespace zkt::frameworks::genericmodel::model
