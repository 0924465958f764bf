#pragma once

#include "calendar/CalendarListModel.h"

#include <gtest/gtest.h>

#include <QDateTime>

// The two meetings the end-to-end tests put in the calendar ("Standup" with a Zoom link for an
// hour, then "Planning" without a link), as the client's list shows them: times in local "HH:mm".
inline void expectStandupThenPlanning(const client::CalendarListModel& model, const QDateTime& standup,
                                      const QDateTime& planning)
{
    auto clock = [](const QDateTime& utc) { return utc.toLocalTime().toString(QStringLiteral("HH:mm")); };
    EXPECT_EQ(model.get(0).value("subject").toString(), "Standup");
    EXPECT_EQ(model.get(0).value("startTime").toString(), clock(standup));
    EXPECT_EQ(model.get(0).value("endTime").toString(), clock(standup.addSecs(3600)));
    EXPECT_EQ(model.get(0).value("onlineLink").toString(), "https://example.zoom.us/j/987654321");
    EXPECT_EQ(model.get(0).value("onlineLinkSource").toString(), "Zoom");
    EXPECT_EQ(model.get(1).value("subject").toString(), "Planning");
    EXPECT_EQ(model.get(1).value("startTime").toString(), clock(planning));
    EXPECT_EQ(model.get(1).value("onlineLink").toString(), "");
}
