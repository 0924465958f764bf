#include <zkt/libgenericmodel/model/node.h>

namespace zkt::frameworks::genericmodel::model {

Node::Node(const std::string& name, int32_t kind) : m_name(name), m_kind(kind) {}

Node::~Node() = default;

} // namespace zkt::frameworks::genericmodel::model
