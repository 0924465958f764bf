# Norwegian Bokmål texts of the user interface (every message), keyed by (context, source).
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'Om Lumaportal',
 ('AboutView', 'Version %1'): 'Versjon %1',
 ('AboutView', 'Built on %1'): 'Bygget %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): 'Koblet til %1 (%2, versjon %3)',
 ('AboutView', "What's New"): 'Nyheter',
 ('AboutView', 'Close'): 'Lukk',
 ('AboutView', 'Settings'): 'Innstillinger',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     'Ingen Base Unit er funnet i nærheten ennå. Skriv inn romnavnet eller adressen ovenfor.',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     'Datamaskinen er ikke koblet til et nettverk, så ingen Base Unit kan bli funnet. Koble til nettverket i møterommet, eller skriv inn adressen ovenfor.',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit kan ikke nås. Kontroller at datamaskinen er koblet til nettverket i møterommet og at Base Unit er slått på, og prøv deretter igjen.',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit svarte ikke i tide. Kontroller at datamaskinen er koblet til nettverket i møterommet og at Base Unit er slått på, og prøv deretter igjen.',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'Base Unit avviste tilkoblingen. Kontroller adressen som vises på romskjermen, eller vent litt og prøv igjen.',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     'Ingen Base Unit har dette navnet eller denne adressen. Kontroller stavemåten, eller skriv inn adressen som vises på romskjermen.',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'Sertifikatet til Base Unit er ikke klarert, så tilkoblingen ble stoppet. Be IT-administratoren om å installere sertifiseringsinstansen for Base Units på denne datamaskinen.',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'Base Unit lukket tilkoblingen før den var klar. Prøv igjen; hvis det fortsetter å skje, start Base Unit på nytt.',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'Tilkoblingen til Base Unit ble brutt. Kontroller nettverket, og koble til på nytt.',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): 'Tilgangskoden er feil. Prøv igjen.',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     'Adressen til denne Base Unit er ukjent på dette nettverket. Skriv inn adressen som vises på romskjermen.',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     'Denne Base Unit godtar ikke denne versjonen av klienten. Oppdater klienten eller Base Unit.',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     'Denne Base Unit ber om en type tilgangskode som denne klienten ikke kan ta imot; koble til en annen Base Unit, eller kontakt IT-administratoren.',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'Base Unit avsluttet tilkoblingen (kode %1). Prøv igjen; hvis det fortsetter å skje, kontakt IT-administratoren.',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'Tilkoblingen til Base Unit mislyktes. Prøv igjen; hvis det fortsetter å skje, kontakt IT-administratoren.',
 ('MainView', 'Connecting'): 'Kobler til',
 ('MainView', 'Connected'): 'Tilkoblet',
 ('MainView', 'Sharing paused'): 'Deling satt på pause',
 ('MainView', 'Sharing'): 'Deler',
 ('MainView', 'Passcode needed'): 'Tilgangskode kreves',
 ('MainView', 'Not connected'): 'Ikke tilkoblet',
 ('MainView', 'About'): 'Om',
 ('MainView', 'Connect to a meeting room'): 'Koble til et møterom',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     'Skriv inn romnavnet eller adressen som vises på romskjermen, eller velg en Base Unit nedenfor.',
 ('MainView', 'Room name or address'): 'Romnavn eller adresse',
 ('MainView', 'Connect'): 'Koble til',
 ('MainView', 'Base Units nearby'): 'Base Units i nærheten',
 ('MainView', 'Connecting to %1 ...'): 'Kobler til %1 ...',
 ('MainView', 'Connecting ...'): 'Kobler til ...',
 ('MainView', 'Cancel'): 'Avbryt',
 ('MainView', 'Sharing is paused'): 'Delingen er satt på pause',
 ('MainView', 'You are sharing your screen'): 'Du deler skjermen din',
 ('MainView', 'Connected and ready to share'): 'Tilkoblet og klar til å dele',
 ('MainView', 'Share'): 'Del',
 ('MainView', 'Stop'): 'Stopp deling',
 ('MainView', 'Resume'): 'Fortsett',
 ('MainView', 'Pause'): 'Pause',
 ('MainView', 'Switch screen or window'): 'Bytt skjerm eller vindu',
 ('MainView', 'Choose a screen or window'): 'Velg en skjerm eller et vindu',
 ('MainView', 'Show the room display'): 'Vis romskjermen',
 ('MainView', 'Disconnect'): 'Koble fra',
 ('MainView', 'You are sharing a window: %1'): 'Du deler et vindu: %1',
 ('MainView', 'the meeting room'): 'møterommet',
 ('MainView', 'Stop sharing and quit?'): 'Stoppe deling og avslutte?',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     'Du deler skjermen din i %1. Hvis du avslutter Lumaportal, stopper delingen.',
 ('MainView', 'Keep sharing'): 'Fortsett å dele',
 ('MainView', 'Quit'): 'Avslutt',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal deler fortsatt',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Skjermen din vises fortsatt i %1. Åpne Lumaportal fra ikonet i systemstatusfeltet for å stoppe delingen.',
 ('MainView', 'Start again?'): 'Starte på nytt?',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal starter på nytt med den nye vindusstørrelsen. Tilkoblingen til %1 avsluttes.',
 ('MainView', 'Start again'): 'Start på nytt',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     'Kvaliteten på delingen er dårlig. Kontroller nettverkstilkoblingen.',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     'Romskjermen er full. Be noen om å stoppe delingen sin først.',
 ('Notices', 'No display is attached to the Base Unit.'): 'Ingen skjerm er koblet til Base Unit.',
 ('Notices', 'The moderator has started moderation.'): 'Moderatoren har startet moderering.',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'):
     'Moderering er på: moderatoren bestemmer hva som vises.',
 ('Notices', 'Moderation has ended.'): 'Modereringen er avsluttet.',
 ('Notices', 'Screen recording is not allowed for this application.'):
     'Skjermopptak er ikke tillatt for dette programmet.',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'Det kablede nettverket brukes fordi Wi-Fi-tilkoblingen mislyktes.',
 ('Notices', 'The Wi-Fi connection changed.'): 'Wi-Fi-tilkoblingen er endret.',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'):
     'Kunne ikke koble til Wi-Fi-nettverket til Base Unit.',
 ('Notices', 'The Wi-Fi password is wrong.'): 'Wi-Fi-passordet er feil.',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'Noe skjedde på Base Unit (kode %1).',
 ('Notices', 'The power cable is unplugged.'): 'Strømkabelen er koblet fra.',
 ('Notices', 'The lid was opened.'): 'Lokket ble åpnet.',
 ('Notices', 'The computer goes to sleep.'): 'Datamaskinen går i hvilemodus.',
 ('Notices', 'The computer woke up.'): 'Datamaskinen har våknet.',
 ('Notices', 'The Base Unit did not answer in time.'): 'Base Unit svarte ikke i tide.',
 ('Notices', 'Could not connect'): 'Kunne ikke koble til',
 ('Notices', 'OK'): 'OK',
 ('Notices', 'Connection lost'): 'Tilkoblingen ble brutt',
 ('Notices', 'The connection to the Button was lost.'): 'Tilkoblingen til Button ble brutt.',
 ('Notices', 'Too many attempts'): 'For mange forsøk',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     'Tilgangskoden var feil for mange ganger. Vent litt, og koble deretter til på nytt.',
 ('Notices', 'Pair the Button'): 'Par Button',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'):
     'Sett Button inn i Base Unit for å pare den på nytt.',
 ('Notices', 'Disconnected from the Base Unit.'): 'Koblet fra Base Unit.',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'Wi-Fi-nettverket %1 til Base Unit krever passord.',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'Wi-Fi-nettverket %1 krever passord.',
 ('Notices', 'A Button is plugged in.'): 'En Button er satt inn.',
 ('Notices', 'The Button was removed.'): 'Button ble fjernet.',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): 'Wi-Fi-nettverket til %1 er utenfor rekkevidde.',
 ('Notices', 'Button problem'): 'Problem med Button',
 ('Notices', '%1: %2'): '%1: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): 'Filen fra møterommet er lastet ned.',
 ('Notices', 'Close'): 'Lukk',
 ('Notices', 'Open the File'): 'Åpne filen',
 ('Notices', 'The passcode has changed. Enter the new one.'): 'Tilgangskoden er endret. Skriv inn den nye.',
 ('Notices', 'The passcode has expired.'): 'Tilgangskoden er utløpt.',
 ('Notices', 'Switch Wi-Fi?'): 'Bytte Wi-Fi?',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     'For å nå %1 kobler datamaskinen seg til Wi-Fi-nettverket til Base Unit.',
 ('Notices', 'Cancel'): 'Avbryt',
 ('Notices', 'Switch'): 'Bytt',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     'Det utvidede skrivebordet krever en skjermdriver som ikke er installert.',
 ('Notices', 'The shared screen is gone.'): 'Den delte skjermen finnes ikke lenger.',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     'Romskjermen kan ikke vises nå: for mange ser på den allerede.',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     'Lysbildefremvisning funnet: del vinduet med lysbildefremvisningen, ikke presentasjonsvisningen.',
 ('Notices', 'Logging'): 'Logging',
 ('Notices', 'Did you leave the room?'): 'Har du forlatt rommet?',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     'Det ser ut til at du har gått fra møterommet. Vil du koble fra Base Unit?',
 ('Notices', 'No, I am here'): 'Nei, jeg er her',
 ('Notices', 'Disconnect'): 'Koble fra',
 ('Notices', 'Share your meeting?'): 'Vil du dele møtet ditt?',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     '%1 er i et møte. Vil du vise møtet på romskjermen?',
 ('Notices', 'Not now'): 'Ikke nå',
 ('Notices', 'Share'): 'Del',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     'Denne typen deling i møteprogrammet kan ikke vises i rommet.',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     'Dette vinduet kan ikke deles. Velg et annet vindu, eller del skjermen din.',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     'Dette vinduet ble lukket. Velg et annet vindu, eller del skjermen din.',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     'Dette vinduet ble skjult, så det deles ikke. Velg et annet vindu, eller del skjermen din.',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     'Denne skjermen finnes ikke lenger. Velg en annen skjerm eller et vindu.',
 ('Notices', 'The shared window was closed. Sharing has stopped.'):
     'Det delte vinduet ble lukket. Delingen er stoppet.',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     'Delingen ble avbrutt i skrivebordets dialog.',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     'Skrivebordet stoppet skjermdelingen. Delingen er stoppet.',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     'Dette skrivebordet lar ikke Lumaportal ta opp skjermen. Delingen er stoppet.',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'):
     'Den delte skjermen finnes ikke lenger. Delingen er stoppet.',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     'Det delte vinduet er minimert. Gjenopprett det for å vise det i rommet.',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     'Rommet kan ikke styre denne datamaskinen: skrivebordet tillater det ikke.',
 ('PasscodeView', 'Enter the passcode'): 'Skriv inn tilgangskoden',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'): 'Skriv inn de 4 sifrene som vises på romskjermen.',
 ('PasscodeView', 'Type the passcode shown on the room display.'):
     'Skriv inn tilgangskoden som vises på romskjermen.',
 ('PasscodeView', 'Cancel'): 'Avbryt',
 ('PasscodeView', 'Connect'): 'Koble til',
 ('PeripheralPanel', 'In use'): 'I bruk',
 ('PeripheralPanel', 'Muted'): 'Dempet',
 ('PeripheralPanel', "In use by the room's host"): 'I bruk av rommets vert',
 ('PeripheralPanel', 'Not in use'): 'Ikke i bruk',
 ('PeripheralPanel', 'Room devices'): 'Romenheter',
 ('PeripheralPanel', 'Camera'): 'Kamera',
 ('PeripheralPanel', 'Speaker'): 'Høyttaler',
 ('PeripheralPanel', 'Microphone'): 'Mikrofon',
 ('PeripheralPanel', 'Claim host'): 'Bli vert',
 ('QObject', 'Error'): 'Feil',
 ('RoomDisplayWindow', 'Room Display'): 'Romskjerm',
 ('SettingsView', 'Settings'): 'Innstillinger',
 ('SettingsView', 'Send anonymous usage statistics'): 'Send anonym bruksstatistikk',
 ('SettingsView', 'Connect automatically to the room I am in'): 'Koble automatisk til rommet jeg er i',
 ('SettingsView', 'Show the meetings of all my calendar accounts'): 'Vis møtene fra alle kalenderkontoene mine',
 ('SettingsView', 'Moderate the room display'): 'Moderer romskjermen',
 ('SettingsView', 'Meeting layout on the room display'): 'Møteoppsett på romskjermen',
 ('SettingsView', 'Side by side'): 'Side ved side',
 ('SettingsView', 'Picture in picture'): 'Bilde i bilde',
 ('SettingsView', 'Window size (the client starts again)'): 'Vindusstørrelse (klienten starter på nytt)',
 ('SettingsView', 'Large'): 'Stor',
 ('SettingsView', 'Small'): 'Liten',
 ('SettingsView', 'Close'): 'Lukk',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     'Den nye vindusstørrelsen gjelder neste gang klienten starter.',
 ('SmartRatingWindow', 'How well did sharing work for you?'): 'Hvor godt fungerte delingen for deg?',
 ('SmartRatingWindow', '%1 of 5 stars'): '%1 av 5 stjerner',
 ('SmartRatingWindow', 'Not now'): 'Ikke nå',
 ('SourcePicker', 'Switch to another screen or window'): 'Bytt til en annen skjerm eller et annet vindu',
 ('SourcePicker', 'Choose what to share'): 'Velg hva du vil dele',
 ('SourcePicker', 'Screens'): 'Skjermer',
 ('SourcePicker', 'Windows'): 'Vinduer',
 ('SourcePicker', 'No window to share.'): 'Ingen vinduer å dele.',
 ('SourcePicker', 'Cancel'): 'Avbryt',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     'Det finnes ingen vinduer å velge. «Del» viser hele skjermen din.',
 ('UIController', 'About'): 'Om',
 ('UIController', 'Quit'): 'Avslutt',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal: kobler til',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal: kobler til %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal: tilkoblet, klar til å dele',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal: tilkoblet %1, klar til å dele',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal: deler skjermen din',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal: deler skjermen din i %1',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal: tilgangskode kreves',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal: ikke tilkoblet',
 ('UserDialog', 'OK'): 'OK',
 ('WhatsNewList', 'No news for this version.'): 'Ingen nyheter i denne versjonen.',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     'Forbereder tilbakemelding på e-post. Vent noen sekunder.',
 ('main', 'OK'): 'OK',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     'Logging er slått på (nivå: %1). Loggfilen lagres i %2.',
 ('moderation', 'Moderation - '): 'Moderering - ',
 ('moderation', 'No source available'): 'Ingen kilde tilgjengelig',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     'Delingen i %1 er satt på pause. Hvis du avslutter Lumaportal, stopper den.',
 ('PasscodeView', 'Meeting room: %1'):
     'Møterom: %1',
 ('SourcePicker', 'Screen %1'):
     'Skjerm %1',
 ('SourcePicker', 'Whole screen'):
     'Hele skjermen',
 ('SourcePicker', 'Shared now'):
     'Deles nå',
 ('SourcePicker', 'Gone'): 'Finnes ikke lenger',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     'Du deler det utvidede skrivebordet, skjermen til høyre for din',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     'Det utvidede skrivebordet kunne ikke legges til, så skjermen din deles.',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     'Det utvidede skrivebordet kunne ikke legges til. Rommet viser fortsatt skjermen din.',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     'Det utvidede skrivebordet er slått av. Rommet viser skjermen din igjen.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     'Det utvidede skrivebordet er slått av. Rommet viser skjermen din igjen når du fortsetter.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     'Det utvidede skrivebordet er ikke tilgjengelig: denne skjermen kan ikke gjøres større for en ekstra skjerm.',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     'Det utvidede skrivebordet er ikke tilgjengelig på dette Wayland-skrivebordet.',
 ('Notices', 'The extended desktop is not available on this computer.'):
     'Det utvidede skrivebordet er ikke tilgjengelig på denne datamaskinen.',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: deler det utvidede skrivebordet',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: deler det utvidede skrivebordet i %1',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'Venter på skrivebordets dialog: velg der hva du vil dele.',
 ('MainView', 'You are sharing a window'):
     'Du deler et vindu',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     'Fjernstyring ble ikke tillatt i skrivebordets dialog',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'Dette skrivebordet deler bare hele skjermer, ikke ett enkelt vindu.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     'Delingen av vinduet «%2» i %1 er satt på pause. Hvis du avslutter Lumaportal, stopper den.',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     'Du deler vinduet «%2» i %1. Hvis du avslutter Lumaportal, stopper delingen.',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     'Delingen av et vindu i %1 er satt på pause. Hvis du avslutter Lumaportal, stopper den.',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     'Du deler et vindu i %1. Hvis du avslutter Lumaportal, stopper delingen.',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     'Delingen av det utvidede skrivebordet i %1 er satt på pause. Hvis du avslutter Lumaportal, stopper den.',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     'Du deler det utvidede skrivebordet i %1. Hvis du avslutter Lumaportal, stopper delingen.',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Vinduet «%2» vises fortsatt i %1. Åpne Lumaportal fra ikonet i systemstatusfeltet for å stoppe delingen.',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Et vindu vises fortsatt i %1. Åpne Lumaportal fra ikonet i systemstatusfeltet for å stoppe delingen.',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Det utvidede skrivebordet vises fortsatt i %1. Åpne Lumaportal fra ikonet i systemstatusfeltet for å stoppe delingen.',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: deler et vindu',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: deler et vindu i %1',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: deler vinduet «%1»',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: deler vinduet «%2» i %1',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     'Rommet viste ikke det du deler: «%1».',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'Rommet viste ikke det du deler, av en grunn denne versjonen av Lumaportal ikke kjenner (kode %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     'Filen fra møterommet kunne ikke lagres i %1.',
 ('ShareStatus', 'Sharing ended'):
     'Deling avsluttet',
 ('ShareStatus', 'Starting to share …'):
     'Starter deling …',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     'Forbindelsen til %1 ble brutt; prøver igjen …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     'Forbindelsen til %1 ber om tilgangskoden igjen. Skriv den inn for å fortsette delingen.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     'Forbindelsen til %1 ber om tilgangskoden igjen. Skriv den inn for å forbli tilkoblet.',
 ('ShareStatus', 'Reconnecting'):
     'Kobler til på nytt',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: tilkoblet %1, starter deling',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: tilkoblet %1; rommet viste ikke det du deler',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: tilkoblet %1; delingen din er avsluttet',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: delingen i %1 er satt på pause',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: forbindelsen til %1 ble brutt; prøver igjen',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: forbindelsen til %1 ber om tilgangskoden igjen',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     'Delingen din i %1 starter. Hvis du avslutter Lumaportal, stopper den.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 ble brutt mens du delte. Hvis du avslutter Lumaportal, stopper delingen når %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 ber om tilgangskoden igjen; delingen din venter på den. Hvis du avslutter Lumaportal, stopper delingen når %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     'Delingen i %1 er satt på pause. Åpne Lumaportal fra ikonet i systemstatusfeltet for å gjenoppta eller stoppe den.',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     'Delingen din i %1 starter. Åpne Lumaportal fra ikonet i systemstatusfeltet for å stoppe den.',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     'Forbindelsen til %1 ble brutt; Lumaportal prøver igjen. Åpne programmet fra ikonet i systemstatusfeltet.',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     'Forbindelsen til %1 ber om tilgangskoden igjen. Åpne Lumaportal fra ikonet i systemstatusfeltet og skriv den inn for å fortsette delingen.',
 ('ShareStatus', 'The room took your paused share off its display.'):
     'Rommet tok den pausede delingen din av skjermen sin.',
 ('ShareStatus', 'The room took your share off its display.'):
     'Rommet tok delingen din av skjermen sin.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     'Rommet tok den pausede delingen din av skjermen sin: «%1».',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     'Rommet tok delingen din av skjermen sin: «%1».',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     'Forbindelsen til %1 ble mistet, og den pausede delingen din er avsluttet.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     'Forbindelsen til %1 ble mistet, og delingen din er avsluttet.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     'Den pausede delingen din ble avsluttet fordi skjermen ble låst.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     'Delingen din ble avsluttet fordi skjermen ble låst.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     'Den pausede delingen din ble avsluttet: bildet nådde ikke lenger fram til %1.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     'Delingen din ble avsluttet: bildet nådde ikke lenger fram til %1.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'Den pausede delingen din ble avsluttet fordi det ble byttet bort fra skrivebordet ditt.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'Delingen din ble avsluttet fordi det ble byttet bort fra skrivebordet ditt.',
 ('ShareStatus', 'Your paused share ended.'):
     'Den pausede delingen din er avsluttet.',
 ('ShareStatus', 'Your share ended.'):
     'Delingen din er avsluttet.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     'Det delte vinduet er minimert. Gjenopprett det; rommet viser det igjen når du gjenopptar.',
 ('ShareRefusalText', 'The room did not show your share.'):
     'Rommet viste ikke det du deler.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     'Delingen din startet ikke: bildet nådde ikke fram til %1.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     'Forbindelsen til %1 ble mistet, og delingen din er avsluttet. Kontroller nettverket, og koble til på nytt.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     'Forbindelsen til %1 ble mistet, og den pausede delingen din er avsluttet. Kontroller nettverket, og koble til på nytt.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal kan ikke starte: Programmet kan ikke ha låsen og de lokale forbindelsene sine i en privat mappe som tilhører deg (%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'Delingen din ble avsluttet fordi datamaskinen gikk i hvilemodus.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'Den pausede delingen din ble avsluttet fordi datamaskinen gikk i hvilemodus.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Delingen din ble avsluttet fordi datamaskinen gikk i hvilemodus. Siden da er forbindelsen til %1 mistet; koble til på nytt for å dele.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Den pausede delingen din ble avsluttet fordi datamaskinen gikk i hvilemodus. Siden da er forbindelsen til %1 mistet; koble til på nytt for å dele.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 avsluttet økten, og dermed delingen din.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 avsluttet økten, og dermed den pausede delingen din.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'Skriv inn tilgangskoden for å koble til igjen.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     'Tilgangskoden ble ikke skrevet inn i tide, så tilkoblingen ble stoppet. Koble til igjen, og skriv inn tilgangskoden som vises på romskjermen.',
 ('ShareStatus', '%1 ended the session.'): '%1 avsluttet økten.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     'Stopper delingen din: venter på at %1 tar den av skjermen …',
 ('ShareStatus', 'Stopping the share'):
     'Stopper deling',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: stopper delingen din i %1',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     'Forbindelsen til %1 ble brutt; prøver igjen å stoppe delingen din …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     'Forbindelsen til %1 ber om tilgangskoden igjen. Skriv den inn for å stoppe delingen din der.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 har ikke tatt delingen din av skjermen ennå. Hvis du avslutter Lumaportal, kan den bli vist til %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 ble brutt før delingen din ble tatt av skjermen. Hvis du avslutter Lumaportal, blir den vist til %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 ber om tilgangskoden igjen, og delingen din vises fortsatt der: den tas av skjermen når tilgangskoden er skrevet inn. Hvis du avslutter Lumaportal, blir den vist til %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', 'Quit Lumaportal?'):
     'Avslutte Lumaportal?',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 ble brutt før delingen din ble tatt av skjermen. Hvis du kobler fra, blir den vist til %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Delingen din vises fortsatt i %1: den tas av skjermen når tilgangskoden er skrevet inn. Hvis du kobler fra, blir den vist til %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 ble brutt mens du delte. Hvis du kobler fra, stopper delingen når %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 ber om tilgangskoden igjen; delingen din venter på den. Hvis du kobler fra, stopper delingen når %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 har ikke tatt delingen din av skjermen ennå. Hvis du kobler fra, kan den bli vist til %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 har fortsatt ikke tatt delingen din av skjermen. Hvis du kobler fra, avsluttes den der når %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', 'Disconnect from %1?'):
     'Koble fra %1?',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 har tatt delingen din av skjermen.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     'Du er ikke lenger koblet til %1.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     'Forbindelsen til %1 er tilbake. Hvis du kobler fra, stopper delingen din.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'Skrivebordets skjermdelingstjeneste svarte ikke. Velg Del for å prøve igjen.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'Ingenting ble valgt i skrivebordets dialog på fem minutter, så den ble lukket. Velg Del for å velge på nytt.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     'Forbindelsen til %1 ble brutt; prøver igjen … Deretter spør skrivebordets dialog på nytt hva som skal deles.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     '%1 ber om tilgangskoden igjen. Skriv den inn, og velg deretter på nytt i skrivebordets dialog hva som skal deles.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     'Bildet fra delingen din når ikke lenger %1. %1 kan vise det siste bildet ditt til økten avsluttes, innen omtrent et halvt minutt.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     'Bildet fra delingen din når ikke lenger %1. Hvis du avslutter Lumaportal, kan det siste bildet bli vist til %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     'Bildet fra delingen din når ikke lenger %1. Hvis du kobler fra, kan det siste bildet bli vist til %1 avslutter økten, innen omtrent et halvt minutt.',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     'Delingen din i %1 startet ikke: ingenting ble delt.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'Skrivebordets dialog ble lukket sammen med vinduet: ingenting deles i %1.',
 ('ShareStatus', 'Choose again'):
     'Velg på nytt',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     'Deler skjermen din, slik du valgte før',
 ('ShareStatus', 'Shares a window, as chosen before'):
     'Deler et vindu, slik du valgte før',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     'Deler vinduet «%1», slik du valgte før',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'Skrivebordets skjermdelingstjeneste svarer ikke, så %1 viser det siste bildet ditt. Delingen fortsetter av seg selv når den svarer igjen; Stopp deling avslutter den.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'Skrivebordets skjermdelingstjeneste svarer ikke, så %1 viser ingenting fra denne datamaskinen. Velg Del for å prøve igjen; skjer det igjen, logg ut av skrivebordet og inn igjen.',
 ('ShareStatus', 'Sharing stalled'):
     'Delingen står stille',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: %1 viser det siste bildet ditt; skrivebordets skjermdelingstjeneste svarer ikke',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'Skrivebordets skjermdelingstjeneste svarte ikke, så %1 viste ingenting fra denne datamaskinen. Den svarer igjen: Velg Del for å prøve igjen.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     'Skriv inn tilgangskoden for å koble til igjen uten å dele.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: %1 avsluttet delingen din; skriv inn tilgangskoden for å koble til igjen',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: %1 avsluttet delingen din; kobler til igjen',
}
