#pragma once

#include <memory>

namespace zkt::frameworks::genericmodel::model {

class Object;

// A non-owning link to the object that holds a child, a sub node or (for a standalone copy)
// held the source. It answers null once that object is gone: every object owns a liveness
// token and the link keeps only a weak reference to it, so a shared child, a copy or a copied
// sub node never follows a dangling pointer. One thread per tree, as for the whole model.
class ParentLink {
public:
    ParentLink() = default;
    explicit ParentLink(const Object* object);

    Object* get() const { return m_alive.expired() ? nullptr : m_object; }

private:
    Object* m_object = nullptr;
    std::weak_ptr<const void> m_alive;
};

} // namespace zkt::frameworks::genericmodel::model
