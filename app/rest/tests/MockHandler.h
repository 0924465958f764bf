/*
 * Stands in for the REST handler so that the routes can be tested without a client behind them.
 * Each operation is a gmock method that a test programs with ON_CALL; one left unprogrammed
 * answers with gmock's default, such as false, 0 or an empty string. The signals are not mocked:
 * they come from the base class, and a test connects to them to see what a route emits.
 */
#pragma once

#include "rest/RestApiHandler.h"

#include <gmock/gmock.h>

// The REST handler interface as a gmock object: tests program its answers.
class MockHandler : public client::RestApiHandler {
public:
    MOCK_METHOD(QImage, getContentViewImage, (), (override));
    // The argument is the picture format; the route table test expects the route to ask for
    // "JPEG".
    MOCK_METHOD(Bytes, getContentViewData, (const std::string&), (override));
    MOCK_METHOD(std::string, getButtonErrorStatus, (), (override));
    MOCK_METHOD(bool, isContentViewPossible, (), (override));
    MOCK_METHOD(bool, isContentViewActive, (), (override));
    MOCK_METHOD(std::string, getContentViewSize, (), (override));
    MOCK_METHOD(bool, getCameraState, (), (override));
    MOCK_METHOD(bool, getSpeakerState, (), (override));
    MOCK_METHOD(bool, getMicrophoneState, (), (override));
    MOCK_METHOD(bool, isModerationPossible, (), (override));
    MOCK_METHOD(std::vector<client::ModerationSource>, getModerationSources, (), (override));
    MOCK_METHOD(std::vector<client::DisplayInformation>, getModerationDisplays, (), (override));
    MOCK_METHOD(Bytes, getModerationWallpaper, (int), (override));
    MOCK_METHOD(Bytes, getModerationSourceThumbnail, (int), (override));
    MOCK_METHOD(bool, isModerationActive, (), (override));
    // A document can hold an object or an array, and a default one is null and renders as no text
    // at all.
    MOCK_METHOD(QJsonDocument, getDevices, (), (override));
    MOCK_METHOD(QJsonDocument, getShareableApps, (), (override));
    MOCK_METHOD(bool, isCaptureMore, (), (override));
    MOCK_METHOD(bool, isCaptureMoreEnabled, (), (override));
    MOCK_METHOD(std::string, getClientState, (), (override));
    MOCK_METHOD(std::string, getLedState, (), (override));
    // Bytes and not a string: the route sends them as plain text, without JSON quotes.
    MOCK_METHOD(Bytes, getUserName, (), (override));
    MOCK_METHOD(std::vector<client::ShareableDesktop>, getShareableDesktops, (), (override));
    MOCK_METHOD(bool, isVirtualDesktopSupported, (), (override));
    MOCK_METHOD(std::string, getButtonVersion, (), (override));
    // Text and not a flag, so an answer such as "?" is possible besides "true".
    MOCK_METHOD(std::string, isButtonUpToDate, (), (override));
    MOCK_METHOD(std::string, getButtonSerialNumber, (), (override));
    MOCK_METHOD(std::string, getButtonPairedWith, (), (override));
    MOCK_METHOD(std::string, getButtonPairedBy, (), (override));
    MOCK_METHOD(std::string, getClientVersion, (), (override));
    MOCK_METHOD(std::string, isClientUpToDate, (), (override));
    MOCK_METHOD(std::string, getConnectionId, (), (override));
    MOCK_METHOD(std::string, getBuildTime, (), (override));
    MOCK_METHOD(std::string, getBaseUnitVersion, (), (override));
    MOCK_METHOD(std::string, getBaseUnitModel, (), (override));
    MOCK_METHOD(std::string, getBaseUnitHardwareVersion, (), (override));
    MOCK_METHOD(QJsonDocument, getHostFlowState, (), (override));
    MOCK_METHOD(std::string, getHostFlowLayout, (), (override));
    MOCK_METHOD(std::string, getConnectionType, (), (override));
    MOCK_METHOD(QList<USBDeviceMetaData>, getConnectedDevices, (), (override));
    MOCK_METHOD(std::string, getClientProperty, (const std::string&, const std::string&), (override));
    MOCK_METHOD(std::string, getUiVersion, (), (override));
    // Answers through its two reference arguments. Unprogrammed, it leaves both as the caller set
    // them.
    MOCK_METHOD(void, getStartTestLeaveRoom, (int&, std::string&), (override));
    MOCK_METHOD(void, updateNetworkInAutoTest, (const QJsonArray&, int&, std::string&), (override));
    MOCK_METHOD(void, stopTestLeaveRoom, (), (override));
    MOCK_METHOD(bool, isHostRoleSupported, (), (override));
    MOCK_METHOD(void, requestToClaimHostRole, (bool), (override));
    MOCK_METHOD(bool, isHost, (), (override));
    MOCK_METHOD(bool, hasOtherHost, (), (override));
    MOCK_METHOD(bool, isUltrasoundIntegrationEnabled, (), (override));
    MOCK_METHOD(void, handOverCommand, (const std::string&), (override));
    // Empty text, which is also the unprogrammed answer, lets the share start; other text refuses
    // it and becomes the reply's body.
    MOCK_METHOD(std::string, shareStartRefusal, (), (override));
    // Works like shareStartRefusal(), but is asked with the upper-case keyword, such as "PAUSE".
    MOCK_METHOD(std::string, shareCommandRefusal, (const std::string&), (override));
    MOCK_METHOD(quint16, listeningPort, (), (const, override));
};
