# German texts of the user interface (every message), keyed by (context, source).
DE = {
 ("AboutView", "About Lumaportal"): "Über Lumaportal",
 ("AboutView", "Version %1"): "Version %1",
 ("AboutView", "Built on %1"): "Erstellt am %1",
 ("AboutView", "Connected to %1 (%2, version %3)"): "Verbunden mit %1 (%2, Version %3)",
 ("AboutView", "What's New"): "Neuigkeiten",
 ("AboutView", "Close"): "Schließen",
 ("BaseunitList", "No Base Unit found nearby yet. Type the room name or the address above."):
     "Noch keine Base Unit in der Nähe gefunden. Geben Sie oben den Raumnamen oder die Adresse ein.",
 ("BaseunitList", "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     "Dieser Computer ist mit keinem Netzwerk verbunden, daher kann keine Base Unit gefunden werden. Verbinden Sie ihn mit dem Netzwerk des Besprechungsraums, oder geben Sie oben die Adresse ein.",
 ("ConnectionErrorText", "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     "Die Base Unit ist nicht erreichbar. Prüfen Sie, ob dieser Computer mit dem Netzwerk des Besprechungsraums verbunden und die Base Unit eingeschaltet ist, und versuchen Sie es dann erneut.",
 ("ConnectionErrorText", "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     "Die Base Unit hat nicht rechtzeitig geantwortet. Prüfen Sie, ob dieser Computer mit dem Netzwerk des Besprechungsraums verbunden und die Base Unit eingeschaltet ist, und versuchen Sie es dann erneut.",
 ("ConnectionErrorText", "The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again."):
     "Die Base Unit hat die Verbindung abgelehnt. Prüfen Sie die auf der Raumanzeige gezeigte Adresse, oder warten Sie einen Moment und versuchen Sie es erneut.",
 ("ConnectionErrorText", "No Base Unit has this name or address. Check the spelling, or type the address shown on the room display."):
     "Keine Base Unit hat diesen Namen oder diese Adresse. Prüfen Sie die Schreibweise, oder geben Sie die auf der Raumanzeige gezeigte Adresse ein.",
 ("ConnectionErrorText", "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     "Dem Zertifikat der Base Unit wird nicht vertraut, daher wurde die Verbindung abgebrochen. Bitten Sie Ihre IT-Abteilung, die Zertifizierungsstelle Ihrer Base Units auf diesem Computer zu installieren.",
 ("ConnectionErrorText", "The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit."):
     "Die Base Unit hat die Verbindung geschlossen, bevor sie bereit war. Versuchen Sie es erneut; wenn es wieder passiert, starten Sie die Base Unit neu.",
 ("ConnectionErrorText", "The connection to the Base Unit was lost. Check the network, then connect again."):
     "Die Verbindung mit der Base Unit wurde unterbrochen. Prüfen Sie das Netzwerk, und verbinden Sie sich dann erneut.",
 ("ConnectionErrorText", "The passcode is wrong. Try again."): "Der Passcode ist falsch. Versuchen Sie es erneut.",
 ("ConnectionErrorText", "The address of this Base Unit is not known on this network. Type the address shown on the room display."):
     "Die Adresse dieser Base Unit ist in diesem Netzwerk nicht bekannt. Geben Sie die auf der Raumanzeige gezeigte Adresse ein.",
 ("ConnectionErrorText", "This Base Unit does not accept this version of the client. Update the client or the Base Unit."):
     "Diese Base Unit akzeptiert diese Version des Clients nicht. Aktualisieren Sie den Client oder die Base Unit.",
 ("ConnectionErrorText", "This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator."):
     'Diese Base Unit verlangt eine Art von Passcode, die dieser Client nicht annehmen kann; verbinden Sie sich mit einer anderen Base Unit oder wenden Sie sich an Ihre IT-Abteilung.',
 ("ConnectionErrorText", "The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator."):
     "Die Base Unit hat die Verbindung beendet (Code %1). Versuchen Sie es erneut; wenn es wieder passiert, wenden Sie sich an Ihre IT-Abteilung.",
 ("ConnectionErrorText", "The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator."):
     "Die Verbindung mit der Base Unit ist fehlgeschlagen. Versuchen Sie es erneut; wenn es wieder passiert, wenden Sie sich an Ihre IT-Abteilung.",
 ("MainView", "Connecting"): "Verbindung wird hergestellt",
 ("MainView", "Connected"): "Verbunden",
 ("MainView", "Sharing paused"): "Teilen angehalten",
 ("MainView", "Sharing"): "Teilen aktiv",
 ("MainView", "Passcode needed"): "Passcode erforderlich",
 ("MainView", "Not connected"): "Nicht verbunden",
 ("MainView", "About"): "Info",
 ("MainView", "Connect to a meeting room"): "Mit einem Besprechungsraum verbinden",
 ("MainView", "Type the room name or the address shown on the room display, or pick a Base Unit below."):
     "Geben Sie den Raumnamen oder die auf der Raumanzeige gezeigte Adresse ein, oder wählen Sie unten eine Base Unit.",
 ("MainView", "Room name or address"): "Raumname oder Adresse",
 ("MainView", "Connect"): "Verbinden",
 ("MainView", "Base Units nearby"): "Base Units in der Nähe",
 ("MainView", "Connecting to %1 ..."): "Verbindung mit %1 wird hergestellt ...",
 ("MainView", "Connecting ..."): "Verbindung wird hergestellt ...",
 ("MainView", "Cancel"): "Abbrechen",
 ("MainView", "Sharing is paused"): "Das Teilen ist angehalten",
 ("MainView", "You are sharing your screen"): "Sie teilen Ihren Bildschirm",
 ("MainView", "You are sharing a window: %1"): "Sie teilen ein Fenster: %1",
 ("MainView", "Connected and ready to share"): "Verbunden und bereit zum Teilen",
 ("MainView", "Share"): "Teilen",
 ("MainView", "Stop"): "Teilen beenden",
 ("MainView", "Resume"): "Fortsetzen",
 ("MainView", "Pause"): "Anhalten",
 ("MainView", "Switch screen or window"): "Bildschirm oder Fenster wechseln",
 ("MainView", "Choose a screen or window"): "Bildschirm oder Fenster auswählen",
 ("MainView", "Show the room display"): "Raumanzeige einblenden",
 ("MainView", "Disconnect"): "Trennen",
 ("MainView", "the meeting room"): "dem Besprechungsraum",
 ("MainView", "Stop sharing and quit?"): "Teilen und Lumaportal beenden?",
 ("MainView", "You are sharing your screen in %1. Quitting Lumaportal stops sharing."):
     "Sie teilen Ihren Bildschirm in %1. Wenn Sie Lumaportal beenden, endet das Teilen.",
 ("MainView", "Keep sharing"): "Weiter teilen",
 ("MainView", "Quit"): "Beenden",
 ("MainView", "Lumaportal is still sharing"): "Lumaportal teilt weiterhin",
 ("MainView", "Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray."):
     "Ihr Bildschirm wird weiterhin in %1 gezeigt. Um das Teilen zu beenden, öffnen Sie Lumaportal über sein Symbol im Infobereich.",
 ("MainView", "Start again?"): "Neu starten?",
 ("MainView", "Lumaportal starts again in the new window size. The connection to %1 ends."):
     "Lumaportal startet in der neuen Fenstergröße neu. Die Verbindung zu %1 wird getrennt.",
 ("MainView", "Start again"): "Neu starten",
 ("Notices", "The sharing quality is poor. Check the network connection."):
     "Die Qualität der Übertragung ist schlecht. Prüfen Sie die Netzwerkverbindung.",
 ("Notices", "The room display is full. Ask someone to stop sharing first."):
     "Die Raumanzeige ist voll. Bitten Sie zuerst jemanden, das Teilen zu beenden.",
 ("Notices", "No display is attached to the Base Unit."): "An der Base Unit ist keine Anzeige angeschlossen.",
 ("Notices", "The moderator has started moderation."): "Die Moderation wurde gestartet.",
 ("Notices", "Moderation is on: the moderator decides what is shown."):
     "Die Moderation ist aktiv: Die Moderation entscheidet, was gezeigt wird.",
 ("Notices", "Moderation has ended."): "Die Moderation ist beendet.",
 ("Notices", "Screen recording is not allowed for this application."):
     "Bildschirmaufnahmen sind für diese Anwendung nicht erlaubt.",
 ("Notices", "The wired network is in use because the Wi-Fi connection failed."):
     "Das kabelgebundene Netzwerk wird verwendet, weil die WLAN-Verbindung fehlgeschlagen ist.",
 ("Notices", "The Wi-Fi connection changed."): "Die WLAN-Verbindung hat sich geändert.",
 ("Notices", "Could not join the Wi-Fi network of the Base Unit."):
     "Das WLAN der Base Unit konnte nicht verbunden werden.",
 ("Notices", "The Wi-Fi password is wrong."): "Das WLAN-Kennwort ist falsch.",
 ("Notices", "Something happened on the Base Unit (code %1)."): "Meldung der Base Unit (Code %1).",
 ("Notices", "The power cable is unplugged."): "Das Netzkabel ist nicht angeschlossen.",
 ("Notices", "The lid was opened."): "Der Deckel wurde geöffnet.",
 ('Notices', 'The computer goes to sleep.'): 'Der Computer wechselt in den Ruhezustand.',
 ("Notices", "The computer woke up."): "Der Computer ist wieder aktiv.",
 ("Notices", "The Base Unit did not answer in time."): "Die Base Unit hat nicht rechtzeitig geantwortet.",
 ("Notices", "Could not connect"): "Verbindung nicht möglich",
 ("Notices", "The connection to the Base Unit failed: %1"): "Die Verbindung mit der Base Unit ist fehlgeschlagen: %1",
 ("Notices", "OK"): "OK",
 ("Notices", "Connection lost"): "Verbindung unterbrochen",
 ("Notices", "The connection to the Base Unit was lost."): "Die Verbindung mit der Base Unit wurde unterbrochen.",
 ("Notices", "The connection to the Button was lost."): "Die Verbindung mit dem Button wurde unterbrochen.",
 ("Notices", "The passcode is wrong. Try again."): "Der Passcode ist falsch. Versuchen Sie es erneut.",
 ("Notices", "The passcode is wrong."): "Der Passcode ist falsch.",
 ("Notices", "Too many attempts"): "Zu viele Versuche",
 ("Notices", "The passcode was wrong too often. Wait a moment, then connect again."):
     "Der Passcode war zu oft falsch. Warten Sie einen Moment und verbinden Sie sich dann erneut.",
 ("Notices", "Pair the Button"): "Button koppeln",
 ("Notices", "Plug the Button into the Base Unit to pair it again."):
     "Stecken Sie den Button in die Base Unit, um ihn erneut zu koppeln.",
 ("Notices", "Disconnected from the Base Unit."): "Die Verbindung mit der Base Unit wurde getrennt.",
 ("Notices", "The Wi-Fi network %1 of the Base Unit needs its password."):
     "Das WLAN %1 der Base Unit benötigt sein Kennwort.",
 ("Notices", "The Wi-Fi network %1 needs its password."): "Das WLAN %1 benötigt sein Kennwort.",
 ("Notices", "A Button is plugged in."): "Ein Button ist angeschlossen.",
 ("Notices", "The Button was removed."): "Der Button wurde entfernt.",
 ("Notices", "The Wi-Fi network of %1 is out of reach."): "Das WLAN von %1 ist außer Reichweite.",
 ("Notices", "Button problem"): "Problem mit dem Button",
 ("Notices", "%1: %2"): "%1: %2",
 ("Notices", "The file from the meeting room is downloaded."): "Die Datei aus dem Besprechungsraum wurde heruntergeladen.",
 ("Notices", "Close"): "Schließen",
 ("Notices", "Open the File"): "Datei öffnen",
 ("Notices", "The passcode has changed. Enter the new one."): "Der Passcode hat sich geändert. Geben Sie den neuen ein.",
 ("Notices", "The passcode has expired."): "Der Passcode ist abgelaufen.",
 ("Notices", "Switch Wi-Fi?"): "WLAN wechseln?",
 ("Notices", "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     "Um %1 zu erreichen, verbindet sich dieser Computer mit dem WLAN der Base Unit.",
 ("Notices", "Cancel"): "Abbrechen",
 ("Notices", "Switch"): "Wechseln",
 ("Notices", "The extended desktop needs a display driver that is not installed."):
     "Der erweiterte Desktop benötigt einen Anzeigetreiber, der nicht installiert ist.",
 ("Notices", "This window cannot be shared. Choose another window or share your screen."):
     "Dieses Fenster kann nicht geteilt werden. Wählen Sie ein anderes Fenster oder teilen Sie Ihren Bildschirm.",
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     'Dieses Fenster wurde geschlossen. Wählen Sie ein anderes Fenster oder teilen Sie Ihren Bildschirm.',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     'Dieses Fenster wurde ausgeblendet und wird daher nicht geteilt. Wählen Sie ein anderes Fenster oder teilen Sie Ihren Bildschirm.',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     'Dieser Bildschirm ist nicht mehr vorhanden. Wählen Sie einen anderen Bildschirm oder ein Fenster.',
 ("Notices", "The shared window was closed. Sharing has stopped."):
     "Das geteilte Fenster wurde geschlossen. Das Teilen ist beendet.",
 ("Notices", "Sharing was cancelled in the desktop's dialog."):
     "Das Teilen wurde im Dialog des Desktops abgebrochen.",
 ("Notices", "The desktop stopped the screen share. Sharing has stopped."):
     "Der Desktop hat das Teilen des Bildschirms beendet. Das Teilen ist beendet.",
 ("Notices", "This desktop does not let Lumaportal capture the screen. Sharing has stopped."):
     "Dieser Desktop lässt Lumaportal den Bildschirm nicht aufnehmen. Das Teilen ist beendet.",
 ("Notices", "The shared screen is gone. Sharing has stopped."):
     "Der geteilte Bildschirm ist nicht mehr vorhanden. Das Teilen ist beendet.",
 ("Notices", "The shared window is minimized. Restore it to show it in the room."):
     "Das geteilte Fenster ist minimiert. Stellen Sie es wieder her, um es im Raum zu zeigen.",
 ("Notices", "The room cannot control this computer: the desktop does not allow it."):
     "Der Raum kann diesen Computer nicht steuern: Der Desktop erlaubt es nicht.",
 ("Notices", "The shared screen is gone."): "Der geteilte Bildschirm ist nicht mehr vorhanden.",
 ("Notices", "The room display cannot be viewed now: too many people are watching it."):
     "Die Raumanzeige kann gerade nicht angezeigt werden: Zu viele Personen sehen sie bereits.",
 ("Notices", "Slide show found: share the slide show window, not the presenter view."):
     "Bildschirmpräsentation erkannt: Teilen Sie das Präsentationsfenster, nicht die Referentenansicht.",
 ("Notices", "Logging"): "Protokollierung",
 ("PasscodeView", "Enter the passcode"): "Passcode eingeben",
 ("PasscodeView", "Type the 4 digits shown on the room display."): "Geben Sie die 4 Ziffern von der Raumanzeige ein.",
 ("PasscodeView", "Type the passcode shown on the room display."): "Geben Sie den Passcode von der Raumanzeige ein.",
 ("PasscodeView", "Cancel"): "Abbrechen",
 ("PasscodeView", "Connect"): "Verbinden",
 ("QObject", "Error"): "Fehler",
 ("RoomDisplayWindow", "Room Display"): "Raumanzeige",
 ("SourcePicker", "Switch to another screen or window"): "Zu einem anderen Bildschirm oder Fenster wechseln",
 ("SourcePicker", "Choose what to share"): "Auswählen, was geteilt wird",
 ("SourcePicker", "Screens"): "Bildschirme",
 ("SourcePicker", "Windows"): "Fenster",
 ("SourcePicker", "No window to share."): "Kein Fenster zum Teilen.",
 ("SourcePicker", "There is no window to choose. Share shows your whole screen."):
     "Es gibt kein Fenster zur Auswahl. Mit „Teilen“ wird der ganze Bildschirm gezeigt.",
 ("SourcePicker", "Cancel"): "Abbrechen",
 ("UIController", "About"): "Info",
 ("UIController", "Quit"): "Beenden",
 ("UIController", "Lumaportal: connecting"): "Lumaportal: Verbindung wird hergestellt",
 ("UIController", "Lumaportal: connecting to %1"): "Lumaportal: Verbindung mit %1 wird hergestellt",
 ("UIController", "Lumaportal: connected, ready to share"): "Lumaportal: verbunden, bereit zum Teilen",
 ("UIController", "Lumaportal: connected to %1, ready to share"): "Lumaportal: mit %1 verbunden, bereit zum Teilen",
 ("UIController", "Lumaportal: sharing your screen"): "Lumaportal: Ihr Bildschirm wird geteilt",
 ("UIController", "Lumaportal: sharing your screen in %1"): "Lumaportal: Ihr Bildschirm wird in %1 geteilt",
 ("UIController", "Lumaportal: passcode needed"): "Lumaportal: Passcode erforderlich",
 ("UIController", "Lumaportal: not connected"): "Lumaportal: nicht verbunden",
 ("UserDialog", "OK"): "OK",
 ("WhatsNewList", "No news for this version."): "Keine Neuigkeiten für diese Version.",
 ("message shown at application startup", "Logging is enabled (level: %1). Log file is saved to %2."):
     "Die Protokollierung ist aktiv (Stufe: %1). Die Protokolldatei wird unter %2 gespeichert.",
 ("moderation", "Moderation - "): "Moderation - ",
 ("moderation", "No source available"): "Keine Quelle verfügbar",
 ("main", "Preparing EMail Feedback, please hold on for few seconds."):
     "Die Feedback-E-Mail wird vorbereitet, bitte warten Sie einige Sekunden.",
 ("main", "OK"): "OK",
 ("moderation", "Moderation"): "Moderation",
 ("PeripheralPanel", "In use"): "Wird verwendet",
 ("PeripheralPanel", "Muted"): "Stummgeschaltet",
 ("PeripheralPanel", "In use by the room's host"): "Vom Host des Raums verwendet",
 ("PeripheralPanel", "Not in use"): "Nicht verwendet",
 ("PeripheralPanel", "Room devices"): "Raumgeräte",
 ("PeripheralPanel", "Camera"): "Kamera",
 ("PeripheralPanel", "Speaker"): "Lautsprecher",
 ("PeripheralPanel", "Microphone"): "Mikrofon",
 ("PeripheralPanel", "Claim host"): "Host übernehmen",
 ("AboutView", "Settings"): "Einstellungen",
 ("SettingsView", "Settings"): "Einstellungen",
 ("SettingsView", "Send anonymous usage statistics"): "Anonyme Nutzungsstatistiken senden",
 ("SettingsView", "Connect automatically to the room I am in"): "Automatisch mit dem Raum verbinden, in dem ich bin",
 ("SettingsView", "Show the meetings of all my calendar accounts"): "Besprechungen aller meiner Kalenderkonten anzeigen",
 ("SettingsView", "Moderate the room display"): "Raumanzeige moderieren",
 ("SettingsView", "Meeting layout on the room display"): "Besprechungslayout auf der Raumanzeige",
 ("SettingsView", "Side by side"): "Nebeneinander",
 ("SettingsView", "Picture in picture"): "Bild im Bild",
 ("SettingsView", "Window size (the client starts again)"): "Fenstergröße (der Client startet neu)",
 ("SettingsView", "Large"): "Groß",
 ("SettingsView", "Small"): "Klein",
 ("SettingsView", "Close"): "Schließen",
 ("SettingsView", "The new window size shows when the client starts the next time."):
     "Die neue Fenstergröße gilt ab dem nächsten Start des Clients.",
 ("SmartRatingWindow", "How well did sharing work for you?"): "Wie gut hat das Teilen für Sie funktioniert?",
 ("SmartRatingWindow", "%1 of 5 stars"): "%1 von 5 Sternen",
 ("SmartRatingWindow", "Not now"): "Nicht jetzt",
 ("Notices", "Did you leave the room?"): "Haben Sie den Raum verlassen?",
 ("Notices", "It looks as if you walked away from the meeting room. Disconnect from the Base Unit?"):
     "Es sieht so aus, als hätten Sie den Besprechungsraum verlassen. Die Verbindung zur Base Unit trennen?",
 ("Notices", "No, I am here"): "Nein, ich bin hier",
 ("Notices", "Disconnect"): "Trennen",
 ("Notices", "Share your meeting?"): "Ihre Besprechung teilen?",
 ("Notices", "%1 is in a meeting. Show the meeting on the room display?"):
     "%1 ist in einer Besprechung. Die Besprechung auf der Raumanzeige zeigen?",
 ("Notices", "Not now"): "Nicht jetzt",
 ("Notices", "Share"): "Teilen",
 ("Notices", "This kind of sharing in the meeting application cannot be shown in the room."):
     "Diese Art des Teilens in der Besprechungsanwendung kann im Raum nicht gezeigt werden.",
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     'Das Teilen in %1 ist angehalten. Wenn Sie Lumaportal beenden, endet es.',
 ('PasscodeView', 'Meeting room: %1'):
     'Besprechungsraum: %1',
 ('SourcePicker', 'Screen %1'):
     'Bildschirm %1',
 ('SourcePicker', 'Whole screen'):
     'Ganzer Bildschirm',
 ('SourcePicker', 'Shared now'):
     'Wird geteilt',
 ('SourcePicker', 'Gone'): 'Nicht mehr vorhanden',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     'Sie teilen den erweiterten Desktop, den Bildschirm rechts von Ihrem',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     'Der erweiterte Desktop konnte nicht hinzugefügt werden, daher wird Ihr Bildschirm geteilt.',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     'Der erweiterte Desktop konnte nicht hinzugefügt werden. Der Raum zeigt weiterhin Ihren Bildschirm.',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     'Der erweiterte Desktop ist aus. Der Raum zeigt wieder Ihren Bildschirm.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     'Der erweiterte Desktop ist aus. Der Raum zeigt wieder Ihren Bildschirm, sobald Sie fortsetzen.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     'Der erweiterte Desktop ist nicht verfügbar: Diese Anzeige kann nicht für einen zweiten Bildschirm vergrößert werden.',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     'Der erweiterte Desktop ist auf diesem Wayland-Desktop nicht verfügbar.',
 ('Notices', 'The extended desktop is not available on this computer.'):
     'Der erweiterte Desktop ist auf diesem Computer nicht verfügbar.',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: Der erweiterte Desktop wird geteilt',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: Der erweiterte Desktop wird in %1 geteilt',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'Warten auf den Dialog des Desktops: Wählen Sie dort aus, was Sie teilen möchten.',
 ('MainView', 'You are sharing a window'):
     'Sie teilen ein Fenster',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     'Die Fernsteuerung wurde im Dialog des Desktops nicht erlaubt',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'Dieser Desktop teilt nur ganze Bildschirme, kein einzelnes Fenster.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     'Das Teilen des Fensters „%2“ in %1 ist angehalten. Wenn Sie Lumaportal beenden, endet es.',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     'Sie teilen das Fenster „%2“ in %1. Wenn Sie Lumaportal beenden, endet das Teilen.',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     'Das Teilen eines Fensters in %1 ist angehalten. Wenn Sie Lumaportal beenden, endet es.',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     'Sie teilen ein Fenster in %1. Wenn Sie Lumaportal beenden, endet das Teilen.',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     'Das Teilen des erweiterten Desktops in %1 ist angehalten. Wenn Sie Lumaportal beenden, endet es.',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     'Sie teilen den erweiterten Desktop in %1. Wenn Sie Lumaportal beenden, endet das Teilen.',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Das Fenster „%2“ wird weiterhin in %1 gezeigt. Um das Teilen zu beenden, öffnen Sie Lumaportal über sein Symbol im Infobereich.',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Ein Fenster wird weiterhin in %1 gezeigt. Um das Teilen zu beenden, öffnen Sie Lumaportal über sein Symbol im Infobereich.',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Der erweiterte Desktop wird weiterhin in %1 gezeigt. Um das Teilen zu beenden, öffnen Sie Lumaportal über sein Symbol im Infobereich.',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: Ein Fenster wird geteilt',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: Ein Fenster wird in %1 geteilt',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: Das Fenster „%1“ wird geteilt',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: Das Fenster „%2“ wird in %1 geteilt',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     'Der Besprechungsraum zeigt nicht, was Sie teilen: „%1“.',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'Der Besprechungsraum zeigt nicht, was Sie teilen, aus einem Grund, den diese Version von Lumaportal nicht kennt (Code %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     'Die Datei aus dem Besprechungsraum konnte nicht in %1 gespeichert werden.',
 ('ShareStatus', 'Sharing ended'):
     'Teilen beendet',
 ('ShareStatus', 'Starting to share …'):
     'Teilen wird gestartet …',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     'Die Verbindung mit %1 wurde unterbrochen; neuer Versuch …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     'Die Verbindung mit %1 verlangt den Passcode erneut. Geben Sie ihn ein, um weiter zu teilen.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     'Die Verbindung mit %1 verlangt den Passcode erneut. Geben Sie ihn ein, um verbunden zu bleiben.',
 ('ShareStatus', 'Reconnecting'):
     'Verbindung wird wiederhergestellt',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: mit %1 verbunden, Teilen wird gestartet',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: mit %1 verbunden; der Raum hat nicht gezeigt, was Sie teilen',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: mit %1 verbunden; Ihr Teilen wurde beendet',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: das Teilen in %1 ist angehalten',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: die Verbindung mit %1 wurde unterbrochen; neuer Versuch',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: die Verbindung mit %1 verlangt den Passcode erneut',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     'Ihr Teilen in %1 wird gestartet. Wenn Sie Lumaportal beenden, endet es.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Die Verbindung mit %1 wurde während des Teilens unterbrochen. Wenn Sie Lumaportal beenden, endet das Teilen, sobald %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Die Verbindung mit %1 verlangt den Passcode erneut; Ihr Teilen wartet darauf. Wenn Sie Lumaportal beenden, endet das Teilen, sobald %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     'Das Teilen in %1 ist angehalten. Um es fortzusetzen oder zu beenden, öffnen Sie Lumaportal über sein Symbol im Infobereich.',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     'Ihr Teilen in %1 wird gestartet. Um es zu beenden, öffnen Sie Lumaportal über sein Symbol im Infobereich.',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     'Die Verbindung mit %1 wurde unterbrochen; Lumaportal versucht es erneut. Öffnen Sie es über sein Symbol im Infobereich.',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     'Die Verbindung mit %1 verlangt den Passcode erneut. Um weiter zu teilen, öffnen Sie Lumaportal über sein Symbol im Infobereich und geben Sie ihn ein.',
 ('ShareStatus', 'The room took your paused share off its display.'):
     'Der Raum hat Ihr angehaltenes Teilen von seiner Anzeige genommen.',
 ('ShareStatus', 'The room took your share off its display.'):
     'Der Raum hat Ihr Teilen von seiner Anzeige genommen.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     'Der Raum hat Ihr angehaltenes Teilen von seiner Anzeige genommen: „%1“.',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     'Der Raum hat Ihr Teilen von seiner Anzeige genommen: „%1“.',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     'Die Verbindung mit %1 ist verloren, und Ihr angehaltenes Teilen wurde beendet.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     'Die Verbindung mit %1 ist verloren, und Ihr Teilen wurde beendet.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     'Ihr angehaltenes Teilen wurde beendet, weil der Bildschirm gesperrt wurde.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     'Ihr Teilen wurde beendet, weil der Bildschirm gesperrt wurde.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     'Ihr angehaltenes Teilen wurde beendet: Sein Bild kam bei %1 nicht mehr an.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     'Ihr Teilen wurde beendet: Sein Bild kam bei %1 nicht mehr an.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'Ihr angehaltenes Teilen wurde beendet, weil auf einen anderen Desktop als Ihren gewechselt wurde.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'Ihr Teilen wurde beendet, weil auf einen anderen Desktop als Ihren gewechselt wurde.',
 ('ShareStatus', 'Your paused share ended.'):
     'Ihr angehaltenes Teilen wurde beendet.',
 ('ShareStatus', 'Your share ended.'):
     'Ihr Teilen wurde beendet.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     'Das geteilte Fenster ist minimiert. Stellen Sie es wieder her; der Raum zeigt es wieder, wenn Sie fortsetzen.',
 ('ShareRefusalText', 'The room did not show your share.'):
     'Der Besprechungsraum zeigt nicht, was Sie teilen.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     'Ihr Teilen hat nicht begonnen: Sein Bild kam bei %1 nicht an.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     'Die Verbindung mit %1 ist verloren, und Ihr Teilen wurde beendet. Prüfen Sie das Netzwerk, und verbinden Sie sich dann erneut.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     'Die Verbindung mit %1 ist verloren, und Ihr angehaltenes Teilen wurde beendet. Prüfen Sie das Netzwerk, und verbinden Sie sich dann erneut.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal kann nicht starten: Es kann seine Sperre und seine lokalen Verbindungen in keinem privaten Ordner von Ihnen ablegen (%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'Ihr Teilen wurde beendet, weil der Computer in den Ruhezustand gewechselt ist.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'Ihr angehaltenes Teilen wurde beendet, weil der Computer in den Ruhezustand gewechselt ist.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Ihr Teilen wurde beendet, weil der Computer in den Ruhezustand gewechselt ist. Seitdem ist die Verbindung mit %1 verloren; verbinden Sie sich erneut, um zu teilen.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Ihr angehaltenes Teilen wurde beendet, weil der Computer in den Ruhezustand gewechselt ist. Seitdem ist die Verbindung mit %1 verloren; verbinden Sie sich erneut, um zu teilen.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 hat die Sitzung beendet, und damit auch Ihr Teilen.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 hat die Sitzung beendet, und damit auch Ihr angehaltenes Teilen.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'Geben Sie den Passcode ein, um sich erneut zu verbinden.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     'Der Passcode wurde nicht rechtzeitig eingegeben, daher wurde die Verbindung abgebrochen. Verbinden Sie sich erneut, und geben Sie den Passcode von der Raumanzeige ein.',
 ('ShareStatus', '%1 ended the session.'): '%1 hat die Sitzung beendet.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     'Ihr Teilen wird beendet: Warten, bis %1 es von der Anzeige nimmt …',
 ('ShareStatus', 'Stopping the share'):
     'Teilen wird beendet',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: Ihr Teilen in %1 wird beendet',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     'Die Verbindung mit %1 wurde unterbrochen; neuer Versuch, Ihr Teilen zu beenden …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     'Die Verbindung mit %1 verlangt den Passcode erneut. Geben Sie ihn ein, um Ihr Teilen dort zu beenden.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 hat Ihr Teilen noch nicht von der Anzeige genommen. Wenn Sie Lumaportal beenden, kann es dort bleiben, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Die Verbindung mit %1 wurde unterbrochen, bevor Ihr Teilen von der Anzeige genommen wurde. Wenn Sie Lumaportal beenden, bleibt es dort, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Die Verbindung mit %1 verlangt den Passcode erneut, und Ihr Teilen wird dort noch gezeigt: Es wird beendet, sobald der Passcode eingegeben ist. Wenn Sie Lumaportal beenden, bleibt es dort, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', 'Quit Lumaportal?'):
     'Lumaportal beenden?',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Die Verbindung mit %1 wurde unterbrochen, bevor Ihr Teilen von der Anzeige genommen wurde. Wenn Sie die Verbindung trennen, bleibt es dort, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Ihr Teilen wird in %1 noch gezeigt: Es wird beendet, sobald der Passcode eingegeben ist. Wenn Sie die Verbindung trennen, bleibt es dort, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Die Verbindung mit %1 wurde während des Teilens unterbrochen. Wenn Sie die Verbindung trennen, endet das Teilen, sobald %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Die Verbindung mit %1 verlangt den Passcode erneut; Ihr Teilen wartet darauf. Wenn Sie die Verbindung trennen, endet das Teilen, sobald %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 hat Ihr Teilen noch nicht von der Anzeige genommen. Wenn Sie die Verbindung trennen, kann es dort bleiben, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 hat Ihr Teilen immer noch nicht von der Anzeige genommen. Wenn Sie die Verbindung trennen, endet es dort, sobald %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', 'Disconnect from %1?'):
     'Verbindung mit %1 trennen?',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 hat Ihr Teilen von der Anzeige genommen.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     'Sie sind nicht mehr mit %1 verbunden.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     'Die Verbindung mit %1 ist wieder da. Wenn Sie die Verbindung trennen, endet Ihr Teilen.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'Der Bildschirmfreigabe-Dienst des Desktops hat nicht geantwortet. Wählen Sie „Teilen“, um es erneut zu versuchen.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'Im Dialog des Desktops wurde fünf Minuten lang nichts gewählt, deshalb wurde er geschlossen. Wählen Sie „Teilen“, um erneut zu wählen.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     'Die Verbindung mit %1 wurde unterbrochen; es wird erneut versucht … Danach fragt der Dialog des Desktops erneut, was geteilt werden soll.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     'Die Verbindung mit %1 verlangt den Passcode erneut. Geben Sie ihn ein und wählen Sie dann im Dialog des Desktops erneut, was geteilt werden soll.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     'Das Bild Ihres Teilens erreicht %1 nicht mehr. %1 kann Ihr letztes Bild zeigen, bis die Sitzung dort endet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     'Das Bild Ihres Teilens erreicht %1 nicht mehr. Wenn Sie Lumaportal beenden, kann das letzte Bild dort bleiben, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     'Das Bild Ihres Teilens erreicht %1 nicht mehr. Wenn Sie die Verbindung trennen, kann das letzte Bild dort bleiben, bis %1 die Sitzung beendet, spätestens nach etwa einer halben Minute.',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     'Ihr Teilen in %1 hat nicht begonnen: Es wurde nichts geteilt.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'Der Dialog des Desktops wurde mit dem Fenster geschlossen: In %1 wird nichts geteilt.',
 ('ShareStatus', 'Choose again'):
     'Erneut wählen',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     'Teilt Ihren Bildschirm, wie zuvor gewählt',
 ('ShareStatus', 'Shares a window, as chosen before'):
     'Teilt ein Fenster, wie zuvor gewählt',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     'Teilt das Fenster „%1“, wie zuvor gewählt',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'Der Bildschirmfreigabe-Dienst des Desktops antwortet nicht, daher zeigt %1 Ihr letztes Bild. Das Teilen geht von selbst weiter, sobald er wieder antwortet; „Teilen beenden“ beendet es.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'Der Bildschirmfreigabe-Dienst des Desktops antwortet nicht, daher zeigt %1 nichts von diesem Computer. Wählen Sie „Teilen“, um es erneut zu versuchen; wenn es wieder passiert, melden Sie sich vom Desktop ab und wieder an.',
 ('ShareStatus', 'Sharing stalled'):
     'Teilen stockt',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: %1 zeigt Ihr letztes Bild; der Bildschirmfreigabe-Dienst des Desktops antwortet nicht',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'Der Bildschirmfreigabe-Dienst des Desktops hat nicht geantwortet, daher hat %1 nichts von diesem Computer gezeigt. Er antwortet wieder: Wählen Sie „Teilen“, um es erneut zu versuchen.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     'Geben Sie den Passcode ein, um sich erneut zu verbinden, ohne zu teilen.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: %1 hat Ihr Teilen beendet; geben Sie den Passcode ein, um sich erneut zu verbinden',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: %1 hat Ihr Teilen beendet; Verbindung wird erneut hergestellt',
}
