<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>Über Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>Erstellt am %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>Verbunden mit %1 (%2, Version %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>Noch keine Base Unit in der Nähe gefunden. Geben Sie oben den Raumnamen oder die Adresse ein.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>Dieser Computer ist mit keinem Netzwerk verbunden, daher kann keine Base Unit gefunden werden. Verbinden Sie ihn mit dem Netzwerk des Besprechungsraums, oder geben Sie oben die Adresse ein.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Die Base Unit ist nicht erreichbar. Prüfen Sie, ob dieser Computer mit dem Netzwerk des Besprechungsraums verbunden und die Base Unit eingeschaltet ist, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Die Base Unit hat nicht rechtzeitig geantwortet. Prüfen Sie, ob dieser Computer mit dem Netzwerk des Besprechungsraums verbunden und die Base Unit eingeschaltet ist, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>Die Base Unit hat die Verbindung abgelehnt. Prüfen Sie die auf der Raumanzeige gezeigte Adresse, oder warten Sie einen Moment und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>Keine Base Unit hat diesen Namen oder diese Adresse. Prüfen Sie die Schreibweise, oder geben Sie die auf der Raumanzeige gezeigte Adresse ein.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Dem Zertifikat der Base Unit wird nicht vertraut, daher wurde die Verbindung abgebrochen. Bitten Sie Ihre IT-Abteilung, die Zertifizierungsstelle Ihrer Base Units auf diesem Computer zu installieren.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>Die Base Unit hat die Verbindung geschlossen, bevor sie bereit war. Versuchen Sie es erneut; wenn es wieder passiert, starten Sie die Base Unit neu.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>Die Verbindung mit der Base Unit wurde unterbrochen. Prüfen Sie das Netzwerk, und verbinden Sie sich dann erneut.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>Der Passcode ist falsch. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>Die Adresse dieser Base Unit ist in diesem Netzwerk nicht bekannt. Geben Sie die auf der Raumanzeige gezeigte Adresse ein.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>Diese Base Unit akzeptiert diese Version des Clients nicht. Aktualisieren Sie den Client oder die Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Die Base Unit hat die Verbindung beendet (Code %1). Versuchen Sie es erneut; wenn es wieder passiert, wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Die Verbindung mit der Base Unit ist fehlgeschlagen. Versuchen Sie es erneut; wenn es wieder passiert, wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>Diese Base Unit verlangt eine Art von Passcode, die dieser Client nicht annehmen kann; verbinden Sie sich mit einer anderen Base Unit oder wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>Die Verbindung mit %1 ist verloren, und Ihr angehaltenes Teilen wurde beendet. Prüfen Sie das Netzwerk, und verbinden Sie sich dann erneut.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>Die Verbindung mit %1 ist verloren, und Ihr Teilen wurde beendet. Prüfen Sie das Netzwerk, und verbinden Sie sich dann erneut.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>Der Passcode wurde nicht rechtzeitig eingegeben, daher wurde die Verbindung abgebrochen. Verbinden Sie sich erneut, und geben Sie den Passcode von der Raumanzeige ein.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>Verbindung wird hergestellt</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>Teilen angehalten</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Teilen aktiv</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>Passcode erforderlich</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>Mit einem Besprechungsraum verbinden</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>Geben Sie den Raumnamen oder die auf der Raumanzeige gezeigte Adresse ein, oder wählen Sie unten eine Base Unit.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>Raumname oder Adresse</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>Base Units in der Nähe</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Verbindung mit %1 wird hergestellt ...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Verbindung wird hergestellt ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>Das Teilen ist angehalten</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Sie teilen Ihren Bildschirm</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>Verbunden und bereit zum Teilen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Teilen beenden</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>Bildschirm oder Fenster wechseln</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Bildschirm oder Fenster auswählen</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>Raumanzeige einblenden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>Sie teilen ein Fenster: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>dem Besprechungsraum</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>Teilen und Lumaportal beenden?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Sie teilen Ihren Bildschirm in %1. Wenn Sie Lumaportal beenden, endet das Teilen.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>Weiter teilen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal teilt weiterhin</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Ihr Bildschirm wird weiterhin in %1 gezeigt. Um das Teilen zu beenden, öffnen Sie Lumaportal über sein Symbol im Infobereich.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>Neu starten?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal startet in der neuen Fenstergröße neu. Die Verbindung zu %1 wird getrennt.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Das Teilen in %1 ist angehalten. Wenn Sie Lumaportal beenden, endet es.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>Sie teilen den erweiterten Desktop, den Bildschirm rechts von Ihrem</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>Warten auf den Dialog des Desktops: Wählen Sie dort aus, was Sie teilen möchten.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>Sie teilen ein Fenster</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>Dieser Desktop teilt nur ganze Bildschirme, kein einzelnes Fenster.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Das Teilen des Fensters „%2“ in %1 ist angehalten. Wenn Sie Lumaportal beenden, endet es.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Sie teilen das Fenster „%2“ in %1. Wenn Sie Lumaportal beenden, endet das Teilen.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Das Teilen eines Fensters in %1 ist angehalten. Wenn Sie Lumaportal beenden, endet es.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Sie teilen ein Fenster in %1. Wenn Sie Lumaportal beenden, endet das Teilen.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Das Teilen des erweiterten Desktops in %1 ist angehalten. Wenn Sie Lumaportal beenden, endet es.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Sie teilen den erweiterten Desktop in %1. Wenn Sie Lumaportal beenden, endet das Teilen.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Das Fenster „%2“ wird weiterhin in %1 gezeigt. Um das Teilen zu beenden, öffnen Sie Lumaportal über sein Symbol im Infobereich.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Ein Fenster wird weiterhin in %1 gezeigt. Um das Teilen zu beenden, öffnen Sie Lumaportal über sein Symbol im Infobereich.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Der erweiterte Desktop wird weiterhin in %1 gezeigt. Um das Teilen zu beenden, öffnen Sie Lumaportal über sein Symbol im Infobereich.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>Die Qualität der Übertragung ist schlecht. Prüfen Sie die Netzwerkverbindung.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>Die Raumanzeige ist voll. Bitten Sie zuerst jemanden, das Teilen zu beenden.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>An der Base Unit ist keine Anzeige angeschlossen.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>Die Moderation wurde gestartet.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>Die Moderation ist aktiv: Die Moderation entscheidet, was gezeigt wird.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>Die Moderation ist beendet.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>Bildschirmaufnahmen sind für diese Anwendung nicht erlaubt.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Das kabelgebundene Netzwerk wird verwendet, weil die WLAN-Verbindung fehlgeschlagen ist.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>Die WLAN-Verbindung hat sich geändert.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Das WLAN der Base Unit konnte nicht verbunden werden.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>Das WLAN-Kennwort ist falsch.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Meldung der Base Unit (Code %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>Das Netzkabel ist nicht angeschlossen.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>Der Deckel wurde geöffnet.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>Der Computer ist wieder aktiv.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>Die Base Unit hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Verbindung nicht möglich</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Verbindung unterbrochen</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>Die Verbindung mit dem Button wurde unterbrochen.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>Zu viele Versuche</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>Der Passcode war zu oft falsch. Warten Sie einen Moment und verbinden Sie sich dann erneut.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Button koppeln</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Stecken Sie den Button in die Base Unit, um ihn erneut zu koppeln.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Die Verbindung mit der Base Unit wurde getrennt.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>Das WLAN %1 der Base Unit benötigt sein Kennwort.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>Das WLAN %1 benötigt sein Kennwort.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>Ein Button ist angeschlossen.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Der Button wurde entfernt.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>Das WLAN von %1 ist außer Reichweite.</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Problem mit dem Button</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>Die Datei aus dem Besprechungsraum wurde heruntergeladen.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>Der Passcode hat sich geändert. Geben Sie den neuen ein.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>Der Passcode ist abgelaufen.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>WLAN wechseln?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>Um %1 zu erreichen, verbindet sich dieser Computer mit dem WLAN der Base Unit.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Wechseln</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>Der erweiterte Desktop benötigt einen Anzeigetreiber, der nicht installiert ist.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>Der geteilte Bildschirm ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>Die Raumanzeige kann gerade nicht angezeigt werden: Zu viele Personen sehen sie bereits.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>Bildschirmpräsentation erkannt: Teilen Sie das Präsentationsfenster, nicht die Referentenansicht.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Protokollierung</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>Haben Sie den Raum verlassen?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>Es sieht so aus, als hätten Sie den Besprechungsraum verlassen. Die Verbindung zur Base Unit trennen?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>Nein, ich bin hier</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>Ihre Besprechung teilen?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 ist in einer Besprechung. Die Besprechung auf der Raumanzeige zeigen?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>Diese Art des Teilens in der Besprechungsanwendung kann im Raum nicht gezeigt werden.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>Dieses Fenster kann nicht geteilt werden. Wählen Sie ein anderes Fenster oder teilen Sie Ihren Bildschirm.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>Das geteilte Fenster wurde geschlossen. Das Teilen ist beendet.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>Der geteilte Bildschirm ist nicht mehr vorhanden. Das Teilen ist beendet.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>Das geteilte Fenster ist minimiert. Stellen Sie es wieder her, um es im Raum zu zeigen.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>Das Teilen wurde im Dialog des Desktops abgebrochen.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>Der Desktop hat das Teilen des Bildschirms beendet. Das Teilen ist beendet.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>Dieser Desktop lässt Lumaportal den Bildschirm nicht aufnehmen. Das Teilen ist beendet.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>Der Raum kann diesen Computer nicht steuern: Der Desktop erlaubt es nicht.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>Der erweiterte Desktop konnte nicht hinzugefügt werden, daher wird Ihr Bildschirm geteilt.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>Der erweiterte Desktop konnte nicht hinzugefügt werden. Der Raum zeigt weiterhin Ihren Bildschirm.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>Der erweiterte Desktop ist aus. Der Raum zeigt wieder Ihren Bildschirm.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>Der erweiterte Desktop ist nicht verfügbar: Diese Anzeige kann nicht für einen zweiten Bildschirm vergrößert werden.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>Der erweiterte Desktop ist auf diesem Wayland-Desktop nicht verfügbar.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>Der erweiterte Desktop ist auf diesem Computer nicht verfügbar.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>Die Fernsteuerung wurde im Dialog des Desktops nicht erlaubt</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>Der erweiterte Desktop ist aus. Der Raum zeigt wieder Ihren Bildschirm, sobald Sie fortsetzen.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>Die Datei aus dem Besprechungsraum konnte nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>Der Computer wechselt in den Ruhezustand.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>Der Bildschirmfreigabe-Dienst des Desktops hat nicht geantwortet. Wählen Sie „Teilen“, um es erneut zu versuchen.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>Im Dialog des Desktops wurde fünf Minuten lang nichts gewählt, deshalb wurde er geschlossen. Wählen Sie „Teilen“, um erneut zu wählen.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>Dieses Fenster wurde geschlossen. Wählen Sie ein anderes Fenster oder teilen Sie Ihren Bildschirm.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>Dieser Bildschirm ist nicht mehr vorhanden. Wählen Sie einen anderen Bildschirm oder ein Fenster.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>Dieses Fenster wurde ausgeblendet und wird daher nicht geteilt. Wählen Sie ein anderes Fenster oder teilen Sie Ihren Bildschirm.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>Passcode eingeben</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>Geben Sie die 4 Ziffern von der Raumanzeige ein.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>Geben Sie den Passcode von der Raumanzeige ein.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>Besprechungsraum: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>Wird verwendet</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Stummgeschaltet</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>Vom Host des Raums verwendet</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Nicht verwendet</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>Raumgeräte</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>Host übernehmen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal kann nicht starten: Es kann seine Sperre und seine lokalen Verbindungen in keinem privaten Ordner von Ihnen ablegen (%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>Raumanzeige</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>Anonyme Nutzungsstatistiken senden</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>Automatisch mit dem Raum verbinden, in dem ich bin</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>Besprechungen aller meiner Kalenderkonten anzeigen</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>Raumanzeige moderieren</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>Besprechungslayout auf der Raumanzeige</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Nebeneinander</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Bild im Bild</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>Fenstergröße (der Client startet neu)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>Die neue Fenstergröße gilt ab dem nächsten Start des Clients.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>Der Besprechungsraum zeigt nicht, was Sie teilen: „%1“.</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>Der Besprechungsraum zeigt nicht, was Sie teilen, aus einem Grund, den diese Version von Lumaportal nicht kennt (Code %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>Der Besprechungsraum zeigt nicht, was Sie teilen.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>Ihr Teilen hat nicht begonnen: Sein Bild kam bei %1 nicht an.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>Teilen beendet</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>Teilen wird gestartet …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>Die Verbindung mit %1 wurde unterbrochen; neuer Versuch …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>Die Verbindung mit %1 verlangt den Passcode erneut. Geben Sie ihn ein, um weiter zu teilen.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>Die Verbindung mit %1 verlangt den Passcode erneut. Geben Sie ihn ein, um verbunden zu bleiben.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Verbindung wird wiederhergestellt</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: mit %1 verbunden, Teilen wird gestartet</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: mit %1 verbunden; der Raum hat nicht gezeigt, was Sie teilen</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: mit %1 verbunden; Ihr Teilen wurde beendet</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: das Teilen in %1 ist angehalten</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: die Verbindung mit %1 wurde unterbrochen; neuer Versuch</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: die Verbindung mit %1 verlangt den Passcode erneut</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>Ihr Teilen in %1 wird gestartet. Wenn Sie Lumaportal beenden, endet es.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Das Teilen in %1 ist angehalten. Um es fortzusetzen oder zu beenden, öffnen Sie Lumaportal über sein Symbol im Infobereich.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Ihr Teilen in %1 wird gestartet. Um es zu beenden, öffnen Sie Lumaportal über sein Symbol im Infobereich.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>Die Verbindung mit %1 wurde unterbrochen; Lumaportal versucht es erneut. Öffnen Sie es über sein Symbol im Infobereich.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>Die Verbindung mit %1 verlangt den Passcode erneut. Um weiter zu teilen, öffnen Sie Lumaportal über sein Symbol im Infobereich und geben Sie ihn ein.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>Der Raum hat Ihr angehaltenes Teilen von seiner Anzeige genommen.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>Der Raum hat Ihr Teilen von seiner Anzeige genommen.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>Der Raum hat Ihr angehaltenes Teilen von seiner Anzeige genommen: „%1“.</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>Der Raum hat Ihr Teilen von seiner Anzeige genommen: „%1“.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>Die Verbindung mit %1 ist verloren, und Ihr angehaltenes Teilen wurde beendet.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>Die Verbindung mit %1 ist verloren, und Ihr Teilen wurde beendet.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>Ihr angehaltenes Teilen wurde beendet, weil der Bildschirm gesperrt wurde.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>Ihr Teilen wurde beendet, weil der Bildschirm gesperrt wurde.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>Ihr angehaltenes Teilen wurde beendet: Sein Bild kam bei %1 nicht mehr an.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>Ihr Teilen wurde beendet: Sein Bild kam bei %1 nicht mehr an.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>Ihr angehaltenes Teilen wurde beendet, weil auf einen anderen Desktop als Ihren gewechselt wurde.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>Ihr Teilen wurde beendet, weil auf einen anderen Desktop als Ihren gewechselt wurde.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>Ihr angehaltenes Teilen wurde beendet.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>Ihr Teilen wurde beendet.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>Das geteilte Fenster ist minimiert. Stellen Sie es wieder her; der Raum zeigt es wieder, wenn Sie fortsetzen.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Ihr angehaltenes Teilen wurde beendet, weil der Computer in den Ruhezustand gewechselt ist. Seitdem ist die Verbindung mit %1 verloren; verbinden Sie sich erneut, um zu teilen.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Ihr Teilen wurde beendet, weil der Computer in den Ruhezustand gewechselt ist. Seitdem ist die Verbindung mit %1 verloren; verbinden Sie sich erneut, um zu teilen.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>Ihr angehaltenes Teilen wurde beendet, weil der Computer in den Ruhezustand gewechselt ist.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>Ihr Teilen wurde beendet, weil der Computer in den Ruhezustand gewechselt ist.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 hat die Sitzung beendet, und damit auch Ihr angehaltenes Teilen.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 hat die Sitzung beendet, und damit auch Ihr Teilen.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>Geben Sie den Passcode ein, um sich erneut zu verbinden.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 hat die Sitzung beendet.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>Ihr Teilen wird beendet: Warten, bis %1 es von der Anzeige nimmt …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>Die Verbindung mit %1 wurde unterbrochen; neuer Versuch, Ihr Teilen zu beenden …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>Die Verbindung mit %1 verlangt den Passcode erneut. Geben Sie ihn ein, um Ihr Teilen dort zu beenden.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>Teilen wird beendet</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: Ihr Teilen in %1 wird beendet</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 hat Ihr Teilen noch nicht von der Anzeige genommen. Wenn Sie Lumaportal beenden, kann es dort bleiben, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Die Verbindung mit %1 wurde unterbrochen, bevor Ihr Teilen von der Anzeige genommen wurde. Wenn Sie Lumaportal beenden, bleibt es dort, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Die Verbindung mit %1 verlangt den Passcode erneut, und Ihr Teilen wird dort noch gezeigt: Es wird beendet, sobald der Passcode eingegeben ist. Wenn Sie Lumaportal beenden, bleibt es dort, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Lumaportal beenden?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Die Verbindung mit %1 wurde unterbrochen, bevor Ihr Teilen von der Anzeige genommen wurde. Wenn Sie die Verbindung trennen, bleibt es dort, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Ihr Teilen wird in %1 noch gezeigt: Es wird beendet, sobald der Passcode eingegeben ist. Wenn Sie die Verbindung trennen, bleibt es dort, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 hat Ihr Teilen noch nicht von der Anzeige genommen. Wenn Sie die Verbindung trennen, kann es dort bleiben, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>Verbindung mit %1 trennen?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Die Verbindung mit %1 wurde während des Teilens unterbrochen. Wenn Sie Lumaportal beenden, endet das Teilen, sobald %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Die Verbindung mit %1 verlangt den Passcode erneut; Ihr Teilen wartet darauf. Wenn Sie Lumaportal beenden, endet das Teilen, sobald %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Die Verbindung mit %1 wurde während des Teilens unterbrochen. Wenn Sie die Verbindung trennen, endet das Teilen, sobald %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Die Verbindung mit %1 verlangt den Passcode erneut; Ihr Teilen wartet darauf. Wenn Sie die Verbindung trennen, endet das Teilen, sobald %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>Sie sind nicht mehr mit %1 verbunden.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 hat Ihr Teilen von der Anzeige genommen.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>Die Verbindung mit %1 ist wieder da. Wenn Sie die Verbindung trennen, endet Ihr Teilen.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 hat Ihr Teilen immer noch nicht von der Anzeige genommen. Wenn Sie die Verbindung trennen, endet es dort, sobald %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>Die Verbindung mit %1 wurde unterbrochen; es wird erneut versucht … Danach fragt der Dialog des Desktops erneut, was geteilt werden soll.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>Die Verbindung mit %1 verlangt den Passcode erneut. Geben Sie ihn ein und wählen Sie dann im Dialog des Desktops erneut, was geteilt werden soll.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>Das Bild Ihres Teilens erreicht %1 nicht mehr. %1 kann Ihr letztes Bild zeigen, bis die Sitzung dort endet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Das Bild Ihres Teilens erreicht %1 nicht mehr. Wenn Sie Lumaportal beenden, kann das letzte Bild dort bleiben, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Das Bild Ihres Teilens erreicht %1 nicht mehr. Wenn Sie die Verbindung trennen, kann das letzte Bild dort bleiben, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>Ihr Teilen in %1 hat nicht begonnen: Es wurde nichts geteilt.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>Der Dialog des Desktops wurde mit dem Fenster geschlossen: In %1 wird nichts geteilt.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>Der Bildschirmfreigabe-Dienst des Desktops antwortet nicht, daher zeigt %1 Ihr letztes Bild. Das Teilen geht von selbst weiter, sobald er wieder antwortet; „Teilen beenden“ beendet es.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>Der Bildschirmfreigabe-Dienst des Desktops antwortet nicht, daher zeigt %1 nichts von diesem Computer. Wählen Sie „Teilen“, um es erneut zu versuchen; wenn es wieder passiert, melden Sie sich vom Desktop ab und wieder an.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>Teilen stockt</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1 zeigt Ihr letztes Bild; der Bildschirmfreigabe-Dienst des Desktops antwortet nicht</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>Erneut wählen</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>Teilt ein Fenster, wie zuvor gewählt</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>Teilt das Fenster „%1“, wie zuvor gewählt</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>Teilt Ihren Bildschirm, wie zuvor gewählt</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>Der Bildschirmfreigabe-Dienst des Desktops hat nicht geantwortet, daher hat %1 nichts von diesem Computer gezeigt. Er antwortet wieder: Wählen Sie „Teilen“, um es erneut zu versuchen.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>Geben Sie den Passcode ein, um sich erneut zu verbinden, ohne zu teilen.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: %1 hat Ihr Teilen beendet; geben Sie den Passcode ein, um sich erneut zu verbinden</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: %1 hat Ihr Teilen beendet; Verbindung wird erneut hergestellt</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>Wie gut hat das Teilen für Sie funktioniert?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 von 5 Sternen</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Nicht jetzt</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>Zu einem anderen Bildschirm oder Fenster wechseln</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>Auswählen, was geteilt wird</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>Bildschirme</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>Kein Fenster zum Teilen.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>Es gibt kein Fenster zur Auswahl. Mit „Teilen“ wird der ganze Bildschirm gezeigt.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Bildschirm %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>Ganzer Bildschirm</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>Wird geteilt</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Nicht mehr vorhanden</translation>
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
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: Verbindung wird hergestellt</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: Verbindung mit %1 wird hergestellt</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: verbunden, bereit zum Teilen</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: mit %1 verbunden, bereit zum Teilen</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: Ihr Bildschirm wird geteilt</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: Ihr Bildschirm wird in %1 geteilt</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: Passcode erforderlich</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: nicht verbunden</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: Der erweiterte Desktop wird geteilt</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: Der erweiterte Desktop wird in %1 geteilt</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: Ein Fenster wird geteilt</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: Ein Fenster wird in %1 geteilt</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: Das Fenster „%1“ wird geteilt</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: Das Fenster „%2“ wird in %1 geteilt</translation>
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
        <translation>Keine Neuigkeiten für diese Version.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>Die Feedback-E-Mail wird vorbereitet, bitte warten Sie einige Sekunden.</translation>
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
        <translation>Die Protokollierung ist aktiv (Stufe: %1). Die Protokolldatei wird unter %2 gespeichert.</translation>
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
        <translation>Keine Quelle verfügbar</translation>
    </message>
</context>
</TS>
