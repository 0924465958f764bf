<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>Over Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versie %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>Gebouwd op %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>Verbonden met %1 (%2, versie %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Wat is er nieuw</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>Nog geen Base Unit in de buurt gevonden. Typ hierboven de naam van de ruimte of het adres.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>Deze computer is niet met een netwerk verbonden, dus er kan geen Base Unit worden gevonden. Maak verbinding met het netwerk van de vergaderruimte of typ hierboven het adres.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>De Base Unit is niet bereikbaar. Controleer of deze computer met het netwerk van de vergaderruimte is verbonden en of de Base Unit is ingeschakeld, en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>De Base Unit heeft niet op tijd geantwoord. Controleer of deze computer met het netwerk van de vergaderruimte is verbonden en of de Base Unit is ingeschakeld, en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>De Base Unit heeft de verbinding geweigerd. Controleer het adres dat op het ruimtescherm staat, of wacht even en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>Geen enkele Base Unit heeft deze naam of dit adres. Controleer de spelling, of typ het adres dat op het ruimtescherm staat.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Het certificaat van de Base Unit wordt niet vertrouwd, daarom is de verbinding gestopt. Vraag je IT-beheerder om de certificeringsinstantie van jullie Base Units op deze computer te installeren.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>De Base Unit heeft de verbinding gesloten voordat die gereed was. Probeer het opnieuw; blijft dit gebeuren, start de Base Unit dan opnieuw op.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>De verbinding met de Base Unit is verbroken. Controleer het netwerk en maak opnieuw verbinding.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>De toegangscode is onjuist. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>Het adres van deze Base Unit is niet bekend op dit netwerk. Typ het adres dat op het ruimtescherm staat.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>Deze Base Unit accepteert deze versie van de client niet. Werk de client of de Base Unit bij.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>De Base Unit heeft de verbinding beëindigd (code %1). Probeer het opnieuw; blijft dit gebeuren, neem dan contact op met je IT-beheerder.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Verbinden met de Base Unit is mislukt. Probeer het opnieuw; blijft dit gebeuren, neem dan contact op met je IT-beheerder.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>Deze Base Unit vraagt om een soort toegangscode die deze client niet kan aannemen; maak verbinding met een andere Base Unit of neem contact op met je IT-beheerder.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>De verbinding met %1 is verbroken en je gepauzeerde deling is beëindigd. Controleer het netwerk en maak opnieuw verbinding.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>De verbinding met %1 is verbroken en je deling is beëindigd. Controleer het netwerk en maak opnieuw verbinding.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>De toegangscode is niet op tijd ingevoerd, daarom is de verbinding gestopt. Maak opnieuw verbinding en voer de toegangscode in die op het ruimtescherm staat.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>Verbinding maken</translation>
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
        <translation>Bezig met delen</translation>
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
        <translation>Typ de naam van de ruimte of het adres dat op het ruimtescherm staat, of kies hieronder een Base Unit.</translation>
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
        <translation>Verbinding maken met %1 ...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Verbinding maken ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>Delen is gepauzeerd</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Je deelt je scherm</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>Verbonden en klaar om te delen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Delen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Delen stoppen</translation>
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
        <translation>Ander scherm of venster kiezen</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Kies een scherm of venster</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>Ruimtescherm weergeven</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Verbinding verbreken</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>Je deelt een venster: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>de vergaderruimte</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>Delen stoppen en afsluiten?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Je deelt je scherm in %1. Als je Lumaportal afsluit, stopt het delen.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>Blijven delen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal deelt nog steeds</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Je scherm wordt nog steeds getoond in %1. Open Lumaportal via het pictogram in het systeemvak om het delen te stoppen.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>Opnieuw starten?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal start opnieuw met de nieuwe venstergrootte. De verbinding met %1 wordt verbroken.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Opnieuw starten</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Het delen in %1 is gepauzeerd. Als je Lumaportal afsluit, stopt het.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>Je deelt het uitgebreide bureaublad, het scherm rechts van het jouwe</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>Wachten op het dialoogvenster van het bureaublad: kies daar wat je deelt.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>Je deelt een venster</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>Dit bureaublad deelt alleen hele schermen, geen afzonderlijk venster.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Het delen van het venster ‘%2’ in %1 is gepauzeerd. Als je Lumaportal afsluit, stopt het.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Je deelt het venster ‘%2’ in %1. Als je Lumaportal afsluit, stopt het delen.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Het delen van een venster in %1 is gepauzeerd. Als je Lumaportal afsluit, stopt het.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Je deelt een venster in %1. Als je Lumaportal afsluit, stopt het delen.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Het delen van het uitgebreide bureaublad in %1 is gepauzeerd. Als je Lumaportal afsluit, stopt het.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Je deelt het uitgebreide bureaublad in %1. Als je Lumaportal afsluit, stopt het delen.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Het venster ‘%2’ wordt nog steeds getoond in %1. Open Lumaportal via het pictogram in het systeemvak om het delen te stoppen.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Een venster wordt nog steeds getoond in %1. Open Lumaportal via het pictogram in het systeemvak om het delen te stoppen.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Het uitgebreide bureaublad wordt nog steeds getoond in %1. Open Lumaportal via het pictogram in het systeemvak om het delen te stoppen.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>De kwaliteit van het delen is slecht. Controleer de netwerkverbinding.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>Het ruimtescherm is vol. Vraag eerst iemand om te stoppen met delen.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>Er is geen beeldscherm op de Base Unit aangesloten.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>De moderator heeft de moderatie gestart.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>Moderatie staat aan: de moderator bepaalt wat er wordt getoond.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>De moderatie is beëindigd.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>Schermopname is niet toegestaan voor deze toepassing.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Het bekabelde netwerk wordt gebruikt omdat de wifiverbinding is mislukt.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>De wifiverbinding is gewijzigd.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Kan geen verbinding maken met het wifinetwerk van de Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>Het wifiwachtwoord is onjuist.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Er is iets gebeurd op de Base Unit (code %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>De voedingskabel is losgekoppeld.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>Het deksel is geopend.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>De computer is weer actief.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>De Base Unit heeft niet op tijd geantwoord.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Kan geen verbinding maken</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Verbinding verbroken</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>De verbinding met de Button is verbroken.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>Te veel pogingen</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>De toegangscode was te vaak onjuist. Wacht even en maak dan opnieuw verbinding.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Button koppelen</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Steek de Button in de Base Unit om hem opnieuw te koppelen.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>De verbinding met de Base Unit is verbroken.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>Het wifinetwerk %1 van de Base Unit vraagt om het wachtwoord.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>Het wifinetwerk %1 vraagt om het wachtwoord.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>Er is een Button aangesloten.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>De Button is verwijderd.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>Het wifinetwerk van %1 is buiten bereik.</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Probleem met de Button</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>Het bestand uit de vergaderruimte is gedownload.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>Bestand openen</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>De toegangscode is gewijzigd. Voer de nieuwe in.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>De toegangscode is verlopen.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>Wifinetwerk wisselen?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>Om %1 te bereiken, maakt deze computer verbinding met het wifinetwerk van de Base Unit.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Wisselen</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>Het uitgebreide bureaublad vereist een beeldschermstuurprogramma dat niet is geïnstalleerd.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>Het gedeelde scherm is er niet meer.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>Het ruimtescherm kan nu niet worden bekeken: er kijken al te veel mensen naar.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>Diavoorstelling gevonden: deel het venster van de diavoorstelling, niet de presentatieweergave.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Logboekregistratie</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>Heb je de ruimte verlaten?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>Het lijkt erop dat je de vergaderruimte hebt verlaten. Verbinding met de Base Unit verbreken?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>Nee, ik ben hier</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Verbinding verbreken</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>Je vergadering delen?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 is in een vergadering. De vergadering op het ruimtescherm tonen?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Niet nu</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Delen</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>Dit soort delen in de vergaderapp kan niet in de ruimte worden getoond.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>Dit venster kan niet worden gedeeld. Kies een ander venster of deel je scherm.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>Het gedeelde venster is gesloten. Het delen is gestopt.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>Het gedeelde scherm is er niet meer. Het delen is gestopt.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>Het gedeelde venster is geminimaliseerd. Herstel het om het in de ruimte te tonen.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>Het delen is geannuleerd in het dialoogvenster van het bureaublad.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>Het bureaublad heeft het delen van het scherm gestopt. Het delen is gestopt.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>Dit bureaublad laat Lumaportal het scherm niet vastleggen. Het delen is gestopt.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>De ruimte kan deze computer niet bedienen: het bureaublad staat het niet toe.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>Het uitgebreide bureaublad kon niet worden toegevoegd, dus je scherm wordt gedeeld.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>Het uitgebreide bureaublad kon niet worden toegevoegd. De ruimte blijft je scherm tonen.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>Het uitgebreide bureaublad is uit. De ruimte toont je scherm weer.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>Het uitgebreide bureaublad is niet beschikbaar: dit beeldscherm kan niet worden vergroot voor een tweede scherm.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>Het uitgebreide bureaublad is niet beschikbaar op dit Wayland-bureaublad.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>Het uitgebreide bureaublad is niet beschikbaar op deze computer.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>Bediening op afstand is niet toegestaan in het dialoogvenster van het bureaublad</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>Het uitgebreide bureaublad is uit. De ruimte toont je scherm weer zodra je hervat.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>Het bestand uit de vergaderruimte kon niet worden opgeslagen in %1.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>De computer gaat in slaapstand.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>De schermdeelservice van het bureaublad reageerde niet. Kies Delen om het opnieuw te proberen.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>Er werd vijf minuten lang niets gekozen in het dialoogvenster van het bureaublad, dus het is gesloten. Kies Delen om opnieuw te kiezen.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>Dit venster is gesloten. Kies een ander venster of deel je scherm.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>Dit scherm is er niet meer. Kies een ander scherm of een venster.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>Dit venster is verborgen en wordt dus niet gedeeld. Kies een ander venster of deel je scherm.</translation>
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
        <translation>Typ de 4 cijfers die op het ruimtescherm staan.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>Typ de toegangscode die op het ruimtescherm staat.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>Vergaderruimte: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>In gebruik</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Gedempt</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>Gebruikt door de host</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Niet in gebruik</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>Apparaten in de ruimte</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Luidspreker</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microfoon</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>Host worden</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal kan niet starten: het kan zijn vergrendeling en lokale verbindingen niet in een privémap van jou bewaren (%1).</translation>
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
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>Anonieme gebruiksstatistieken verzenden</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>Automatisch verbinden met de ruimte waarin ik ben</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>Vergaderingen van al mijn agenda-accounts tonen</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>Het ruimtescherm modereren</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>Vergaderindeling op het ruimtescherm</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Naast elkaar</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Beeld in beeld</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>Venstergrootte (de client start opnieuw)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groot</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>De nieuwe venstergrootte geldt vanaf de volgende keer dat de client start.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>De ruimte heeft uw deling niet getoond: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>De ruimte heeft uw deling niet getoond, om een reden die deze versie van Lumaportal niet kent (code %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>De ruimte heeft je deling niet getoond.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>Je deling is niet gestart: het beeld kon %1 niet bereiken.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>Delen beëindigd</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>Delen wordt gestart …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>De verbinding met %1 is onderbroken; nieuwe poging …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>De verbinding met %1 vraagt opnieuw om de toegangscode. Voer hem in om verder te delen.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>De verbinding met %1 vraagt opnieuw om de toegangscode. Voer hem in om verbonden te blijven.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Opnieuw verbinden</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: verbonden met %1, delen wordt gestart</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: verbonden met %1; de ruimte heeft je deling niet getoond</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: verbonden met %1; je deling is beëindigd</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: het delen in %1 is gepauzeerd</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: de verbinding met %1 is onderbroken; nieuwe poging</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: de verbinding met %1 vraagt opnieuw om de toegangscode</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>Je deling in %1 wordt gestart. Als je Lumaportal afsluit, stopt het.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Het delen in %1 is gepauzeerd. Open Lumaportal via het pictogram in het systeemvak om het te hervatten of te stoppen.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Je deling in %1 wordt gestart. Open Lumaportal via het pictogram in het systeemvak om het te stoppen.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>De verbinding met %1 is onderbroken; Lumaportal probeert het opnieuw. Open het via het pictogram in het systeemvak.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>De verbinding met %1 vraagt opnieuw om de toegangscode. Open Lumaportal via het pictogram in het systeemvak en voer hem in om verder te delen.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>De ruimte heeft je gepauzeerde deling van het scherm gehaald.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>De ruimte heeft je deling van het scherm gehaald.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>De ruimte heeft je gepauzeerde deling van het scherm gehaald: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>De ruimte heeft je deling van het scherm gehaald: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>De verbinding met %1 is verbroken en je gepauzeerde deling is beëindigd.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>De verbinding met %1 is verbroken en je deling is beëindigd.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>Je gepauzeerde deling is beëindigd omdat het scherm is vergrendeld.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>Je deling is beëindigd omdat het scherm is vergrendeld.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>Je gepauzeerde deling is beëindigd: het beeld kon %1 niet meer bereiken.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>Je deling is beëindigd: het beeld kon %1 niet meer bereiken.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>Je gepauzeerde deling is beëindigd omdat er is overgeschakeld naar een ander bureaublad dan het jouwe.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>Je deling is beëindigd omdat er is overgeschakeld naar een ander bureaublad dan het jouwe.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>Je gepauzeerde deling is beëindigd.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>Je deling is beëindigd.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>Het gedeelde venster is geminimaliseerd. Herstel het; de ruimte toont het weer zodra je hervat.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Je gepauzeerde deling is beëindigd omdat de computer in slaapstand ging. Sindsdien is de verbinding met %1 verbroken; maak opnieuw verbinding om te delen.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Je deling is beëindigd omdat de computer in slaapstand ging. Sindsdien is de verbinding met %1 verbroken; maak opnieuw verbinding om te delen.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>Je gepauzeerde deling is beëindigd omdat de computer in slaapstand ging.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>Je deling is beëindigd omdat de computer in slaapstand ging.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 heeft de sessie beëindigd, en daarmee je gepauzeerde deling.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 heeft de sessie beëindigd, en daarmee je deling.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>Voer de toegangscode in om opnieuw verbinding te maken.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 heeft de sessie beëindigd.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>Delen wordt gestopt: wachten tot %1 je deling van het scherm haalt …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>De verbinding met %1 is onderbroken; nieuwe poging om je deling te stoppen …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>De verbinding met %1 vraagt opnieuw om de toegangscode. Voer hem in om je deling daar te stoppen.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>Delen wordt gestopt</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: je deling in %1 wordt gestopt</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 heeft je deling nog niet van het scherm gehaald. Als je Lumaportal afsluit, kan die daar blijven staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>De verbinding met %1 is onderbroken voordat je deling van het scherm was gehaald. Als je Lumaportal afsluit, blijft die daar staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>De verbinding met %1 vraagt opnieuw om de toegangscode en je deling staat daar nog: die wordt van het scherm gehaald zodra de toegangscode is ingevoerd. Als je Lumaportal afsluit, blijft die daar staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Lumaportal afsluiten?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>De verbinding met %1 is onderbroken voordat je deling van het scherm was gehaald. Als je de verbinding verbreekt, blijft die daar staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Je deling staat nog op %1: die wordt van het scherm gehaald zodra de toegangscode is ingevoerd. Als je de verbinding verbreekt, blijft die daar staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 heeft je deling nog niet van het scherm gehaald. Als je de verbinding verbreekt, kan die daar blijven staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>Verbinding met %1 verbreken?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>De verbinding met %1 is onderbroken terwijl je deelde. Als je Lumaportal afsluit, stopt het delen zodra %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>De verbinding met %1 vraagt opnieuw om de toegangscode; je deling wacht erop. Als je Lumaportal afsluit, stopt het delen zodra %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>De verbinding met %1 is onderbroken terwijl je deelde. Als je de verbinding verbreekt, stopt het delen zodra %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>De verbinding met %1 vraagt opnieuw om de toegangscode; je deling wacht erop. Als je de verbinding verbreekt, stopt het delen zodra %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>Je bent niet meer verbonden met %1.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 heeft je deling van het scherm gehaald.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>De verbinding met %1 is terug. Als je de verbinding verbreekt, stopt je deling.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 heeft je deling nog steeds niet van het scherm gehaald. Als je de verbinding verbreekt, eindigt die daar wanneer %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>De verbinding met %1 is onderbroken; er wordt opnieuw geprobeerd … Daarna vraagt het dialoogvenster van het bureaublad opnieuw wat u wilt delen.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1 vraagt opnieuw om de toegangscode. Voer die in en kies daarna opnieuw in het dialoogvenster van het bureaublad wat u wilt delen.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>Het beeld van je deling bereikt %1 niet meer. %1 kan je laatste beeld tonen tot de sessie daar eindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Het beeld van je deling bereikt %1 niet meer. Als je Lumaportal afsluit, kan het laatste beeld daar blijven staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Het beeld van je deling bereikt %1 niet meer. Als je de verbinding verbreekt, kan het laatste beeld daar blijven staan tot %1 de sessie beëindigt, binnen ongeveer een halve minuut.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>Je deling in %1 is niet gestart: er is niets gedeeld.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>Het dialoogvenster van het bureaublad is met het venster gesloten: er wordt niets gedeeld in %1.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>De schermdeelservice van het bureaublad reageert niet, dus %1 toont uw laatste beeld. Het delen gaat vanzelf verder zodra die weer reageert; Delen stoppen beëindigt het.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>De schermdeelservice van het bureaublad reageert niet, dus %1 toont niets van deze computer. Kies Delen om het opnieuw te proberen; gebeurt het vaker, meld u dan af bij het bureaublad en weer aan.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>Delen hapert</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1 toont uw laatste beeld; de schermdeelservice van het bureaublad reageert niet</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>Opnieuw kiezen</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>Deelt een venster, zoals eerder gekozen</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>Deelt het venster ‘%1’, zoals eerder gekozen</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>Deelt je scherm, zoals eerder gekozen</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>De schermdeelservice van het bureaublad reageerde niet, dus %1 toonde niets van deze computer. Hij reageert weer: kies Delen om het opnieuw te proberen.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>Voer de toegangscode in om opnieuw verbinding te maken zonder te delen.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: %1 heeft je deling beëindigd; voer de toegangscode in om opnieuw verbinding te maken</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: %1 heeft je deling beëindigd; opnieuw verbinding maken</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>Hoe goed werkte het delen voor je?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 van 5 sterren</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Niet nu</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>Overschakelen naar een ander scherm of venster</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>Kies wat je wilt delen</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>Schermen</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Vensters</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>Geen venster om te delen.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>Er is geen venster om te kiezen. Met ‘Delen’ wordt je hele scherm getoond.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Scherm %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>Hele scherm</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>Nu gedeeld</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Niet meer beschikbaar</translation>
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
        <translation>Lumaportal: verbinding maken</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: verbinding maken met %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: verbonden, klaar om te delen</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: verbonden met %1, klaar om te delen</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: je scherm wordt gedeeld</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: je scherm wordt gedeeld in %1</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: toegangscode nodig</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: niet verbonden</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: het uitgebreide bureaublad wordt gedeeld</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: het uitgebreide bureaublad wordt gedeeld in %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: een venster wordt gedeeld</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: een venster wordt gedeeld in %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: het venster ‘%1’ wordt gedeeld</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: het venster ‘%2’ wordt gedeeld in %1</translation>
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
        <translation>Geen nieuws voor deze versie.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>Feedback per e-mail wordt voorbereid, een ogenblik geduld.</translation>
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
        <translation>Logboekregistratie is ingeschakeld (niveau: %1). Het logbestand wordt opgeslagen in %2.</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>Moderatie - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>Geen bron beschikbaar</translation>
    </message>
</context>
</TS>
