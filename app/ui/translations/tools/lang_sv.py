# Swedish texts of the user interface (every message), keyed by (context, source).
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'Om Lumaportal',
 ('AboutView', 'Version %1'): 'Version %1',
 ('AboutView', 'Built on %1'): 'Byggd %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): 'Ansluten till %1 (%2, version %3)',
 ('AboutView', "What's New"): 'Nyheter',
 ('AboutView', 'Close'): 'Stäng',
 ('AboutView', 'Settings'): 'Inställningar',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     'Ingen Base Unit har hittats i närheten ännu. Skriv rummets namn eller adressen ovan.',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     'Datorn är inte ansluten till något nätverk, så ingen Base Unit kan hittas. Anslut till mötesrummets nätverk, eller skriv adressen ovan.',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Det går inte att nå Base Unit. Kontrollera att datorn är ansluten till mötesrummets nätverk och att Base Unit är påslagen, och försök sedan igen.',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit svarade inte i tid. Kontrollera att datorn är ansluten till mötesrummets nätverk och att Base Unit är påslagen, och försök sedan igen.',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'Base Unit nekade anslutningen. Kontrollera adressen som visas på rummets skärm, eller vänta en stund och försök igen.',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     'Ingen Base Unit har det här namnet eller den här adressen. Kontrollera stavningen, eller skriv adressen som visas på rummets skärm.',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'Certifikatet från Base Unit är inte betrott, så anslutningen stoppades. Be din IT-administratör att installera certifikatutfärdaren för era Base Units på den här datorn.',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'Base Unit stängde anslutningen innan den var klar. Försök igen; om det fortsätter att hända, starta om Base Unit.',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'Anslutningen till Base Unit bröts. Kontrollera nätverket och anslut sedan igen.',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): 'Lösenkoden är fel. Försök igen.',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     'Adressen till den här Base Unit är okänd i det här nätverket. Skriv adressen som visas på rummets skärm.',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     'Den här Base Unit godtar inte den här versionen av klienten. Uppdatera klienten eller Base Unit.',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     'Den här Base Unit begär en typ av lösenkod som den här klienten inte kan ta emot; anslut till en annan Base Unit eller kontakta din IT-administratör.',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'Base Unit avslutade anslutningen (kod %1). Försök igen; om det fortsätter att hända, kontakta din IT-administratör.',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'Anslutningen till Base Unit misslyckades. Försök igen; om det fortsätter att hända, kontakta din IT-administratör.',
 ('MainView', 'Connecting'): 'Ansluter',
 ('MainView', 'Connected'): 'Ansluten',
 ('MainView', 'Sharing paused'): 'Delning pausad',
 ('MainView', 'Sharing'): 'Delar',
 ('MainView', 'Passcode needed'): 'Lösenkod krävs',
 ('MainView', 'Not connected'): 'Inte ansluten',
 ('MainView', 'About'): 'Om',
 ('MainView', 'Connect to a meeting room'): 'Anslut till ett mötesrum',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     'Skriv rummets namn eller adressen som visas på rummets skärm, eller välj en Base Unit nedan.',
 ('MainView', 'Room name or address'): 'Rummets namn eller adress',
 ('MainView', 'Connect'): 'Anslut',
 ('MainView', 'Base Units nearby'): 'Base Units i närheten',
 ('MainView', 'Connecting to %1 ...'): 'Ansluter till %1 ...',
 ('MainView', 'Connecting ...'): 'Ansluter ...',
 ('MainView', 'Cancel'): 'Avbryt',
 ('MainView', 'Sharing is paused'): 'Delningen är pausad',
 ('MainView', 'You are sharing your screen'): 'Du delar din skärm',
 ('MainView', 'Connected and ready to share'): 'Ansluten och redo att dela',
 ('MainView', 'Share'): 'Dela',
 ('MainView', 'Stop'): 'Sluta dela',
 ('MainView', 'Resume'): 'Fortsätt',
 ('MainView', 'Pause'): 'Pausa',
 ('MainView', 'Switch screen or window'): 'Byt skärm eller fönster',
 ('MainView', 'Choose a screen or window'): 'Välj en skärm eller ett fönster',
 ('MainView', 'Show the room display'): 'Visa rummets skärm',
 ('MainView', 'Disconnect'): 'Koppla från',
 ('MainView', 'You are sharing a window: %1'): 'Du delar ett fönster: %1',
 ('MainView', 'the meeting room'): 'mötesrummet',
 ('MainView', 'Stop sharing and quit?'): 'Sluta dela och avsluta?',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     'Du delar din skärm i %1. Om du avslutar Lumaportal slutar delningen.',
 ('MainView', 'Keep sharing'): 'Fortsätt dela',
 ('MainView', 'Quit'): 'Avsluta',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal delar fortfarande',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Din skärm visas fortfarande i %1. Öppna Lumaportal från ikonen i meddelandefältet för att sluta dela.',
 ('MainView', 'Start again?'): 'Starta om?',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal startar om med den nya fönsterstorleken. Anslutningen till %1 avslutas.',
 ('MainView', 'Start again'): 'Starta om',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     'Kvaliteten på delningen är dålig. Kontrollera nätverksanslutningen.',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     'Rummets skärm är full. Be någon att sluta dela först.',
 ('Notices', 'No display is attached to the Base Unit.'): 'Ingen skärm är ansluten till Base Unit.',
 ('Notices', 'The moderator has started moderation.'): 'Moderatorn har startat moderering.',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'):
     'Moderering är på: moderatorn bestämmer vad som visas.',
 ('Notices', 'Moderation has ended.'): 'Modereringen har avslutats.',
 ('Notices', 'Screen recording is not allowed for this application.'):
     'Skärminspelning är inte tillåten för det här programmet.',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'Det trådbundna nätverket används eftersom Wi-Fi-anslutningen misslyckades.',
 ('Notices', 'The Wi-Fi connection changed.'): 'Wi-Fi-anslutningen har ändrats.',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'):
     'Det gick inte att ansluta till Wi-Fi-nätverket på Base Unit.',
 ('Notices', 'The Wi-Fi password is wrong.'): 'Wi-Fi-lösenordet är fel.',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'Något hände på Base Unit (kod %1).',
 ('Notices', 'The power cable is unplugged.'): 'Strömsladden är urkopplad.',
 ('Notices', 'The lid was opened.'): 'Locket öppnades.',
 ('Notices', 'The computer goes to sleep.'): 'Datorn går i viloläge.',
 ('Notices', 'The computer woke up.'): 'Datorn har vaknat.',
 ('Notices', 'The Base Unit did not answer in time.'): 'Base Unit svarade inte i tid.',
 ('Notices', 'Could not connect'): 'Det gick inte att ansluta',
 ('Notices', 'OK'): 'OK',
 ('Notices', 'Connection lost'): 'Anslutningen bröts',
 ('Notices', 'The connection to the Button was lost.'): 'Anslutningen till Button bröts.',
 ('Notices', 'Too many attempts'): 'För många försök',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     'Lösenkoden var fel för många gånger. Vänta en stund och anslut sedan igen.',
 ('Notices', 'Pair the Button'): 'Parkoppla Button',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'):
     'Sätt in Button i Base Unit för att parkoppla den igen.',
 ('Notices', 'Disconnected from the Base Unit.'): 'Frånkopplad från Base Unit.',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'Wi-Fi-nätverket %1 på Base Unit behöver sitt lösenord.',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'Wi-Fi-nätverket %1 behöver sitt lösenord.',
 ('Notices', 'A Button is plugged in.'): 'En Button är isatt.',
 ('Notices', 'The Button was removed.'): 'Button har tagits bort.',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): 'Wi-Fi-nätverket för %1 är utom räckhåll.',
 ('Notices', 'Button problem'): 'Problem med Button',
 ('Notices', '%1: %2'): '%1: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): 'Filen från mötesrummet har laddats ned.',
 ('Notices', 'Close'): 'Stäng',
 ('Notices', 'Open the File'): 'Öppna filen',
 ('Notices', 'The passcode has changed. Enter the new one.'): 'Lösenkoden har ändrats. Ange den nya.',
 ('Notices', 'The passcode has expired.'): 'Lösenkoden har gått ut.',
 ('Notices', 'Switch Wi-Fi?'): 'Byta Wi-Fi?',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     'För att nå %1 ansluter datorn till Wi-Fi-nätverket på Base Unit.',
 ('Notices', 'Cancel'): 'Avbryt',
 ('Notices', 'Switch'): 'Byt',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     'Det utökade skrivbordet kräver en skärmdrivrutin som inte är installerad.',
 ('Notices', 'The shared screen is gone.'): 'Den delade skärmen finns inte längre.',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     'Rummets skärm kan inte visas nu: för många tittar redan på den.',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     'Bildspel hittades: dela bildspelsfönstret, inte föredragshållarvyn.',
 ('Notices', 'Logging'): 'Loggning',
 ('Notices', 'Did you leave the room?'): 'Har du lämnat rummet?',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     'Det ser ut som om du har lämnat mötesrummet. Vill du koppla från Base Unit?',
 ('Notices', 'No, I am here'): 'Nej, jag är här',
 ('Notices', 'Disconnect'): 'Koppla från',
 ('Notices', 'Share your meeting?'): 'Vill du dela ditt möte?',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     '%1 är i ett möte. Vill du visa mötet på rummets skärm?',
 ('Notices', 'Not now'): 'Inte nu',
 ('Notices', 'Share'): 'Dela',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     'Den här typen av delning i mötesprogrammet kan inte visas i rummet.',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     'Det här fönstret kan inte delas. Välj ett annat fönster eller dela din skärm.',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     'Det här fönstret har stängts. Välj ett annat fönster eller dela din skärm.',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     'Det här fönstret har dolts, så det delas inte. Välj ett annat fönster eller dela din skärm.',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     'Den här skärmen finns inte längre. Välj en annan skärm eller ett fönster.',
 ('Notices', 'The shared window was closed. Sharing has stopped.'):
     'Det delade fönstret stängdes. Delningen har stoppats.',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     'Delningen avbröts i skrivbordets dialogruta.',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     'Skrivbordet stoppade skärmdelningen. Delningen har stoppats.',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     'Det här skrivbordet låter inte Lumaportal fånga skärmen. Delningen har stoppats.',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'):
     'Den delade skärmen finns inte längre. Delningen har stoppats.',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     'Det delade fönstret är minimerat. Återställ det för att visa det i rummet.',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     'Rummet kan inte styra den här datorn: skrivbordet tillåter det inte.',
 ('PasscodeView', 'Enter the passcode'): 'Ange lösenkoden',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'): 'Skriv de 4 siffrorna som visas på rummets skärm.',
 ('PasscodeView', 'Type the passcode shown on the room display.'): 'Skriv lösenkoden som visas på rummets skärm.',
 ('PasscodeView', 'Cancel'): 'Avbryt',
 ('PasscodeView', 'Connect'): 'Anslut',
 ('PeripheralPanel', 'In use'): 'Används',
 ('PeripheralPanel', 'Muted'): 'Ljud av',
 ('PeripheralPanel', "In use by the room's host"): 'Används av rummets värd',
 ('PeripheralPanel', 'Not in use'): 'Används inte',
 ('PeripheralPanel', 'Room devices'): 'Rummets enheter',
 ('PeripheralPanel', 'Camera'): 'Kamera',
 ('PeripheralPanel', 'Speaker'): 'Högtalare',
 ('PeripheralPanel', 'Microphone'): 'Mikrofon',
 ('PeripheralPanel', 'Claim host'): 'Bli värd',
 ('QObject', 'Error'): 'Fel',
 ('RoomDisplayWindow', 'Room Display'): 'Rummets skärm',
 ('SettingsView', 'Settings'): 'Inställningar',
 ('SettingsView', 'Send anonymous usage statistics'): 'Skicka anonym användningsstatistik',
 ('SettingsView', 'Connect automatically to the room I am in'): 'Anslut automatiskt till rummet jag är i',
 ('SettingsView', 'Show the meetings of all my calendar accounts'): 'Visa möten från alla mina kalenderkonton',
 ('SettingsView', 'Moderate the room display'): 'Moderera rummets skärm',
 ('SettingsView', 'Meeting layout on the room display'): 'Möteslayout på rummets skärm',
 ('SettingsView', 'Side by side'): 'Sida vid sida',
 ('SettingsView', 'Picture in picture'): 'Bild i bild',
 ('SettingsView', 'Window size (the client starts again)'): 'Fönsterstorlek (klienten startar om)',
 ('SettingsView', 'Large'): 'Stor',
 ('SettingsView', 'Small'): 'Liten',
 ('SettingsView', 'Close'): 'Stäng',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     'Den nya fönsterstorleken gäller nästa gång klienten startar.',
 ('SmartRatingWindow', 'How well did sharing work for you?'): 'Hur bra fungerade delningen för dig?',
 ('SmartRatingWindow', '%1 of 5 stars'): '%1 av 5 stjärnor',
 ('SmartRatingWindow', 'Not now'): 'Inte nu',
 ('SourcePicker', 'Switch to another screen or window'): 'Byt till en annan skärm eller ett annat fönster',
 ('SourcePicker', 'Choose what to share'): 'Välj vad du vill dela',
 ('SourcePicker', 'Screens'): 'Skärmar',
 ('SourcePicker', 'Windows'): 'Fönster',
 ('SourcePicker', 'No window to share.'): 'Inget fönster att dela.',
 ('SourcePicker', 'Cancel'): 'Avbryt',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     'Det finns inget fönster att välja. ”Dela” visar hela din skärm.',
 ('UIController', 'About'): 'Om',
 ('UIController', 'Quit'): 'Avsluta',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal: ansluter',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal: ansluter till %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal: ansluten, redo att dela',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal: ansluten till %1, redo att dela',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal: delar din skärm',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal: delar din skärm i %1',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal: lösenkod krävs',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal: inte ansluten',
 ('UserDialog', 'OK'): 'OK',
 ('WhatsNewList', 'No news for this version.'): 'Inga nyheter i den här versionen.',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     'Feedback via e-post förbereds. Vänta några sekunder.',
 ('main', 'OK'): 'OK',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     'Loggning är aktiverad (nivå: %1). Loggfilen sparas i %2.',
 ('moderation', 'Moderation - '): 'Moderering - ',
 ('moderation', 'No source available'): 'Ingen källa tillgänglig',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     'Delningen i %1 är pausad. Om du avslutar Lumaportal slutar den.',
 ('PasscodeView', 'Meeting room: %1'):
     'Mötesrum: %1',
 ('SourcePicker', 'Screen %1'):
     'Skärm %1',
 ('SourcePicker', 'Whole screen'):
     'Hela skärmen',
 ('SourcePicker', 'Shared now'):
     'Delas nu',
 ('SourcePicker', 'Gone'): 'Finns inte längre',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     'Du delar det utökade skrivbordet, skärmen till höger om din',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     'Det utökade skrivbordet kunde inte läggas till, så din skärm delas.',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     'Det utökade skrivbordet kunde inte läggas till. Rummet visar fortfarande din skärm.',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     'Det utökade skrivbordet är avstängt. Rummet visar din skärm igen.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     'Det utökade skrivbordet är avstängt. Rummet visar din skärm igen när du fortsätter.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     'Det utökade skrivbordet är inte tillgängligt: den här skärmen kan inte göras större för en andra skärm.',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     'Det utökade skrivbordet är inte tillgängligt på det här Wayland-skrivbordet.',
 ('Notices', 'The extended desktop is not available on this computer.'):
     'Det utökade skrivbordet är inte tillgängligt på den här datorn.',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: delar det utökade skrivbordet',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: delar det utökade skrivbordet i %1',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'Väntar på skrivbordets dialogruta: välj där vad du vill dela.',
 ('MainView', 'You are sharing a window'):
     'Du delar ett fönster',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     'Fjärrstyrning tilläts inte i skrivbordets dialogruta',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'Det här skrivbordet delar bara hela skärmar, inte ett enskilt fönster.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     'Delningen av fönstret ”%2” i %1 är pausad. Om du avslutar Lumaportal slutar den.',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     'Du delar fönstret ”%2” i %1. Om du avslutar Lumaportal slutar delningen.',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     'Delningen av ett fönster i %1 är pausad. Om du avslutar Lumaportal slutar den.',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     'Du delar ett fönster i %1. Om du avslutar Lumaportal slutar delningen.',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     'Delningen av det utökade skrivbordet i %1 är pausad. Om du avslutar Lumaportal slutar den.',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     'Du delar det utökade skrivbordet i %1. Om du avslutar Lumaportal slutar delningen.',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Fönstret ”%2” visas fortfarande i %1. Öppna Lumaportal från ikonen i meddelandefältet för att sluta dela.',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Ett fönster visas fortfarande i %1. Öppna Lumaportal från ikonen i meddelandefältet för att sluta dela.',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Det utökade skrivbordet visas fortfarande i %1. Öppna Lumaportal från ikonen i meddelandefältet för att sluta dela.',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: delar ett fönster',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: delar ett fönster i %1',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: delar fönstret ”%1”',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: delar fönstret ”%2” i %1',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     'Rummet visade inte det du delar: ”%1”.',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'Rummet visade inte det du delar, av ett skäl som den här versionen av Lumaportal inte känner till (kod %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     'Filen från mötesrummet kunde inte sparas i %1.',
 ('ShareStatus', 'Sharing ended'):
     'Delningen avslutad',
 ('ShareStatus', 'Starting to share …'):
     'Startar delning …',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     'Anslutningen till %1 avbröts; försöker igen …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     'Anslutningen till %1 ber om lösenkoden igen. Ange den för att fortsätta dela.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     'Anslutningen till %1 ber om lösenkoden igen. Ange den för att förbli ansluten.',
 ('ShareStatus', 'Reconnecting'):
     'Återansluter',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: ansluten till %1, startar delning',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: ansluten till %1; rummet visade inte det du delar',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: ansluten till %1; din delning har avslutats',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: delningen i %1 är pausad',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: anslutningen till %1 avbröts; försöker igen',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: anslutningen till %1 ber om lösenkoden igen',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     'Din delning i %1 startar. Om du avslutar Lumaportal slutar den.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Anslutningen till %1 avbröts medan du delade. Om du avslutar Lumaportal slutar delningen när %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Anslutningen till %1 ber om lösenkoden igen; din delning väntar på den. Om du avslutar Lumaportal slutar delningen när %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     'Delningen i %1 är pausad. Öppna Lumaportal från ikonen i meddelandefältet för att återuppta eller stoppa den.',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     'Din delning i %1 startar. Öppna Lumaportal från ikonen i meddelandefältet för att stoppa den.',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     'Anslutningen till %1 avbröts; Lumaportal försöker igen. Öppna programmet från ikonen i meddelandefältet.',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     'Anslutningen till %1 ber om lösenkoden igen. Öppna Lumaportal från ikonen i meddelandefältet och ange den för att fortsätta dela.',
 ('ShareStatus', 'The room took your paused share off its display.'):
     'Rummet tog bort din pausade delning från sin skärm.',
 ('ShareStatus', 'The room took your share off its display.'):
     'Rummet tog bort din delning från sin skärm.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     'Rummet tog bort din pausade delning från sin skärm: ”%1”.',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     'Rummet tog bort din delning från sin skärm: ”%1”.',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     'Anslutningen till %1 förlorades, och din pausade delning har avslutats.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     'Anslutningen till %1 förlorades, och din delning har avslutats.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     'Din pausade delning avslutades eftersom skärmen låstes.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     'Din delning avslutades eftersom skärmen låstes.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     'Din pausade delning avslutades: bilden nådde inte längre fram till %1.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     'Din delning avslutades: bilden nådde inte längre fram till %1.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'Din pausade delning avslutades eftersom skrivbordet växlades bort från ditt.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'Din delning avslutades eftersom skrivbordet växlades bort från ditt.',
 ('ShareStatus', 'Your paused share ended.'):
     'Din pausade delning har avslutats.',
 ('ShareStatus', 'Your share ended.'):
     'Din delning har avslutats.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     'Det delade fönstret är minimerat. Återställ det; rummet visar det igen när du återupptar.',
 ('ShareRefusalText', 'The room did not show your share.'):
     'Rummet visade inte det du delar.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     'Din delning startade inte: bilden nådde inte fram till %1.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     'Anslutningen till %1 förlorades, och din delning har avslutats. Kontrollera nätverket och anslut sedan igen.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     'Anslutningen till %1 förlorades, och din pausade delning har avslutats. Kontrollera nätverket och anslut sedan igen.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal kan inte starta: programmet kan inte ha sitt lås och sina lokala anslutningar i en privat mapp som tillhör dig (%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'Din delning avslutades eftersom datorn gick i viloläge.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'Din pausade delning avslutades eftersom datorn gick i viloläge.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Din delning avslutades eftersom datorn gick i viloläge. Sedan dess har anslutningen till %1 förlorats; anslut igen för att dela.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Din pausade delning avslutades eftersom datorn gick i viloläge. Sedan dess har anslutningen till %1 förlorats; anslut igen för att dela.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 avslutade sessionen, och därmed din delning.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 avslutade sessionen, och därmed din pausade delning.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'Ange lösenkoden för att ansluta igen.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     'Lösenkoden angavs inte i tid, så anslutningen stoppades. Anslut igen och ange lösenkoden som visas på rummets skärm.',
 ('ShareStatus', '%1 ended the session.'): '%1 avslutade sessionen.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     'Stoppar din delning: väntar på att %1 tar bort den från skärmen …',
 ('ShareStatus', 'Stopping the share'):
     'Stoppar delning',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: stoppar din delning i %1',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     'Anslutningen till %1 avbröts; försöker igen att stoppa din delning …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     'Anslutningen till %1 ber om lösenkoden igen. Ange den för att stoppa din delning där.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 har inte tagit bort din delning än. Om du avslutar Lumaportal kan den ligga kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Anslutningen till %1 avbröts innan din delning togs bort. Om du avslutar Lumaportal ligger den kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Anslutningen till %1 ber om lösenkoden igen och din delning visas fortfarande där: den tas bort när lösenkoden har angetts. Om du avslutar Lumaportal ligger den kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', 'Quit Lumaportal?'):
     'Avsluta Lumaportal?',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Anslutningen till %1 avbröts innan din delning togs bort. Om du kopplar från ligger den kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Din delning visas fortfarande i %1: den tas bort när lösenkoden har angetts. Om du kopplar från ligger den kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Anslutningen till %1 avbröts medan du delade. Om du kopplar från slutar delningen när %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Anslutningen till %1 ber om lösenkoden igen; din delning väntar på den. Om du kopplar från slutar delningen när %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 har inte tagit bort din delning än. Om du kopplar från kan den ligga kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 har fortfarande inte tagit bort din delning. Om du kopplar från upphör den där när %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', 'Disconnect from %1?'):
     'Koppla från %1?',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 har tagit bort din delning.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     'Du är inte längre ansluten till %1.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     'Anslutningen till %1 är tillbaka. Om du kopplar från slutar din delning.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'Skrivbordets skärmdelningstjänst svarade inte. Välj Dela för att försöka igen.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'Inget valdes i skrivbordets dialogruta på fem minuter, så den stängdes. Välj Dela för att välja igen.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     'Anslutningen till %1 avbröts; försöker igen … Sedan frågar skrivbordets dialogruta igen vad som ska delas.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     '%1 ber om lösenkoden igen. Ange den och välj sedan igen i skrivbordets dialogruta vad som ska delas.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     'Bilden från din delning når inte längre %1. %1 kan visa din sista bild tills sessionen avslutas, inom ungefär en halv minut.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     'Bilden från din delning når inte längre %1. Om du avslutar Lumaportal kan den sista bilden ligga kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     'Bilden från din delning når inte längre %1. Om du kopplar från kan den sista bilden ligga kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     'Din delning i %1 startade inte: inget delades.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'Skrivbordets dialogruta stängdes med fönstret: inget delas i %1.',
 ('ShareStatus', 'Choose again'):
     'Välj igen',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     'Delar din skärm, som valt tidigare',
 ('ShareStatus', 'Shares a window, as chosen before'):
     'Delar ett fönster, som valt tidigare',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     'Delar fönstret ”%1”, som valt tidigare',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'Skrivbordets skärmdelningstjänst svarar inte, så %1 visar din senaste bild. Delningen fortsätter av sig själv när den svarar igen; Sluta dela avslutar den.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'Skrivbordets skärmdelningstjänst svarar inte, så %1 visar ingenting från den här datorn. Välj Dela för att försöka igen; händer det igen, logga ut från skrivbordet och in igen.',
 ('ShareStatus', 'Sharing stalled'):
     'Delningen har stannat',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: %1 visar din senaste bild; skrivbordets skärmdelningstjänst svarar inte',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'Skrivbordets skärmdelningstjänst svarade inte, så %1 visade ingenting från den här datorn. Den svarar igen: Välj Dela för att försöka igen.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     'Ange lösenkoden för att ansluta igen utan att dela.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: %1 avslutade din delning; ange lösenkoden för att ansluta igen',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: %1 avslutade din delning; ansluter igen',
}
