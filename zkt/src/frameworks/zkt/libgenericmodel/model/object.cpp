#include <zkt/libgenericmodel/model/object.h>

#include <zkt/libbase/check.h>
#include <zkt/libgenericmodel/model/object_version.h>
#include <zkt/libgenericmodel/object_subscriber_interface.h>

#include <algorithm>

// Construction, copying, structure changes, ancestry and subscriptions. Lookups are in
// object_lookup.cpp, value transfer in object_transfer.cpp, the dump in object_print.cpp.
namespace zkt::frameworks::genericmodel::model {

namespace {

std::shared_ptr<const void> newLivenessToken() { return std::make_shared<char>(0); }

template <typename Element>
void adoptAll(std::list<Element>& list, const Object* parent)
{
    for (Element& element : list)
        element.setParent(parent);
}

} // namespace

Object::Object() : Node(std::string(), 1), m_liveness(newLivenessToken()) {}

Object::Object(const std::string& name, const Object* parent, std::shared_ptr<ObjectVersion> version)
    : Node(name, 1), m_liveness(newLivenessToken()), m_parent(parent), m_version(std::move(version))
{
}

Object::Object(const Object& other)
    : Node(other), m_liveness(newLivenessToken()), m_children(other.m_children), m_parameters(other.m_parameters),
      m_methods(other.m_methods), m_signals(other.m_signals), m_files(other.m_files), m_parent(other.m_parent),
      m_version(other.m_version)
{
    adoptAll(m_parameters, this);
    adoptAll(m_methods, this);
    adoptAll(m_signals, this);
    adoptAll(m_files, this);
    for (ObjectElement& child : m_children)
        child.object->m_parent = ParentLink(this);
}

Object::~Object() = default;

ObjectElement& Object::addObject(const Object& object) { return addObject(std::make_unique<Object>(object)); }

ObjectElement& Object::addObject(std::unique_ptr<Object> object)
{
    ZKT_CONDITION(object != nullptr);
    object->m_parent = ParentLink(this);
    m_children.emplace_back(std::move(object));
    notifySubscribers(m_children.back().object->getPath(), NodeType::Object, ChangeType::Added);
    return m_children.back();
}

ObjectElement& Object::addObject(std::shared_ptr<Object> object)
{
    ZKT_CONDITION(object != nullptr);
    object->m_parent = ParentLink(this);
    m_children.emplace_back(std::move(object));
    notifySubscribers(m_children.back().object->getPath(), NodeType::Object, ChangeType::Added);
    return m_children.back();
}

Parameter& Object::addParameter(const Parameter& parameter)
{
    Parameter& stored = m_parameters.emplace_back(parameter);
    stored.setParent(this);
    notifySubscribers(stored.getPath(), NodeType::Parameter, ChangeType::Added);
    return stored;
}

Method& Object::addMethod(const Method& method)
{
    Method& stored = m_methods.emplace_back(method);
    stored.setParent(this);
    notifySubscribers(stored.getPath(), NodeType::Method, ChangeType::Added);
    return stored;
}

Signal& Object::addSignal(const Signal& signal)
{
    Signal& stored = m_signals.emplace_back(signal);
    stored.setParent(this);
    notifySubscribers(stored.getPath(), NodeType::Signal, ChangeType::Added);
    return stored;
}

File& Object::addFile(const File& file)
{
    File& stored = m_files.emplace_back(file);
    stored.setParent(this);
    notifySubscribers(stored.getPath(), NodeType::File, ChangeType::Added);
    return stored;
}

template <typename Element, typename Source>
void Object::replaceList(std::list<Element>& list, const Source& elements, NodeType nodeType)
{
    // Outer loop over the subscribers, inner over the elements in list order.
    std::vector<Path> removed;
    for (const Element& element : list)
        removed.push_back(element.getPath());
    for (ObjectSubscriberInterface* subscriber : m_subscribers)
        for (const Path& path : removed)
            subscriber->onObjectChanged(path, nodeType, ChangeType::Removed);

    list.assign(elements.begin(), elements.end());
    adoptAll(list, this);

    std::vector<Path> added;
    for (const Element& element : list)
        added.push_back(element.getPath());
    for (ObjectSubscriberInterface* subscriber : m_subscribers)
        for (const Path& path : added)
            subscriber->onObjectChanged(path, nodeType, ChangeType::Added);
}

void Object::setParameters(const std::list<Parameter>& parameters) { replaceList(m_parameters, parameters, NodeType::Parameter); }
void Object::setParameters(const std::vector<Parameter>& parameters) { replaceList(m_parameters, parameters, NodeType::Parameter); }
void Object::setMethods(const std::list<Method>& methods) { replaceList(m_methods, methods, NodeType::Method); }
void Object::setMethods(const std::vector<Method>& methods) { replaceList(m_methods, methods, NodeType::Method); }
void Object::setSignals(const std::list<Signal>& signals) { replaceList(m_signals, signals, NodeType::Signal); }
void Object::setSignals(const std::vector<Signal>& signals) { replaceList(m_signals, signals, NodeType::Signal); }
void Object::setFiles(const std::list<File>& files) { replaceList(m_files, files, NodeType::File); }

void Object::setObjects(const std::vector<ObjectElement>& objects)
{
    m_children.assign(objects.begin(), objects.end());
    for (ObjectElement& child : m_children)
        child.object->m_parent = ParentLink(this);
    notifySubscribers(getPath(), NodeType::Object, ChangeType::Replaced);
}

void Object::removeObject(const std::shared_ptr<Object>& object)
{
    const auto found = std::find_if(m_children.begin(), m_children.end(), [&](const ObjectElement& child) {
        return child.shared && child.object == object;
    });
    if (found == m_children.end())
        return;
    const Path path = found->object->getPath();
    m_children.erase(found);
    notifySubscribers(path, NodeType::Object, ChangeType::Removed);
}

void Object::removeAllObjects()
{
    while (!m_children.empty()) {
        notifySubscribers(m_children.front().object->getPath(), NodeType::Object, ChangeType::Removed);
        m_children.erase(m_children.begin());
    }
}

namespace {

// Erases the first element of the name; its path is taken before it goes.
template <typename Element>
bool eraseFirstNamed(std::list<Element>& list, const std::string& name, Path& path)
{
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Element& element) { return element.getName() == name; });
    if (found == list.end())
        return false;
    path = found->getPath();
    list.erase(found);
    return true;
}

} // namespace

void Object::remove(const Path& path)
{
    const Path normalizedPath = normalized(path);
    Object* owner = const_cast<Object*>(subnodeOwner(normalizedPath));
    if (owner == nullptr)
        return;
    const std::string& name = normalizedPath.getLast();
    Path removedPath;
    if (eraseFirstNamed(owner->m_signals, name, removedPath))
        owner->notifySubscribers(removedPath, NodeType::Signal, ChangeType::Removed);
    else if (eraseFirstNamed(owner->m_methods, name, removedPath))
        owner->notifySubscribers(removedPath, NodeType::Method, ChangeType::Removed);
    else if (eraseFirstNamed(owner->m_parameters, name, removedPath))
        owner->notifySubscribers(removedPath, NodeType::Parameter, ChangeType::Removed);
    else if (eraseFirstNamed(owner->m_files, name, removedPath))
        owner->notifySubscribers(removedPath, NodeType::File, ChangeType::Removed);
    else {
        auto& children = owner->m_children;
        const auto found = std::find_if(children.begin(), children.end(),
                                        [&](const ObjectElement& child) { return child.object->getName() == name; });
        if (found == children.end())
            return;
        removedPath = found->object->getPath();
        children.erase(found);
        owner->notifySubscribers(removedPath, NodeType::Object, ChangeType::Removed);
    }
}

void Object::clear()
{
    m_children.clear();
    m_parameters.clear();
    m_methods.clear();
    m_signals.clear();
    notifySubscribers(getPath(), NodeType::Object, ChangeType::Replaced);
}

Object* Object::getRoot() { return const_cast<Object*>(static_cast<const Object*>(this)->getRoot()); }

const Object* Object::getRoot() const
{
    const Object* object = this;
    while (const Object* parent = object->getParent())
        object = parent;
    return object;
}

uint32_t Object::getDepth() const
{
    uint32_t depth = 0;
    for (const Object* parent = getParent(); parent != nullptr; parent = parent->getParent())
        ++depth;
    return depth;
}

std::vector<Object*> Object::getAncestors() const
{
    std::vector<Object*> ancestors;
    for (Object* parent = getParent(); parent != nullptr; parent = parent->getParent())
        ancestors.push_back(parent);
    std::reverse(ancestors.begin(), ancestors.end());
    return ancestors;
}

Path Object::getPath() const
{
    std::vector<std::string> names{getName()};
    for (const Object* parent = getParent(); parent != nullptr; parent = parent->getParent())
        names.push_back(parent->getName());
    return Path(std::move(names), true);
}

void Object::subscribe(ObjectSubscriberInterface* subscriber, bool recursive)
{
    if (subscriber == nullptr)
        return;
    m_subscribers.insert(subscriber);
    if (recursive)
        for (ObjectElement& child : m_children)
            child.object->subscribe(subscriber, true);
}

void Object::unsubscribe(ObjectSubscriberInterface* subscriber, bool recursive)
{
    m_subscribers.erase(subscriber);
    if (recursive)
        for (ObjectElement& child : m_children)
            child.object->unsubscribe(subscriber, true);
}

void Object::subscribeParameters(ParameterSubscriberInterface* subscriber, bool recursive)
{
    for (Parameter& parameter : m_parameters)
        parameter.subscribe(subscriber);
    if (recursive)
        for (ObjectElement& child : m_children)
            child.object->subscribeParameters(subscriber, true);
}

void Object::unsubscribeParameters(ParameterSubscriberInterface* subscriber, bool recursive)
{
    for (Parameter& parameter : m_parameters)
        parameter.unsubscribe(subscriber);
    if (recursive)
        for (ObjectElement& child : m_children)
            child.object->unsubscribeParameters(subscriber, true);
}

void Object::notifySubscribers(const Path& path, NodeType nodeType, ChangeType changeType)
{
    for (ObjectSubscriberInterface* subscriber : m_subscribers)
        subscriber->onObjectChanged(path, nodeType, changeType);
}

} // namespace zkt::frameworks::genericmodel::model
