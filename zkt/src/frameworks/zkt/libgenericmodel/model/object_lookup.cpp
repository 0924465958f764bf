#include <zkt/libgenericmodel/model/object.h>

#include <zkt/libbase/check.h>
#include <zkt/libgenericmodel/model/no_object_found.h>
#include <zkt/libgenericmodel/model/path_walker.h>

// Lookups by path. Every path from a caller is normalised first; messages show it as given.
namespace zkt::frameworks::genericmodel::model {

namespace {

// The index-th element of the name in list order, or null.
template <typename List>
auto* findNamed(List& list, const std::string& name, uint32_t index)
{
    for (auto& element : list)
        if (element.getName() == name && index-- == 0)
            return &element;
    return static_cast<decltype(&*list.begin())>(nullptr);
}

} // namespace

// An object without a name can be addressed without naming it: the path then gains an empty
// first element.
Path Object::normalized(const Path& path) const
{
    if (path.isEmpty() || !getName().empty() || path.getNodeName(0).empty())
        return path;
    Path result(path);
    result.prepend(std::string());
    return result;
}

const ObjectElement* Object::findElement(const Path& normalizedPath, bool excludeLast) const
{
    PathWalker walker(normalizedPath, excludeLast);
    if (walker.getCurrent() != getName())
        return nullptr;
    const Object* current = this;
    const ObjectElement* result = nullptr;
    while (!walker.isLast()) {
        walker.next();
        const std::string& name = walker.getCurrent();
        result = nullptr;
        for (const ObjectElement& child : current->m_children) {
            if (child.object->getName() == name) {
                result = &child;
                break;
            }
        }
        if (result == nullptr)
            return nullptr;
        current = result->object.get();
    }
    return result;
}

const Object* Object::subnodeOwner(const Path& normalizedPath) const
{
    if (normalizedPath.numNodes() <= 2)
        return this;
    const ObjectElement* element = findElement(normalizedPath, true);
    return element ? element->object.get() : nullptr;
}

const ObjectElement* Object::findObject(const Path& path) const { return findElement(normalized(path), false); }

ObjectElement* Object::findObject(const Path& path)
{
    return const_cast<ObjectElement*>(static_cast<const Object*>(this)->findObject(path));
}

const ObjectElement& Object::getObject(const Path& path) const
{
    const ObjectElement* element = findObject(path);
    if (element == nullptr)
        ZKT_THROW(NoObjectFound, "Subnode doesn't exist (path=" << path << ". )");
    return *element;
}

ObjectElement& Object::getObject(const Path& path)
{
    return const_cast<ObjectElement&>(static_cast<const Object*>(this)->getObject(path));
}

const Parameter* Object::findParameter(const Path& path) const
{
    const Path normalizedPath = normalized(path);
    const Object* owner = subnodeOwner(normalizedPath);
    return owner ? findNamed(owner->m_parameters, normalizedPath.getLast(), 0) : nullptr;
}

Parameter* Object::findParameter(const Path& path)
{
    return const_cast<Parameter*>(static_cast<const Object*>(this)->findParameter(path));
}

const Parameter& Object::getParameter(const Path& path) const
{
    const Parameter* parameter = findParameter(path);
    if (parameter == nullptr)
        ZKT_THROW(NoObjectFound, "Subnode doesn't exist (path=" << path << ". )");
    return *parameter;
}

Parameter& Object::getParameter(const Path& path)
{
    return const_cast<Parameter&>(static_cast<const Object*>(this)->getParameter(path));
}

const Method* Object::findMethod(const Path& path, uint32_t index) const
{
    const Path normalizedPath = normalized(path);
    const Object* owner = subnodeOwner(normalizedPath);
    return owner ? findNamed(owner->m_methods, normalizedPath.getLast(), index) : nullptr;
}

Method* Object::findMethod(const Path& path, uint32_t index)
{
    return const_cast<Method*>(static_cast<const Object*>(this)->findMethod(path, index));
}

const Method& Object::getMethod(const Path& path, uint32_t index) const
{
    const Method* method = findMethod(path, index);
    if (method == nullptr)
        ZKT_THROW(NoObjectFound, "Subnode doesn't exist (path=" << path << ". )");
    return *method;
}

Method& Object::getMethod(const Path& path, uint32_t index)
{
    return const_cast<Method&>(static_cast<const Object*>(this)->getMethod(path, index));
}

const Method& Object::getMethod(const Path& path, const std::set<std::string>& inputNames) const
{
    const Path normalizedPath = normalized(path);
    const Object* owner = subnodeOwner(normalizedPath);
    if (owner != nullptr) {
        const std::string& name = normalizedPath.getLast();
        for (const Method& method : owner->m_methods) {
            if (method.getName() != name || method.numInputParameters() != inputNames.size())
                continue;
            bool allNamed = true;
            for (const Parameter& input : method.getInputParameters())
                allNamed = allNamed && inputNames.count(input.getName()) != 0;
            if (allNamed)
                return method;
        }
    }
    ZKT_THROW(NoObjectFound, "Could not find method with the given path and parameters.");
}

Method& Object::getMethod(const Path& path, const std::set<std::string>& inputNames)
{
    return const_cast<Method&>(static_cast<const Object*>(this)->getMethod(path, inputNames));
}

const Signal* Object::findSignal(const Path& path, uint32_t index) const
{
    const Path normalizedPath = normalized(path);
    const Object* owner = subnodeOwner(normalizedPath);
    return owner ? findNamed(owner->m_signals, normalizedPath.getLast(), index) : nullptr;
}

Signal* Object::findSignal(const Path& path, uint32_t index)
{
    return const_cast<Signal*>(static_cast<const Object*>(this)->findSignal(path, index));
}

const Signal& Object::getSignal(const Path& path, uint32_t index) const
{
    const Signal* signal = findSignal(path, index);
    if (signal == nullptr)
        ZKT_THROW(NoObjectFound, "Subnode doesn't exist (path=" << path << ". )");
    return *signal;
}

Signal& Object::getSignal(const Path& path, uint32_t index)
{
    return const_cast<Signal&>(static_cast<const Object*>(this)->getSignal(path, index));
}

const File* Object::findFile(const Path& path) const
{
    const Path normalizedPath = normalized(path);
    const Object* owner = subnodeOwner(normalizedPath);
    return owner ? findNamed(owner->m_files, normalizedPath.getLast(), 0) : nullptr;
}

File* Object::findFile(const Path& path) { return const_cast<File*>(static_cast<const Object*>(this)->findFile(path)); }

const File& Object::getFile(const Path& path) const
{
    const File* file = findFile(path);
    if (file == nullptr)
        ZKT_THROW(NoObjectFound, "Subnode doesn't exist (path=" << path << ". )");
    return *file;
}

File& Object::getFile(const Path& path)
{
    return const_cast<File&>(static_cast<const Object*>(this)->getFile(path));
}

} // namespace zkt::frameworks::genericmodel::model
