// Level mapping and filtering, handler order, log statements.
#include "RecordingHandler.h"

#include <lol/lol.h>

#include <gtest/gtest.h>

namespace {

// Two process-wide recorders, added once for the whole test program (global handlers cannot
// be removed), plus a fresh own handler per test.
struct Globals {
    std::vector<std::string> order;
    std::shared_ptr<RecordingHandler::Sink> first = std::make_shared<RecordingHandler::Sink>();
    std::shared_ptr<RecordingHandler::Sink> second = std::make_shared<RecordingHandler::Sink>();
};

Globals& globals()
{
    // The initializer runs once, however many tests call this. Running it again would add more
    // recorders to a list that has no removal.
    static Globals* g = [] {
        auto* made = new Globals;
        made->first->name = "global-first";
        made->second->name = "global-second";
        lol::addGlobalHandler(std::make_unique<RecordingHandler>(made->first));
        lol::addGlobalHandler(std::make_unique<RecordingHandler>(made->second));
        return made;
    }();
    return *g;
}

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Discards what earlier tests left in the shared sinks. The first call also registers the
        // global recorders, before the test logs anything.
        globals().first->take();
        globals().second->take();
        own->name = "own";
        logger.addHandler(std::make_unique<RecordingHandler>(own));
    }
    void TearDown() override
    {
        // The limit is process-wide and would carry over into the next test.
        lol::setMaxLogLevel(9);
        // The global sinks outlive the test, while the vector they were pointed at is local to its
        // body.
        globals().first->order = nullptr;
        globals().second->order = nullptr;
    }

    std::shared_ptr<RecordingHandler::Sink> own = std::make_shared<RecordingHandler::Sink>();
    lol::Logger logger;
};

} // namespace

TEST_F(Dispatch, LevelsEightAndNineMapAndFilter)
{
    struct Case {
        int maxLevel;
        int logged;
        bool written;
        int writtenLevel;
        std::string writtenText;
    };
    // The limit applies to the level after mapping: 8 becomes 6 and passes a limit of 6, while 9
    // becomes 7 and is held back by it. The prefix is added for 9 only, so a plain 7 would not
    // have it.
    const std::vector<Case> cases = {
        {6, 8, true, 6, "m"},
        {6, 9, false, 0, ""},
        {6, 7, false, 0, ""},
        {6, 6, true, 6, "m"},
        {7, 9, true, 7, "[Developer]:m"},
        {8, 9, true, 7, "[Developer]:m"},
        {9, 9, true, 7, "[Developer]:m"},
        {9, 8, true, 6, "m"},
        {0, 1, false, 0, ""},
        {0, -5, true, -5, "m"}, // negative levels are never filtered out
        {3, 42, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.maxLevel << " logged " << c.logged);
        lol::setMaxLogLevel(c.maxLevel);
        logger.log("m", c.logged);
        auto lines = own->take();
        auto global = globals().first->take();
        // The second recorder is emptied as well, though its lines are not compared, so that
        // nothing piles up from case to case.
        globals().second->take();
        if (!c.written) {
            EXPECT_TRUE(lines.empty());
            EXPECT_TRUE(global.empty());
            continue;
        }
        // An assertion that stops the test, as the next lines index the first element.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, c.writtenLevel);
        EXPECT_EQ(lines[0].message, c.writtenText);
        ASSERT_EQ(global.size(), 1u);
        EXPECT_EQ(global[0].message, c.writtenText);
    }
}

// A new global handler is linked in at the head of the list, so the one added last is called
// first. The logger's own handlers come before the list.
TEST_F(Dispatch, OwnHandlersFirstThenGlobalsNewestFirst)
{
    std::vector<std::string> order;
    own->order = &order;
    globals().first->order = &order;
    globals().second->order = &order;
    logger.log("x", 6);
    own->order = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"own", "global-second", "global-first"}));
}

// The pieces of a statement collect in the logger's stream and go out as one message when the
// statement ends. Were the stream not emptied, "second" would still carry the text of the first
// statement.
TEST_F(Dispatch, StatementIsOneMessageAndStreamStartsEmptyAgain)
{
    lol::LogRecord(lol::Warning, logger) << "[A::b] " << 42 << ' ' << 1.5 << " x";
    lol::LogRecord(lol::Info, logger) << "second";
    lol::LogRecord(lol::Info, logger); // an empty statement logs an empty message
    auto lines = own->take();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, 4);
    EXPECT_EQ(lines[0].message, "[A::b] 42 1.5 x");
    EXPECT_EQ(lines[1].message, "second");
    EXPECT_EQ(lines[2].message, "");
    EXPECT_TRUE(logger.stream().str().empty());
}

// Both calls go through the thread's logger, not the fixture's, so the lines are looked for in a
// global recorder.
TEST_F(Dispatch, ThreadLoggerAndPrintfStyle)
{
    lol::logf(lol::Error, "[X::y] %d items in %s", 3, "queue");
    LOL_INFO << "[X::z] " << "done";
    auto global = globals().first->take();
    ASSERT_EQ(global.size(), 2u);
    EXPECT_EQ(global[0].level, 3);
    EXPECT_EQ(global[0].message, "[X::y] 3 items in queue");
    EXPECT_EQ(global[1].message, "[X::z] done");
    EXPECT_TRUE(lol::hasHandlers(lol::getThreadLogger()));
    // The logger is created on first use and then kept, so repeated calls on one thread return the
    // same object.
    EXPECT_EQ(&lol::getThreadLogger(), &lol::getThreadLogger());
}

TEST_F(Dispatch, MessagesPassBytesThroughUnchanged)
{
    // Control characters and bytes outside ASCII, among them 0xff, which never occurs in valid
    // UTF-8: the logger neither checks nor escapes the text.
    const std::string bytes = "caf\xc3\xa9 \x01\xff tab\there";
    logger.log(bytes, 6);
    auto lines = own->take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, bytes);
}
