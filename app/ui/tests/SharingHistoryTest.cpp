/*
 * Pins how the sharing history turns text into day counts and back, and how it drops old days.
 * DayHistory overrides currentDate() with a settable field, so the ten-day expiry and the recorded
 * days do not depend on the machine's clock. One test loads strings and compares serialize() with
 * what should be left; the other calls record() while moving the date forward.
 */
#include "ui/SharingHistory.h"

#include <gtest/gtest.h>

namespace {

class DayHistory : public client::SharingHistory {
public:
    QDate today{2021, 3, 12};

protected:
    QDate currentDate() const override { return today; }
};

} // namespace

TEST(SharingHistory, LoadKeepsWellFormedUnexpiredPartsInDateOrder)
{
    struct Case {
        const char* text;
        const char* kept;
    } cases[] = {
        {"2021-03-02/4,2021-03-03/2", "2021-03-03/2"},                            // 2 March + 10 days is today
        {"2021-03-10/0,2021-03-11/2/1,x/3,2021-03-11/2", "2021-03-11/2"},          // zero, three fields, bad date
        {"2021-03-11/1,2021-03-10/5", "2021-03-10/5,2021-03-11/1"},                // sorted by date
        {"2021-03-11/abc,2021-03-12/7", "2021-03-12/7"},                           // a count that is no number
        {"2021-03-11/1,2021-03-11/2", "2021-03-11/1,2021-03-11/2"},                // same day, separate entries
        {"2021-03-11/1,,2021-03-12/1", "2021-03-11/1,2021-03-12/1"},               // an empty part
        {"", ""},
    };
    for (const Case& c : cases) {
        DayHistory history;
        history.setLimit(10);
        history.load(QString::fromLatin1(c.text));
        EXPECT_EQ(history.serialize(), QString::fromLatin1(c.kept)) << c.text;
    }
}

TEST(SharingHistory, RecordCountsTodayAndDropsTheOldestDayBeyondTheLimit)
{
    DayHistory history;
    history.record(); // no limit yet: recording is off
    EXPECT_EQ(history.serialize(), QString());

    history.setLimit(10);
    history.record();
    history.record();
    EXPECT_EQ(history.serialize(), QStringLiteral("2021-03-12/2"));

    // Ten more days join the entry 2021-03-12/2, which makes eleven against a limit of 10. The
    // oldest goes, so the text runs from 13 to 22 March with one share a day.
    for (int day = 1; day <= 10; ++day) {
        history.today = QDate(2021, 3, 12).addDays(day);
        history.record();
    }
    EXPECT_EQ(history.size(), 10);
    EXPECT_TRUE(history.serialize().startsWith(QStringLiteral("2021-03-13/1,")));
    EXPECT_TRUE(history.serialize().endsWith(QStringLiteral(",2021-03-22/1")));
}
