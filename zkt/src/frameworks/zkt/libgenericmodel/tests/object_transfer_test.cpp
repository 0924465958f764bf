/*
 * Checks how whole object trees are copied, reset, pruned and migrated, and how filter rules
 * decide which elements take part. The tree tests build small trees in memory, run one operation
 * on them and compare the values left behind, the recorded messages or the text of the raised
 * error. Subscribers and RecordingVersion append to a Log local to the test, so a step whose
 * messages are compared on their own needs the log empty beforehand. Table-driven tests that
 * change a tree build it again for each case, because an operation may leave it half changed.
 */
#include "audio_devices_tree.h"
#include "recording_subscribers.h"

#include <zkt/libbase/exception_types.h>
#include <zkt/libgenericmodel/model/filter_list.h>
#include <zkt/libgenericmodel/model/object_version.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace modeltest;
using model::ElementType;
using model::Filter;
using model::FilterList;
using model::Object;
using model::ObjectVersion;
using model::Parameter;
using model::Path;
using model::Signal;
using zkt::frameworks::base::InvalidArgument;
using Behavior = model::Object::Behavior;
using VariantRange = zkt::frameworks::base::Range<Variant>;

namespace {

// Joins message and type text so that one comparison covers both. Only InvalidArgument is caught;
// an exception of another type passes through and fails the test in gtest. When nothing is thrown
// the marker text comes back, so a missing error shows up as an ordinary mismatch.
template <typename F>
std::string invalidArgumentOf(F&& action)
{
    try {
        action();
    } catch (const InvalidArgument& error) {
        return std::string(error.what()) + " | " + error.getTypeText();
    }
    return "(nothing raised)";
}

Variant valueAt(const Object& root, const char* path) { return root.getParameter(Path(path)).getValue(); }

// Goes through assignValue without asking for conversion, so the value must already have the kind
// of the property and lie in its range; otherwise assignValue throws.
void setValue(Object& root, const char* path, const Variant& value) { root.getParameter(Path(path)).assignValue(value); }

// The source of a transfer: the engine-shaped tree with every value changed.
std::unique_ptr<Object> changedTree()
{
    auto tree = makeAudioDevicesTree();
    setValue(*tree, "audiodevices.suspendState", Variant(true));
    setValue(*tree, "audiodevices.state", Variant("Content"));
    setValue(*tree, "audiodevices.speaker.volume", Variant(0.5f));
    setValue(*tree, "audiodevices.speaker.mute", Variant(true));
    return tree;
}

// The same pair of trees is assigned with ever wider masks, 0, then 2, then the default, so each
// step relies on the target being as the step before left it.
TEST(ObjectAssign, StrictCopiesValuesUnderTheCategoryMask)
{
    const auto source = changedTree();
    auto target = makeAudioDevicesTree();
    Log log;
    RecordingParameterSubscriber parameterSubscribers[1];
    RecordingObjectSubscriber objectSubscribers[1];
    attach(parameterSubscribers, log);
    attach(objectSubscribers, log);
    // The flag extends the subscription below the root: mute belongs to the speaker child, yet its
    // change is expected in the log.
    target->subscribeParameters(&parameterSubscribers[0], true);
    target->subscribe(&objectSubscribers[0], true);
    // Only the target's volume is given category 4; the source keeps what its factory set. 4 & 2
    // is 0, which is why mask 2 holds the volume back further down.
    target->getParameter(Path("audiodevices.speaker.volume")).setCategories(4);

    // Mask 0: nothing changes, but the trees are still compared.
    target->assign(*source, Behavior::Strict, Filter(0));
    EXPECT_TRUE(log.empty());
    // Carries the root's name but has no properties, so the name check passes and the size check
    // is the one that raises, even though mask 0 would copy nothing.
    Object other("audiodevices", nullptr, nullptr);
    EXPECT_EQ(invalidArgumentOf([&] { target->assign(other, Behavior::Strict, Filter(0)); }),
              "Properties or child objects mismatch, sizes are not equal. | base::InvalidArgument");

    // Mask 2 passes every property but volume (category 4); each reports its own change and
    // nothing structural is told.
    target->assign(*source, Behavior::Strict, Filter(2));
    EXPECT_EQ(log, (Log{"s0 suspendState=true (0)", "s0 state=Content (5)", "s0 mute=true (0)"}));
    EXPECT_EQ(valueAt(*target, "audiodevices.speaker.volume"), Variant(0.0f));
    // The default arguments let category 4 through as well, so the volume held back before now
    // goes from 0.0 to 0.5.
    target->assign(*source);
    EXPECT_EQ(valueAt(*target, "audiodevices.speaker.volume"), Variant(0.5f));
}

// Each case bends the source in one way and expects a Strict assign to raise. The value of the
// root's state property then tells whether copying had begun before the mismatch was found.
TEST(ObjectAssign, StrictRefusesTreesOfAnotherShape)
{
    struct Case {
        const char* name;
        // Works on the source only; the target always keeps the factory's shape.
        std::function<void(Object& source)> reshape;
        std::string error;
        bool stateCopied; // assign is not transactional: what came before the mismatch stays
    };
    // The first three mismatches lie in the root itself and raise before any root value is copied.
    // The last two lie in the children, which are reached after the root's own properties have
    // been written, so state already reads "Content". Swapped children are reported through the
    // name of a property, not through their own names.
    const std::vector<Case> cases = {
        {"root names differ", [](Object& s) { s.setName("other"); },
         "Name mismatch of the objects audiodevices vs. other | base::InvalidArgument", false},
        {"properties in another order",
         [](Object& s) {
             // Copied out before the removal so it can be added again. It then stands last: the
             // number of properties is unchanged and only the order differs, which keeps the size
             // check from raising first.
             Parameter first = s.getParameter(Path("suspendState"));
             s.remove(Path("suspendState"));
             s.addParameter(first);
         },
         "Properties mismatch of the objects, name of a property is not equal | base::InvalidArgument", false},
        {"one property more", [](Object& s) { s.addParameter(Parameter("extra", Variant(1), VariantRange())); },
         "Properties or child objects mismatch, sizes are not equal. | base::InvalidArgument", false},
        {"children in another order",
         [](Object& s) {
             // auto makes a copy of the list, so the swap has no effect on the tree until
             // setObjects puts the list back.
             auto children = s.getObjects();
             std::swap(children[0], children[1]);
             s.setObjects(children);
         },
         "Properties mismatch of the objects, name of a property is not equal | base::InvalidArgument", true},
        {"a child's property missing", [](Object& s) { s.remove(Path("audiodevices.speaker.mute")); },
         "Properties or child objects mismatch, sizes are not equal. | base::InvalidArgument", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both trees are built anew because a refused assign can leave the target partly written.
        auto source = changedTree();
        c.reshape(*source);
        auto target = makeAudioDevicesTree();
        EXPECT_EQ(invalidArgumentOf([&] { target->assign(*source, Behavior::Strict, Filter()); }), c.error);
        // "Content" comes from changedTree and "Initializing" from the untouched factory tree, so
        // the two outcomes cannot be confused.
        EXPECT_EQ(valueAt(*target, "audiodevices.state"), Variant(c.stateCopied ? "Content" : "Initializing"));
    }
}

// R: a (int), b (int, category 4), children c {x} and d {y}; values start at their defaults.
std::unique_ptr<Object> makeMatchTree()
{
    auto root = std::make_unique<Object>("R", nullptr, nullptr);
    root->addParameter(Parameter("a", Variant(1), VariantRange()));
    root->addParameter(Parameter("b", Variant(2), VariantRange(), 4, 2));
    Object c("c", nullptr, nullptr);
    c.addParameter(Parameter("x", Variant(3), VariantRange()));
    Object d("d", nullptr, nullptr);
    d.addParameter(Parameter("y", Variant(4), VariantRange()));
    root->addObject(c);
    root->addObject(d);
    return root;
}

// Matching goes by name, so source and target may differ in shape. What differs between the
// behaviors is the fate of target properties the source lacks, here b and d.y.
TEST(ObjectAssign, MatchByNameWithAndWithoutResettingTheOthers)
{
    // The source has a (as a double) and c.x only, and an extra property that is ignored.
    Object source("R", nullptr, nullptr);
    // Put ahead of a, so that matching by position would pair z with the target's a and give 9
    // instead of 10.
    source.addParameter(Parameter("z", Variant(9), VariantRange()));
    // A double meeting an int property: the target keeps its kind and the fraction is cut off, so
    // 10.7 arrives as 10, not 11.
    source.addParameter(Parameter("a", Variant(10.7), VariantRange()));
    Object c("c", nullptr, nullptr);
    c.addParameter(Parameter("x", Variant(30), VariantRange()));
    source.addObject(c);

    struct Case {
        const char* name;
        Behavior behavior;
        uint32_t mask;
        // Expected values of R.a, R.b, R.c.x and R.d.y after the assign.
        int a, b, x, y;
    };
    // b starts at 20 with default 2, y at 40 with default 4. Plain matching leaves both alone;
    // resetting gives 2 and 4. Under mask 2 the category of b gives 4 & 2 = 0, so b stays 20 while
    // y still goes back to 4.
    const std::vector<Case> cases = {
        {"match by name", Behavior::MatchByName, 0xFFFFFFFF, 10, 20, 30, 40},
        {"reset the others", Behavior::MatchByNameResetOthers, 0xFFFFFFFF, 10, 2, 30, 4},
        // b's category does not pass: it is neither copied nor reset.
        {"reset the others under a mask", Behavior::MatchByNameResetOthers, 2, 10, 20, 30, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = makeMatchTree();
        // Moves the two properties the source lacks off their defaults; otherwise a reset would
        // look the same as leaving them alone.
        setValue(*target, "R.b", Variant(20));
        setValue(*target, "R.d.y", Variant(40));
        target->assign(source, c.behavior, Filter(c.mask));
        EXPECT_EQ(valueAt(*target, "R.a"), Variant(c.a));
        EXPECT_EQ(valueAt(*target, "R.b"), Variant(c.b));
        EXPECT_EQ(valueAt(*target, "R.c.x"), Variant(c.x));
        EXPECT_EQ(valueAt(*target, "R.d.y"), Variant(c.y));
        EXPECT_EQ(target->findParameter(Path("R.z")), nullptr);
    }

    auto target = makeMatchTree();
    setValue(*target, "R.a", Variant(11));
    setValue(*target, "R.b", Variant(22));
    setValue(*target, "R.c.x", Variant(33));
    // Filter(4) reaches b but not a, so b goes from 22 to its default 2 while a keeps 11.
    target->reset(false, Filter(4));
    EXPECT_EQ(valueAt(*target, "R.a"), Variant(11));
    EXPECT_EQ(valueAt(*target, "R.b"), Variant(2));
    // With true the reset goes down into the children, taking c.x from 33 to 3, and the default
    // filter lets a through as well.
    target->reset(true);
    EXPECT_EQ(valueAt(*target, "R.a"), Variant(1));
    EXPECT_EQ(valueAt(*target, "R.c.x"), Variant(3));
}

// Shows how the rules of a list combine. An empty list accepts everything. Once there is an
// include rule, an element needs a matching one; with exclude rules alone, whatever they do not
// match passes. A matching exclude rule wins over an include.
TEST(FilterList, AcceptsByIncludeAndExcludeRules)
{
    const Filter includeParameters(0xFFFFFFFF, Filter::Include, ElementType::Parameter);
    const Filter includeAny(0xFFFFFFFF, Filter::Include, ElementType::Any);
    // The backslash makes the dot literal, so the last name has to be exactly "volume", whatever
    // stands before it.
    const Filter excludeVolume(0xFFFFFFFF, Filter::Exclude, ElementType::Parameter, R"(.*\.volume)");
    const Filter excludeMute(0xFFFFFFFF, Filter::Exclude, ElementType::Parameter, R"(.*\.mute)");
    // The trailing .* also matches nothing, so this pattern covers the speaker object itself as
    // well as what lies below it.
    const Filter includeSpeaker(0xFFFFFFFF, Filter::Include, ElementType::Any, R"(audiodevices\.speaker.*)");
    struct Case {
        const char* name;
        FilterList list;
        const char* path;
        ElementType type;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"empty list", FilterList(), "a.b", ElementType::Object, true},
        {"include parameters: a parameter", FilterList({includeParameters}), "a.b", ElementType::Parameter, true},
        {"include parameters: an object", FilterList({includeParameters}), "a", ElementType::Object, false},
        {"include parameters: a signal", FilterList({includeParameters}), "a.s", ElementType::Signal, false},
        {"exclude only: others pass", FilterList({excludeVolume}), "a.mute", ElementType::Parameter, true},
        {"exclude only: a match is refused", FilterList({excludeVolume}), "a.volume", ElementType::Parameter, false},
        {"exclude applies to its type only", FilterList({excludeVolume}), "a.volume", ElementType::Signal, true},
        // The pattern must match the whole path text.
        {"no partial match", FilterList({excludeVolume}), "a.volumeUp", ElementType::Parameter, true},
        {"include any, exclude one", FilterList({includeAny, excludeVolume}), "a.volume", ElementType::Parameter, false},
        // Any matching exclude rule refuses, not only the last one.
        {"first of two excludes", FilterList({includeAny, excludeVolume, excludeMute}), "a.volume",
         ElementType::Parameter, false},
        {"second of two excludes", FilterList({includeAny, excludeVolume, excludeMute}), "a.mute",
         ElementType::Parameter, false},
        {"include by pattern", FilterList({includeSpeaker}), "audiodevices.speaker.mute", ElementType::Parameter, true},
        {"include by pattern, other path", FilterList({includeSpeaker}), "audiodevices.state", ElementType::Parameter,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.list.accepts(Path(c.path), c.type), c.accepted);
    }

    // A signal does not fit the type of the first rule, so the second one decides.
    const FilterList list({includeParameters, includeAny});
    // Starts at the local filter, not at the list's own copy, so the check below holds only if
    // accepts writes the address of the rule inside the list. That address is good only as long as
    // the list lives.
    const Filter* matched = &includeAny;
    EXPECT_TRUE(list.accepts(Path("a.b"), ElementType::Signal, &matched));
    EXPECT_EQ(matched, &list.getRules()[1]);
    // With no rule to name, accepts has to set the pointer to null rather than leave the earlier
    // match in it.
    EXPECT_TRUE(FilterList().accepts(Path("a"), ElementType::Object, &matched));
    EXPECT_EQ(matched, nullptr);

    // A copied rule owns its own pattern.
    Filter copy = excludeVolume;
    EXPECT_TRUE(copy.matches("x.volume", ElementType::Parameter));
    EXPECT_NE(copy.pattern.get(), excludeVolume.pattern.get());
    // Categories pass when they share a bit with the mask: 0x10 lies within 0xFFFFFFFF, while 2 &
    // 4 is 0.
    EXPECT_TRUE(copy.matchesCategories(0x10));
    EXPECT_FALSE(Filter(2).matchesCategories(4));
}

// Three filters run one after another on the same tree, each starting from what the one before
// left, and the log shows exactly what went.
TEST(ObjectFilter, PrunesTheTree)
{
    // Include everything but one property: exactly that property goes.
    auto tree = makeAudioDevicesTree();
    Log log;
    RecordingObjectSubscriber subscribers[1];
    attach(subscribers, log);
    tree->subscribe(&subscribers[0], true);
    // The include rule is needed for the rest to stay only once a list has includes; here it
    // accepts objects and signals too, so the exclude rule alone decides what goes.
    tree->filter(FilterList({Filter(0xFFFFFFFF, Filter::Include, ElementType::Any),
                             Filter(0xFFFFFFFF, Filter::Exclude, ElementType::Parameter, R"(audiodevices\.speaker\.volume)")}));
    EXPECT_EQ(log, (Log{"s0 /audiodevices/speaker/volume Parameter Removed"}));
    EXPECT_EQ(tree->findParameter(Path("audiodevices.speaker.volume")), nullptr);
    EXPECT_NE(tree->findParameter(Path("audiodevices.speaker.mute")), nullptr);
    EXPECT_NE(tree->findSignal(Path("audiodevices.hiddevice.inputreport")), nullptr);

    // With only an include rule for parameters no child object stays; the root's own
    // properties do, its signals do not.
    log.clear();
    tree->filter(FilterList({Filter(0xFFFFFFFF, Filter::Include, ElementType::Parameter)}));
    // The root's signals go first, then its children. A removed child is told once; the properties
    // that vanish with it get no messages of their own.
    EXPECT_EQ(log, (Log{"s0 /audiodevices/initDevice Signal Removed", "s0 /audiodevices/initDeviceResult Signal Removed",
                        "s0 /audiodevices/speaker Object Removed", "s0 /audiodevices/hiddevice Object Removed"}));
    EXPECT_TRUE(tree->getObjects().empty());
    EXPECT_NE(tree->findParameter(Path("audiodevices.state")), nullptr);

    // An empty list changes nothing.
    log.clear();
    tree->filter(FilterList());
    EXPECT_TRUE(log.empty());
}

// Records the upgrades it is asked for.
class RecordingVersion : public ObjectVersion {
public:
    RecordingVersion(uint32_t major, uint32_t minor, Log& log) : ObjectVersion(major, minor), m_log(log) {}
    // Only writes down the call and leaves the target as it is. It reads the source's version
    // without a null check, so it may be called only where the source has one.
    void upgrade(Object& target, const Object& source) override
    {
        m_log.push_back(target.getName() + " " + std::to_string(getMajor()) + "." + std::to_string(getMinor()) +
                        " from " + std::to_string(source.getVersion()->getMajor()) + "." +
                        std::to_string(source.getVersion()->getMinor()));
    }

private:
    // Held by reference, so the log must outlive every version that writes to it.
    Log& m_log;
};

// migrate is called on the newer side's candidate, here, with there as the old data. An upgrade is
// expected only when both matched children have a version and the one here is higher.
TEST(ObjectMigrate, UpgradesWhereThisVersionIsNewer)
{
    struct Version {
        uint32_t major, minor;
    };
    struct Case {
        const char* name;
        std::optional<Version> here;
        std::optional<Version> there;
        bool upgraded;
    };
    // The major number is compared first: 1.5 does not beat 2.0 although its minor number is
    // larger. The minor number decides only between equal majors, as with 2.1 over 2.0.
    const std::vector<Case> cases = {
        {"2.0 over 1.5", Version{2, 0}, Version{1, 5}, true},
        {"1.5 over 2.0", Version{1, 5}, Version{2, 0}, false},
        {"equal versions", Version{2, 0}, Version{2, 0}, false},
        {"newer minor", Version{2, 1}, Version{2, 0}, true},
        {"no version here", std::nullopt, Version{1, 0}, false},
        {"no version there", Version{1, 0}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the trees, so it is destroyed after them and the references in their
        // versions stay good.
        Log log;
        // An absent version becomes a null pointer, which is how an object without a version is
        // built.
        const auto version = [&](const std::optional<Version>& v) -> std::shared_ptr<ObjectVersion> {
            return v ? std::make_shared<RecordingVersion>(v->major, v->minor, log) : nullptr;
        };
        // The versions sit on the child; the roots have none, and the child is still visited.
        Object here("R", nullptr, nullptr);
        here.addObject(Object("c", nullptr, version(c.here)));
        // Has the highest version of all but no partner of that name in there, so it must add
        // nothing to the log. An upgrade of it would break the expected size of 0 or 1.
        here.addObject(Object("unmatched", nullptr, version(Version{9, 9})));
        Object there("R", nullptr, nullptr);
        there.addObject(Object("c", nullptr, version(c.there)));
        here.migrate(there);
        EXPECT_EQ(log.size(), c.upgraded ? 1u : 0u);
        if (c.upgraded) {
            EXPECT_EQ(log[0], "c " + std::to_string(c.here->major) + "." + std::to_string(c.here->minor) + " from " +
                                  std::to_string(c.there->major) + "." + std::to_string(c.there->minor));
        }
    }
}

} // namespace
