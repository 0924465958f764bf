import QtQuick 2.12

// One transient notice at the bottom of the window; a new one replaces the old. `kind` names the
// notice ("passcodeError", "roomDisplayMaximumReached", ...) for automation and tests; each one shown
// is logged with its words (ShareStatus.noteToastShown).
Rectangle {
    id: toast
    property string kind: ""
    property alias text: label.text
    property int duration: 6000

    function show(noticeKind, noticeText) {
        kind = noticeKind
        label.text = noticeText
        visible = true
        hideTimer.restart()
        if (typeof ctrl !== "undefined" && ctrl && ctrl.shareStatus)
            ctrl.shareStatus.noteToastShown(noticeKind, noticeText)
    }
    function hide() {
        visible = false
        kind = ""
    }

    visible: false
    z: 50
    radius: Theme.radius
    color: Theme.toastBackground
    width: parent ? Math.min(parent.width - 2 * Theme.margin, Theme.contentWidth) : 300
    height: label.implicitHeight + 2 * Theme.spacing
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: Theme.margin

    Text {
        id: label
        anchors.left: parent.left
        anchors.right: closeMark.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Theme.spacing
        anchors.rightMargin: 4
        wrapMode: Text.WordWrap
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontNormal
        color: Theme.toastText
    }
    Text {
        id: closeMark
        objectName: "toastClose"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 6
        text: "\u2715"
        font.pixelSize: Theme.fontNormal
        color: Theme.toastText
        MouseArea {
            anchors.fill: parent
            anchors.margins: -6
            onClicked: toast.hide()
        }
    }
    Timer {
        id: hideTimer
        interval: toast.duration
        onTriggered: toast.hide()
    }
}
