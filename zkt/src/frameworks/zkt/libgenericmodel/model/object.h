#pragma once

#include <zkt/libgenericmodel/model/constraint.h>
#include <zkt/libgenericmodel/model/file.h>
#include <zkt/libgenericmodel/model/iterator_range.h>
#include <zkt/libgenericmodel/model/method.h>
#include <zkt/libgenericmodel/model/node.h>
#include <zkt/libgenericmodel/model/node_type.h>
#include <zkt/libgenericmodel/model/object_element.h>
#include <zkt/libgenericmodel/model/parameter.h>
#include <zkt/libgenericmodel/model/parent_link.h>
#include <zkt/libgenericmodel/model/path.h>
#include <zkt/libgenericmodel/model/signal.h>

#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zkt::frameworks::genericmodel {
class ObjectSubscriberInterface;
class ParameterSubscriberInterface;
}

namespace zkt::frameworks::genericmodel::model {

class Filter;
class FilterList;
class ObjectVersion;

// The composite node of the model: a named object with properties (parameters), methods,
// signals, files and child objects, every element addressed by a path of names from the root.
//
// Sub nodes live in lists, so the reference an add returns stays valid until that element is
// removed or its list replaced; children live in a vector of entries (references into it are
// valid until it next changes). Parent links are weak: once an object is gone, its children,
// sub nodes and copies see no parent. Structural changes are told to this object's own
// subscribers, synchronously and in address order. No lock: one thread at a time per tree.
class Object : public Node {
public:
    using Parameters = std::list<Parameter>;
    using Methods = std::list<Method>;
    using Signals = std::list<Signal>;
    using Files = std::list<File>;
    using Children = std::vector<ObjectElement>;

    enum class Behavior : int32_t {
        Strict = 0,
        MatchByName = 1,
        MatchByNameResetOthers = 2,
    };

    Object();
    Object(const std::string& name, const Object* parent, std::shared_ptr<ObjectVersion> version);
    // Copies the node, the parent link and the version pointer, every sub node (re-parented to
    // the copy) and the children (owned ones deep, shared ones shared; all re-parented to the
    // copy). The subscribers are not copied.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    ~Object() override;

    // Adding: stores the element, tells every subscriber Added, returns the stored element.
    ObjectElement& addObject(const Object& object);
    ObjectElement& addObject(std::unique_ptr<Object> object);
    ObjectElement& addObject(std::shared_ptr<Object> object);
    Parameter& addParameter(const Parameter& parameter);
    Method& addMethod(const Method& method);
    Signal& addSignal(const Signal& signal);
    File& addFile(const File& file);

    // Replacing: Removed for every old element, then Added for every new one.
    void setParameters(const std::list<Parameter>& parameters);
    void setParameters(const std::vector<Parameter>& parameters);
    void setMethods(const std::list<Method>& methods);
    void setMethods(const std::vector<Method>& methods);
    void setSignals(const std::list<Signal>& signals);
    void setSignals(const std::vector<Signal>& signals);
    void setFiles(const std::list<File>& files);
    // One Replaced notification for this object.
    void setObjects(const std::vector<ObjectElement>& objects);

    // Removes the first shared child holding exactly that object (never an owned one).
    void removeObject(const std::shared_ptr<Object>& object);
    void removeAllObjects();
    // Removes the first element of the path's last name, looking at signals, methods,
    // properties, files and children in that order; an unknown path is ignored.
    void remove(const Path& path);
    // Empties children, properties, methods and signals (files stay); one Replaced.
    void clear();

    // Lookups. The get forms raise NoObjectFound "Subnode doesn't exist (path=/a/b. )", the find
    // forms give null. A root without a name can be addressed without naming it; a path of one
    // or two names reaches this object's own sub nodes (the first of two is not compared).
    ObjectElement& getObject(const Path& path);
    const ObjectElement& getObject(const Path& path) const;
    ObjectElement* findObject(const Path& path);
    const ObjectElement* findObject(const Path& path) const;
    Parameter& getParameter(const Path& path);
    const Parameter& getParameter(const Path& path) const;
    Parameter* findParameter(const Path& path);
    const Parameter* findParameter(const Path& path) const;
    // The index selects among methods (signals) of one name, counted from 0 in list order.
    Method& getMethod(const Path& path, uint32_t index = 0);
    const Method& getMethod(const Path& path, uint32_t index = 0) const;
    Method* findMethod(const Path& path, uint32_t index = 0);
    const Method* findMethod(const Path& path, uint32_t index = 0) const;
    // The first method of the name whose input parameters are named exactly as in the set.
    Method& getMethod(const Path& path, const std::set<std::string>& inputNames);
    const Method& getMethod(const Path& path, const std::set<std::string>& inputNames) const;
    Signal& getSignal(const Path& path, uint32_t index = 0);
    const Signal& getSignal(const Path& path, uint32_t index = 0) const;
    Signal* findSignal(const Path& path, uint32_t index = 0);
    const Signal* findSignal(const Path& path, uint32_t index = 0) const;
    File& getFile(const Path& path);
    const File& getFile(const Path& path) const;
    File* findFile(const Path& path);
    const File* findFile(const Path& path) const;

    Children& getObjects() { return m_children; }
    const Children& getObjects() const { return m_children; }
    IteratorRange<Parameters::iterator> getParameters() { return {m_parameters.begin(), m_parameters.end()}; }
    IteratorRange<Parameters::const_iterator> getParameters() const { return {m_parameters.begin(), m_parameters.end()}; }
    IteratorRange<Methods::iterator> getMethods() { return {m_methods.begin(), m_methods.end()}; }
    IteratorRange<Methods::const_iterator> getMethods() const { return {m_methods.begin(), m_methods.end()}; }
    IteratorRange<Signals::iterator> getSignals() { return {m_signals.begin(), m_signals.end()}; }
    IteratorRange<Signals::const_iterator> getSignals() const { return {m_signals.begin(), m_signals.end()}; }
    IteratorRange<Files::iterator> getFiles() { return {m_files.begin(), m_files.end()}; }
    IteratorRange<Files::const_iterator> getFiles() const { return {m_files.begin(), m_files.end()}; }

    // Ancestry stops at the first parent that is gone.
    Object* getParent() const { return m_parent.get(); }
    Object* getRoot();
    const Object* getRoot() const;
    uint32_t getDepth() const;
    // Root first, ending with the parent; empty for a root.
    std::vector<Object*> getAncestors() const;
    std::shared_ptr<ObjectVersion> getVersion() const { return m_version; }
    // Root's name first, this object's last.
    Path getPath() const;

    // Null is ignored; recursive reaches the current descendants only.
    void subscribe(ObjectSubscriberInterface* subscriber, bool recursive);
    void unsubscribe(ObjectSubscriberInterface* subscriber, bool recursive);
    void subscribeParameters(ParameterSubscriberInterface* subscriber, bool recursive);
    void unsubscribeParameters(ParameterSubscriberInterface* subscriber, bool recursive);

    // Value transfer from a tree of the same shape; not transactional. Only the properties
    // whose category bits pass the filter's mask change (without a filter: every property).
    void assign(const Object& source, Behavior behavior, Filter filter);
    void assign(const Object& source, Behavior behavior = Behavior::Strict);
    // Every property back to its default value (with a filter: those whose categories pass).
    void reset(bool recursive);
    void reset(bool recursive, Filter filter);
    // Removes every element (children with everything below them) the list does not accept.
    void filter(const FilterList& filters);
    // Replaces the constraints of the named properties, clipping values; one ConstraintsChanged.
    void updateConstraints(const std::map<std::string, Constraint>& constraints);
    // Calls upgrade where this object's version is newer than the source's; then the children.
    void migrate(const Object& source);

    // The tree dump of the descendants: "\nPrinting generic model tree <name>:" and one section
    // per child, depth first.
    void print(std::ostream& stream) const;

private:
    friend class ParentLink;

    const ObjectElement* findElement(const Path& normalized, bool excludeLast) const;
    // The object whose lists a sub-node path addresses: this one for one or two names, else
    // the child the walk reaches (null when there is none).
    const Object* subnodeOwner(const Path& normalized) const;
    Path normalized(const Path& path) const;
    void notifySubscribers(const Path& path, NodeType nodeType, ChangeType changeType);
    template <typename Element, typename Source>
    void replaceList(std::list<Element>& list, const Source& elements, NodeType nodeType);
    void printChildren(std::ostream& stream, std::vector<std::string>& names) const;

    // Every parent link to this object watches this token; it dies with the object.
    std::shared_ptr<const void> m_liveness;
    Children m_children;
    Parameters m_parameters;
    Methods m_methods;
    Signals m_signals;
    Files m_files;
    ParentLink m_parent;
    std::shared_ptr<ObjectVersion> m_version;
    std::set<ObjectSubscriberInterface*> m_subscribers;
};

} // namespace zkt::frameworks::genericmodel::model
