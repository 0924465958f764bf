// The rules of a share's progress, as orders of events: what makes it "on display", what fails it,
// and what is ignored.
#include "upserver/pipeline/UPOutputElement.h"
#include "upserver/streaming/ShareProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using upserver::ShareProgress;

struct Row {
    const char* events; // one letter each, in order (legend below)
    const char* reports;  // "S" sharing, "F" failed, in order
};

// k usable keys, K unusable keys, r requested, e ended, s shown, h hidden,
// u link up, f frame sent, x link attempt failed, o the keys are overdue.
std::string run(const std::string& events)
{
    std::string reports;
    ShareProgress progress(ShareProgress::Reports{[&] { reports += 'S'; }, [&](const char*, bool) { reports += 'F'; }});
    for (char e : events) {
        switch (e) {
        case 'k': progress.setKeys(ShareProgress::Keys::Usable); break;
        case 'K': progress.setKeys(ShareProgress::Keys::Unusable); break;
        case 'r': progress.requested(); break;
        case 'e': progress.ended(); break;
        case 's': progress.shown(true); break;
        case 'h': progress.shown(false); break;
        case 'u': progress.linkEvent(UPOutputElement::LinkUp); break;
        case 'f': progress.linkEvent(UPOutputElement::FrameSent); break;
        case 'x': progress.linkEvent(UPOutputElement::LinkFailed); break;
        case 'o': progress.keysOverdue(); break;
        default: ADD_FAILURE() << "unknown event " << e;
        }
    }
    return reports;
}

TEST(ShareProgress, ReportsOnDisplayOnlyWhenFramesGoOutAndFailsWhenTheDataPlaneCannotCarryIt)
{
    const Row rows[] = {
        {"kursf", "S"},    // the usual order
        {"kusrf", "S"},    // shown before the request was seen: the frame still counts after both
        {"kurf", ""},      // not shown by the Base Unit: a frame is no share
        {"krsf", ""},      // a frame without the accept: not up
        {"kursff", "S"},   // reported once
        {"kurfs", ""},     // a frame from before the Base Unit showed the content does not count
        {"kursfhsf", "S"}, // shown again within the same share: reported once
        {"krx", "F"},      // an attempt failed while the share waits for its data connection
        {"kursfx", "SF"},  // the data connection cannot be made again in the middle of a share
        {"kx", ""},        // a failed attempt outside any share is nobody's business
        {"krex", ""},      // ...nor one after the share ended
        {"Kr", "F"},       // no usable keys: at once, before the Base Unit is asked
        {"rK", "F"},       // keys found unusable while the share waits
        {"rkusf", "S"},    // keys that arrive after the request
        {"ro", "F"},       // ...but not when they never come
        {"kro", ""},       // keys known: nothing is overdue
        {"o", ""},
        {"krxrusf", "FS"}, // after a failure, a later share works
        {"kursfersf", "SS"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(run(row.events), row.reports) << row.events;
}

} // namespace
