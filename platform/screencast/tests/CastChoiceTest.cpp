// The person's choice as one record of the user's settings, and the rules that decide which token a
// start restores and what is kept after it.
#include <screencast/CastChoice.h>

#include <gtest/gtest.h>

using platform::screencast::CastChoice;

namespace {

CastChoice choice(const char* kind, const char* token, const char* name = "")
{
    return {QString::fromUtf8(kind), QString::fromUtf8(name), QString::fromUtf8(token)};
}

TEST(CastChoice, AKeptChoiceIsOneRecordReadBackAsItWas)
{
    const CastChoice kept[] = {choice("screen", "1a3d56fa-5d71-48a9-a19d-d1cdd04da795"),
                               choice("window", "remotedesktop:stand-in", "Budget, 2027 — draft"),
                               choice("window", "a token with spaces, and commas", "Yellow rig sheet")};
    for (const CastChoice& c : kept) {
        SCOPED_TRACE(c.record().toStdString());
        EXPECT_FALSE(c.record().contains(QLatin1Char('\n')));
        EXPECT_EQ(CastChoice::fromRecord(c.record()), c);
    }
    // A choice not to be kept, or none, leaves no record.
    EXPECT_EQ(choice("window", "", "Yellow rig sheet").record(), QString());
    EXPECT_EQ(CastChoice().record(), QString());
}

TEST(CastChoice, ALineThatIsNoRecordKeepsNothing)
{
    for (const char* line : {"", "screen", "screen ", "desktop 1a3d56fa", " 1a3d56fa", "window  Yellow"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(CastChoice::fromRecord(QString::fromUtf8(line)).kept());
    }
}

// Which token a start restores: never another choice than the one the share shows, or the one kept.
TEST(CastChoice, AStartRestoresOnlyTheShareOwnChoiceOrTheKeptOne)
{
    const CastChoice keptScreen = choice("screen", "kept-screen");
    const struct {
        const char* what;
        CastChoice kept;
        CastChoice share;
        bool newChoiceAsked;
        const char* token; // "" : the dialog asks
    } cases[] = {
        {"a new share takes the kept choice", keptScreen, {}, false, "kept-screen"},
        {"nothing kept: the dialog", {}, {}, false, ""},
        {"a new choice asked for: the dialog", keptScreen, {}, true, ""},
        {"the share's own window, not kept, started anew: the dialog", keptScreen, choice("window", ""), false, ""},
        {"the share's own kept window started anew: its token", keptScreen, choice("window", "own-window"), false,
         "own-window"},
        {"a new choice asked for during the share: the dialog", keptScreen, choice("window", "own-window"), true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CastChoice::tokenForStart(c.kept, c.share, c.newChoiceAsked), QString::fromUtf8(c.token));
    }
}

// What is kept after a start: the choice it showed where the desktop handed a token out with it, else
// nothing (a choice not to be remembered replaces the one kept before).
TEST(CastChoice, AChoiceNotToBeRememberedKeepsNothing)
{
    EXPECT_EQ(CastChoice::keptAfterStart(choice("window", "new-token")), choice("window", "new-token"));
    EXPECT_FALSE(CastChoice::keptAfterStart(choice("window", "")).made());
    EXPECT_FALSE(CastChoice::keptAfterStart(CastChoice()).made());
}

} // namespace
