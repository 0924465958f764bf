#include <zkt/libgenericmodel/model/object_element.h>

#include <zkt/libgenericmodel/model/object.h>

namespace zkt::frameworks::genericmodel::model {

ObjectElement::ObjectElement(const Object& object) : object(std::make_shared<Object>(object)), shared(false) {}

ObjectElement::ObjectElement(std::unique_ptr<Object> object) : object(std::move(object)), shared(false) {}

ObjectElement::ObjectElement(std::shared_ptr<Object> object) : object(std::move(object)), shared(true) {}

ObjectElement::ObjectElement(const ObjectElement& other)
    : object(other.shared || !other.object ? other.object : std::make_shared<Object>(*other.object)),
      shared(other.shared)
{
}

ObjectElement& ObjectElement::operator=(const ObjectElement& other)
{
    if (this != &other) {
        ObjectElement copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ObjectElement::~ObjectElement() = default;

} // namespace zkt::frameworks::genericmodel::model
