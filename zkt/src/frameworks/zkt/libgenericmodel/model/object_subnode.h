#pragma once

#include <zkt/libgenericmodel/model/node.h>
#include <zkt/libgenericmodel/model/parent_link.h>

namespace zkt::frameworks::genericmodel::model {

class Path;

// The base of the elements that hang under an object: parameters, signals, methods, files.
// The object holds them by value; the link to it never owns it and answers null once the
// object is gone.
class ObjectSubnode : public Node {
public:
    ObjectSubnode() = default;
    ObjectSubnode(const std::string& name, int32_t kind);
    ObjectSubnode(const ObjectSubnode&) = default;
    ObjectSubnode& operator=(const ObjectSubnode&) = default;
    ~ObjectSubnode() override;

    Object* getParent() const { return m_parent.get(); }
    void setParent(const Object* parent) { m_parent = ParentLink(parent); }
    // The parent object's path with this node's name appended; without a (living) parent the
    // one-element path of the node's own name.
    Path getPath() const;

private:
    ParentLink m_parent;
};

} // namespace zkt::frameworks::genericmodel::model
