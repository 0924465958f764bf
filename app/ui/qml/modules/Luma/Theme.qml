pragma Singleton
import QtQuick 2.12

// Colours, sizes and the font of every view; contrast of text on its background stays above 4.5:1.
QtObject {
    readonly property string fontFamily: "Roboto"
    readonly property color window: "#f3f5f8"
    readonly property color card: "#ffffff"
    readonly property color header: "#14233a"
    readonly property color headerText: "#ffffff"
    readonly property color text: "#1b2430"
    readonly property color secondaryText: "#4d5866"
    readonly property color accent: "#0b5cd5"
    readonly property color accentPressed: "#0847a6"
    readonly property color accentText: "#ffffff"
    readonly property color border: "#c9d1dc"
    readonly property color focus: "#f0a500"
    readonly property color error: "#b3261e"
    readonly property color success: "#1d6b34"
    readonly property color warningBackground: "#fff4d6"
    readonly property color toastBackground: "#263445"
    readonly property color toastText: "#ffffff"
    readonly property color overlay: "#99101820"
    property bool compact: false
    readonly property int spacing: compact ? 8 : 12
    readonly property int margin: compact ? 12 : 20
    readonly property int fontSmall: compact ? 11 : 12
    readonly property int fontNormal: compact ? 13 : 14
    readonly property int fontLarge: compact ? 16 : 19
    readonly property int fontTitle: compact ? 18 : 22
    readonly property int buttonHeight: compact ? 32 : 38
    readonly property int radius: 6
    // The widest a column of text and buttons grows in a large window.
    readonly property int contentWidth: 640
    // How long a prompt that came by itself takes no key, showing it (KeyHold): longer than a person
    // takes to press a key meant for what stood there before (0.5 to 0.6 s measured), short enough
    // not to be in the way of one who read the change.
    readonly property int keySettleMs: 1500
    // How long Quit waits for the room to answer the take-back of a share going before it asks
    // again (as long as the closing session waits for its answers).
    readonly property int quitAnswerWaitMs: 2000
}
