#pragma once

// A Base Unit list with the model tester attached for its whole life, and small builders of the
// entries that scans and network discovery produce.
#include "discovery/BaseunitListModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace findertest {

inline BaseunitListModel::Item scanned(const char* bssid, int quality, int rssi, const char* serial = "",
                                       const char* name = "")
{
    BaseunitListModel::Item item;
    item.bssid = bssid;
    item.ssid = QStringLiteral("SSID-%1").arg(bssid);
    item.wifiLinkQuality = quality;
    item.rssi = rssi;
    item.serialNumber = serial;
    item.meetingRoomName = name;
    return item;
}

inline BaseunitListModel::Item discovered(const char* guid, const char* serial, const char* name,
                                          const char* wiredIP = "")
{
    BaseunitListModel::Item item;
    item.bssid = guid;
    item.serialNumber = serial;
    item.meetingRoomName = name;
    item.wiredIP = wiredIP;
    item.networkDiscovered = true;
    return item;
}

// Runs what the store posted: a writer on another thread posts the emission of its signals, and
// those reach the slots as further posted calls. Each round runs only what was posted before it
// began: three rounds cover the two steps once no writer is busy any more.
inline void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
}

// The values of one role, row by row.
inline QStringList column(const BaseunitListModel& model, const char* role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.get(row).value(QLatin1String(role)).toString();
    return values;
}

class ListModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        model = std::make_shared<BaseunitListModel>();
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        tester.reset();
        model.reset();
    }

    std::shared_ptr<BaseunitListModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace findertest
