<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>De toegangscode is onjuist. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbonden</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>Delen gepauzeerd</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Delen</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>Toegangscode nodig</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Niet verbonden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>Verbinden met een vergaderruimte</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>Naam van de ruimte of adres</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>Base Units in de buurt</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Delen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Hervatten</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauzeren</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>Ander scherm of venster</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Kies een scherm of venster</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Verbreken</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The computer goes to sleep: sharing stops.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Verbreken</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Delen</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>Voer de toegangscode in</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>Ruimtescherm</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UIController</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No source available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
