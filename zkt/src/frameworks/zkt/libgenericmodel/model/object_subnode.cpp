#include <zkt/libgenericmodel/model/object_subnode.h>

#include <zkt/libgenericmodel/model/object.h>
#include <zkt/libgenericmodel/model/path.h>

namespace zkt::frameworks::genericmodel::model {

ObjectSubnode::ObjectSubnode(const std::string& name, int32_t kind) : Node(name, kind) {}

ObjectSubnode::~ObjectSubnode() = default;

Path ObjectSubnode::getPath() const
{
    if (const Object* parent = getParent())
        return Path(parent->getPath(), getName());
    return Path(std::vector<std::string>{getName()}, false);
}

} // namespace zkt::frameworks::genericmodel::model
