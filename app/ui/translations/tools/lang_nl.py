# Dutch texts of the user interface (every message), keyed by (context, source).
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'Over Lumaportal',
 ('AboutView', 'Version %1'): 'Versie %1',
 ('AboutView', 'Built on %1'): 'Gebouwd op %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): 'Verbonden met %1 (%2, versie %3)',
 ('AboutView', "What's New"): 'Wat is er nieuw',
 ('AboutView', 'Close'): 'Sluiten',
 ('AboutView', 'Settings'): 'Instellingen',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     'Nog geen Base Unit in de buurt gevonden. Typ hierboven de naam van de ruimte of het adres.',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     'Deze computer is niet met een netwerk verbonden, dus er kan geen Base Unit worden gevonden. Maak verbinding met het netwerk van de vergaderruimte of typ hierboven het adres.',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'De Base Unit is niet bereikbaar. Controleer of deze computer met het netwerk van de vergaderruimte is verbonden en of de Base Unit is ingeschakeld, en probeer het opnieuw.',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'De Base Unit heeft niet op tijd geantwoord. Controleer of deze computer met het netwerk van de vergaderruimte is verbonden en of de Base Unit is ingeschakeld, en probeer het opnieuw.',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'De Base Unit heeft de verbinding geweigerd. Controleer het adres dat op het ruimtescherm staat, of wacht even en probeer het opnieuw.',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     'Geen enkele Base Unit heeft deze naam of dit adres. Controleer de spelling, of typ het adres dat op het ruimtescherm staat.',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'Het certificaat van de Base Unit wordt niet vertrouwd, daarom is de verbinding gestopt. Vraag je IT-beheerder om de certificeringsinstantie van jullie Base Units op deze computer te installeren.',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'De Base Unit heeft de verbinding gesloten voordat die gereed was. Probeer het opnieuw; blijft dit gebeuren, start de Base Unit dan opnieuw op.',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'De verbinding met de Base Unit is verbroken. Controleer het netwerk en maak opnieuw verbinding.',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): 'De toegangscode is onjuist. Probeer het opnieuw.',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     'Het adres van deze Base Unit is niet bekend op dit netwerk. Typ het adres dat op het ruimtescherm staat.',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     'Deze Base Unit accepteert deze versie van de client niet. Werk de client of de Base Unit bij.',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     'Deze Base Unit vraagt om een soort toegangscode die deze client niet kan aannemen; maak verbinding met een andere Base Unit of neem contact op met je IT-beheerder.',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'De Base Unit heeft de verbinding beëindigd (code %1). Probeer het opnieuw; blijft dit gebeuren, neem dan contact op met je IT-beheerder.',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'Verbinden met de Base Unit is mislukt. Probeer het opnieuw; blijft dit gebeuren, neem dan contact op met je IT-beheerder.',
 ('MainView', 'Connecting'): 'Verbinding maken',
 ('MainView', 'Connected'): 'Verbonden',
 ('MainView', 'Sharing paused'): 'Delen gepauzeerd',
 ('MainView', 'Sharing'): 'Bezig met delen',
 ('MainView', 'Passcode needed'): 'Toegangscode nodig',
 ('MainView', 'Not connected'): 'Niet verbonden',
 ('MainView', 'About'): 'Info',
 ('MainView', 'Connect to a meeting room'): 'Verbinden met een vergaderruimte',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     'Typ de naam van de ruimte of het adres dat op het ruimtescherm staat, of kies hieronder een Base Unit.',
 ('MainView', 'Room name or address'): 'Naam van de ruimte of adres',
 ('MainView', 'Connect'): 'Verbinden',
 ('MainView', 'Base Units nearby'): 'Base Units in de buurt',
 ('MainView', 'Connecting to %1 ...'): 'Verbinding maken met %1 ...',
 ('MainView', 'Connecting ...'): 'Verbinding maken ...',
 ('MainView', 'Cancel'): 'Annuleren',
 ('MainView', 'Sharing is paused'): 'Delen is gepauzeerd',
 ('MainView', 'You are sharing your screen'): 'Je deelt je scherm',
 ('MainView', 'Connected and ready to share'): 'Verbonden en klaar om te delen',
 ('MainView', 'Share'): 'Delen',
 ('MainView', 'Stop'): 'Delen stoppen',
 ('MainView', 'Resume'): 'Hervatten',
 ('MainView', 'Pause'): 'Pauzeren',
 ('MainView', 'Switch screen or window'): 'Ander scherm of venster kiezen',
 ('MainView', 'Choose a screen or window'): 'Kies een scherm of venster',
 ('MainView', 'Show the room display'): 'Ruimtescherm weergeven',
 ('MainView', 'Disconnect'): 'Verbinding verbreken',
 ('MainView', 'You are sharing a window: %1'): 'Je deelt een venster: %1',
 ('MainView', 'the meeting room'): 'de vergaderruimte',
 ('MainView', 'Stop sharing and quit?'): 'Delen stoppen en afsluiten?',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     'Je deelt je scherm in %1. Als je Lumaportal afsluit, stopt het delen.',
 ('MainView', 'Keep sharing'): 'Blijven delen',
 ('MainView', 'Quit'): 'Afsluiten',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal deelt nog steeds',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Je scherm wordt nog steeds getoond in %1. Open Lumaportal via het pictogram in het systeemvak om het delen te stoppen.',
 ('MainView', 'Start again?'): 'Opnieuw starten?',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal start opnieuw met de nieuwe venstergrootte. De verbinding met %1 wordt verbroken.',
 ('MainView', 'Start again'): 'Opnieuw starten',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     'De kwaliteit van het delen is slecht. Controleer de netwerkverbinding.',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     'Het ruimtescherm is vol. Vraag eerst iemand om te stoppen met delen.',
 ('Notices', 'No display is attached to the Base Unit.'): 'Er is geen beeldscherm op de Base Unit aangesloten.',
 ('Notices', 'The moderator has started moderation.'): 'De moderator heeft de moderatie gestart.',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'):
     'Moderatie staat aan: de moderator bepaalt wat er wordt getoond.',
 ('Notices', 'Moderation has ended.'): 'De moderatie is beëindigd.',
 ('Notices', 'Screen recording is not allowed for this application.'):
     'Schermopname is niet toegestaan voor deze toepassing.',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'Het bekabelde netwerk wordt gebruikt omdat de wifiverbinding is mislukt.',
 ('Notices', 'The Wi-Fi connection changed.'): 'De wifiverbinding is gewijzigd.',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'):
     'Kan geen verbinding maken met het wifinetwerk van de Base Unit.',
 ('Notices', 'The Wi-Fi password is wrong.'): 'Het wifiwachtwoord is onjuist.',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'Er is iets gebeurd op de Base Unit (code %1).',
 ('Notices', 'The power cable is unplugged.'): 'De voedingskabel is losgekoppeld.',
 ('Notices', 'The lid was opened.'): 'Het deksel is geopend.',
 ('Notices', 'The computer goes to sleep.'): 'De computer gaat in slaapstand.',
 ('Notices', 'The computer woke up.'): 'De computer is weer actief.',
 ('Notices', 'The Base Unit did not answer in time.'): 'De Base Unit heeft niet op tijd geantwoord.',
 ('Notices', 'Could not connect'): 'Kan geen verbinding maken',
 ('Notices', 'OK'): 'OK',
 ('Notices', 'Connection lost'): 'Verbinding verbroken',
 ('Notices', 'The connection to the Button was lost.'): 'De verbinding met de Button is verbroken.',
 ('Notices', 'Too many attempts'): 'Te veel pogingen',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     'De toegangscode was te vaak onjuist. Wacht even en maak dan opnieuw verbinding.',
 ('Notices', 'Pair the Button'): 'Button koppelen',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'):
     'Steek de Button in de Base Unit om hem opnieuw te koppelen.',
 ('Notices', 'Disconnected from the Base Unit.'): 'De verbinding met de Base Unit is verbroken.',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'Het wifinetwerk %1 van de Base Unit vraagt om het wachtwoord.',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'Het wifinetwerk %1 vraagt om het wachtwoord.',
 ('Notices', 'A Button is plugged in.'): 'Er is een Button aangesloten.',
 ('Notices', 'The Button was removed.'): 'De Button is verwijderd.',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): 'Het wifinetwerk van %1 is buiten bereik.',
 ('Notices', 'Button problem'): 'Probleem met de Button',
 ('Notices', '%1: %2'): '%1: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): 'Het bestand uit de vergaderruimte is gedownload.',
 ('Notices', 'Close'): 'Sluiten',
 ('Notices', 'Open the File'): 'Bestand openen',
 ('Notices', 'The passcode has changed. Enter the new one.'): 'De toegangscode is gewijzigd. Voer de nieuwe in.',
 ('Notices', 'The passcode has expired.'): 'De toegangscode is verlopen.',
 ('Notices', 'Switch Wi-Fi?'): 'Wifinetwerk wisselen?',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     'Om %1 te bereiken, maakt deze computer verbinding met het wifinetwerk van de Base Unit.',
 ('Notices', 'Cancel'): 'Annuleren',
 ('Notices', 'Switch'): 'Wisselen',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     'Het uitgebreide bureaublad vereist een beeldschermstuurprogramma dat niet is geïnstalleerd.',
 ('Notices', 'The shared screen is gone.'): 'Het gedeelde scherm is er niet meer.',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     'Het ruimtescherm kan nu niet worden bekeken: er kijken al te veel mensen naar.',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     'Diavoorstelling gevonden: deel het venster van de diavoorstelling, niet de presentatieweergave.',
 ('Notices', 'Logging'): 'Logboekregistratie',
 ('Notices', 'Did you leave the room?'): 'Heb je de ruimte verlaten?',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     'Het lijkt erop dat je de vergaderruimte hebt verlaten. Verbinding met de Base Unit verbreken?',
 ('Notices', 'No, I am here'): 'Nee, ik ben hier',
 ('Notices', 'Disconnect'): 'Verbinding verbreken',
 ('Notices', 'Share your meeting?'): 'Je vergadering delen?',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     '%1 is in een vergadering. De vergadering op het ruimtescherm tonen?',
 ('Notices', 'Not now'): 'Niet nu',
 ('Notices', 'Share'): 'Delen',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     'Dit soort delen in de vergaderapp kan niet in de ruimte worden getoond.',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     'Dit venster kan niet worden gedeeld. Kies een ander venster of deel je scherm.',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     'Dit venster is gesloten. Kies een ander venster of deel je scherm.',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     'Dit venster is verborgen en wordt dus niet gedeeld. Kies een ander venster of deel je scherm.',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     'Dit scherm is er niet meer. Kies een ander scherm of een venster.',
 ('Notices', 'The shared window was closed. Sharing has stopped.'):
     'Het gedeelde venster is gesloten. Het delen is gestopt.',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     'Het delen is geannuleerd in het dialoogvenster van het bureaublad.',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     'Het bureaublad heeft het delen van het scherm gestopt. Het delen is gestopt.',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     'Dit bureaublad laat Lumaportal het scherm niet vastleggen. Het delen is gestopt.',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'):
     'Het gedeelde scherm is er niet meer. Het delen is gestopt.',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     'Het gedeelde venster is geminimaliseerd. Herstel het om het in de ruimte te tonen.',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     'De ruimte kan deze computer niet bedienen: het bureaublad staat het niet toe.',
 ('PasscodeView', 'Enter the passcode'): 'Voer de toegangscode in',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'): 'Typ de 4 cijfers die op het ruimtescherm staan.',
 ('PasscodeView', 'Type the passcode shown on the room display.'):
     'Typ de toegangscode die op het ruimtescherm staat.',
 ('PasscodeView', 'Cancel'): 'Annuleren',
 ('PasscodeView', 'Connect'): 'Verbinden',
 ('PeripheralPanel', 'In use'): 'In gebruik',
 ('PeripheralPanel', 'Muted'): 'Gedempt',
 ('PeripheralPanel', "In use by the room's host"): 'Gebruikt door de host',
 ('PeripheralPanel', 'Not in use'): 'Niet in gebruik',
 ('PeripheralPanel', 'Room devices'): 'Apparaten in de ruimte',
 ('PeripheralPanel', 'Camera'): 'Camera',
 ('PeripheralPanel', 'Speaker'): 'Luidspreker',
 ('PeripheralPanel', 'Microphone'): 'Microfoon',
 ('PeripheralPanel', 'Claim host'): 'Host worden',
 ('QObject', 'Error'): 'Fout',
 ('RoomDisplayWindow', 'Room Display'): 'Ruimtescherm',
 ('SettingsView', 'Settings'): 'Instellingen',
 ('SettingsView', 'Send anonymous usage statistics'): 'Anonieme gebruiksstatistieken verzenden',
 ('SettingsView', 'Connect automatically to the room I am in'): 'Automatisch verbinden met de ruimte waarin ik ben',
 ('SettingsView', 'Show the meetings of all my calendar accounts'): 'Vergaderingen van al mijn agenda-accounts tonen',
 ('SettingsView', 'Moderate the room display'): 'Het ruimtescherm modereren',
 ('SettingsView', 'Meeting layout on the room display'): 'Vergaderindeling op het ruimtescherm',
 ('SettingsView', 'Side by side'): 'Naast elkaar',
 ('SettingsView', 'Picture in picture'): 'Beeld in beeld',
 ('SettingsView', 'Window size (the client starts again)'): 'Venstergrootte (de client start opnieuw)',
 ('SettingsView', 'Large'): 'Groot',
 ('SettingsView', 'Small'): 'Klein',
 ('SettingsView', 'Close'): 'Sluiten',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     'De nieuwe venstergrootte geldt vanaf de volgende keer dat de client start.',
 ('SmartRatingWindow', 'How well did sharing work for you?'): 'Hoe goed werkte het delen voor je?',
 ('SmartRatingWindow', '%1 of 5 stars'): '%1 van 5 sterren',
 ('SmartRatingWindow', 'Not now'): 'Niet nu',
 ('SourcePicker', 'Switch to another screen or window'): 'Overschakelen naar een ander scherm of venster',
 ('SourcePicker', 'Choose what to share'): 'Kies wat je wilt delen',
 ('SourcePicker', 'Screens'): 'Schermen',
 ('SourcePicker', 'Windows'): 'Vensters',
 ('SourcePicker', 'No window to share.'): 'Geen venster om te delen.',
 ('SourcePicker', 'Cancel'): 'Annuleren',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     'Er is geen venster om te kiezen. Met ‘Delen’ wordt je hele scherm getoond.',
 ('UIController', 'About'): 'Info',
 ('UIController', 'Quit'): 'Afsluiten',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal: verbinding maken',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal: verbinding maken met %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal: verbonden, klaar om te delen',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal: verbonden met %1, klaar om te delen',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal: je scherm wordt gedeeld',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal: je scherm wordt gedeeld in %1',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal: toegangscode nodig',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal: niet verbonden',
 ('UserDialog', 'OK'): 'OK',
 ('WhatsNewList', 'No news for this version.'): 'Geen nieuws voor deze versie.',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     'Feedback per e-mail wordt voorbereid, een ogenblik geduld.',
 ('main', 'OK'): 'OK',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     'Logboekregistratie is ingeschakeld (niveau: %1). Het logbestand wordt opgeslagen in %2.',
 ('moderation', 'Moderation - '): 'Moderatie - ',
 ('moderation', 'No source available'): 'Geen bron beschikbaar',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     'Het delen in %1 is gepauzeerd. Als je Lumaportal afsluit, stopt het.',
 ('PasscodeView', 'Meeting room: %1'):
     'Vergaderruimte: %1',
 ('SourcePicker', 'Screen %1'):
     'Scherm %1',
 ('SourcePicker', 'Whole screen'):
     'Hele scherm',
 ('SourcePicker', 'Shared now'):
     'Nu gedeeld',
 ('SourcePicker', 'Gone'): 'Niet meer beschikbaar',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     'Je deelt het uitgebreide bureaublad, het scherm rechts van het jouwe',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     'Het uitgebreide bureaublad kon niet worden toegevoegd, dus je scherm wordt gedeeld.',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     'Het uitgebreide bureaublad kon niet worden toegevoegd. De ruimte blijft je scherm tonen.',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     'Het uitgebreide bureaublad is uit. De ruimte toont je scherm weer.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     'Het uitgebreide bureaublad is uit. De ruimte toont je scherm weer zodra je hervat.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     'Het uitgebreide bureaublad is niet beschikbaar: dit beeldscherm kan niet worden vergroot voor een tweede scherm.',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     'Het uitgebreide bureaublad is niet beschikbaar op dit Wayland-bureaublad.',
 ('Notices', 'The extended desktop is not available on this computer.'):
     'Het uitgebreide bureaublad is niet beschikbaar op deze computer.',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: het uitgebreide bureaublad wordt gedeeld',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: het uitgebreide bureaublad wordt gedeeld in %1',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'Wachten op het dialoogvenster van het bureaublad: kies daar wat je deelt.',
 ('MainView', 'You are sharing a window'):
     'Je deelt een venster',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     'Bediening op afstand is niet toegestaan in het dialoogvenster van het bureaublad',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'Dit bureaublad deelt alleen hele schermen, geen afzonderlijk venster.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     'Het delen van het venster ‘%2’ in %1 is gepauzeerd. Als je Lumaportal afsluit, stopt het.',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     'Je deelt het venster ‘%2’ in %1. Als je Lumaportal afsluit, stopt het delen.',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     'Het delen van een venster in %1 is gepauzeerd. Als je Lumaportal afsluit, stopt het.',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     'Je deelt een venster in %1. Als je Lumaportal afsluit, stopt het delen.',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     'Het delen van het uitgebreide bureaublad in %1 is gepauzeerd. Als je Lumaportal afsluit, stopt het.',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     'Je deelt het uitgebreide bureaublad in %1. Als je Lumaportal afsluit, stopt het delen.',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Het venster ‘%2’ wordt nog steeds getoond in %1. Open Lumaportal via het pictogram in het systeemvak om het delen te stoppen.',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Een venster wordt nog steeds getoond in %1. Open Lumaportal via het pictogram in het systeemvak om het delen te stoppen.',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Het uitgebreide bureaublad wordt nog steeds getoond in %1. Open Lumaportal via het pictogram in het systeemvak om het delen te stoppen.',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: een venster wordt gedeeld',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: een venster wordt gedeeld in %1',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: het venster ‘%1’ wordt gedeeld',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: het venster ‘%2’ wordt gedeeld in %1',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     'De ruimte heeft uw deling niet getoond: "%1".',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'De ruimte heeft uw deling niet getoond, om een reden die deze versie van Lumaportal niet kent (code %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     'Het bestand uit de vergaderruimte kon niet worden opgeslagen in %1.',
 ('ShareStatus', 'Sharing ended'):
     'Delen beëindigd',
 ('ShareStatus', 'Starting to share …'):
     'Delen wordt gestart …',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     'De verbinding met %1 is onderbroken; nieuwe poging …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     'De verbinding met %1 vraagt opnieuw om de toegangscode. Voer hem in om verder te delen.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     'De verbinding met %1 vraagt opnieuw om de toegangscode. Voer hem in om verbonden te blijven.',
 ('ShareStatus', 'Reconnecting'):
     'Opnieuw verbinden',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: verbonden met %1, delen wordt gestart',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: verbonden met %1; de ruimte heeft je deling niet getoond',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: verbonden met %1; je deling is beëindigd',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: het delen in %1 is gepauzeerd',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: de verbinding met %1 is onderbroken; nieuwe poging',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: de verbinding met %1 vraagt opnieuw om de toegangscode',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     'Je deling in %1 wordt gestart. Als je Lumaportal afsluit, stopt het.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'De verbinding met %1 is onderbroken terwijl je deelde. Als je Lumaportal afsluit, stopt het delen zodra %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'De verbinding met %1 vraagt opnieuw om de toegangscode; je deling wacht erop. Als je Lumaportal afsluit, stopt het delen zodra %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     'Het delen in %1 is gepauzeerd. Open Lumaportal via het pictogram in het systeemvak om het te hervatten of te stoppen.',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     'Je deling in %1 wordt gestart. Open Lumaportal via het pictogram in het systeemvak om het te stoppen.',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     'De verbinding met %1 is onderbroken; Lumaportal probeert het opnieuw. Open het via het pictogram in het systeemvak.',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     'De verbinding met %1 vraagt opnieuw om de toegangscode. Open Lumaportal via het pictogram in het systeemvak en voer hem in om verder te delen.',
 ('ShareStatus', 'The room took your paused share off its display.'):
     'De ruimte heeft je gepauzeerde deling van het scherm gehaald.',
 ('ShareStatus', 'The room took your share off its display.'):
     'De ruimte heeft je deling van het scherm gehaald.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     'De ruimte heeft je gepauzeerde deling van het scherm gehaald: "%1".',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     'De ruimte heeft je deling van het scherm gehaald: "%1".',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     'De verbinding met %1 is verbroken en je gepauzeerde deling is beëindigd.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     'De verbinding met %1 is verbroken en je deling is beëindigd.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     'Je gepauzeerde deling is beëindigd omdat het scherm is vergrendeld.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     'Je deling is beëindigd omdat het scherm is vergrendeld.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     'Je gepauzeerde deling is beëindigd: het beeld kon %1 niet meer bereiken.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     'Je deling is beëindigd: het beeld kon %1 niet meer bereiken.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'Je gepauzeerde deling is beëindigd omdat er is overgeschakeld naar een ander bureaublad dan het jouwe.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'Je deling is beëindigd omdat er is overgeschakeld naar een ander bureaublad dan het jouwe.',
 ('ShareStatus', 'Your paused share ended.'):
     'Je gepauzeerde deling is beëindigd.',
 ('ShareStatus', 'Your share ended.'):
     'Je deling is beëindigd.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     'Het gedeelde venster is geminimaliseerd. Herstel het; de ruimte toont het weer zodra je hervat.',
 ('ShareRefusalText', 'The room did not show your share.'):
     'De ruimte heeft je deling niet getoond.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     'Je deling is niet gestart: het beeld kon %1 niet bereiken.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     'De verbinding met %1 is verbroken en je deling is beëindigd. Controleer het netwerk en maak opnieuw verbinding.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     'De verbinding met %1 is verbroken en je gepauzeerde deling is beëindigd. Controleer het netwerk en maak opnieuw verbinding.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal kan niet starten: het kan zijn vergrendeling en lokale verbindingen niet in een privémap van jou bewaren (%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'Je deling is beëindigd omdat de computer in slaapstand ging.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'Je gepauzeerde deling is beëindigd omdat de computer in slaapstand ging.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Je deling is beëindigd omdat de computer in slaapstand ging. Sindsdien is de verbinding met %1 verbroken; maak opnieuw verbinding om te delen.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Je gepauzeerde deling is beëindigd omdat de computer in slaapstand ging. Sindsdien is de verbinding met %1 verbroken; maak opnieuw verbinding om te delen.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 heeft de sessie beëindigd, en daarmee je deling.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 heeft de sessie beëindigd, en daarmee je gepauzeerde deling.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'Voer de toegangscode in om opnieuw verbinding te maken.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     'De toegangscode is niet op tijd ingevoerd, daarom is de verbinding gestopt. Maak opnieuw verbinding en voer de toegangscode in die op het ruimtescherm staat.',
 ('ShareStatus', '%1 ended the session.'): '%1 heeft de sessie beëindigd.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     'Delen wordt gestopt: wachten tot %1 je deling van het scherm haalt …',
 ('ShareStatus', 'Stopping the share'):
     'Delen wordt gestopt',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: je deling in %1 wordt gestopt',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     'De verbinding met %1 is onderbroken; nieuwe poging om je deling te stoppen …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     'De verbinding met %1 vraagt opnieuw om de toegangscode. Voer hem in om je deling daar te stoppen.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 heeft je deling nog niet van het scherm gehaald. Als je Lumaportal afsluit, kan die daar blijven staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'De verbinding met %1 is onderbroken voordat je deling van het scherm was gehaald. Als je Lumaportal afsluit, blijft die daar staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'De verbinding met %1 vraagt opnieuw om de toegangscode en je deling staat daar nog: die wordt van het scherm gehaald zodra de toegangscode is ingevoerd. Als je Lumaportal afsluit, blijft die daar staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', 'Quit Lumaportal?'):
     'Lumaportal afsluiten?',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'De verbinding met %1 is onderbroken voordat je deling van het scherm was gehaald. Als je de verbinding verbreekt, blijft die daar staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Je deling staat nog op %1: die wordt van het scherm gehaald zodra de toegangscode is ingevoerd. Als je de verbinding verbreekt, blijft die daar staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'De verbinding met %1 is onderbroken terwijl je deelde. Als je de verbinding verbreekt, stopt het delen zodra %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'De verbinding met %1 vraagt opnieuw om de toegangscode; je deling wacht erop. Als je de verbinding verbreekt, stopt het delen zodra %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 heeft je deling nog niet van het scherm gehaald. Als je de verbinding verbreekt, kan die daar blijven staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 heeft je deling nog steeds niet van het scherm gehaald. Als je de verbinding verbreekt, eindigt die daar wanneer %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', 'Disconnect from %1?'):
     'Verbinding met %1 verbreken?',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 heeft je deling van het scherm gehaald.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     'Je bent niet meer verbonden met %1.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     'De verbinding met %1 is terug. Als je de verbinding verbreekt, stopt je deling.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'De schermdeelservice van het bureaublad reageerde niet. Kies Delen om het opnieuw te proberen.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'Er werd vijf minuten lang niets gekozen in het dialoogvenster van het bureaublad, dus het is gesloten. Kies Delen om opnieuw te kiezen.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     'De verbinding met %1 is onderbroken; er wordt opnieuw geprobeerd … Daarna vraagt het dialoogvenster van het bureaublad opnieuw wat u wilt delen.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     '%1 vraagt opnieuw om de toegangscode. Voer die in en kies daarna opnieuw in het dialoogvenster van het bureaublad wat u wilt delen.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     'Het beeld van je deling bereikt %1 niet meer. %1 kan je laatste beeld tonen tot de sessie daar eindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     'Het beeld van je deling bereikt %1 niet meer. Als je Lumaportal afsluit, kan het laatste beeld daar blijven staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     'Het beeld van je deling bereikt %1 niet meer. Als je de verbinding verbreekt, kan het laatste beeld daar blijven staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     'Je deling in %1 is niet gestart: er is niets gedeeld.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'Het dialoogvenster van het bureaublad is met het venster gesloten: er wordt niets gedeeld in %1.',
 ('ShareStatus', 'Choose again'):
     'Opnieuw kiezen',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     'Deelt je scherm, zoals eerder gekozen',
 ('ShareStatus', 'Shares a window, as chosen before'):
     'Deelt een venster, zoals eerder gekozen',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     'Deelt het venster ‘%1’, zoals eerder gekozen',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'De schermdeelservice van het bureaublad reageert niet, dus %1 toont uw laatste beeld. Het delen gaat vanzelf verder zodra die weer reageert; Delen stoppen beëindigt het.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'De schermdeelservice van het bureaublad reageert niet, dus %1 toont niets van deze computer. Kies Delen om het opnieuw te proberen; gebeurt het vaker, meld u dan af bij het bureaublad en weer aan.',
 ('ShareStatus', 'Sharing stalled'):
     'Delen hapert',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: %1 toont uw laatste beeld; de schermdeelservice van het bureaublad reageert niet',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'De schermdeelservice van het bureaublad reageerde niet, dus %1 toonde niets van deze computer. Hij reageert weer: kies Delen om het opnieuw te proberen.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     'Voer de toegangscode in om opnieuw verbinding te maken zonder te delen.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: %1 heeft je deling beëindigd; voer de toegangscode in om opnieuw verbinding te maken',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: %1 heeft je deling beëindigd; opnieuw verbinding maken',
}
