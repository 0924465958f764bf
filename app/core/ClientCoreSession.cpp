// The established connection: joining the connection thread's session reports to the core, the
// about data and the core's signals; the one-time steps of a connection; the product-model switch.
#include "core/ClientCore.h"

#include "settings/AboutInfo.h"
#include "startup/IClientApplication.h"
#include "settings/FeatureSettings.h"
#include "connection/network/SecondContentControl.h"
#include "connection/BaseUnitConnectionThread.h"
#include "eds/DesktopInterface.h"

#include <lol/lol.h>
#include <lol/QtStream.h>

#include <exception>

// Ties a connection thread to the core once its session stands. mpJoinEstablishedSession connects
// the thread's signals to setters of the about data, to handlers of the core and to the core's own
// signals, which pass a report on. It may run again for the same thread, so it remakes the
// connections each time but takes the one-time steps only while mvIsConnectedWithBaseUnit is
// false. The product-name handler looks up the current thread's services and sets the
// second-content control by the room's model. Without a thread or a lookup all services are null,
// so callers check the one they need.
ClientCoreSessionServices ClientCore::mfSessionServices() const
{
    if (!mpConnectionThread || !mvSessionLookup)
        return ClientCoreSessionServices();
    return mvSessionLookup(mpConnectionThread.get());
}

void ClientCore::mpJoinEstablishedSession()
{
    BaseUnitConnectionThread* thread = mpConnectionThread.get();
    if (!thread)
        return;
    // Stands above the one-time check at the end, so it runs on each establishment, a repeated one
    // included, and before the moderation handlers are connected.
    mpCreateModeration();
    // Types of the core's signals that other threads' callbacks emit towards GUI-thread receivers.
    qRegisterMetaType<ClientCore::HostFlowEvent>("ClientCore::HostFlowEvent");
    // A queued connection copies its arguments through the meta-type system and finds them by type
    // name; for an unregistered type Qt prints a warning and does not deliver the call.
    // Registering the same type again on a later establishment does no harm.
    qRegisterMetaType<std::string>("std::string");
    // A repeated establishment of the same thread must not double the handlers: drop what the
    // previous call made before making it again (connections of a deleted thread are already gone).
    for (const QMetaObject::Connection& connection : qAsConst(mvSessionConnections))
        disconnect(connection);
    // Without this the list would keep the dead handles and grow with each establishment.
    mvSessionConnections.clear();
    // Each connection to the thread made here has to go through add. One made with a bare connect
    // would survive the loop above, and its handler would run twice per signal after a second
    // establishment.
    auto add = [this](QMetaObject::Connection connection) { mvSessionConnections.append(connection); };
    using T = BaseUnitConnectionThread;
    // The lambdas below capture this raw pointer, not the owner. The AboutInfo object must
    // therefore stay the same one for as long as these connections exist.
    client::AboutInfo* about = info.get();

    // Connects signal to signal, so the report leaves the core unchanged. The opposite report goes
    // to a handler instead, because the core has work of its own to do there.
    add(connect(thread, &T::sgIsOnDisplay, this, &ClientCore::sgIsOnDisplay));
    add(connect(thread, &T::sgIsNotOnDisplay, this, &ClientCore::mpIsNotOnDisplay));
    add(connect(thread, &T::sgProtocolTypeChanged, this,
                [this](BaseUnitConnection::ProtocolType type) { mpOnProtocolTypeChanged(int(type)); }));
    add(connect(thread, &T::sgUserMessage, this, &ClientCore::mpOnUserMessage));
    add(connect(thread, &T::sgConnectionIDAvailable, this, [about](QString id) { about->setConnectionId(id); }));
    add(connect(thread, &T::sgNativeResolutionChanged, this, &ClientCore::mpOnNativeResolutionChanged));
    add(connect(thread, &T::sgBaseUnitVersionNumberChanged, this,
                [about](QString version) { about->setBaseUnitVersion(version); }));
    add(connect(thread, &T::sgVersionOfHardwareChanged, this,
                [about](QString version) { about->setBaseUnitHardwareVersion(version); }));
    // The about data takes the product name before the product-model handler runs for it.
    add(connect(thread, &T::sgBaseUnitProductNameChanged, this,
                [about](QString name) { about->setBaseUnitProductName(name); }));
    add(connect(thread, &T::sgBaseUnitProductNameChanged, this, &ClientCore::mpOnProductNameChanged,
                Qt::DirectConnection));
    // The direct connection runs the lambda inside the emit, in the emitting thread, so the number
    // of streams is stored by the time the emit returns.
    add(connect(
        thread, &T::sgBaseUnitNumberOfStreamsChanged, this, [this](int streams) { mvBaseUnitNumberOfStreams = streams; },
        Qt::DirectConnection));
    add(connect(thread, &T::sgBaseUnitSerialNumberChanged, this,
                [about](QString serial) { about->setBaseUnitSerialNumber(serial); }));
    // All three addresses are plain strings, so a swapped order would still compile. The order is
    // wired, access point, client mode, here and in the setter.
    add(connect(thread, &T::sgBaseUnitIPAddressesChanged, this,
                [about](QString wired, QString accessPoint, QString clientMode) {
                    about->setBaseUnitIPAddresses(wired, accessPoint, clientMode);
                }));
    add(connect(thread, &T::sgSonicHandoffSupportChanged, this, &ClientCore::sonicHandoffSupportChanged));
    add(connect(thread, &T::sgVersionOfButtonFirmwareOnBaseUnitChanged, this,
                [about](QString version) { about->setVersionOfButtonFirmwareOnBaseUnit(version); }));
    add(connect(thread, &T::sgVersionOfClientSoftwareOnBaseUnitChanged, this,
                [about](QString version) { about->setVersionOfClientSoftwareOnBaseUnit(version); }));
    add(connect(thread, &T::sgStartModerationAccepted, this, &ClientCore::mpOnStartModeration));
    add(connect(thread, &T::sgStartModerationDeclined, this, &ClientCore::mpOnStartModerationDeclined));
    add(connect(thread, &T::sgStopModerationReply, this, &ClientCore::mpOnStopModeration));
    add(connect(thread, &T::sgSourceNotificationsEvent, this, &ClientCore::mpOnSourceNotificationsEvent));
    add(connect(thread, &T::sgDisplayNotificationEvent, this, &ClientCore::mpOnDisplayNotificationEvent));
    add(connect(thread, &T::sgNewThumbnailReceived, this, &ClientCore::mpOnNewThumbnailReceived));
    add(connect(thread, &T::sgModerationWallpaperNotification, this, &ClientCore::mpOnModerationWallpaperNotification));
    add(connect(thread, &T::sgModerationModuleNegotiated, this, &ClientCore::mpOnModerationModuleNegotiated));
    add(connect(thread, &T::sgIsModeratorExist, this, &ClientCore::mpOnModeratorExist));
    add(connect(thread, &T::sgFileAvailable, this, &ClientCore::mpOnFileAvailable));
    add(connect(thread, &T::sgShowNextSlide, this, &ClientCore::mpOnShowNextSlide));
    add(connect(thread, &T::sgShowPreviousSlide, this, &ClientCore::mpOnShowPreviousSlide));
    add(connect(thread, &T::sgContentSourceEventNotify, this, &ClientCore::sgContentSourceEventNotify));
    add(connect(thread, &T::sgScreenRecordingPermissionDenied, this, &ClientCore::mpOnScreenRecordingPermissionDenied));
    add(connect(thread, &T::sgShareOff, this, &ClientCore::mpOnShareOff));
    // Kept for mfShareLostItsPicture, which compares it with ShareOff::PictureLost while the
    // display state is kRemovingFromDisplay.
    add(connect(thread, &T::sgShareTakenBack, this, [this](int cause) { mvTakeBackCause = cause; }));
    // The connection has already resumed the share, so only the core's flag follows. Going through
    // mpPauseSharing instead would send the connection a resume request for its own report.
    add(connect(thread, &T::sgPausedShareResumedByRequest, this,
                [this] { mpSetSharingPaused(false, "a share request resumed it"); }));
    add(connect(thread, &T::sgExtendedDesktopRefused, this, &ClientCore::mpOnExtendedDesktopRefused));
    add(connect(thread, &T::sgExtendedDesktopSharedChanged, this, &ClientCore::mpOnExtendedDesktopSharedChanged));
    add(connect(thread, &T::sgRoomDockStatusUpdate, this, [](bool inUse) {
        LOL_DEBUG << "[ClientCore] Roomdock " << (inUse ? "in use" : "not in use");
    }));
    add(connect(thread, &T::numberOfDisplaysChanged, this, &ClientCore::numberOfDisplaysChanged));
    add(connect(thread, &T::displayInfoReceived, this, &ClientCore::displayInfoReceived));
    add(connect(thread, &T::peripheralInfoUpdated, this, &ClientCore::mpOnPeripheralInfoUpdated));
    add(connect(thread, &T::roomDockStatusUpdated, this, &ClientCore::mpOnRoomDockStatusUpdated));
    add(connect(thread, &T::sgCapturedScreenLost, this, [this](EDSExtendedDesktopMode mode) {
        // A report that comes after the share ended (Stop restores the desktop the share extended)
        // names no screen of a share: nothing is told.
        if (!mfIsShareGoing()) {
            LOL_DEBUG << "[ClientCore] Capture mode " << int(mode) << " reported with no share going: nothing lost.";
            return;
        }
        LOL_INFO << "[ClientCore] The captured screen is lost; the capture goes on in mode " << int(mode);
        emit sgCapturedScreenLost();
    }));

    // One-time steps of this connection (the life cycle clears the flag when the connection goes).
    if (mvIsConnectedWithBaseUnit)
        return;
    // Type 3 also arms mvIgnoreNextCompositionSwitch, so the first composition change after this
    // step does not reach the connection thread.
    mpSetCapturingEngineType(3);
    setAppConferenceStatisticCallbacks();
    setHostRoleStateCallbacks();
}

void ClientCore::mpSetCapturingEngineType(int type)
{
    // An equal type changes nothing: the thread is not told again and the composition flag is not
    // armed again.
    if (type == mvCapturingEngineType)
        return;
    mvCapturingEngineType = type;
    if (mpConnectionThread)
        mpConnectionThread->mpSetCapturingEngineType(EDSCapturingEngineType(type));
    // Types 2 and 3 arm a flag that mpOnCompositionChanged uses up: the next real change is
    // recorded but triggers no mpBackupComposition, and the one after it does again. Other types
    // leave the flag as it is, so an armed one stays armed until a change comes.
    if (type == 2 || type == 3)
        mvIgnoreNextCompositionSwitch = true;
}

void ClientCore::mpOnProtocolTypeChanged(int protocolType)
{
    mvProtocolType = protocolType;
}

void ClientCore::mpOnNativeResolutionChanged(QSize nativeResolution)
{
    // Stored before the call that can throw, so the core knows the new resolution even if the
    // extended desktop could not take it.
    mvNativeResolution = nativeResolution;
    // This runs as a slot, and Qt does not support exceptions that escape a slot into its signal
    // delivery, so a failure ends here as a warning.
    try {
        edscommon::desktopinterface::setExtendedDesktopSize(nativeResolution);
    } catch (const std::exception& error) {
        LOL_WARNING << "[ClientCore::mpOnNativeResolutionChanged] " << error.what();
    }
}

// Runs in the emitting thread (direct connection); the thread object lives in the GUI thread.
void ClientCore::mpOnProductNameChanged(const QString& productName)
{
    // Exact, case-sensitive names as reported (not the display names of the about data).
    const bool model = productName == QLatin1String("TK-4") || productName == QLatin1String("TK-6") ||
                       productName == QLatin1String("TK-9");
    // Set ahead of the lookup, so the core remembers the model even when the session offers no
    // second-content control. In that case the method returns early and conferenceViewAvailable is
    // not emitted.
    mvRoomMixesSecondContent = model;
    // The local shared_ptr keeps the control alive through the calls below, even if the session
    // lets go of it meanwhile.
    const std::shared_ptr<client::SecondContentControl> control = mfSessionServices().secondContentControl;
    if (!control)
        return;
    IClientApplication* application = IClientApplication::instance();
    // Built afresh for each report, so it works on the settings the application has now, or on
    // null when there is no application.
    const client::FeatureSettings features(nullptr, application ? application->getApplicationSettings() : nullptr);
    // Each switch needs the model and a condition of its own. "TK-6" with feature 5 on and the
    // host flow off gives true here and false for the capturing; "tk-6" is no match, so both
    // become false and the signal carries false.
    control->setUsingMixedStreamV2(model && features.isFeature5Enabled());
    control->setSecondContentCapturing(model && mvHostFlowEnabled);
    emit conferenceViewAvailable(model);
}
