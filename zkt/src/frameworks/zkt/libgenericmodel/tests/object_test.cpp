/*
 * Tests the object tree itself: finding elements by path, the notices sent on changes, and what
 * copying and destroying do to the links between parents and children. Small helpers build
 * parameters, methods and signals, whose values or info texts tell apart elements of the same
 * name. Objects passed by value are stored as the tree's own copies, while those passed as shared
 * pointers stay the same object. Because of this, tests reach a stored child through getObjects
 * and not through the local it was made from. Recorders write their notices to a log, which is
 * cleared between steps so that each comparison covers one group of changes.
 */
#include "recording_subscribers.h"

#include <zkt/libbase/exception_types.h>
#include <zkt/libgenericmodel/model/no_object_found.h>

#include <gtest/gtest.h>

#include <sstream>

using namespace modeltest;
using model::File;
using model::Method;
using model::NoObjectFound;
using model::Object;
using model::ObjectElement;
using model::Parameter;
using model::Path;
using model::Signal;
using VariantRange = zkt::frameworks::base::Range<Variant>;

namespace {

// An int property without bounds, so assigning any int is accepted.
Parameter property(const std::string& name, int value) { return Parameter(name, Variant(value), VariantRange()); }

Parameter input(const std::string& name) { return Parameter(name, Variant(0), VariantRange()); }

// The info text marks the method, so a test can tell which of several methods with the same name a
// lookup returned.
Method method(const std::string& name, std::vector<Parameter> inputs, const std::string& info)
{
    Method result(name, nullptr, nullptr, inputs, {});
    result.setInfo(info);
    return result;
}

Signal signal(const std::string& name, const std::string& info)
{
    Signal result(name, nullptr, {});
    result.setInfo(info);
    return result;
}

// Returns the message and the type text of a NoObjectFound as one string, so both are compared at
// once. Other exceptions pass through and fail the test.
template <typename F>
std::string noObjectFoundOf(F&& action)
{
    try {
        action();
    } catch (const NoObjectFound& error) {
        return std::string(error.what()) + " | " + error.getTypeText();
    }
    return "(nothing raised)";
}

// R: volume=1; child audio: volume=2, methods m(a,b,c) m(a,c) m(b,a), signals s s, file f.
std::unique_ptr<Object> makeTree(const std::string& rootName)
{
    auto root = std::make_unique<Object>(rootName, nullptr, nullptr);
    // Root and child both have a "volume", with the values 1 and 2, so the value found tells which
    // object was searched.
    root->addParameter(property("volume", 1));
    // The child is filled completely before it is added, because the root stores a copy and later
    // changes to this local would not reach the tree.
    Object audio("audio", nullptr, nullptr);
    audio.addParameter(property("volume", 2));
    audio.addMethod(method("m", {input("a"), input("b"), input("c")}, "abc"));
    audio.addMethod(method("m", {input("a"), input("c")}, "ac"));
    audio.addMethod(method("m", {input("b"), input("a")}, "ba"));
    audio.addSignal(signal("s", "first"));
    audio.addSignal(signal("s", "second"));
    audio.addFile(File("f", nullptr, 7, "text", nullptr));
    root->addObject(audio);
    return root;
}

TEST(ObjectLookup, PathsFromNamedAndUnnamedRoots)
{
    const auto named = makeTree("R");
    const auto unnamed = makeTree("");
    struct Case {
        const char* name;
        const Object& root;
        Path path;
        int expected; // the volume found, 0 for none
    };
    // For the named root, "audio.volume" gives 1: the first of two names is not compared and the
    // root's own property is found. With three names the first must be the root's, so
    // "X.audio.volume" finds nothing. An unnamed root can be left out of the path, so the same
    // "audio.volume" leads into the child and gives 2.
    const std::vector<Case> cases = {
        {"root, child, property", *named, Path("R.audio.volume"), 2},
        {"two names search the root's own properties", *named, Path("audio.volume"), 1},
        {"one name", *named, Path("volume"), 1},
        {"first name must be the root's", *named, Path("X.audio.volume"), 0},
        {"unknown child", *named, Path("R.video.volume"), 0},
        {"unnamed root reached without its name", *unnamed, Path("audio.volume"), 2},
        {"unnamed root, own property", *unnamed, Path("volume"), 1},
        {"unnamed root with its empty name", *unnamed, Path(std::vector<std::string>{"", "audio", "volume"}, false), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parameter* found = c.root.findParameter(c.path);
        // No volume in the tree is 0, so 0 can stand for a failed lookup.
        EXPECT_EQ(found ? found->getValue().get<int>() : 0, c.expected);
    }

    // The path of the root alone doesn't lead to an object: find answers null and get raises.
    EXPECT_EQ(named->findObject(Path("R")), nullptr);
    EXPECT_EQ(noObjectFoundOf([&] { named->getObject(Path("R")); }),
              "Subnode doesn't exist (path=/R. ) | NoObjectFound");
    EXPECT_EQ(named->getObject(Path("R.audio")).object->getName(), "audio");
    EXPECT_EQ(unnamed->getObject(Path("audio")).object->getName(), "audio");
    EXPECT_EQ(noObjectFoundOf([&] { named->getParameter(Path("audio.gain")); }),
              "Subnode doesn't exist (path=/audio/gain. ) | NoObjectFound");
    // An empty path breaks a precondition and raises an Assert, even from the find call that
    // otherwise answers null.
    EXPECT_THROW(named->findObject(Path()), zkt::frameworks::base::Assert);
}

TEST(ObjectLookup, OverloadsByIndexAndByInputNames)
{
    auto root = makeTree("R");
    EXPECT_EQ(root->getSignal(Path("R.audio.s")).getInfo(), "first");
    EXPECT_EQ(root->getSignal(Path("R.audio.s"), 1).getInfo(), "second");
    // The index counts from 0 among signals of the same name. There are two of them, so 2 is past
    // the end.
    EXPECT_EQ(root->findSignal(Path("R.audio.s"), 2), nullptr);
    EXPECT_EQ(noObjectFoundOf([&] { root->getSignal(Path("R.audio.s"), 2); }),
              "Subnode doesn't exist (path=/R/audio/s. ) | NoObjectFound");
    EXPECT_EQ(root->getMethod(Path("R.audio.m"), 1).getInfo(), "ac");

    // The first method whose inputs are named exactly as in the set, in any order.
    EXPECT_EQ(root->getMethod(Path("R.audio.m"), std::set<std::string>{"a", "b"}).getInfo(), "ba");
    // m(a,b,c) comes first and has both names, but its extra input b rules it out; the match has
    // to be exact, and so m(a,c) is found.
    EXPECT_EQ(root->getMethod(Path("R.audio.m"), std::set<std::string>{"c", "a"}).getInfo(), "ac");
    EXPECT_EQ(noObjectFoundOf([&] { root->getMethod(Path("R.audio.m"), std::set<std::string>{"a"}); }),
              "Could not find method with the given path and parameters. | NoObjectFound");
    // An unknown child on the way gives the same message as a missing overload, so the text
    // doesn't tell the two apart.
    EXPECT_EQ(noObjectFoundOf([&] { root->getMethod(Path("R.video.m"), std::set<std::string>{}); }),
              "Could not find method with the given path and parameters. | NoObjectFound");
    root->addMethod(method("n", {}, "none"));
    // An empty set asks for a method without inputs; it does not mean that any inputs will do.
    EXPECT_EQ(root->getMethod(Path("n"), std::set<std::string>{}).getInfo(), "none");

    EXPECT_EQ(root->getFile(Path("R.audio.f")).getNumber(), 7);
    EXPECT_EQ(root->findFile(Path("R.audio.g")), nullptr);
}

class ObjectChanges : public testing::Test {
protected:
    ObjectChanges()
    {
        attach(subscribers, log);
        // Recorder 1 goes first on purpose: the logs still expect recorder 0 first. Recorder 0 is
        // then subscribed twice and null once, yet a change is logged just once per recorder.
        root.subscribe(&subscribers[1], false);
        root.subscribe(&subscribers[0], false);
        root.subscribe(&subscribers[0], false);
        root.subscribe(nullptr, false);
    }

    Log log;
    RecordingObjectSubscriber subscribers[2];
    // Declared after the log and the recorders, so it is destroyed before them and its subscriber
    // pointers never outlive their targets.
    Object root{"R", nullptr, nullptr};
};

TEST_F(ObjectChanges, AddingReplacingAndConstraints)
{
    root.addParameter(property("p", 1));
    root.addMethod(method("m", {}, ""));
    root.addSignal(signal("s", ""));
    root.addFile(File("f", nullptr, 0, "", nullptr));
    root.addObject(Object("a", nullptr, nullptr));
    // A shared child is reported as Added in the same way as one stored by value.
    root.addObject(std::make_shared<Object>("b", nullptr, nullptr));
    EXPECT_EQ(log, (Log{"s0 /R/p Parameter Added", "s1 /R/p Parameter Added", "s0 /R/m Method Added",
                        "s1 /R/m Method Added", "s0 /R/s Signal Added", "s1 /R/s Signal Added", "s0 /R/f File Added",
                        "s1 /R/f File Added", "s0 /R/a Object Added", "s1 /R/a Object Added", "s0 /R/b Object Added",
                        "s1 /R/b Object Added"}));

    // Outer loop over the subscribers, inner over the elements.
    log.clear();
    // A second property is needed to see how the loops are nested: with one alone, both nestings
    // would give the same log.
    root.addParameter(property("q", 2));
    log.clear();
    // The old parameters are reported as removed to both recorders before the new one is reported
    // as added.
    root.setParameters(std::vector<Parameter>{property("x", 3)});
    EXPECT_EQ(log, (Log{"s0 /R/p Parameter Removed", "s0 /R/q Parameter Removed", "s1 /R/p Parameter Removed",
                        "s1 /R/q Parameter Removed", "s0 /R/x Parameter Added", "s1 /R/x Parameter Added"}));
    // The parameter was built without an owner; setting it makes the root its parent.
    EXPECT_EQ(root.getParameter(Path("x")).getParent(), &root);

    log.clear();
    // Replacing the children gives a single Replaced for the root, where replacing the parameters
    // listed the elements one by one.
    root.setObjects({ObjectElement(Object("c", nullptr, nullptr))});
    // An update without any constraint still sends ConstraintsChanged, which is why the log below
    // has that notice twice per recorder.
    root.updateConstraints({});
    root.updateConstraints({{"x", model::Constraint(VariantRange(Variant(0), Variant(2)))}});
    EXPECT_EQ(log, (Log{"s0 /R Object Replaced", "s1 /R Object Replaced", "s0 /R Object ConstraintsChanged",
                        "s1 /R Object ConstraintsChanged", "s0 /R Object ConstraintsChanged",
                        "s1 /R Object ConstraintsChanged"}));
    // The constraint was replaced and the value clipped into it.
    EXPECT_EQ(root.getParameter(Path("x")).getValue(), Variant(2));
    EXPECT_EQ(root.getObjects().size(), 1u);
    EXPECT_EQ(root.getObjects()[0].object->getParent(), &root);
}

TEST_F(ObjectChanges, RemovingSignalsMethodsPropertiesFilesThenChildren)
{
    // Five elements of different kinds share the name "x", and they are added in another order
    // than they are removed in.
    root.addObject(Object("x", nullptr, nullptr));
    root.addFile(File("x", nullptr, 0, "", nullptr));
    root.addParameter(property("x", 1));
    root.addMethod(method("x", {}, ""));
    root.addSignal(signal("x", ""));
    root.unsubscribe(&subscribers[1], false);
    log.clear();
    // One call removes one element. The first five take the signal, method, parameter, file and
    // object in that order, and the sixth finds nothing and stays silent.
    for (int i = 0; i < 6; ++i)
        root.remove(Path("R.x"));
    // An unknown path is ignored: it raises nothing and adds nothing to the log, unlike the get
    // calls.
    root.remove(Path("R.nothing.here"));
    EXPECT_EQ(log, (Log{"s0 /R/x Signal Removed", "s0 /R/x Method Removed", "s0 /R/x Parameter Removed",
                        "s0 /R/x File Removed", "s0 /R/x Object Removed"}));

    // clear keeps the files and tells one Replaced.
    root.addFile(File("kept", nullptr, 0, "", nullptr));
    root.addParameter(property("gone", 1));
    root.addObject(Object("gone", nullptr, nullptr));
    log.clear();
    root.clear();
    EXPECT_EQ(log, (Log{"s0 /R Object Replaced"}));
    // The file outlives clear, while the property and the child added beside it are gone.
    EXPECT_NE(root.findFile(Path("kept")), nullptr);
    EXPECT_EQ(root.findParameter(Path("gone")), nullptr);
    EXPECT_TRUE(root.getObjects().empty());

    // removeObject takes only the shared child holding exactly that object.
    auto shared = std::make_shared<Object>("s", nullptr, nullptr);
    Object copied("c", nullptr, nullptr);
    root.addObject(copied);
    root.addObject(shared);
    log.clear();
    // This child is stored by value, so passing its own pointer does not remove it.
    root.removeObject(root.getObjects()[0].object);
    // The name "s" matches, but it is a different object. Identity decides, not the name.
    root.removeObject(std::make_shared<Object>("s", nullptr, nullptr));
    EXPECT_TRUE(log.empty());
    root.removeObject(shared);
    EXPECT_EQ(log, (Log{"s0 /R/s Object Removed"}));
    root.addObject(Object("d", nullptr, nullptr));
    log.clear();
    // Each child is reported as Removed here, whereas clear sent one Replaced. That "c" is among
    // them shows that the earlier removeObject call left it in place.
    root.removeAllObjects();
    EXPECT_EQ(log, (Log{"s0 /R/c Object Removed", "s0 /R/d Object Removed"}));
}

TEST_F(ObjectChanges, RecursiveSubscriptionsReachTheCurrentDescendantsOnly)
{
    root.addObject(Object("a", nullptr, nullptr));
    root.unsubscribe(&subscribers[1], false);
    root.unsubscribe(&subscribers[0], false);
    // A recursive subscription is carried out once, on the objects present now: the root and "a".
    root.subscribe(&subscribers[0], true);
    Object& child = *root.getObjects()[0].object;
    log.clear();
    child.addParameter(property("p", 1));
    root.addObject(Object("b", nullptr, nullptr));
    // "b" came after the subscription, so its own change goes unheard. Its arrival was logged
    // because the root, which is subscribed, reports it.
    root.getObjects()[1].object->addParameter(property("p", 1));
    EXPECT_EQ(log, (Log{"s0 /R/a/p Parameter Added", "s0 /R/b Object Added"}));

    // The recursive form also releases "a", so the change to the child below leaves the log empty.
    root.unsubscribe(&subscribers[0], true);
    log.clear();
    child.addParameter(property("q", 1));
    EXPECT_TRUE(log.empty());

    // Parameter subscribers go to every current property below.
    Log values;
    RecordingParameterSubscriber parameterSubscribers[1];
    attach(parameterSubscribers, values);
    root.addParameter(property("top", 0));
    root.subscribeParameters(&parameterSubscribers[0], true);
    root.getParameter(Path("top")).assignValue(Variant(5));
    root.getParameter(Path("R.a.q")).assignValue(Variant(6));
    // Released before the last assignment, so the 7 given to "p" does not appear although "p" was
    // covered before.
    root.unsubscribeParameters(&parameterSubscribers[0], true);
    root.getParameter(Path("R.a.p")).assignValue(Variant(7));
    EXPECT_EQ(values, (Log{"s0 top=5 (1)", "s0 q=6 (1)"}));
}

TEST(ObjectTree, CopiesOwnedAndSharedChildren)
{
    Object root("R", nullptr, nullptr);
    root.addObject(Object("owned", nullptr, nullptr));
    auto shared = std::make_shared<Object>("shared", nullptr, nullptr);
    root.addObject(shared);
    root.addParameter(property("p", 1));
    Log values;
    RecordingParameterSubscriber subscribers[1];
    attach(subscribers, values);
    // Both subscriptions are made before the copy, so that the copy could take them along.
    root.subscribeParameters(&subscribers[0], false);
    Log changes;
    RecordingObjectSubscriber objectSubscribers[1];
    attach(objectSubscribers, changes);
    root.subscribe(&objectSubscribers[0], false);

    Object copy(root);
    // A child stored by value is copied too, so the two trees hold different objects at index 0.
    EXPECT_NE(copy.getObjects()[0].object, root.getObjects()[0].object);
    EXPECT_FALSE(copy.getObjects()[0].shared);
    EXPECT_EQ(copy.getObjects()[0].object->getParent(), &copy);
    // The shared child is not copied: both trees point to the same object.
    EXPECT_EQ(copy.getObjects()[1].object, shared);
    EXPECT_TRUE(copy.getObjects()[1].shared);
    // The shared child now names the copy as its parent.
    EXPECT_EQ(shared->getParent(), &copy);
    EXPECT_EQ(copy.getParameter(Path("p")).getParent(), &copy);

    // Copied properties still tell the same subscribers; the object subscribers stay behind.
    copy.getParameter(Path("p")).assignValue(Variant(9));
    // "q" is new and has no parameter subscriber, and the copy has no object subscriber, so this
    // call leaves both logs as they were.
    copy.addParameter(property("q", 1));
    EXPECT_EQ(values, (Log{"s0 p=9 (1)"}));
    EXPECT_TRUE(changes.empty());

    // A copy of a child still names the child's parent, without being listed there.
    const Object childCopy(*root.getObjects()[0].object);
    EXPECT_EQ(childCopy.getParent(), &root);
    // The path is built from the parent link and the own name, so it looks like that of the
    // original child.
    EXPECT_EQ(childCopy.getPath(), Path("R.owned"));
    // The parent's list still holds the two children it had; being copied adds nothing to it.
    EXPECT_EQ(root.getObjects().size(), 2u);
}

TEST(ObjectTree, AncestryStopsWhereAParentIsGone)
{
    auto shared = std::make_shared<Object>("shared", nullptr, nullptr);
    shared->addParameter(property("p", 1));
    shared->addObject(Object("leaf", nullptr, nullptr));
    // A plain pointer into the child list of "shared", valid as long as that object lives.
    Object* leaf = shared->getObjects()[0].object.get();
    std::unique_ptr<Object> standalone;
    std::unique_ptr<Parameter> copiedParameter;
    {
        Object root("R", nullptr, nullptr);
        Object middle("M", nullptr, nullptr);
        root.addObject(middle);
        // The root holds a copy of "middle", so the shared child has to be added to the stored
        // object to become part of this tree.
        Object& storedMiddle = *root.getObjects()[0].object;
        storedMiddle.addObject(shared);
        EXPECT_EQ(leaf->getRoot(), &root);
        // The depth counts the objects above: R, M and shared make 3 for the leaf.
        EXPECT_EQ(leaf->getDepth(), 3u);
        // The list runs from the root down to the direct parent.
        EXPECT_EQ(leaf->getAncestors(), (std::vector<Object*>{&root, &storedMiddle, shared.get()}));
        EXPECT_EQ(leaf->getPath(), Path("R.M.shared.leaf"));
        EXPECT_EQ(shared->getParameter(Path("p")).getPath(), Path("R.M.shared.p"));

        // The copy and the copied parameter are made while the tree exists, so they take over
        // parent links whose targets disappear at different times.
        standalone = std::make_unique<Object>(*shared);
        copiedParameter = std::make_unique<Parameter>(storedMiddle.getObjects()[0].object->getParameter(Path("p")));
        EXPECT_EQ(standalone->getParent(), &storedMiddle);
        EXPECT_EQ(copiedParameter->getParent(), shared.get());
    }
    // The tree that held the shared child is gone: its links answer null and stop there.
    EXPECT_EQ(shared->getParent(), nullptr);
    // An object without a living parent is its own root.
    EXPECT_EQ(shared->getRoot(), shared.get());
    // "shared" is now the one object above the leaf, so the depth falls from 3 to 1 and the path
    // loses "R.M".
    EXPECT_EQ(leaf->getDepth(), 1u);
    EXPECT_EQ(leaf->getAncestors(), (std::vector<Object*>{shared.get()}));
    EXPECT_EQ(leaf->getPath(), Path("shared.leaf"));
    // The copy named the stored "M" as its parent, which went away with the tree, so it too
    // answers null.
    EXPECT_EQ(standalone->getParent(), nullptr);
    EXPECT_EQ(standalone->getPath(), Path("shared"));

    // A sub node whose object is gone, or that never had one, has the path of its own name.
    EXPECT_EQ(copiedParameter->getParent(), shared.get());
    // Drops the last owner of the shared object. The parameter's parent link does not keep it
    // alive, and the leaf is destroyed with it.
    shared.reset();
    EXPECT_EQ(copiedParameter->getParent(), nullptr);
    EXPECT_EQ(copiedParameter->getPath(), Path("p"));
    EXPECT_EQ(property("lonely", 0).getPath(), Path("lonely"));
}

TEST(ObjectTree, DumpOfTheDescendants)
{
    Object root("R", nullptr, nullptr);
    // The root's own property must be missing from the dump: the root appears by name in the
    // heading, and the listing starts with its children.
    root.addParameter(property("hidden", 0));
    Object a("a", nullptr, nullptr);
    a.addParameter(property("p", 1));
    a.addSignal(signal("s", ""));
    Object b("b", nullptr, nullptr);
    b.addMethod(method("m", {}, ""));
    // Built from the bottom up, because adding stores a copy: "b" must be complete before it goes
    // into "a", and "a" before it goes into the root.
    a.addObject(b);
    root.addObject(a);
    root.addObject(Object("c", nullptr, nullptr));

    std::ostringstream dump;
    root.print(dump);
    // A parent comes before its children, and a whole branch before the next sibling. The number
    // in brackets is the position among siblings: "b" is 0 inside "a", and "c" is 1 below the
    // root. The section headings appear even when a section has no entries.
    EXPECT_EQ(dump.str(), "\nPrinting generic model tree <R>:"
                          "\n/R/a[0]\nProperties: \n"
                          "Parameter: m_name=p, m_value=Variant: m_type=1 : m_containerValueType=-1 1. . \n"
                          "Methods: \nSignals: \nSignal: m_name=s  m_parameters= . \n"
                          "\n/R/a/b[0]\nProperties: \nMethods: \n"
                          "Method: m_name=m  m_inputparameters=  m_outputparameters= . \nSignals: \n"
                          "\n/R/c[1]\nProperties: \nMethods: \nSignals: \n");
}

} // namespace
