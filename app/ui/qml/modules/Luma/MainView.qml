import QtQuick 2.12
import QtQuick.Window 2.12
import ClientCore 1.0

// The main window's content, for both documents: connect (name or address, or a Base Unit of the
// list), connecting, passcode, ready to share, sharing with pause and resume, the source picker,
// About, the user dialog and the notices. The client core's state decides the view; every action
// goes to the controller. Keyboard alone suffices: each view gives focus to its main control, and
// Tab and Shift+Tab walk its controls in the order they are declared (Qt Quick's own chain, which
// skips what is hidden, disabled or greyed out, so no order is kept by hand). A control greyed out
// in its place (Share, Stop, Pause, Choose while the share starts, stops or its session is resumed)
// keeps the focus it has: a second Return presses nothing, where a disabled one would hand the focus
// on to the next control (Disconnect). An overlay (picker, About, Settings, rating, the user dialog)
// holds the keyboard while it is the top one: everything below is disabled, so no key or Tab reaches
// it, and when the overlay closes the focus goes back to the control that had it below. Ctrl+Q
// quits, asking first while sharing, as the tray's Quit does.
// A key acts on what the person sees. The focus never stays on a control whose action changed since
// the person last moved the focus there or pressed it (Stop turned Share, Share turned Stop, Pause
// turned Resume, a control greyed out, a view replaced), whoever made the change (the room's answer,
// a take-off, a resumed session, REST, the person's own Stop answered late, a dialog answered): it
// goes to the session's card, where Return and Space do nothing, and Tab goes on from there. The one
// change that keeps it is the one the person's press makes then (Share becoming Stop as it is
// pressed, Stop saying the share is stopping, Pause becoming Resume). A control that shows ready
// with the focus takes the key at any pace: nothing in this view holds keys in silence. The first
// view after a connect offers Share, focused and ready. The person's questions (Quit, Disconnect)
// stay until the person answers them.
FocusScope {
    id: main
    // A language written from right to left (Arabic) mirrors every view, overlay and notice.
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true
    property bool compact: false
    property var roomDisplay: null
    property int appState: clientCore ? clientCore.appState : ClientCore.INACTIVE
    property string roomName: clientCore ? clientCore.nameConnection : ""
    property string pendingName: ""
    // The share as the person reads it (ctrl.shareStatus): every text and control of the share
    // reads it, none composes its own.
    readonly property var share: ctrl.shareStatus
    // The core's pause, the truth (REST's uiObject/mainView/paused).
    readonly property bool paused: share.paused
    readonly property int sharePhase: share.phase
    property bool inSession: false      // the last state was ready to share or sharing
    property int previousAppState: ClientCore.INACTIVE
    property bool userDisconnect: false // the user asked to disconnect
    // The share control the person pressed (a key or a click: "Share", "Stop", "Pause"), until the
    // change that press makes has come; "" when none waits. Only that change keeps the focus.
    property string personPress: ""
    // The last phase change was the one the person's press made: the focus stays where it is.
    property bool pressedChange: false
    // A prompt that came by itself shows it takes no key for a moment (automation waits it out to
    // press a key at a person's pace).
    readonly property bool keysWaiting: userDialog.keysHeld || passcodeView.keysHeld || ratingWindow.keysHeld
                                        || ctrl.pressGuard.holding || shareBackHeld || sourcePicker.tilesHeld
    // Share back in Stop's place by a change the person did not make (the room's answer to a
    // take-back, a refusal, a take-off): a click there within the double-click interval of that
    // change, by the desktop's stamps, was meant for Stop or for "Stopping the share", and is no
    // press of Share (one log line). (The keyboard's focus went to the card with the change.)
    // Share is drawn not ready for that moment (shareBackHeld), as the press guard draws its
    // controls, so that the person sees the click does nothing; a navigation key ends it, as it
    // ends the guard's: the person acts on what shows now.
    readonly property bool shareGoing: share.shareGoing
    property real shareBackAt: -1 // on the desktop's clock of the stamps
    // For automation's pace: true while such a click would press nothing; how long after the
    // change (on the same clock) a click still does.
    property bool shareBackHeld: false
    readonly property int shareBackReachMs: ctrl.pressGuard.reachMs
    onShareGoingChanged: {
        // (Drawn by the window's clock, even before the first stamped event told the stamps' one.)
        shareBackHeld = !shareGoing && sessionScroller.visible
        shareBackAt = shareBackHeld ? ctrl.pressGuard.stampNow() : -1
        if (shareBackHeld)
            shareBackEnd.restart()
    }
    Timer {
        id: shareBackEnd
        interval: main.shareBackReachMs
        onTriggered: main.shareBackHeld = false
    }
    Connections {
        target: ctrl.pressGuard
        function onNavigated() {
            shareBackEnd.stop()
            main.shareBackHeld = false
            main.shareBackAt = -1
        }
    }
    // The phase the open question before quitting or disconnecting was asked in.
    property int questionAskedPhase: ShareStatus.NotConnected
    // Quit was answered while a share went on: the share is being taken back, and the client quits
    // once the room answered (quitAfterTakeBack).
    property bool quitAwaitsTakeBack: false
    // The room did not answer that take-back in time and the question came again: its Quit quits
    // at once (until nothing is left at the room).
    property bool quitWaitedInVain: false
    property alias passcodeView: passcodeView
    property alias userDialog: userDialog
    property alias toast: toast
    property alias about: aboutView
    property alias sourcePicker: sourcePicker
    property alias peripheralPanel: peripheralPanel
    property alias settings: settingsView
    property alias rating: ratingWindow
    // The room in texts: its name, or what the user typed, or a general word.
    readonly property string roomLabel: roomName !== "" ? roomName : (pendingName !== "" ? pendingName : qsTr("the meeting room"))
    // The window variant chosen in Settings, stored once the user agreed to the restart.
    property string pendingUiVersion: ""
    // The user agreed to quit while sharing.
    signal quitConfirmed()

    // The overlay that holds the keyboard, or null.
    readonly property Item topOverlay: userDialog.visible ? userDialog
                                     : ratingWindow.visible ? ratingWindow
                                     : settingsView.visible ? settingsView
                                     : aboutView.visible ? aboutView
                                     : sourcePicker.visible ? sourcePicker : null
    // The last control with focus in each layer ("main" or an overlay's object name), and what it
    // did then (actionOf).
    property var layerFocus: ({})
    property var layerAction: ({})
    // What a control does as the person reads it: which one, a button's words, greyed out or ready.
    // (A field's text is what the person typed, maybe a passcode: never read here, as these strings
    // show in the state dumps.)
    function actionOf(item) {
        if (!item)
            return ""
        var button = item.pressable !== undefined
        return item.objectName + "|" + (button && item.text !== undefined ? item.text : "") + "|"
                + (item.pressable === false ? "greyed" : "ready") + "|" + (item.visible ? "shown" : "hidden")
    }
    // What the control with the focus does now; the change is checked against what it did when the
    // focus came to it (checkFocus).
    readonly property string focusedAction: actionOf(windowFocusItem)
    property string seenAction: ""
    onFocusedActionChanged: Qt.callLater(main.checkFocus)
    // What the window shows, for the double-press guard (ctrl.pressGuard): the overlay on top (a
    // dialog by its kind), the view below, what the share's controls do. A quick second press after
    // a press that changed it does nothing.
    readonly property string shownView: [topOverlay ? topOverlay.objectName : "",
                                         userDialog.visible ? userDialog.kind : "",
                                         passcodeView.visible ? "passcode" : connectView.visible ? "connect"
                                             : connectingView.visible ? "connecting"
                                             : sessionScroller.visible ? "session" : "",
                                         actionOf(shareButton), actionOf(stopButton), actionOf(pauseButton),
                                         actionOf(chooseButton)].join("/")
    Binding {
        target: ctrl.pressGuard
        property: "view"
        value: main.shownView
    }
    Binding {
        target: ctrl.pressGuard
        property: "window"
        value: main.Window.window ? main.Window.window : null
    }
    property Item windowFocusItem: Window.activeFocusItem
    // The desktop's stamp of the last press the window handled (automation reads a press's account
    // in the log once this reached its stamp).
    readonly property double lastPressStamp: ctrl.pressGuard.lastPressStamp
    // The control with the keyboard, by name, for automation ("" when none has it).
    readonly property string focusedControl: windowFocusItem ? windowFocusItem.objectName : ""
    // The window became the active one. Qt Quick ignores a focus-in that follows a popup (it takes
    // it for a menu of its own closing), so the window activated from the tray's menu (Quit while
    // sharing, About) would show with no control holding the keyboard: the content takes it here.
    readonly property bool windowActive: Window.active
    onWindowActiveChanged: {
        var content = Window.contentItem
        if (!windowActive || !content || content.activeFocus)
            return
        content.focus = false
        content.focus = true
        focusBack()
    }
    onWindowFocusItemChanged: {
        var item = windowFocusItem
        var layer = item ? layerOf(item) : ""
        if (layer !== "" && item !== userDialog && item !== ratingWindow && item !== settingsView
                && item !== aboutView && item !== sourcePicker) {
            layerFocus[layer] = item
            layerAction[layer] = actionOf(item)
        }
        seenAction = actionOf(item)
        if (item)
            sessionScroller.keepInSight(item)
    }
    // An overlay closed: the focus goes back below once the layers' enabled states have followed
    // (an overlay that opens sets its own focus).
    property Item previousOverlay: null
    onTopOverlayChanged: {
        var closed = previousOverlay !== null && !previousOverlay.visible
        previousOverlay = topOverlay
        if (closed)
            Qt.callLater(main.focusBack)
    }
    // The layer an item belongs to, or "" when it is not a control of this view.
    function layerOf(item) {
        for (var p = item; p && p !== main; p = p.parent) {
            if (p === userDialog || p === ratingWindow || p === settingsView || p === aboutView || p === sourcePicker)
                return p.objectName
            if (p.parent === main)
                return "main"
        }
        return ""
    }
    // Focus back to the control that last had it in the top layer (an overlay closed, the window
    // shown or activated again), if it still does what it did then; else to the layer's default
    // (below the overlays a change: the session's card).
    function focusBack() {
        var layer = topOverlay ? topOverlay.objectName : "main"
        var item = layerFocus[layer]
        if (item && item.visible && item.enabled && layerOf(item) === layer
                && (layer !== "main" || actionOf(item) === layerAction[layer])) {
            item.forceActiveFocus()
            return
        }
        if (topOverlay === sourcePicker)
            sourcePicker.forceActiveFocus()
        else if (topOverlay)
            topOverlay.takeFocus()
        else
            focusCurrentView(true)
    }

    // The view's main control gets the focus. byChange: not the person's act moves it (the room,
    // the network, a dialog answered, the window shown again): in a session the card takes it.
    function focusCurrentView(byChange) {
        if (topOverlay) {
            focusBack()
            return
        }
        if (passcodeView.visible)
            passcodeView.takeFocus()
        else if (sessionScroller.visible && byChange === true)
            sessionCard.forceActiveFocus()
        else if (sessionScroller.visible)
            shareControl().forceActiveFocus()
        else if (appState === ClientCore.CONNECTINGWITHBASEUNIT)
            cancelButton.forceActiveFocus()
        else
            nameField.forceActiveFocus()
    }
    // A change came (a phase, a view, a control's words): the focus stays only on a control that
    // still does what it did when the focus came to it, or that the person's press changed just
    // now; else it goes to the card (in a session) or the view's main control. Overlays and the
    // passcode prompt hold their own focus.
    property bool firstSessionView: false
    function checkFocus() {
        // (A first view that came under an overlay was not seen as it came: no Share for it.)
        if (topOverlay)
            firstSessionView = false
        if (topOverlay || passcodeView.visible)
            return
        var item = windowFocusItem
        var control = item && item !== main && item.visible && item.enabled && layerOf(item) === "main"
        if (!sessionScroller.visible) {
            pressedChange = false
            if (!control)
                focusCurrentView(false)
            return
        }
        var own = pressedChange
        pressedChange = false
        if (control && (actionOf(item) === seenAction || own)) {
            seenAction = actionOf(item)
            layerAction["main"] = seenAction
            firstSessionView = false
            return
        }
        if (firstSessionView || (own && !control))
            shareControl().forceActiveFocus()
        else if (!control)
            focusBack() // (an overlay closed: back to its control if it still does the same, else the card)
        else
            sessionCard.forceActiveFocus()
        firstSessionView = false
    }
    // The share's control, in Share's place: Stop while a share goes (greyed out while it starts,
    // stops or its session is resumed), else Share (greyed out while nothing can be shared).
    function shareControl() { return share.shareGoing ? stopButton : shareButton }
    function connectTo(name) {
        var trimmed = name.trim()
        if (trimmed === "")
            return
        pendingName = trimmed
        ctrl.connectByName(trimmed)
    }
    // Pause and resume while a share goes (also while its session is interrupted: the core keeps
    // the pause through a resumed session); what the window says follows the core's pause.
    function pauseResume(mode) {
        if (!share.canPause && !share.canResume && !(share.interrupted && share.shareGoing))
            return false
        var pause = mode === "Pause" ? true : (mode === "Resume" ? false : !paused)
        if (pause)
            ctrl.pauseSharing()
        else
            ctrl.resumeSharing()
        return true
    }
    // A pointer's click on Stop or Pause right after, and where, the click on Share that started
    // the share landed is the second click of a double click on Share: the share goes on; so is a
    // key's second press right after the key on Share (on Stop, which takes Share's place and its
    // focus, or on Share still holding it). `at`: where the pointer clicked (LButton.clickPoint),
    // "key" for a key, null for automation.
    function clickShare(at) {
        if (!share.canShare && share.isSecondClickOfShare("Share", at === undefined ? null : at))
            return
        share.shareClicked(at === undefined ? null : at)
        personPress = at !== undefined && at !== null ? "Share" : ""
        ctrl.startToShare(false)
    }
    function clickStop(at) {
        if (share.isSecondClickOfShare("Stop", at === undefined ? null : at))
            return
        personPress = at !== undefined && at !== null ? "Stop" : ""
        ctrl.stopSharing()
    }
    function clickPauseResume(at) {
        if (share.isSecondClickOfShare("Pause", at === undefined ? null : at))
            return
        personPress = at !== undefined && at !== null ? "Pause" : ""
        pauseResume("Auto")
    }

    // The person's Disconnect (the button, Cancel at a prompt or while connecting): while the room
    // keeps a share Disconnect cannot take back at once (one taken back, or one going while its
    // session is interrupted), it asks first (the answer "Disconnect" disconnects; the dialog's kind
    // keeps its first name). True when it disconnected at once.
    function disconnect() {
        if (share.disconnectQuestion !== "") {
            questionAskedPhase = sharePhase
            userDialog.ask("disconnectWhileStopping", share.disconnectTitle, share.disconnectQuestion,
                           qsTr("Cancel"), qsTr("Disconnect"))
            return false
        }
        disconnectNow()
        return true
    }
    function disconnectNow() {
        userDisconnect = true
        passcodeView.visible = false
        ctrl.disconnect()
    }

    // Quit from the tray: a share going is not ended without asking. True when it asked (the
    // answer "Quit" comes as quitConfirmed); the caller shows the window first. The title and the
    // answer that does not quit are the share's: "Keep sharing" only where a share is kept.
    function askBeforeQuit() {
        if (ctrl.desktopDialogWaiting) {
            askBeforeQuitWhileChoosing()
            return true
        }
        // A start (or a switch) through the desktop's portal whose dialog may be showing already:
        // the dialog is told only once the desktop has not answered for a moment. The question waits
        // until it is told (then asked as above) or the start has gone on, so that it never opens
        // under it.
        if (choosingThroughDesktop()) {
            startQuestionWait.waited = 0
            startQuestionWait.restart()
            return true
        }
        return askBeforeQuitNow()
    }
    function choosingThroughDesktop() {
        return (sharePhase === ShareStatus.Starting || share.switchAsked) && ctrl.capturesThroughDesktop()
    }
    Timer {
        id: startQuestionWait
        property int waited: 0
        interval: 50
        repeat: true
        onTriggered: {
            waited += interval
            if (ctrl.desktopDialogWaiting) {
                stop()
                main.askBeforeQuitWhileChoosing()
            } else if (!main.choosingThroughDesktop() || waited >= 2000) {
                stop()
                if (!main.askBeforeQuitNow())
                    main.quitConfirmed()
            }
        }
    }
    function askBeforeQuitNow() {
        if (share.quitQuestion === "")
            return false
        questionAskedPhase = sharePhase
        userDialog.ask("quitWhileSharing", share.quitTitle, share.quitQuestion, share.quitCancelText, qsTr("Quit"))
        return true
    }
    // Quit (the window closed, the tray's Quit) while the desktop's dialog waits: that dialog is
    // modal to this window and would cover the question. The start is given up first (the dialog
    // closes, nothing reaches the room), and once the dialog has gone (or 3 s later) the question
    // asks where it is seen: "Choose again" brings the desktop's dialog back (the new choice is
    // still asked for), Quit quits. A switch while sharing: only the new choice is given up, the
    // share goes on with its source, and the question is the share's ("Keep sharing" keeps it).
    property bool chooseAgainWhenReady: false
    property bool switchWithdrawn: false
    function askBeforeQuitWhileChoosing() {
        chooseAgainWhenReady = false
        switchWithdrawn = share.choiceSwitches
        if (switchWithdrawn)
            ctrl.withdrawChoice()
        else
            ctrl.stopSharing()
        choosingQuestionWait.waited = 0
        choosingQuestionWait.restart()
    }
    Timer {
        id: choosingQuestionWait
        property int waited: 0
        interval: 50
        repeat: true
        onTriggered: {
            waited += interval
            if (ctrl.desktopDialogWaiting && waited < 3000)
                return
            stop()
            if (main.switchWithdrawn) {
                if (!main.askBeforeQuitNow())
                    main.quitConfirmed()
                return
            }
            userDialog.ask("quitWhileChoosing", main.share.settledQuitTitle(), main.share.choosingQuitQuestion(),
                           main.share.chooseAgainText(), qsTr("Quit"))
        }
    }
    // "Choose again": now, or once the room has answered the start given up.
    function chooseAgain() {
        if (share.canChoose) {
            ctrl.chooseThroughDesktop()
            return
        }
        chooseAgainWhenReady = appState === ClientCore.READYTOSHARE || appState === ClientCore.SHARING
    }
    // The answer "Quit" to the question before quitting. A share going in a session that can hear
    // the take-back is taken back first: the client quits once the room answered; a room that has
    // not answered within Theme.quitAnswerWaitMs may keep the share until it ends the session, and
    // the question comes again saying so (by itself: its keys wait a moment), its Quit quitting at
    // once. Elsewhere (the share already being taken back, or its session interrupted) it quits now.
    function quitAfterTakeBack() {
        share.noteQuitAnswered()
        if (!share.canStop || quitWaitedInVain) {
            quitConfirmed()
            return
        }
        quitAwaitsTakeBack = true
        ctrl.stopSharing()
        quitAnswerWait.restart()
    }
    Timer {
        id: quitAnswerWait
        interval: Theme.quitAnswerWaitMs
        onTriggered: {
            if (!main.quitAwaitsTakeBack)
                return
            main.quitAwaitsTakeBack = false
            if (main.share.quitQuestion === "") {
                main.quitConfirmed()
                return
            }
            main.share.noteQuitWaitedInVain(interval)
            main.quitWaitedInVain = true
            main.questionAskedPhase = main.sharePhase
            userDialog.open("quitWhileSharing", main.share.quitTitle, main.share.quitQuestion,
                            main.share.quitCancelText, qsTr("Quit"))
        }
    }
    // The window's close button hides the window; a share goes on, and the tray says so.
    function windowClosing() {
        if (share.balloon !== "")
            ctrl.showTrayNotice(share.balloonTitle, share.balloon)
    }
    // Settings chose the other window variant: the client starts again in it, after asking when
    // that ends a connection.
    function chooseUiVersion(version) {
        pendingUiVersion = version
        if (appState === ClientCore.INACTIVE) {
            applyUiVersion()
            return
        }
        userDialog.ask("restartForWindowSize", qsTr("Start again?"),
                        qsTr("Lumaportal starts again in the new window size. The connection to %1 ends.").arg(roomLabel),
                        qsTr("Cancel"), qsTr("Start again"))
    }
    function applyUiVersion() {
        ctrl.setUIVersion(pendingUiVersion)
        // Still here when the client could not start again: the choice shows as stored.
        settingsView.showStoredVariant()
    }

    onAppStateChanged: {
        if (appState === ClientCore.READYTOSHARE) {
            if (["passcodeError", "passcodeExpired", "baseUnitDisconnected", "connectionTimeout"].indexOf(toast.kind) >= 0)
                toast.hide()
            // A new connection is made: what a notice said of a lost or failed one is past. One that
            // shows in the window the person is in stays until answered (nothing closes a dialog under
            // the hand); in a window that is hidden or not active it goes, and so does a waiting one.
            for (var kind of ["baseUnitConnectionLost", "connectionError"]) {
                if (windowActive)
                    userDialog.dropWaiting(kind)
                else
                    userDialog.withdraw(kind)
            }
        }
        // A share that failed or was cancelled before is not news once a share runs.
        if (appState === ClientCore.SHARING && ["shareCaptureFailed", "sharedSourceLost"].indexOf(toast.kind) >= 0)
            toast.hide()
        // A resumed session's prompt stays while the session waits for it, whatever the share does
        // meanwhile (taken back at the prompt: the passcode is what lets the room hear it).
        if ((appState === ClientCore.READYTOSHARE || appState === ClientCore.SHARING
                || appState === ClientCore.INACTIVE)
                && !(appState !== ClientCore.INACTIVE && sharePhase === ShareStatus.ResumeAwaitsPasscode)) {
            passcodeView.visible = false
            passcodeView.errorText = ""
        }
        if (appState === ClientCore.INACTIVE) {
            userDisconnect = false
            sourcePicker.close()
            if (roomDisplay) {
                ctrl.stopContentView()
                roomDisplay.hide()
                roomDisplay.reset()
            }
        }
        // The view may have changed under the focus (checkFocus decides where it goes).
        if (appState === ClientCore.INACTIVE)
            personPress = ""
        Qt.callLater(main.checkFocus)
        previousAppState = appState
        inSession = appState === ClientCore.READYTOSHARE || appState === ClientCore.SHARING
    }
    Component.onCompleted: focusCurrentView()
    // Each phase change may change what the focused control does: checkFocus decides, knowing
    // whether the person's press made the change.
    property int previousSharePhase: sharePhase
    onSharePhaseChanged: {
        // The passcode asked again by a resumed session is no longer awaited (the core went on
        // without it): the prompt goes with it.
        if (previousSharePhase === ShareStatus.ResumeAwaitsPasscode && inSession && passcodeView.visible) {
            passcodeView.visible = false
            passcodeView.errorText = ""
        }
        var from = previousSharePhase
        previousSharePhase = sharePhase
        // The change the person's press makes keeps the focus (Share becoming Stop, then Stop ready
        // once the room shows the share; Stop saying the share is stopping; Pause becoming Resume);
        // any other forgets the press.
        var ready = from === ShareStatus.Ready || from === ShareStatus.Refused || from === ShareStatus.Ended
        var byPress = (personPress === "Share" && ((ready && sharePhase === ShareStatus.Starting)
                                                   || (from === ShareStatus.Starting && sharePhase === ShareStatus.Sharing)))
                || (personPress === "Stop" && sharePhase === ShareStatus.Stopping)
                || (personPress === "Pause" && ((from === ShareStatus.Sharing && sharePhase === ShareStatus.Paused)
                                                || (from === ShareStatus.Paused && sharePhase === ShareStatus.Sharing)))
        pressedChange = byPress
        // (The core may tell the share's end a moment before the take-back's state: Stop's press
        // waits for Stopping through that.)
        var stopOnItsWay = personPress === "Stop" && (from === ShareStatus.Sharing || from === ShareStatus.Paused)
                && (sharePhase === ShareStatus.Ready || sharePhase === ShareStatus.Ended)
        if ((!byPress || sharePhase !== ShareStatus.Starting) && !stopOnItsWay)
            personPress = ""
        // The first view of a session offers its share control with the focus (Share, or Stop where
        // the session came with a share).
        // (Only the latest change counts: one after it is the room's or the network's.)
        firstSessionView = (from === ShareStatus.NotConnected || from === ShareStatus.Connecting
                            || from === ShareStatus.Passcode)
                && sharePhase !== ShareStatus.NotConnected && sharePhase !== ShareStatus.Connecting
                && sharePhase !== ShareStatus.Passcode
        Qt.callLater(main.checkFocus)
    }
    // The questions before quitting and disconnecting follow the share while they wait for the
    // person. Once nothing is left to warn about they stay, saying what happened ("Test Room has
    // taken your share back."), and their buttons do what they say: Quit quits, Disconnect
    // disconnects, Cancel leaves it. Nothing the room does closes them.
    Connections {
        target: main.share
        function onChanged() {
            if (main.chooseAgainWhenReady && main.share.canChoose) {
                main.chooseAgainWhenReady = false
                ctrl.chooseThroughDesktop()
            } else if (main.chooseAgainWhenReady && main.sharePhase === ShareStatus.NotConnected) {
                main.chooseAgainWhenReady = false // the session ended: nothing to choose for
            }
            if (main.share.quitQuestion === "")
                main.quitWaitedInVain = false
            // The room answered the take-back of a share that Quit ended: nothing is left there.
            if (main.quitAwaitsTakeBack && main.share.quitQuestion === "") {
                main.quitAwaitsTakeBack = false
                quitAnswerWait.stop()
                main.quitConfirmed()
                return
            }
            if (!userDialog.visible)
                return
            if (userDialog.kind === "quitWhileSharing") {
                if (main.share.quitQuestion === "") {
                    userDialog.title = main.share.settledQuitTitle()
                    userDialog.text = main.share.settledQuestion(main.questionAskedPhase)
                    userDialog.leftText = qsTr("Cancel")
                    return
                }
                userDialog.title = main.share.quitTitle
                userDialog.text = main.share.quitQuestion
                userDialog.leftText = main.share.quitCancelText
            } else if (userDialog.kind === "disconnectWhileStopping") {
                if (main.share.disconnectQuestion === "") {
                    userDialog.text = main.share.settledQuestion(main.questionAskedPhase)
                    return
                }
                userDialog.title = main.share.disconnectTitle
                userDialog.text = main.share.disconnectQuestion
            }
        }
    }

    Connections {
        target: userDialog
        function onRightBtnClicked(kind) {
            if (kind === "quitWhileSharing")
                main.quitAfterTakeBack()
            else if (kind === "quitWhileChoosing")
                main.quitConfirmed()
            else if (kind === "disconnectWhileStopping")
                main.disconnectNow()
            else if (kind === "restartForWindowSize")
                main.applyUiVersion()
        }
        function onLeftBtnClicked() {
            if (userDialog.kind === "quitWhileChoosing")
                main.chooseAgain()
        }
    }
    Connections {
        target: ctrl
        // Asked again in a session (a resumed one), the prompt comes by itself: its keys wait a moment.
        function onSgShowNumPasscodeUI(pinLength) { passcodeView.open(pinLength, main.inSession) }
        // Host flow: a share started or stopped inside the meeting application follows here.
        function onUcTriggeredShare(apptype, ucTool, sourceId) {
            if (apptype !== "Window" && apptype !== "Desktop")
                return
            if (main.share.canShare)
                ctrl.startContentShare(false, apptype, String(sourceId))
            else if (main.share.choiceSwitches)
                ctrl.switchContentShare(apptype, String(sourceId))
        }
        function onUcTriggeredUnshare(apptype, ucTool, sourceId) {
            if (apptype !== "Roomview" && main.share.canStop)
                ctrl.stopSharing()
        }
    }

    // The tray's Quit from the keyboard: the same signal, so it asks first while sharing.
    Shortcut {
        id: quitShortcut
        sequence: "Ctrl+Q"
        onActivated: ctrl.trayIconQuitClicked()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.window
    }

    // Header: the product, the state and the About button.
    Rectangle {
        id: header
        objectName: "header"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: headerColumn.implicitHeight + 2 * Theme.spacing
        color: Theme.header
        enabled: main.topOverlay === null
        Column {
            id: headerColumn
            anchors.left: parent.left
            anchors.right: aboutButton.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.spacing
            spacing: 2
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                // Names and addresses keep to the start of the line, mirrored with the layout
                // (a text's own direction would put a Latin name left in an Arabic window).
                objectName: "productTitle"
                horizontalAlignment: Text.AlignLeft
                text: "Lumaportal"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Bold
                color: Theme.headerText
            }
            Text {
                objectName: "stateText"
                width: parent.width
                wrapMode: Text.WordWrap
                text: main.share.header
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                color: "#c8d3e3"
            }
        }
        LButton {
            id: aboutButton
            objectName: "aboutButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.rightMargin: Theme.margin
            text: qsTr("About")
            visible: main.appState !== ClientCore.SHARING
            onClicked: aboutView.open()
        }
    }

    Item {
        id: body
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * Theme.margin, Theme.contentWidth)
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.margins: Theme.margin
        enabled: main.topOverlay === null

        // Not connected: a name or an address, or a Base Unit of the list.
        Column {
            id: connectView
            objectName: "connectView"
            anchors.fill: parent
            spacing: Theme.spacing
            visible: main.appState === ClientCore.INACTIVE || (main.appState === ClientCore.AUTHENTICATIONFAILED && !passcodeView.visible)
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("Connect to a meeting room")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLarge
                font.weight: Font.Medium
                color: Theme.text
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("Type the room name or the address shown on the room display, or pick a Base Unit below.")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                color: Theme.secondaryText
            }
            Row {
                width: parent.width
                spacing: Theme.spacing
                LTextField {
                    id: nameField
                    objectName: "baseunitNameField"
                    width: parent.width - connectButton.width - Theme.spacing
                    placeholderText: qsTr("Room name or address")
                    onAccepted: {
                        ctrl.pressGuard.notePress("baseunitNameFieldInput", text.trim() !== "" ? "ready" : "greyed",
                                                  text.trim() !== "")
                        main.connectTo(text)
                    }
                }
                LButton {
                    id: connectButton
                    objectName: "connectButton"
                    primary: true
                    text: qsTr("Connect")
                    enabled: nameField.text.trim() !== ""
                    onClicked: main.connectTo(nameField.text)
                }
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("Base Units nearby")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontNormal
                font.weight: Font.Medium
                color: Theme.secondaryText
            }
            BaseunitList {
                id: baseunits
                objectName: "baseunitList"
                width: parent.width
                height: Math.max(60, connectView.height - y)
                model: typeof baseunitListModel !== "undefined" ? baseunitListModel : null
                onChosen: main.connectTo(name)
                // The last row went while the list had the focus: the focus goes to the name field.
                onHasRowsChanged: if (!hasRows && activeFocus) nameField.forceActiveFocus()
            }
        }

        // Connecting.
        Column {
            id: connectingView
            objectName: "connectingView"
            anchors.centerIn: parent
            width: parent.width
            spacing: Theme.spacing + 4
            visible: main.appState === ClientCore.CONNECTINGWITHBASEUNIT && !passcodeView.visible
            // The busy dots light up in turn, a step every 350 ms: a drawn frame per step, not one
            // per screen refresh (a software-drawn window would spend a whole core on a fade).
            Row {
                id: busyDots
                objectName: "busyDots"
                property int lit: 0
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Timer {
                    interval: 350
                    repeat: true
                    running: connectingView.visible
                    onTriggered: busyDots.lit = (busyDots.lit + 1) % 3
                }
                Repeater {
                    model: 3
                    Rectangle {
                        width: 12
                        height: 12
                        radius: 6
                        color: Theme.accent
                        opacity: index === busyDots.lit ? 1.0 : 0.3
                    }
                }
            }
            Text {
                objectName: "connectingText"
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: main.pendingName !== "" ? qsTr("Connecting to %1 ...").arg(main.pendingName) : qsTr("Connecting ...")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLarge
                color: Theme.text
            }
            LButton {
                id: cancelButton
                objectName: "cancelConnectButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Cancel")
                onClicked: main.disconnect()
            }
        }

        // Connected, ready to share, and sharing. In a small window with the room's devices shown
        // the buttons scroll; the control with the keyboard focus is kept in sight.
        Flickable {
            id: sessionScroller
            objectName: "sessionScroller"
            anchors.fill: parent
            visible: main.appState === ClientCore.READYTOSHARE || main.appState === ClientCore.SHARING
            clip: true
            contentHeight: sessionView.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            function keepInSight(item) {
                var inside = false
                for (var p = item.parent; p; p = p.parent)
                    if (p === sessionView)
                        inside = true
                if (!inside || !visible)
                    return
                var top = item.mapToItem(sessionView, 0, 0).y
                if (top < contentY)
                    contentY = top
                else if (top + item.height > contentY + height)
                    contentY = Math.min(top + item.height - height, contentHeight - height)
            }
            Column {
                id: sessionView
                objectName: main.appState === ClientCore.SHARING ? "sharingView" : "readyView"
                width: sessionScroller.width
                spacing: Theme.spacing + 2
                // Where the focus rests when the control that had it went with a change the person
                // did not make: no key on it acts; Tab goes on to the controls below.
                Rectangle {
                    id: sessionCard
                    objectName: "sessionCard"
                    width: parent.width
                    height: roomColumn.implicitHeight + 2 * Theme.spacing
                    radius: Theme.radius
                    color: main.share.cardTone === "live" ? "#e3f2e7"
                         : main.share.cardTone === "warning" ? Theme.warningBackground : Theme.card
                    border.color: activeFocus ? Theme.focus : Theme.border
                    border.width: activeFocus ? 3 : 1
                    // In the Tab chain only while it holds the focus, so that Tab moves on from it
                    // (as a greyed-out LButton); Tab never comes back to it.
                    activeFocusOnTab: activeFocus
                    Accessible.role: Accessible.StaticText
                    Accessible.name: main.share.card
                    Column {
                        id: roomColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: Theme.spacing
                        spacing: 2
                        Text {
                            id: sessionStateText
                            objectName: "sessionStateText"
                            width: parent.width
                            // The height of the longest card a share can show, from the session's
                            // first view on: Share, Stop, Pause and Choose below stay where they are
                            // as a share starts, is resumed, comes back and ends (a control never
                            // moves into the place of one just pressed).
                            height: Math.max(implicitHeight, cardReserve.tallest)
                            wrapMode: Text.WordWrap
                            text: main.share.card
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontNormal
                            color: main.share.cardTone === "live" ? Theme.success
                                 : main.share.cardTone === "problem" ? Theme.error : Theme.secondaryText
                        }
                        Item {
                            id: cardReserve
                            visible: false
                            property real tallest: 0
                            function measure() {
                                var tallestNow = 0
                                for (var i = 0; i < cards.count; ++i) {
                                    var card = cards.itemAt(i)
                                    if (card)
                                        tallestNow = Math.max(tallestNow, card.implicitHeight)
                                }
                                tallest = tallestNow
                            }
                            Repeater {
                                id: cards
                                model: main.share.cardsWhileGoing
                                onItemAdded: cardReserve.measure()
                                onItemRemoved: cardReserve.measure()
                                Text {
                                    width: sessionStateText.width
                                    wrapMode: sessionStateText.wrapMode
                                    font: sessionStateText.font
                                    text: modelData
                                    onImplicitHeightChanged: cardReserve.measure()
                                }
                            }
                        }
                        Text {
                            // Known from the first share on (before the desktop's dialog opens),
                            // and kept in sight: "Choose a screen or window" offers screens only.
                            objectName: "screensOnlyText"
                            width: parent.width
                            visible: ctrl.desktopSharesScreensOnly
                            wrapMode: Text.WordWrap
                            text: qsTr("This desktop shares whole screens only, not a single window.")
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontSmall
                            color: Theme.secondaryText
                        }
                        Text {
                            objectName: "roomNameText"
                            width: parent.width
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            text: main.roomName !== "" ? main.roomName : main.pendingName
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontLarge
                            font.weight: Font.Medium
                            color: Theme.text
                        }
                    }
                }
                PeripheralPanel {
                    id: peripheralPanel
                    objectName: "peripheralPanel"
                    width: parent.width
                }
                LButton {
                    id: shareButton
                    objectName: "shareButton"
                    width: parent.width
                    primary: true
                    // In its place, greyed out, while the session is resumed: the focus on it stays.
                    visible: !main.share.shareGoing
                    pressable: main.share.canShare
                    text: qsTr("Share")
                    viewHolds: main.shareBackHeld
                    viewHoldMs: main.shareBackReachMs
                    clickCounts: function() { return !ctrl.pressGuard.clickedWithin(main.shareBackAt) }
                    onClicked: main.clickShare(pressedByKey ? "key" : clickPoint)
                    onPressRefused: main.share.notePressWhileGreyed("Share")
                    onPressTooSoon: main.share.notePressTooSoon("Share")
                }
                LButton {
                    id: stopButton
                    objectName: "stopButton"
                    width: parent.width
                    primary: true
                    // Stop, Pause and Choose keep their places while a share goes: greyed out while
                    // it starts, stops or its session is resumed, so that a click meant for one
                    // never lands on another that moved there as the session came back. Being
                    // stopped, Stop says so: Return on it again presses nothing, and once the room
                    // answered, Share takes its place and the focus.
                    visible: main.share.shareGoing
                    pressable: main.share.canStop
                    text: main.share.stopControlText !== "" ? main.share.stopControlText : qsTr("Stop")
                    onClicked: main.clickStop(pressedByKey ? "key" : clickPoint)
                    onPressRefused: main.share.notePressWhileGreyed("Stop")
                }
                Text {
                    // What Share sends where the desktop shows a kept choice without its dialog.
                    // Its line is kept on such desktops, below Stop's place too (Share and Stop
                    // stand in one place), so that the controls below stay where they are as a
                    // share starts and ends.
                    objectName: "shareNoteText"
                    width: parent.width
                    visible: ctrl.capturesThroughDesktop()
                    text: shareButton.visible && main.share.shareNote !== "" ? main.share.shareNote : " "
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    color: Theme.secondaryText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: shareButton.visible ? main.share.shareNote : ""
                }
                // Pause's place stays while no share goes: Choose and Disconnect below never move
                // into it, nor out of it as a share starts.
                Item {
                    width: parent.width
                    height: pauseButton.height
                    LButton {
                        id: pauseButton
                        objectName: "pauseResumeButton"
                        width: parent.width
                        visible: main.share.shareGoing
                        pressable: main.share.canPause || main.share.canResume
                        text: main.share.sharePaused ? qsTr("Resume") : qsTr("Pause")
                        onClicked: main.clickPauseResume(pressedByKey ? "key" : clickPoint)
                        onPressRefused: main.share.notePressWhileGreyed("Pause")
                    }
                }
                LButton {
                    id: chooseButton
                    objectName: "chooseSourceButton"
                    width: parent.width
                    // Kept in its place, greyed out, while nothing can be chosen: a share starting, the
                    // passcode asked again, the session resumed without a share going.
                    pressable: main.share.canChoose
                    onPressRefused: main.share.notePressWhileGreyed("Choose")
                    text: main.share.choiceSwitches ? qsTr("Switch screen or window") : qsTr("Choose a screen or window")
                    // On a Wayland desktop its own dialog chooses; the picker elsewhere.
                    onClicked: if (!ctrl.chooseThroughDesktop()) sourcePicker.open()
                }
                LButton {
                    id: disconnectButton
                    objectName: "disconnectButton"
                    width: parent.width
                    danger: true
                    text: qsTr("Disconnect")
                    onClicked: main.disconnect()
                }
                // Offered only while no share goes: last, so that nothing moves as it comes and goes.
                LButton {
                    id: roomViewButton
                    objectName: "roomViewButton"
                    width: parent.width
                    visible: main.appState === ClientCore.READYTOSHARE && !main.share.interrupted && !main.share.shareGoing
                             && main.contentViewPossible
                    text: qsTr("Show the room display")
                    onClicked: {
                        ctrl.startContentView()
                        if (main.roomDisplay)
                            main.roomDisplay.showView()
                    }
                }
            }
        }

        PasscodeView {
            id: passcodeView
            objectName: "passcodeView"
            roomName: main.roomName !== "" ? main.roomName : main.pendingName
            note: main.share.passcodeNote
            anchors.fill: parent
            z: 30
            onCancelled: main.disconnect()
        }
    }
    property bool contentViewPossible: false
    Timer {
        // The content view's availability is a question, not a property: ask while ready.
        interval: 1000
        repeat: true
        triggeredOnStart: true
        running: main.appState === ClientCore.READYTOSHARE
        onTriggered: main.contentViewPossible = ctrl.canProvideContentView()
        onRunningChanged: if (!running) main.contentViewPossible = false
    }

    SourcePicker {
        id: sourcePicker
        objectName: "sourcePicker"
        anchors.fill: parent
        sharing: main.share.choiceSwitches
        // No screen chosen (Share, or nothing asked yet): the controller names the screen shown.
        sharedType: ctrl.sharedSourceKind === 2 ? "Window" : "Desktop"
        sharedID: ctrl.sharedSourceId
        enabled: main.topOverlay === sourcePicker
        combinedModel: main.compact ? contentSourceListModel : null
        desktopModel: desktopSourceListModel
        windowModel: windowSourceListModel
        onChosen: {
            close()
            if (main.share.choiceSwitches)
                ctrl.switchContentShare(sourceType, sourceID)
            else if (main.share.canShare)
                ctrl.startContentShare(false, sourceType, sourceID)
        }
    }
    AboutView {
        id: aboutView
        objectName: "aboutView"
        anchors.fill: parent
        enabled: main.topOverlay === aboutView
        quitKeys: quitShortcut.nativeText
        onSettingsRequested: settingsView.open()
    }
    SettingsView {
        id: settingsView
        objectName: "preferenceView"
        anchors.fill: parent
        enabled: main.topOverlay === settingsView
        runningLarge: !main.compact
        onUiVersionChosen: main.chooseUiVersion(version)
    }
    SmartRatingWindow {
        id: ratingWindow
        objectName: "ratingWindow"
        anchors.fill: parent
        enabled: main.topOverlay === ratingWindow
    }
    UserDialog {
        id: userDialog
        objectName: "userDialog"
    }
    Toast {
        id: toast
        objectName: "toast"
    }
    Notices {
        announceDisconnect: main.inSession && !main.userDisconnect
        toast: toast
        dialog: userDialog
        passcodeView: passcodeView
    }
}
