#include <zkt/libgenericmodel/model/parent_link.h>

#include <zkt/libgenericmodel/model/object.h>

namespace zkt::frameworks::genericmodel::model {

ParentLink::ParentLink(const Object* object)
    : m_object(const_cast<Object*>(object)), m_alive(object ? object->m_liveness : std::shared_ptr<const void>())
{
}

} // namespace zkt::frameworks::genericmodel::model
