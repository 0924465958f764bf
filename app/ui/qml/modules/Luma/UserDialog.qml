import QtQuick 2.12

// A message that waits for an answer, over the whole window: a title, a text and one or two
// buttons. It holds the keyboard while open: the right button is the default (it has the focus,
// Return presses it), Tab and Shift+Tab stay on its buttons, Escape takes the left one, or closes.
// What lies below takes no keys meanwhile (MainView disables it). rightBtnClicked carries the
// dialog's kind, so automation can answer it by object name.
// Only the person closes it: nothing the room or the network does takes a dialog away while it
// shows (withdraw() is for a notice of the client's own work that is over, never a question). A
// notice that comes while another dialog shows waits behind it (one of each kind, the newest
// words) and shows once that one is answered. A dialog that opens by itself (open(): a notice)
// takes no key and no click for a moment (KeyHold), so a key or a click the person meant for what
// stood there before answers nothing; the person's own question (ask(): Quit, Disconnect) takes
// them at once.
FocusScope {
    id: dialog
    property string kind: ""
    property alias title: titleText.text
    property alias text: bodyText.text
    property string leftText: ""
    property string rightText: qsTr("OK")
    // The person closed it (a button, Escape); false while it shows and when it was withdrawn.
    property bool answered: false
    // Notices waiting behind the one shown, oldest first: {kind, title, text, left, right}.
    property var waiting: []
    readonly property bool keysHeld: keyHold.running
    signal rightBtnClicked(string text)
    signal leftBtnClicked()

    // A notice: shown now, or behind the dialog that shows (the same kind shows the newest words).
    function open(dialogKind, dialogTitle, dialogText, left, right) {
        var next = {kind: dialogKind, title: dialogTitle, text: dialogText, left: left, right: right}
        if (visible && kind !== dialogKind) {
            waiting = waiting.filter(function(w) { return w.kind !== dialogKind }).concat([next])
            return
        }
        show(next)
        keyHold.hold()
    }
    // The person's own question: shown at once, in front of any notice, and it takes keys at once.
    function ask(dialogKind, dialogTitle, dialogText, left, right) {
        var next = {kind: dialogKind, title: dialogTitle, text: dialogText, left: left, right: right}
        if (visible && kind !== dialogKind)
            waiting = [{kind: kind, title: title, text: text, left: leftText, right: rightText}].concat(
                        waiting.filter(function(w) { return w.kind !== kind }))
        show(next)
        keyHold.stop()
    }
    function show(d) {
        kind = d.kind
        titleText.text = d.title
        bodyText.text = d.text
        leftText = d.left
        rightText = d.right !== "" ? d.right : qsTr("OK")
        answered = false
        visible = true
        takeFocus()
    }
    // The default button gets the keyboard (also when something below tried to take it).
    function takeFocus() {
        rightButton.forceActiveFocus()
    }
    // A notice of the client's own work that is over (the feedback mail handed on): gone from the
    // window or from the waiting ones. Not for questions: those wait for the person.
    function withdraw(dialogKind) {
        waiting = waiting.filter(function(w) { return w.kind !== dialogKind })
        if (visible && kind === dialogKind)
            hideThenNext(false)
    }
    // A waiting notice that is past: it will not show (one that shows stays).
    function dropWaiting(dialogKind) {
        waiting = waiting.filter(function(w) { return w.kind !== dialogKind })
    }
    // The person's answer (a button, Escape) closes it; its handlers still read this kind.
    function close() { hideThenNext(true) }
    function hideThenNext(byPerson) {
        answered = byPerson
        visible = false
        Qt.callLater(showNext)
    }
    // The next waiting notice, once the answer's handlers ran (one of them may have opened another).
    function showNext() {
        if (visible || waiting.length === 0)
            return
        var next = waiting[0]
        waiting = waiting.slice(1)
        show(next)
        keyHold.hold()
    }
    // A key on the dialog while its keys are held: nothing answered, one log line.
    function keyTooSoon() {
        if (typeof ctrl !== "undefined" && ctrl && ctrl.shareStatus)
            ctrl.shareStatus.notePressTooSoon("the dialog \"" + kind + "\"")
    }

    KeyHold { id: keyHold }
    visible: false
    anchors.fill: parent
    z: 80
    onRightBtnClicked: close()
    onLeftBtnClicked: close()

    Rectangle {
        anchors.fill: parent
        color: Theme.overlay
    }
    MouseArea { anchors.fill: parent } // modal: nothing below takes clicks

    Rectangle {
        id: box
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 520)
        height: content.implicitHeight + 2 * Theme.margin
        radius: Theme.radius
        color: Theme.card
        Column {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.margin
            spacing: Theme.spacing
            Text {
                id: titleText
                objectName: "userDialogTitle"
                width: parent.width
                wrapMode: Text.WordWrap
                visible: text !== ""
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLarge
                font.weight: Font.Medium
                color: Theme.text
            }
            Text {
                id: bodyText
                objectName: "userDialogText"
                width: parent.width
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontNormal
                color: Theme.text
            }
            Flow {
                width: parent.width
                layoutDirection: Qt.RightToLeft
                spacing: Theme.spacing
                LButton {
                    id: rightButton
                    objectName: "userDialogRightButton"
                    primary: true
                    text: dialog.rightText
                    keysHeld: dialog.keysHeld
                    holdLeft: keyHold.remaining
                    onPressTooSoon: dialog.keyTooSoon()
                    onClicked: dialog.rightBtnClicked(dialog.kind)
                }
                LButton {
                    id: leftButton
                    objectName: "userDialogLeftButton"
                    visible: dialog.leftText !== ""
                    text: dialog.leftText
                    keysHeld: dialog.keysHeld
                    holdLeft: keyHold.remaining
                    onPressTooSoon: dialog.keyTooSoon()
                    onClicked: dialog.leftBtnClicked()
                }
            }
        }
    }
    Keys.onEscapePressed: {
        if (keysHeld)
            keyTooSoon()
        else if (leftButton.visible)
            dialog.leftBtnClicked()
        else
            dialog.close()
    }
    // Return anywhere in the dialog (a button without focus cannot have it) presses the default.
    Keys.onReturnPressed: if (keysHeld) keyTooSoon(); else rightButton.clicked()
    Keys.onEnterPressed: if (keysHeld) keyTooSoon(); else rightButton.clicked()
}
