/*
 * Pins down how a Path is built from texts and name lists, how it is indexed, printed, edited and
 * ordered, and how a PathWalker steps along one. Broken preconditions raise Assert, and their
 * messages are compared by their beginning only, which leaves the tail open. Positions count from
 * 0, both in the path and in the walker's depth.
 */
#include <zkt/libbase/exception_types.h>
#include <zkt/libgenericmodel/model/path.h>
#include <zkt/libgenericmodel/model/path_walker.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace model = zkt::frameworks::genericmodel::model;
using model::Path;
using model::PathWalker;
using testing::StartsWith;
using zkt::frameworks::base::Assert;

namespace {

// Catches Assert alone, so another exception type fails the test by itself. The marker text makes
// a check that did not fire show up as a mismatch.
template <typename F>
std::string assertMessage(F&& action)
{
    try {
        action();
    } catch (const Assert& error) {
        return error.what();
    }
    return "(no Assert)";
}

// The braces end up at the iterator-range constructor, because the list's iterators cannot
// themselves be turned into strings.
std::vector<std::string> names(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

TEST(Path, SplittingTexts)
{
    struct Case {
        const char* name;
        Path path;
        std::vector<std::string> expected;
    };
    // Empty pieces between separators are dropped, so "a..b." gives a and b. An empty std::string
    // still yields one empty name, while empty or null character text yields none. With '/' as
    // separator the dot in "volume.db" is ordinary text. The flag true turns a list gathered from
    // leaf to root around.
    const std::vector<Case> cases = {
        {"doubled and trailing separators", Path(std::string("a..b.")), names({"a", "b"})},
        {"leading separator", Path(std::string(".a")), names({"a"})},
        {"empty std::string: one empty name", Path(std::string()), names({""})},
        {"empty character text: no name", Path(""), {}},
        {"null character text", Path(static_cast<const char*>(nullptr)), {}},
        {"other separator", Path("audio/volume.db", '/'), names({"audio", "volume.db"})},
        {"parent and child", Path(Path("a.b"), "c"), names({"a", "b", "c"})},
        {"names collected upward", Path(names({"leaf", "mid", "root"}), true), names({"root", "mid", "leaf"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.path.getNames(), c.expected);
        // Emptiness is about the number of names, not their length: a path holding one empty name
        // is not empty.
        EXPECT_EQ(c.path.isEmpty(), c.expected.empty());
    }
}

TEST(Path, IndexingAndTexts)
{
    const Path path("a.b.c");
    EXPECT_EQ(path.getNodeNameReverse(0), path.getLast());
    // Counting from the end, 0 is the last name; with three names, 2 lands on index 3 - 1 - 2 = 0,
    // which is "a".
    EXPECT_EQ(path.getNodeNameReverse(2), "a");
    EXPECT_EQ(path.getNodeName(1), "b");
    // Three names allow the indices 0 to 2, so 3 is the first one refused.
    EXPECT_THAT(assertMessage([&] { path.getNodeName(3); }),
                StartsWith("ZKT_CHECK failed: idx{3} <  numNodes(){3}. ExtraInfo: Path index exceeded the number of "
                           "the path elements.. (zkt::frameworks::genericmodel::model::Path::getNodeName, "
                           "zkt/src/frameworks/zkt/libgenericmodel/model/path.cpp, "));
    EXPECT_THAT(assertMessage([&] { path.getNodeNameReverse(7); }), StartsWith("ZKT_CHECK failed: idx{7} <  numNodes(){3}."));
    EXPECT_THAT(assertMessage([] { Path().getLast(); }),
                StartsWith("ZKT_CHECK failed: num{0} >  0{0}. ExtraInfo: Path is empty!!. ("));

    std::ostringstream streamed;
    streamed << Path("a.b");
    EXPECT_EQ(streamed.str(), "/a/b");
    std::ostringstream printed;
    // print adds ". " after the text that the stream operator writes.
    Path("a.b").print(printed);
    EXPECT_EQ(printed.str(), "/a/b. ");
    std::ostringstream nothing;
    nothing << Path();
    EXPECT_EQ(nothing.str(), "");

    // The empty first element of an unnamed root is left out with its separator.
    EXPECT_EQ(Path(names({"", "a", "b"}), false).toString('.'), "a.b");
    // toString puts the separator between names only, unlike streaming, which also writes a '/' in
    // front of the first.
    EXPECT_EQ(Path("a.b").toString('/'), "a/b");

    Path edited("b");
    edited.prepend("a");
    edited.append("c");
    EXPECT_EQ(edited, Path("a.b.c"));
    // The empty path is a prefix of any path, whereas a longer path is never a prefix of a shorter
    // one.
    EXPECT_TRUE(edited.startsWith(Path()));
    EXPECT_TRUE(edited.startsWith(Path("a.b")));
    EXPECT_FALSE(edited.startsWith(Path("a.c")));
    EXPECT_FALSE(Path("a.b").startsWith(edited));
}

// Names are compared one by one from the front. The first difference decides, so "a.z" comes
// before "b" despite being longer; if there is none, the shorter path is the smaller.
TEST(Path, Ordering)
{
    struct Case {
        Path a;
        Path b;
        bool less;
    };
    const std::vector<Case> cases = {
        {Path("a.b"), Path("a.b.c"), true}, {Path("a.b"), Path("a.c"), true}, {Path("b"), Path("a.z"), false},
        {Path("a.z"), Path("b"), true},     {Path("a.b"), Path("a.b"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.toString() + " < " + c.b.toString());
        // Equal paths must give false, as the ordered standard containers require of a less-than.
        EXPECT_EQ(c.a < c.b, c.less);
    }
}

TEST(PathWalker, WalksAndRefusesToPassTheEnd)
{
    // Leaving out the last of one element would leave nothing to walk, so the constructor itself
    // refuses.
    const Path one("a");
    EXPECT_THAT(assertMessage([&] { PathWalker(one, true); }),
                StartsWith("ZKT_CHECK failed: m_iEnd{1} >  1{1}. ExtraInfo: Can't exclude last path element because "
                           "path contains less than two elements.. ("));

    // Over two elements without the last, the walker starts on its last position.
    const Path two("a.b");
    PathWalker excluding(two, true);
    EXPECT_TRUE(excluding.isLast());
    EXPECT_EQ(excluding.getCurrent(), "a");
    EXPECT_THAT(assertMessage([&] { excluding.next(); }),
                StartsWith("Condition(!isLast()) is not true. ExtraInfo: Increment failed! Depth of the path exceeded "
                           "the number of the path elements.. ("));

    const Path empty;
    // Building a walker over an empty path is allowed; only reading the current name raises.
    PathWalker overEmpty(empty, false);
    EXPECT_THAT(assertMessage([&] { overEmpty.getCurrent(); }),
                StartsWith("ZKT_CHECK failed: m_depth{0} <  m_path.numNodes(){0}. ExtraInfo: Depth of the path "
                           "exceeded the number of the path elements.. ("));

    const Path long_("a.b.c.d");
    PathWalker walker(long_, false);
    // consume is all or nothing: the given names must match from the current position on and fit
    // into what is left. An empty path is refused too, although startsWith accepts one. A refusal
    // leaves the depth untouched.
    EXPECT_FALSE(walker.consume(Path("a.b.c.d.e")));
    EXPECT_FALSE(walker.consume(Path("b")));
    EXPECT_FALSE(walker.consume(Path()));
    EXPECT_EQ(walker.getDepth(), 0u);
    EXPECT_TRUE(walker.consume(Path("a.b")));
    EXPECT_EQ(walker.getCurrent(), "c");
    // From depth 2, c and d match but e runs past the end, so the walker stays on c instead of
    // stopping halfway.
    EXPECT_FALSE(walker.consume(Path("c.d.e")));
    EXPECT_EQ(walker.getCurrent(), "c");
    walker.next();
    EXPECT_TRUE(walker.isLast());
    EXPECT_EQ(walker.getCurrent(), "d");
}

} // namespace
