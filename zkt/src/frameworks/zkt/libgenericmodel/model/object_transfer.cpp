#include <zkt/libgenericmodel/model/object.h>

#include <zkt/libbase/check.h>
#include <zkt/libgenericmodel/model/filter.h>
#include <zkt/libgenericmodel/model/filter_list.h>
#include <zkt/libgenericmodel/model/object_version.h>
#include <zkt/libgenericmodel/object_subscriber_interface.h>

#include <algorithm>

// Operations on the values of a whole tree: transfer from another tree, resets, filtering,
// constraint updates and version migration.
namespace zkt::frameworks::genericmodel::model {

namespace {

template <typename Element>
const Element* firstNamed(const std::list<Element>& list, const std::string& name)
{
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Element& element) { return element.getName() == name; });
    return found == list.end() ? nullptr : &*found;
}

const ObjectElement* firstChildNamed(const Object::Children& children, const std::string& name)
{
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&](const ObjectElement& child) { return child.object->getName() == name; });
    return found == children.end() ? nullptr : &*found;
}

} // namespace

void Object::assign(const Object& source, Behavior behavior) { assign(source, behavior, Filter()); }

void Object::assign(const Object& source, Behavior behavior, Filter filter)
{
    if (getName() != source.getName())
        ZKT_THROW(base::InvalidArgument, "Name mismatch of the objects " << getName() << " vs. " << source.getName());

    if (behavior == Behavior::Strict) {
        if (m_parameters.size() != source.m_parameters.size() || m_children.size() != source.m_children.size())
            ZKT_THROW(base::InvalidArgument, "Properties or child objects mismatch, sizes are not equal.");
        auto from = source.m_parameters.begin();
        for (Parameter& property : m_parameters) {
            if (property.getName() != from->getName())
                ZKT_THROW(base::InvalidArgument, "Properties mismatch of the objects, name of a property is not equal");
            if (filter.matchesCategories(property.getCategories()))
                property.assignValue(from->getValue(), false);
            ++from;
        }
        for (size_t i = 0; i < m_children.size(); ++i) {
            const Object& sourceChild = *source.m_children[i].object;
            if (m_children[i].object->getName() != sourceChild.getName())
                ZKT_THROW(base::InvalidArgument, "Properties mismatch of the objects, name of a property is not equal");
            m_children[i].object->assign(sourceChild, Behavior::Strict, filter);
        }
        return;
    }

    const bool resetOthers = behavior == Behavior::MatchByNameResetOthers;
    for (Parameter& property : m_parameters) {
        if (!filter.matchesCategories(property.getCategories()))
            continue;
        if (const Parameter* from = firstNamed(source.m_parameters, property.getName()))
            property.assignValue(from->getValue(), true);
        else if (resetOthers)
            property.resetValue();
    }
    for (ObjectElement& child : m_children) {
        if (const ObjectElement* from = firstChildNamed(source.m_children, child.object->getName()))
            child.object->assign(*from->object, behavior, filter);
        else if (resetOthers)
            child.object->reset(true, filter);
    }
}

void Object::reset(bool recursive)
{
    for (Parameter& property : m_parameters)
        property.resetValue();
    if (recursive)
        for (ObjectElement& child : m_children)
            child.object->reset(true);
}

void Object::reset(bool recursive, Filter filter)
{
    for (Parameter& property : m_parameters)
        if (filter.matchesCategories(property.getCategories()))
            property.resetValue();
    if (recursive)
        for (ObjectElement& child : m_children)
            child.object->reset(true, filter);
}

namespace {

// Erases every element the list refuses, telling each subscriber of the owner as it goes.
template <typename Element, typename Notify>
void eraseRefused(std::list<Element>& list, const FilterList& filters, ElementType type, Notify&& notify)
{
    for (auto it = list.begin(); it != list.end();) {
        const Path path = it->getPath();
        if (filters.accepts(path, type)) {
            ++it;
        } else {
            it = list.erase(it);
            notify(path);
        }
    }
}

} // namespace

void Object::filter(const FilterList& filters)
{
    if (filters.isEmpty())
        return;
    const auto notifier = [this](NodeType nodeType) {
        return [this, nodeType](const Path& path) { notifySubscribers(path, nodeType, ChangeType::Removed); };
    };
    eraseRefused(m_signals, filters, ElementType::Signal, notifier(NodeType::Signal));
    eraseRefused(m_methods, filters, ElementType::Method, notifier(NodeType::Method));
    eraseRefused(m_parameters, filters, ElementType::Parameter, notifier(NodeType::Parameter));
    eraseRefused(m_files, filters, ElementType::File, notifier(NodeType::File));
    for (size_t i = 0; i < m_children.size();) {
        const Path path = m_children[i].object->getPath();
        if (filters.accepts(path, ElementType::Object)) {
            m_children[i].object->filter(filters);
            ++i;
        } else {
            m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(i));
            notifySubscribers(path, NodeType::Object, ChangeType::Removed);
        }
    }
}

void Object::updateConstraints(const std::map<std::string, Constraint>& constraints)
{
    for (Parameter& property : m_parameters) {
        const auto found = constraints.find(property.getName());
        if (found != constraints.end())
            property.updateConstraint(found->second, true);
    }
    notifySubscribers(getPath(), NodeType::Object, ChangeType::ConstraintsChanged);
}

void Object::migrate(const Object& source)
{
    if (m_version && source.m_version && m_version->isNewerThan(*source.m_version))
        m_version->upgrade(*this, source);
    for (ObjectElement& child : m_children)
        if (const ObjectElement* from = firstChildNamed(source.m_children, child.object->getName()))
            child.object->migrate(*from->object);
}

} // namespace zkt::frameworks::genericmodel::model
