import QtQuick 2.12
import ClientCore 1.0

// Turns every notice of the client core and the controller into a toast (passing news) or the user
// dialog (news that waits for an answer). The kinds name the notices for automation and tests.
Item {
    id: notices
    property var toast: null
    property var dialog: null
    property var passcodeView: null
    // The last file offered for opening (annotationFileDownloaded).
    property url downloadedFile: ""
    // Whether a lost session deserves a notice: not while connecting (a wrong passcode reconnects)
    // and not after the user's own Disconnect.
    property bool announceDisconnect: false

    function eventText(code) {
        switch (code) {
        case -101: return qsTr("The sharing quality is poor. Check the network connection.")
        case -102: return qsTr("The room display is full. Ask someone to stop sharing first.")
        case -103: return qsTr("No display is attached to the Base Unit.")
        case -104: return qsTr("The moderator has started moderation.")
        case -105: return qsTr("Moderation is on: the moderator decides what is shown.")
        case -106: return qsTr("Moderation has ended.")
        case -107: return qsTr("Screen recording is not allowed for this application.")
        case -108: return qsTr("The wired network is in use because the Wi-Fi connection failed.")
        case -201: return qsTr("The Wi-Fi connection changed.")
        case -202: return qsTr("Could not join the Wi-Fi network of the Base Unit.")
        case -203: return qsTr("The Wi-Fi password is wrong.")
        default: return qsTr("Something happened on the Base Unit (code %1).").arg(code)
        }
    }
    function powerText(trigger) {
        switch (trigger) {
        case "PowerUnplugged": return qsTr("The power cable is unplugged.")
        case "LidOpened": return qsTr("The lid was opened.")
        // Nothing of the share: a share the sleep takes back is told as its end (ctrl.shareStatus).
        case "SystemSuspended": return qsTr("The computer goes to sleep.")
        case "SystemResumed": return qsTr("The computer woke up.")
        default: return trigger
        }
    }

    Connections {
        target: clientCore
        ignoreUnknownSignals: true
        function onConnectionTimeout() { toast.show("connectionTimeout", qsTr("The Base Unit did not answer in time.")) }
        function onConnectionError(error) {
            dialog.open("connectionError", qsTr("Could not connect"), ctrl.connectionErrorText(error), "", qsTr("OK"))
        }
        function onBaseUnitConnectionLost() {
            dialog.open("baseUnitConnectionLost", qsTr("Connection lost"), ctrl.connectionErrorText("ConnectionLost"),
                        "", qsTr("OK"))
        }
        function onDongleConnectionBroken() { toast.show("dongleConnectionBroken", qsTr("The connection to the Button was lost.")) }
        function onEventNotified(eventCode) {
            // A share the room refused is told once, on the session card (ctrl.shareRefusal).
            if (eventCode === -102 || eventCode === -103 || eventCode === -108)
                return
            toast.show("event" + (-eventCode), notices.eventText(eventCode))
        }
        function onExtendedDesktopNotice(notice) {
            switch (notice) {
            case ClientCore.ExtendedDesktopRefusedAtStart:
                toast.show("extendedDesktopRefused", qsTr("The extended desktop could not be added, so your screen is shared."))
                break
            case ClientCore.ExtendedDesktopRefusedWhileSharing:
                toast.show("extendedDesktopRefused", qsTr("The extended desktop could not be added. The room goes on showing your screen."))
                break
            case ClientCore.ExtendedDesktopSwitchedOff:
                toast.show("extendedDesktopOff", ctrl.shareStatus.extendedDesktopOffText)
                break
            case ClientCore.ExtendedDesktopUnavailable:
                toast.show("extendedDesktopUnavailable", qsTr("The extended desktop is not available: this display cannot be made larger for a second screen."))
                break
            case ClientCore.ExtendedDesktopUnavailableOnWayland:
                toast.show("extendedDesktopUnavailable", qsTr("The extended desktop is not available on this Wayland desktop."))
                break
            default:
                toast.show("extendedDesktopUnavailable", qsTr("The extended desktop is not available on this computer."))
                break
            }
        }
        function onShowUserMessage(msgContent, duration) {
            toast.duration = duration > 0 ? duration : 6000
            toast.show("userMessage", msgContent)
        }
        // Told once, where the passcode is typed: no notice besides it.
        function onPasscodeError() { passcodeView.errorText = ctrl.connectionErrorText("WrongPasscode") }
        function onPasscodeCorrect() { passcodeView.errorText = "" }
        function onUserLocked() {
            dialog.open("userLocked", qsTr("Too many attempts"),
                        qsTr("The passcode was wrong too often. Wait a moment, then connect again."), "", qsTr("OK"))
        }
        function onNeedRepairButton() {
            dialog.open("needRepairButton", qsTr("Pair the Button"),
                        qsTr("Plug the Button into the Base Unit to pair it again."), "", qsTr("OK"))
        }
        function onSgBaseUnitDisconnected() {
            if (notices.announceDisconnect)
                toast.show("baseUnitDisconnected", qsTr("Disconnected from the Base Unit."))
        }
        function onSgBaseunitWiFiRequirePasscode(ssid) {
            toast.show("baseunitWiFiRequirePasscode", qsTr("The Wi-Fi network %1 of the Base Unit needs its password.").arg(ssid))
        }
        function onSgNonBaseunitWiFiRequirePasscode(ssid) {
            toast.show("nonBaseunitWiFiRequirePasscode", qsTr("The Wi-Fi network %1 needs its password.").arg(ssid))
        }
        function onSgIncorrectWiFiPassword() { toast.show("incorrectWiFiPassword", qsTr("The Wi-Fi password is wrong.")) }
        function onSgWiFiConnectFailed() { toast.show("wiFiConnectFailed", qsTr("Could not join the Wi-Fi network of the Base Unit.")) }
        function onSgButtonInserted(type) { toast.show("buttonInserted", qsTr("A Button is plugged in.")) }
        function onSgButtonRemoved() { toast.show("buttonRemoved", qsTr("The Button was removed.")) }
        function onSgOnSSIDNotFound(roomName) {
            toast.show("ssidNotFound", qsTr("The Wi-Fi network of %1 is out of reach.").arg(roomName))
        }
        function onSgOnButtonErrorOccured(roomName, message) {
            dialog.open("buttonError", qsTr("Button problem"), qsTr("%1: %2").arg(roomName).arg(message), "", qsTr("OK"))
        }
        function onAnnotationFileNotSaved(folder) {
            dialog.open("annotationFileNotSaved", "", qsTr("The file from the meeting room could not be saved in %1.").arg(folder),
                        "", qsTr("OK"))
        }
        function onAnnotationFileDownloaded(fileUrl) {
            notices.downloadedFile = fileUrl
            dialog.open("annotationFileDownloaded", "", qsTr("The file from the meeting room is downloaded."),
                        qsTr("Close"), qsTr("Open the File"))
        }
    }
    Connections {
        target: ctrl
        function onSgPasscodeNotSupported() {
            dialog.open("passcodeNotSupported", qsTr("Could not connect"), ctrl.connectionErrorText("PasscodeNotSupported"),
                        "", qsTr("OK"))
        }
        function onPasscodeExpired() {
            passcodeView.errorText = qsTr("The passcode has changed. Enter the new one.")
            toast.show("passcodeExpired", qsTr("The passcode has expired."))
        }
        function onAskForWiFiSwitch(baseunitSSID) {
            dialog.open("askForWiFiSwitch", qsTr("Switch Wi-Fi?"),
                        qsTr("To reach %1 this computer joins the Base Unit's Wi-Fi network.").arg(baseunitSSID),
                        qsTr("Cancel"), qsTr("Switch"))
            notices.wifiSwitchTarget = baseunitSSID
        }
        function onAskForExtendedDesktop() {
            toast.show("askForExtendedDesktop", qsTr("The extended desktop needs a display driver that is not installed."))
        }
        // Its tile marked "Gone" as the window was hidden (not closed): nothing was asked of the room.
        function onSourceHidden(sourceType) {
            toast.show("sourceHidden", qsTr("This window was hidden, so it is not shared. Choose another window or share your screen."))
        }
        // The capture's own reports (frames, raw events) are not for the user: the controller
        // turns those that matter into the signals below.
        function onSourceNotCapturable(sourceType, sourceID) {
            toast.show("sourceNotCapturable", qsTr("This window cannot be shared. Choose another window or share your screen."))
        }
        // Chosen after it went (its tile marked "Gone", or closed a moment before the choice):
        // nothing was asked of the room, a share going keeps its source.
        function onSourceClosed(sourceType) {
            toast.show("sourceClosed", sourceType === "Window"
                       ? qsTr("This window was closed. Choose another window or share your screen.")
                       : qsTr("This screen is gone. Choose another screen or window."))
        }
        // The sentences are the share's (the card says them too, until the next share).
        function onSharedSourceLost(kind) {
            toast.show("sharedSourceLost", ctrl.shareStatus.captureLossText(0, kind === 2))
        }
        // The reasons of IContentSource::LossReason: only 1 is the desktop's refusal.
        function onShareCaptureFailed(reason) {
            toast.show("shareCaptureFailed", ctrl.shareStatus.captureLossText(reason, false))
        }
        function onSharedWindowMinimized() {
            toast.show("sharedWindowMinimized", ctrl.shareStatus.minimizedWindowText)
        }
        function onRemoteControlUnavailable(notAllowed) {
            toast.show("remoteControlUnavailable", notAllowed ? qsTr("Remote control was not allowed in the desktop's dialog")
                                                              : qsTr("The room cannot control this computer: the desktop does not allow it."))
        }
        function onPowerStateChangedNotify(triggerType) { toast.show("power" + triggerType, notices.powerText(triggerType)) }
        function onCapturedScreenLost() { toast.show("capturedScreenLost", qsTr("The shared screen is gone.")) }
        function onContentViewMaximumAmountReached(reason) {
            toast.show("roomDisplayMaximumReached", qsTr("The room display cannot be viewed now: too many people are watching it."))
        }
        function onShowPresenterViewGuidance() {
            toast.show("presenterViewGuidance", qsTr("Slide show found: share the slide show window, not the presenter view."))
        }
        function onUserExitMotionDetected() {
            dialog.open("leaveRoom", qsTr("Did you leave the room?"),
                        qsTr("It looks as if you walked away from the meeting room. Disconnect from the Base Unit?"),
                        qsTr("No, I am here"), qsTr("Disconnect"))
        }
        function onIsInUCMeetingChanged(officialUCAppName, detectToolType, ucApp, locale, winOS) {
            if (officialUCAppName === "" || !clientCore || clientCore.appState !== 2)
                return
            dialog.open("meetingOffer", qsTr("Share your meeting?"),
                        qsTr("%1 is in a meeting. Show the meeting on the room display?").arg(officialUCAppName),
                        qsTr("Not now"), qsTr("Share"))
        }
        function onUnsupportedSharingDetected(ucApp) {
            toast.show("unsupportedSharing", qsTr("This kind of sharing in the meeting application cannot be shown in the room."))
        }
        function onShowLogStorageDialog(logMessage, logFilePath) {
            dialog.open("logStorage", qsTr("Logging"), logMessage + "\n" + logFilePath, "", qsTr("OK"))
        }
    }
    property string wifiSwitchTarget: ""
    Connections {
        target: dialog
        function onRightBtnClicked(text) {
            // Only a local file the client itself saved, inside its download folder, is opened.
            const file = notices.downloadedFile.toString()
            if (text === "annotationFileDownloaded" && file.indexOf("file:") === 0
                    && file.indexOf("/Lumaportal_downloads/") > 0 && file.indexOf("/../") < 0)
                Qt.openUrlExternally(notices.downloadedFile)
            else if (text === "askForWiFiSwitch")
                ctrl.replyForWiFiSwitch(notices.wifiSwitchTarget, true)
            else if (text === "leaveRoom")
                ctrl.leaveRoom(true)
            else if (text === "meetingOffer")
                ctrl.shareUCMeetingIfPossible()
        }
        function onLeftBtnClicked() {
            if (dialog.kind === "askForWiFiSwitch")
                ctrl.replyForWiFiSwitch(notices.wifiSwitchTarget, false)
            else if (dialog.kind === "leaveRoom")
                ctrl.leaveRoom(false)
        }
    }
}
