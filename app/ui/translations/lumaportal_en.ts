<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>About Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>Built on %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>Connected to %1 (%2, version %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>What&apos;s New</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>No Base Unit found nearby yet. Type the room name or the address above.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>The connection to the Base Unit was lost. Check the network, then connect again.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>The passcode is wrong. Try again.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>The address of this Base Unit is not known on this network. Type the address shown on the room display.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>The connection to %1 was lost, and your share ended. Check the network, then connect again.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>Sharing paused</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Sharing</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>Passcode needed</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>Connect to a meeting room</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>Type the room name or the address shown on the room display, or pick a Base Unit below.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>Room name or address</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>Base Units nearby</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Connecting to %1 ...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Connecting ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>Sharing is paused</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>You are sharing your screen</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>Connected and ready to share</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>Switch screen or window</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Choose a screen or window</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>Show the room display</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>You are sharing a window: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>the meeting room</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>Stop sharing and quit?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>Keep sharing</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal is still sharing</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>Start again?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal starts again in the new window size. The connection to %1 ends.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Start again</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Sharing in %1 is paused. Quitting Lumaportal ends it.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>You are sharing the extended desktop, the screen to the right of yours</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>Waiting for the desktop&apos;s dialog: choose what to share there.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>You are sharing a window</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>This desktop shares whole screens only, not a single window.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>You are sharing a window in %1. Quitting Lumaportal stops sharing.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>The sharing quality is poor. Check the network connection.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>The room display is full. Ask someone to stop sharing first.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>No display is attached to the Base Unit.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>The moderator has started moderation.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>Moderation is on: the moderator decides what is shown.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>Moderation has ended.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>Screen recording is not allowed for this application.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>The wired network is in use because the Wi-Fi connection failed.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>The Wi-Fi connection changed.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Could not join the Wi-Fi network of the Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>The Wi-Fi password is wrong.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Something happened on the Base Unit (code %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>The power cable is unplugged.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>The lid was opened.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>The computer woke up.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>The Base Unit did not answer in time.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Could not connect</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Connection lost</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>The connection to the Button was lost.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>Too many attempts</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>The passcode was wrong too often. Wait a moment, then connect again.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Pair the Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Plug the Button into the Base Unit to pair it again.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Disconnected from the Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>The Wi-Fi network %1 of the Base Unit needs its password.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>The Wi-Fi network %1 needs its password.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>A Button is plugged in.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>The Button was removed.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>The Wi-Fi network of %1 is out of reach.</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Button problem</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>The file from the meeting room is downloaded.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>Open the File</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>The passcode has changed. Enter the new one.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>The passcode has expired.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>Switch Wi-Fi?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>The extended desktop needs a display driver that is not installed.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>The shared screen is gone.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>The room display cannot be viewed now: too many people are watching it.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>Slide show found: share the slide show window, not the presenter view.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Logging</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>Did you leave the room?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>No, I am here</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>Share your meeting?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 is in a meeting. Show the meeting on the room display?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>This kind of sharing in the meeting application cannot be shown in the room.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>This window cannot be shared. Choose another window or share your screen.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>The shared window was closed. Sharing has stopped.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>The shared screen is gone. Sharing has stopped.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>The shared window is minimized. Restore it to show it in the room.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>Sharing was cancelled in the desktop&apos;s dialog.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>The desktop stopped the screen share. Sharing has stopped.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>The room cannot control this computer: the desktop does not allow it.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>The extended desktop could not be added, so your screen is shared.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>The extended desktop could not be added. The room goes on showing your screen.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>The extended desktop is off. The room shows your screen again.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>The extended desktop is not available: this display cannot be made larger for a second screen.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>The extended desktop is not available on this Wayland desktop.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>The extended desktop is not available on this computer.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>Remote control was not allowed in the desktop&apos;s dialog</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>The extended desktop is off. The room shows your screen again when you resume.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>The file from the meeting room could not be saved in %1.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>The computer goes to sleep.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>The desktop&apos;s screen-sharing service did not answer. Share to try again.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>This window was closed. Choose another window or share your screen.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>This screen is gone. Choose another screen or window.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>This window was hidden, so it is not shared. Choose another window or share your screen.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>Enter the passcode</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>Type the 4 digits shown on the room display.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>Type the passcode shown on the room display.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>Meeting room: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>In use</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Muted</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>In use by the room&apos;s host</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Not in use</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>Room devices</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>Claim host</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>Room Display</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>Send anonymous usage statistics</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>Connect automatically to the room I am in</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>Show the meetings of all my calendar accounts</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>Moderate the room display</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>Meeting layout on the room display</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Side by side</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Picture in picture</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>Window size (the client starts again)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>The new window size shows when the client starts the next time.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>The room did not show your share: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>The room did not show your share.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>Your share did not start: its picture could not reach %1.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>Sharing ended</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>Starting to share …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>The connection to %1 was interrupted; trying again …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>%1 asks for its passcode again. Enter it to go on sharing.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>%1 asks for its passcode again. Enter it to stay connected.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Reconnecting</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: connected to %1, starting to share</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: connected to %1; the room did not show your share</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: connected to %1; your share ended</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: sharing in %1 is paused</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: the connection to %1 was interrupted; trying again</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: %1 asks for its passcode again</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>Your share in %1 is starting. Quitting Lumaportal ends it.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>The room took your paused share off its display.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>The room took your share off its display.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>The room took your paused share off its display: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>The room took your share off its display: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>The connection to %1 was lost, and your paused share ended.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>The connection to %1 was lost, and your share ended.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>Your paused share ended because the screen was locked.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>Your share ended because the screen was locked.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>Your paused share ended: its picture could no longer reach %1.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>Your share ended: its picture could no longer reach %1.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>Your paused share ended because the desktop switched away from yours.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>Your share ended because the desktop switched away from yours.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>Your paused share ended.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>Your share ended.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>The shared window is minimized. Restore it; the room shows it again when you resume.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>Your paused share ended because the computer went to sleep.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>Your share ended because the computer went to sleep.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 ended the session, and your paused share with it.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 ended the session, and your share with it.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>Enter the passcode to connect again.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 ended the session.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>Stopping your share: waiting for %1 to take it back …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>The connection to %1 was interrupted; trying again to stop your share …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>%1 asks for its passcode again. Enter it to stop your share there.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>Stopping the share</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: stopping your share in %1</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Quit Lumaportal?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>Disconnect from %1?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>You are no longer connected to %1.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 has taken your share back.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>The connection to %1 is back. Disconnecting stops your share.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>Your share in %1 did not start: nothing was shared.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>Sharing stalled</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>Choose again</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>Shares a window, as chosen before</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>Shares the window &quot;%1&quot;, as chosen before</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>Shares your screen, as chosen before</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>Enter the passcode to connect again without sharing.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: %1 ended your share; enter the passcode to connect again</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: %1 ended your share; connecting again</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>How well did sharing work for you?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 of 5 stars</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Not now</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>Switch to another screen or window</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>Choose what to share</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>Screens</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>No window to share.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>There is no window to choose. Share shows your whole screen.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Screen %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>Whole screen</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>Shared now</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Gone</translation>
    </message>
</context>
<context>
    <name>UIController</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: connecting</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: connecting to %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: connected, ready to share</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: connected to %1, ready to share</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: sharing your screen</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: sharing your screen in %1</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: passcode needed</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: not connected</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: sharing the extended desktop</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: sharing the extended desktop in %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: sharing a window</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: sharing a window in %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: sharing the window &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: sharing the window &quot;%2&quot; in %1</translation>
    </message>
</context>
<context>
    <name>UserDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>WhatsNewList</name>
    <message>
        <source>No news for this version.</source>
        <translation>No news for this version.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>Preparing EMail Feedback, please hold on for few seconds.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>message shown at application startup</name>
    <message>
        <source>Logging is enabled (level: %1). Log file is saved to %2.</source>
        <translation>Logging is enabled (level: %1). Log file is saved to %2.</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>Moderation - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>No source available</translation>
    </message>
</context>
</TS>
