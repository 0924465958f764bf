# Danish texts of the user interface (every message), keyed by (context, source).
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'Om Lumaportal',
 ('AboutView', 'Version %1'): 'Version %1',
 ('AboutView', 'Built on %1'): 'Bygget den %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): 'Forbundet til %1 (%2, version %3)',
 ('AboutView', "What's New"): 'Nyheder',
 ('AboutView', 'Close'): 'Luk',
 ('AboutView', 'Settings'): 'Indstillinger',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     'Der er endnu ikke fundet nogen Base Unit i nærheden. Skriv lokalets navn eller adressen ovenfor.',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     'Computeren er ikke på et netværk, så der kan ikke findes nogen Base Unit. Opret forbindelse til mødelokalets netværk, eller skriv adressen ovenfor.',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit kan ikke nås. Kontrollér, at computeren er på mødelokalets netværk, og at Base Unit er tændt, og prøv så igen.',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit svarede ikke i tide. Kontrollér, at computeren er på mødelokalets netværk, og at Base Unit er tændt, og prøv så igen.',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'Base Unit afviste forbindelsen. Kontrollér adressen, der vises på lokalets skærm, eller vent et øjeblik, og prøv igen.',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     'Ingen Base Unit har dette navn eller denne adresse. Kontrollér stavemåden, eller skriv adressen, der vises på lokalets skærm.',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'Certifikatet fra Base Unit er ikke godkendt som pålideligt, så forbindelsen blev stoppet. Bed din it-administrator om at installere certifikatudstederen for jeres Base Units på denne computer.',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'Base Unit lukkede forbindelsen, før den var klar. Prøv igen; hvis det bliver ved med at ske, så genstart Base Unit.',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'Forbindelsen til Base Unit blev afbrudt. Kontrollér netværket, og opret så forbindelse igen.',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): 'Adgangskoden er forkert. Prøv igen.',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     'Adressen på denne Base Unit kendes ikke på dette netværk. Skriv adressen, der vises på lokalets skærm.',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     'Denne Base Unit accepterer ikke denne version af klienten. Opdater klienten eller Base Unit.',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     'Denne Base Unit beder om en slags adgangskode, som denne klient ikke kan tage imod; opret forbindelse til en anden Base Unit, eller kontakt din it-administrator.',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'Base Unit afsluttede forbindelsen (kode %1). Prøv igen; hvis det bliver ved med at ske, så kontakt din it-administrator.',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'Forbindelsen til Base Unit mislykkedes. Prøv igen; hvis det bliver ved med at ske, så kontakt din it-administrator.',
 ('MainView', 'Connecting'): 'Forbinder',
 ('MainView', 'Connected'): 'Forbundet',
 ('MainView', 'Sharing paused'): 'Deling sat på pause',
 ('MainView', 'Sharing'): 'Deler',
 ('MainView', 'Passcode needed'): 'Adgangskode kræves',
 ('MainView', 'Not connected'): 'Ikke forbundet',
 ('MainView', 'About'): 'Om',
 ('MainView', 'Connect to a meeting room'): 'Forbind til et mødelokale',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     'Skriv lokalets navn eller adressen, der vises på lokalets skærm, eller vælg en Base Unit nedenfor.',
 ('MainView', 'Room name or address'): 'Lokalenavn eller adresse',
 ('MainView', 'Connect'): 'Forbind',
 ('MainView', 'Base Units nearby'): 'Base Units i nærheden',
 ('MainView', 'Connecting to %1 ...'): 'Forbinder til %1 ...',
 ('MainView', 'Connecting ...'): 'Forbinder ...',
 ('MainView', 'Cancel'): 'Annuller',
 ('MainView', 'Sharing is paused'): 'Delingen er sat på pause',
 ('MainView', 'You are sharing your screen'): 'Du deler din skærm',
 ('MainView', 'Connected and ready to share'): 'Forbundet og klar til at dele',
 ('MainView', 'Share'): 'Del',
 ('MainView', 'Stop'): 'Stop deling',
 ('MainView', 'Resume'): 'Genoptag',
 ('MainView', 'Pause'): 'Pause',
 ('MainView', 'Switch screen or window'): 'Skift skærm eller vindue',
 ('MainView', 'Choose a screen or window'): 'Vælg en skærm eller et vindue',
 ('MainView', 'Show the room display'): 'Vis lokalets skærm',
 ('MainView', 'Disconnect'): 'Afbryd forbindelsen',
 ('MainView', 'You are sharing a window: %1'): 'Du deler et vindue: %1',
 ('MainView', 'the meeting room'): 'mødelokalet',
 ('MainView', 'Stop sharing and quit?'): 'Stop deling og afslut?',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     'Du deler din skærm i %1. Hvis du afslutter Lumaportal, stopper delingen.',
 ('MainView', 'Keep sharing'): 'Fortsæt deling',
 ('MainView', 'Quit'): 'Afslut',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal deler stadig',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Din skærm vises stadig i %1. Åbn Lumaportal fra ikonet i meddelelsesområdet for at stoppe delingen.',
 ('MainView', 'Start again?'): 'Genstart?',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal genstarter med den nye vinduesstørrelse. Forbindelsen til %1 afbrydes.',
 ('MainView', 'Start again'): 'Genstart',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     'Kvaliteten af delingen er dårlig. Kontrollér netværksforbindelsen.',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     'Lokalets skærm er fuld. Bed først en anden om at stoppe sin deling.',
 ('Notices', 'No display is attached to the Base Unit.'): 'Der er ikke tilsluttet nogen skærm til Base Unit.',
 ('Notices', 'The moderator has started moderation.'): 'Moderatoren har startet moderering.',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'):
     'Moderering er slået til: moderatoren bestemmer, hvad der vises.',
 ('Notices', 'Moderation has ended.'): 'Modereringen er afsluttet.',
 ('Notices', 'Screen recording is not allowed for this application.'):
     'Skærmoptagelse er ikke tilladt for dette program.',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'Det kablede netværk bruges, fordi Wi-Fi-forbindelsen mislykkedes.',
 ('Notices', 'The Wi-Fi connection changed.'): 'Wi-Fi-forbindelsen er ændret.',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'):
     'Der kunne ikke oprettes forbindelse til Wi-Fi-netværket på Base Unit.',
 ('Notices', 'The Wi-Fi password is wrong.'): 'Wi-Fi-adgangskoden er forkert.',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'Der skete noget på Base Unit (kode %1).',
 ('Notices', 'The power cable is unplugged.'): 'Strømkablet er taget ud.',
 ('Notices', 'The lid was opened.'): 'Låget blev åbnet.',
 ('Notices', 'The computer goes to sleep.'): 'Computeren går i dvale.',
 ('Notices', 'The computer woke up.'): 'Computeren er vågnet.',
 ('Notices', 'The Base Unit did not answer in time.'): 'Base Unit svarede ikke i tide.',
 ('Notices', 'Could not connect'): 'Ingen forbindelse',
 ('Notices', 'OK'): 'OK',
 ('Notices', 'Connection lost'): 'Forbindelsen blev afbrudt',
 ('Notices', 'The connection to the Button was lost.'): 'Forbindelsen til Button blev afbrudt.',
 ('Notices', 'Too many attempts'): 'For mange forsøg',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     'Adgangskoden var forkert for mange gange. Vent et øjeblik, og opret så forbindelse igen.',
 ('Notices', 'Pair the Button'): 'Par Button',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'): 'Sæt Button i Base Unit for at parre den igen.',
 ('Notices', 'Disconnected from the Base Unit.'): 'Forbindelsen til Base Unit er afbrudt.',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'Wi-Fi-netværket %1 på Base Unit kræver en adgangskode.',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'Wi-Fi-netværket %1 kræver en adgangskode.',
 ('Notices', 'A Button is plugged in.'): 'En Button er sat i.',
 ('Notices', 'The Button was removed.'): 'Button blev taget ud.',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): 'Wi-Fi-netværket for %1 er uden for rækkevidde.',
 ('Notices', 'Button problem'): 'Problem med Button',
 ('Notices', '%1: %2'): '%1: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): 'Filen fra mødelokalet er hentet.',
 ('Notices', 'Close'): 'Luk',
 ('Notices', 'Open the File'): 'Åbn filen',
 ('Notices', 'The passcode has changed. Enter the new one.'): 'Adgangskoden er ændret. Indtast den nye.',
 ('Notices', 'The passcode has expired.'): 'Adgangskoden er udløbet.',
 ('Notices', 'Switch Wi-Fi?'): 'Skift Wi-Fi?',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     'For at nå %1 opretter computeren forbindelse til Wi-Fi-netværket på Base Unit.',
 ('Notices', 'Cancel'): 'Annuller',
 ('Notices', 'Switch'): 'Skift',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     'Det udvidede skrivebord kræver en skærmdriver, som ikke er installeret.',
 ('Notices', 'The shared screen is gone.'): 'Den delte skærm findes ikke længere.',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     'Lokalets skærm kan ikke vises nu: for mange ser den allerede.',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     'Diasshow fundet: del vinduet med diasshowet, ikke præsentationsvisningen.',
 ('Notices', 'Logging'): 'Logning',
 ('Notices', 'Did you leave the room?'): 'Har du forladt lokalet?',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     'Det ser ud til, at du har forladt mødelokalet. Vil du afbryde forbindelsen til Base Unit?',
 ('Notices', 'No, I am here'): 'Nej, jeg er her',
 ('Notices', 'Disconnect'): 'Afbryd forbindelsen',
 ('Notices', 'Share your meeting?'): 'Vil du dele dit møde?',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     '%1 er i et møde. Vil du vise mødet på lokalets skærm?',
 ('Notices', 'Not now'): 'Ikke nu',
 ('Notices', 'Share'): 'Del',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     'Denne type deling i mødeprogrammet kan ikke vises i lokalet.',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     'Dette vindue kan ikke deles. Vælg et andet vindue, eller del din skærm.',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     'Dette vindue blev lukket. Vælg et andet vindue, eller del din skærm.',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     'Dette vindue blev skjult, så det deles ikke. Vælg et andet vindue, eller del din skærm.',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     'Denne skærm findes ikke længere. Vælg en anden skærm eller et vindue.',
 ('Notices', 'The shared window was closed. Sharing has stopped.'):
     'Det delte vindue blev lukket. Delingen er stoppet.',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     'Delingen blev annulleret i skrivebordets dialog.',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     'Skrivebordet stoppede skærmdelingen. Delingen er stoppet.',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     'Dette skrivebord lader ikke Lumaportal optage skærmen. Delingen er stoppet.',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'):
     'Den delte skærm findes ikke længere. Delingen er stoppet.',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     'Det delte vindue er minimeret. Gendan det for at vise det i lokalet.',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     'Rummet kan ikke styre denne computer: skrivebordet tillader det ikke.',
 ('PasscodeView', 'Enter the passcode'): 'Indtast adgangskoden',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'): 'Skriv de 4 cifre, der vises på lokalets skærm.',
 ('PasscodeView', 'Type the passcode shown on the room display.'): 'Skriv adgangskoden, der vises på lokalets skærm.',
 ('PasscodeView', 'Cancel'): 'Annuller',
 ('PasscodeView', 'Connect'): 'Forbind',
 ('PeripheralPanel', 'In use'): 'I brug',
 ('PeripheralPanel', 'Muted'): 'Slået fra',
 ('PeripheralPanel', "In use by the room's host"): 'I brug af lokalets vært',
 ('PeripheralPanel', 'Not in use'): 'Ikke i brug',
 ('PeripheralPanel', 'Room devices'): 'Lokalets enheder',
 ('PeripheralPanel', 'Camera'): 'Kamera',
 ('PeripheralPanel', 'Speaker'): 'Højttaler',
 ('PeripheralPanel', 'Microphone'): 'Mikrofon',
 ('PeripheralPanel', 'Claim host'): 'Bliv vært',
 ('QObject', 'Error'): 'Fejl',
 ('RoomDisplayWindow', 'Room Display'): 'Lokalets skærm',
 ('SettingsView', 'Settings'): 'Indstillinger',
 ('SettingsView', 'Send anonymous usage statistics'): 'Send anonym brugsstatistik',
 ('SettingsView', 'Connect automatically to the room I am in'): 'Forbind automatisk til det lokale, jeg er i',
 ('SettingsView', 'Show the meetings of all my calendar accounts'): 'Vis møderne fra alle mine kalenderkonti',
 ('SettingsView', 'Moderate the room display'): 'Moderér lokalets skærm',
 ('SettingsView', 'Meeting layout on the room display'): 'Mødelayout på lokalets skærm',
 ('SettingsView', 'Side by side'): 'Side om side',
 ('SettingsView', 'Picture in picture'): 'Billede i billede',
 ('SettingsView', 'Window size (the client starts again)'): 'Vinduesstørrelse (klienten genstarter)',
 ('SettingsView', 'Large'): 'Stor',
 ('SettingsView', 'Small'): 'Lille',
 ('SettingsView', 'Close'): 'Luk',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     'Den nye vinduesstørrelse gælder, næste gang klienten starter.',
 ('SmartRatingWindow', 'How well did sharing work for you?'): 'Hvor godt fungerede delingen for dig?',
 ('SmartRatingWindow', '%1 of 5 stars'): '%1 af 5 stjerner',
 ('SmartRatingWindow', 'Not now'): 'Ikke nu',
 ('SourcePicker', 'Switch to another screen or window'): 'Skift til en anden skærm eller et andet vindue',
 ('SourcePicker', 'Choose what to share'): 'Vælg, hvad du vil dele',
 ('SourcePicker', 'Screens'): 'Skærme',
 ('SourcePicker', 'Windows'): 'Vinduer',
 ('SourcePicker', 'No window to share.'): 'Intet vindue at dele.',
 ('SourcePicker', 'Cancel'): 'Annuller',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     'Der er intet vindue at vælge. »Del« viser hele din skærm.',
 ('UIController', 'About'): 'Om',
 ('UIController', 'Quit'): 'Afslut',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal: forbinder',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal: forbinder til %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal: forbundet, klar til at dele',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal: forbundet til %1, klar til at dele',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal: deler din skærm',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal: deler din skærm i %1',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal: adgangskode kræves',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal: ikke forbundet',
 ('UserDialog', 'OK'): 'OK',
 ('WhatsNewList', 'No news for this version.'): 'Ingen nyheder i denne version.',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     'Feedback pr. e-mail forberedes. Vent et par sekunder.',
 ('main', 'OK'): 'OK',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     'Logning er slået til (niveau: %1). Logfilen gemmes i %2.',
 ('moderation', 'Moderation - '): 'Moderering - ',
 ('moderation', 'No source available'): 'Ingen kilde tilgængelig',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     'Delingen i %1 er sat på pause. Hvis du afslutter Lumaportal, stopper den.',
 ('PasscodeView', 'Meeting room: %1'):
     'Mødelokale: %1',
 ('SourcePicker', 'Screen %1'):
     'Skærm %1',
 ('SourcePicker', 'Whole screen'):
     'Hele skærmen',
 ('SourcePicker', 'Shared now'):
     'Deles nu',
 ('SourcePicker', 'Gone'): 'Findes ikke længere',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     'Du deler det udvidede skrivebord, skærmen til højre for din',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     'Det udvidede skrivebord kunne ikke tilføjes, så din skærm deles.',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     'Det udvidede skrivebord kunne ikke tilføjes. Rummet viser fortsat din skærm.',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     'Det udvidede skrivebord er slået fra. Rummet viser din skærm igen.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     'Det udvidede skrivebord er slået fra. Rummet viser din skærm igen, når du genoptager.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     'Det udvidede skrivebord er ikke tilgængeligt: denne skærm kan ikke gøres større til en ekstra skærm.',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     'Det udvidede skrivebord er ikke tilgængeligt på dette Wayland-skrivebord.',
 ('Notices', 'The extended desktop is not available on this computer.'):
     'Det udvidede skrivebord er ikke tilgængeligt på denne computer.',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: deler det udvidede skrivebord',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: deler det udvidede skrivebord i %1',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'Venter på skrivebordets dialog: vælg der, hvad du vil dele.',
 ('MainView', 'You are sharing a window'):
     'Du deler et vindue',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     'Fjernstyring blev ikke tilladt i skrivebordets dialog',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'Dette skrivebord deler kun hele skærme, ikke et enkelt vindue.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     'Delingen af vinduet »%2« i %1 er sat på pause. Hvis du afslutter Lumaportal, stopper den.',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     'Du deler vinduet »%2« i %1. Hvis du afslutter Lumaportal, stopper delingen.',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     'Delingen af et vindue i %1 er sat på pause. Hvis du afslutter Lumaportal, stopper den.',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     'Du deler et vindue i %1. Hvis du afslutter Lumaportal, stopper delingen.',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     'Delingen af det udvidede skrivebord i %1 er sat på pause. Hvis du afslutter Lumaportal, stopper den.',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     'Du deler det udvidede skrivebord i %1. Hvis du afslutter Lumaportal, stopper delingen.',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Vinduet »%2« vises stadig i %1. Åbn Lumaportal fra ikonet i meddelelsesområdet for at stoppe delingen.',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Et vindue vises stadig i %1. Åbn Lumaportal fra ikonet i meddelelsesområdet for at stoppe delingen.',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Det udvidede skrivebord vises stadig i %1. Åbn Lumaportal fra ikonet i meddelelsesområdet for at stoppe delingen.',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: deler et vindue',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: deler et vindue i %1',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: deler vinduet »%1«',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: deler vinduet »%2« i %1',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     'Rummet viste ikke det, du deler: "%1".',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'Rummet viste ikke det, du deler, af en grund som denne version af Lumaportal ikke kender (kode %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     'Filen fra mødelokalet kunne ikke gemmes i %1.',
 ('ShareStatus', 'Sharing ended'):
     'Deling afsluttet',
 ('ShareStatus', 'Starting to share …'):
     'Starter deling …',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     'Forbindelsen til %1 blev afbrudt; prøver igen …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     'Forbindelsen til %1 beder om adgangskoden igen. Indtast den for at fortsætte delingen.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     'Forbindelsen til %1 beder om adgangskoden igen. Indtast den for at forblive forbundet.',
 ('ShareStatus', 'Reconnecting'):
     'Genopretter forbindelse',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: forbundet til %1, starter deling',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: forbundet til %1; rummet viste ikke det, du deler',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: forbundet til %1; din deling er afsluttet',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: delingen i %1 er sat på pause',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: forbindelsen til %1 blev afbrudt; prøver igen',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: forbindelsen til %1 beder om adgangskoden igen',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     'Din deling i %1 starter. Hvis du afslutter Lumaportal, stopper den.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 blev afbrudt, mens du delte. Hvis du afslutter Lumaportal, stopper delingen, når %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 beder om adgangskoden igen; din deling venter på den. Hvis du afslutter Lumaportal, stopper delingen, når %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     'Delingen i %1 er sat på pause. Åbn Lumaportal fra ikonet i meddelelsesområdet for at genoptage eller stoppe den.',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     'Din deling i %1 starter. Åbn Lumaportal fra ikonet i meddelelsesområdet for at stoppe den.',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     'Forbindelsen til %1 blev afbrudt; Lumaportal prøver igen. Åbn programmet fra ikonet i meddelelsesområdet.',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     'Forbindelsen til %1 beder om adgangskoden igen. Åbn Lumaportal fra ikonet i meddelelsesområdet, og indtast den for at fortsætte delingen.',
 ('ShareStatus', 'The room took your paused share off its display.'):
     'Rummet tog din pausede deling af sin skærm.',
 ('ShareStatus', 'The room took your share off its display.'):
     'Rummet tog din deling af sin skærm.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     'Rummet tog din pausede deling af sin skærm: "%1".',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     'Rummet tog din deling af sin skærm: "%1".',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     'Forbindelsen til %1 blev mistet, og din pausede deling er afsluttet.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     'Forbindelsen til %1 blev mistet, og din deling er afsluttet.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     'Din pausede deling blev afsluttet, fordi skærmen blev låst.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     'Din deling blev afsluttet, fordi skærmen blev låst.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     'Din pausede deling blev afsluttet: billedet kunne ikke længere nå frem til %1.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     'Din deling blev afsluttet: billedet kunne ikke længere nå frem til %1.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'Din pausede deling blev afsluttet, fordi der blev skiftet væk fra dit skrivebord.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'Din deling blev afsluttet, fordi der blev skiftet væk fra dit skrivebord.',
 ('ShareStatus', 'Your paused share ended.'):
     'Din pausede deling er afsluttet.',
 ('ShareStatus', 'Your share ended.'):
     'Din deling er afsluttet.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     'Det delte vindue er minimeret. Gendan det; lokalet viser det igen, når du genoptager.',
 ('ShareRefusalText', 'The room did not show your share.'):
     'Rummet viste ikke det, du deler.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     'Din deling startede ikke: billedet kunne ikke nå frem til %1.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     'Forbindelsen til %1 blev mistet, og din deling er afsluttet. Kontrollér netværket, og opret så forbindelse igen.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     'Forbindelsen til %1 blev mistet, og din pausede deling er afsluttet. Kontrollér netværket, og opret så forbindelse igen.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal kan ikke starte: Programmet kan ikke have sin lås og sine lokale forbindelser i en privat mappe, der tilhører dig (%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'Din deling blev afsluttet, fordi computeren gik i dvale.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'Din pausede deling blev afsluttet, fordi computeren gik i dvale.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Din deling blev afsluttet, fordi computeren gik i dvale. Siden da er forbindelsen til %1 blevet mistet; opret forbindelse igen for at dele.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Din pausede deling blev afsluttet, fordi computeren gik i dvale. Siden da er forbindelsen til %1 blevet mistet; opret forbindelse igen for at dele.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 afsluttede sessionen og dermed din deling.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 afsluttede sessionen og dermed din pausede deling.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'Indtast adgangskoden for at oprette forbindelse igen.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     'Adgangskoden blev ikke indtastet i tide, så forbindelsen blev stoppet. Opret forbindelse igen, og indtast adgangskoden, der vises på lokalets skærm.',
 ('ShareStatus', '%1 ended the session.'): '%1 afsluttede sessionen.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     'Stopper din deling: venter på, at %1 tager den af skærmen …',
 ('ShareStatus', 'Stopping the share'):
     'Stopper deling',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: stopper din deling i %1',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     'Forbindelsen til %1 blev afbrudt; prøver igen at stoppe din deling …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     'Forbindelsen til %1 beder om adgangskoden igen. Indtast den for at stoppe din deling der.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 har ikke taget din deling af skærmen endnu. Hvis du afslutter Lumaportal, kan den blive vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 blev afbrudt, før din deling blev taget af skærmen. Hvis du afslutter Lumaportal, bliver den vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 beder om adgangskoden igen, og din deling vises stadig der: den tages af skærmen, når adgangskoden er indtastet. Hvis du afslutter Lumaportal, bliver den vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', 'Quit Lumaportal?'):
     'Afslut Lumaportal?',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 blev afbrudt, før din deling blev taget af skærmen. Hvis du afbryder forbindelsen, bliver den vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Din deling vises stadig i %1: den tages af skærmen, når adgangskoden er indtastet. Hvis du afbryder forbindelsen, bliver den vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 blev afbrudt, mens du delte. Hvis du afbryder forbindelsen, stopper delingen, når %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Forbindelsen til %1 beder om adgangskoden igen; din deling venter på den. Hvis du afbryder forbindelsen, stopper delingen, når %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 har ikke taget din deling af skærmen endnu. Hvis du afbryder forbindelsen, kan den blive vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 har stadig ikke taget din deling af skærmen. Hvis du afbryder forbindelsen, slutter den der, når %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', 'Disconnect from %1?'):
     'Afbryd forbindelsen til %1?',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 har taget din deling af skærmen.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     'Du har ikke længere forbindelse til %1.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     'Forbindelsen til %1 er tilbage. Hvis du afbryder forbindelsen, stopper din deling.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'Skrivebordets skærmdelingstjeneste svarede ikke. Vælg Del for at prøve igen.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'Der blev ikke valgt noget i skrivebordets dialog i fem minutter, så den blev lukket. Vælg Del for at vælge igen.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     'Forbindelsen til %1 blev afbrudt; prøver igen … Derefter spørger skrivebordets dialog igen, hvad der skal deles.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     '%1 beder om adgangskoden igen. Indtast den, og vælg derefter igen i skrivebordets dialog, hvad der skal deles.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     'Billedet fra din deling når ikke længere %1. %1 kan vise dit sidste billede, indtil sessionen slutter, inden for cirka et halvt minut.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     'Billedet fra din deling når ikke længere %1. Hvis du afslutter Lumaportal, kan det sidste billede blive vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     'Billedet fra din deling når ikke længere %1. Hvis du afbryder forbindelsen, kan det sidste billede blive vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     'Din deling i %1 startede ikke: intet blev delt.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'Skrivebordets dialog blev lukket sammen med vinduet: intet deles i %1.',
 ('ShareStatus', 'Choose again'):
     'Vælg igen',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     'Deler din skærm, som valgt før',
 ('ShareStatus', 'Shares a window, as chosen before'):
     'Deler et vindue, som valgt før',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     'Deler vinduet »%1«, som valgt før',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'Skrivebordets skærmdelingstjeneste svarer ikke, så %1 viser dit sidste billede. Delingen fortsætter af sig selv, når den svarer igen; Stop deling afslutter den.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'Skrivebordets skærmdelingstjeneste svarer ikke, så %1 viser intet fra denne computer. Vælg Del for at prøve igen; sker det igen, så log ud af skrivebordet og ind igen.',
 ('ShareStatus', 'Sharing stalled'):
     'Delingen står stille',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: %1 viser dit sidste billede; skrivebordets skærmdelingstjeneste svarer ikke',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'Skrivebordets skærmdelingstjeneste svarede ikke, så %1 viste intet fra denne computer. Den svarer igen: Vælg Del for at prøve igen.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     'Indtast adgangskoden for at oprette forbindelse igen uden at dele.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: %1 afsluttede din deling; indtast adgangskoden for at oprette forbindelse igen',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: %1 afsluttede din deling; forbinder igen',
}
