<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>Om Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versjon %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>Bygget %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>Koblet til %1 (%2, versjon %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Nyheter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Innstillinger</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>Ingen Base Unit er funnet i nærheten ennå. Skriv inn romnavnet eller adressen ovenfor.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>Datamaskinen er ikke koblet til et nettverk, så ingen Base Unit kan bli funnet. Koble til nettverket i møterommet, eller skriv inn adressen ovenfor.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit kan ikke nås. Kontroller at datamaskinen er koblet til nettverket i møterommet og at Base Unit er slått på, og prøv deretter igjen.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit svarte ikke i tide. Kontroller at datamaskinen er koblet til nettverket i møterommet og at Base Unit er slått på, og prøv deretter igjen.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>Base Unit avviste tilkoblingen. Kontroller adressen som vises på romskjermen, eller vent litt og prøv igjen.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>Ingen Base Unit har dette navnet eller denne adressen. Kontroller stavemåten, eller skriv inn adressen som vises på romskjermen.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Sertifikatet til Base Unit er ikke klarert, så tilkoblingen ble stoppet. Be IT-administratoren om å installere sertifiseringsinstansen for Base Units på denne datamaskinen.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>Base Unit lukket tilkoblingen før den var klar. Prøv igjen; hvis det fortsetter å skje, start Base Unit på nytt.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>Tilkoblingen til Base Unit ble brutt. Kontroller nettverket, og koble til på nytt.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>Tilgangskoden er feil. Prøv igjen.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>Adressen til denne Base Unit er ukjent på dette nettverket. Skriv inn adressen som vises på romskjermen.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>Denne Base Unit godtar ikke denne versjonen av klienten. Oppdater klienten eller Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Base Unit avsluttet tilkoblingen (kode %1). Prøv igjen; hvis det fortsetter å skje, kontakt IT-administratoren.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Tilkoblingen til Base Unit mislyktes. Prøv igjen; hvis det fortsetter å skje, kontakt IT-administratoren.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>Denne Base Unit ber om en type tilgangskode som denne klienten ikke kan ta imot; koble til en annen Base Unit, eller kontakt IT-administratoren.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>Forbindelsen til %1 ble mistet, og den pausede delingen din er avsluttet. Kontroller nettverket, og koble til på nytt.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>Forbindelsen til %1 ble mistet, og delingen din er avsluttet. Kontroller nettverket, og koble til på nytt.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>Tilgangskoden ble ikke skrevet inn i tide, så tilkoblingen ble stoppet. Koble til igjen, og skriv inn tilgangskoden som vises på romskjermen.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>Kobler til</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Tilkoblet</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>Deling satt på pause</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Deler</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>Tilgangskode kreves</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Ikke tilkoblet</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>Koble til et møterom</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>Skriv inn romnavnet eller adressen som vises på romskjermen, eller velg en Base Unit nedenfor.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>Romnavn eller adresse</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Koble til</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>Base Units i nærheten</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Kobler til %1 ...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Kobler til ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>Delingen er satt på pause</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Du deler skjermen din</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>Tilkoblet og klar til å dele</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp deling</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsett</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>Bytt skjerm eller vindu</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Velg en skjerm eller et vindu</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>Vis romskjermen</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Koble fra</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>Du deler et vindu: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>møterommet</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>Stoppe deling og avslutte?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Du deler skjermen din i %1. Hvis du avslutter Lumaportal, stopper delingen.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>Fortsett å dele</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Avslutt</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal deler fortsatt</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Skjermen din vises fortsatt i %1. Åpne Lumaportal fra ikonet i systemstatusfeltet for å stoppe delingen.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>Starte på nytt?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal starter på nytt med den nye vindusstørrelsen. Tilkoblingen til %1 avsluttes.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Start på nytt</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Delingen i %1 er satt på pause. Hvis du avslutter Lumaportal, stopper den.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>Du deler det utvidede skrivebordet, skjermen til høyre for din</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>Venter på skrivebordets dialog: velg der hva du vil dele.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>Du deler et vindu</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>Dette skrivebordet deler bare hele skjermer, ikke ett enkelt vindu.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Delingen av vinduet «%2» i %1 er satt på pause. Hvis du avslutter Lumaportal, stopper den.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Du deler vinduet «%2» i %1. Hvis du avslutter Lumaportal, stopper delingen.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Delingen av et vindu i %1 er satt på pause. Hvis du avslutter Lumaportal, stopper den.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Du deler et vindu i %1. Hvis du avslutter Lumaportal, stopper delingen.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Delingen av det utvidede skrivebordet i %1 er satt på pause. Hvis du avslutter Lumaportal, stopper den.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Du deler det utvidede skrivebordet i %1. Hvis du avslutter Lumaportal, stopper delingen.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Vinduet «%2» vises fortsatt i %1. Åpne Lumaportal fra ikonet i systemstatusfeltet for å stoppe delingen.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Et vindu vises fortsatt i %1. Åpne Lumaportal fra ikonet i systemstatusfeltet for å stoppe delingen.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Det utvidede skrivebordet vises fortsatt i %1. Åpne Lumaportal fra ikonet i systemstatusfeltet for å stoppe delingen.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>Kvaliteten på delingen er dårlig. Kontroller nettverkstilkoblingen.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>Romskjermen er full. Be noen om å stoppe delingen sin først.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>Ingen skjerm er koblet til Base Unit.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>Moderatoren har startet moderering.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>Moderering er på: moderatoren bestemmer hva som vises.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>Modereringen er avsluttet.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>Skjermopptak er ikke tillatt for dette programmet.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Det kablede nettverket brukes fordi Wi-Fi-tilkoblingen mislyktes.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>Wi-Fi-tilkoblingen er endret.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Kunne ikke koble til Wi-Fi-nettverket til Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>Wi-Fi-passordet er feil.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Noe skjedde på Base Unit (kode %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>Strømkabelen er koblet fra.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>Lokket ble åpnet.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>Datamaskinen har våknet.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>Base Unit svarte ikke i tide.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Kunne ikke koble til</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Tilkoblingen ble brutt</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>Tilkoblingen til Button ble brutt.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>For mange forsøk</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>Tilgangskoden var feil for mange ganger. Vent litt, og koble deretter til på nytt.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Par Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Sett Button inn i Base Unit for å pare den på nytt.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Koblet fra Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>Wi-Fi-nettverket %1 til Base Unit krever passord.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>Wi-Fi-nettverket %1 krever passord.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>En Button er satt inn.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Button ble fjernet.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>Wi-Fi-nettverket til %1 er utenfor rekkevidde.</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Problem med Button</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>Filen fra møterommet er lastet ned.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>Åpne filen</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>Tilgangskoden er endret. Skriv inn den nye.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>Tilgangskoden er utløpt.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>Bytte Wi-Fi?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>For å nå %1 kobler datamaskinen seg til Wi-Fi-nettverket til Base Unit.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Bytt</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>Det utvidede skrivebordet krever en skjermdriver som ikke er installert.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>Den delte skjermen finnes ikke lenger.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>Romskjermen kan ikke vises nå: for mange ser på den allerede.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>Lysbildefremvisning funnet: del vinduet med lysbildefremvisningen, ikke presentasjonsvisningen.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Logging</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>Har du forlatt rommet?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>Det ser ut til at du har gått fra møterommet. Vil du koble fra Base Unit?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>Nei, jeg er her</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Koble fra</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>Vil du dele møtet ditt?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 er i et møte. Vil du vise møtet på romskjermen?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ikke nå</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>Denne typen deling i møteprogrammet kan ikke vises i rommet.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>Dette vinduet kan ikke deles. Velg et annet vindu, eller del skjermen din.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>Det delte vinduet ble lukket. Delingen er stoppet.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>Den delte skjermen finnes ikke lenger. Delingen er stoppet.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>Det delte vinduet er minimert. Gjenopprett det for å vise det i rommet.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>Delingen ble avbrutt i skrivebordets dialog.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>Skrivebordet stoppet skjermdelingen. Delingen er stoppet.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>Dette skrivebordet lar ikke Lumaportal ta opp skjermen. Delingen er stoppet.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>Rommet kan ikke styre denne datamaskinen: skrivebordet tillater det ikke.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>Det utvidede skrivebordet kunne ikke legges til, så skjermen din deles.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>Det utvidede skrivebordet kunne ikke legges til. Rommet viser fortsatt skjermen din.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>Det utvidede skrivebordet er slått av. Rommet viser skjermen din igjen.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>Det utvidede skrivebordet er ikke tilgjengelig: denne skjermen kan ikke gjøres større for en ekstra skjerm.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>Det utvidede skrivebordet er ikke tilgjengelig på dette Wayland-skrivebordet.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>Det utvidede skrivebordet er ikke tilgjengelig på denne datamaskinen.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>Fjernstyring ble ikke tillatt i skrivebordets dialog</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>Det utvidede skrivebordet er slått av. Rommet viser skjermen din igjen når du fortsetter.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>Filen fra møterommet kunne ikke lagres i %1.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>Datamaskinen går i hvilemodus.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>Skrivebordets skjermdelingstjeneste svarte ikke. Velg Del for å prøve igjen.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>Ingenting ble valgt i skrivebordets dialog på fem minutter, så den ble lukket. Velg Del for å velge på nytt.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>Dette vinduet ble lukket. Velg et annet vindu, eller del skjermen din.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>Denne skjermen finnes ikke lenger. Velg en annen skjerm eller et vindu.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>Dette vinduet ble skjult, så det deles ikke. Velg et annet vindu, eller del skjermen din.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>Skriv inn tilgangskoden</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>Skriv inn de 4 sifrene som vises på romskjermen.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>Skriv inn tilgangskoden som vises på romskjermen.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Koble til</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>Møterom: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>I bruk</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Dempet</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>I bruk av rommets vert</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Ikke i bruk</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>Romenheter</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Høyttaler</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>Bli vert</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal kan ikke starte: Programmet kan ikke ha låsen og de lokale forbindelsene sine i en privat mappe som tilhører deg (%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>Romskjerm</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Innstillinger</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>Send anonym bruksstatistikk</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>Koble automatisk til rommet jeg er i</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>Vis møtene fra alle kalenderkontoene mine</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>Moderer romskjermen</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>Møteoppsett på romskjermen</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Side ved side</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Bilde i bilde</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>Vindusstørrelse (klienten starter på nytt)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Stor</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Liten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>Den nye vindusstørrelsen gjelder neste gang klienten starter.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>Rommet viste ikke det du deler: «%1».</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>Rommet viste ikke det du deler, av en grunn denne versjonen av Lumaportal ikke kjenner (kode %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>Rommet viste ikke det du deler.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>Delingen din startet ikke: bildet nådde ikke fram til %1.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>Deling avsluttet</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>Starter deling …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>Forbindelsen til %1 ble brutt; prøver igjen …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>Forbindelsen til %1 ber om tilgangskoden igjen. Skriv den inn for å fortsette delingen.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>Forbindelsen til %1 ber om tilgangskoden igjen. Skriv den inn for å forbli tilkoblet.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Kobler til på nytt</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: tilkoblet %1, starter deling</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: tilkoblet %1; rommet viste ikke det du deler</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: tilkoblet %1; delingen din er avsluttet</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: delingen i %1 er satt på pause</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: forbindelsen til %1 ble brutt; prøver igjen</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: forbindelsen til %1 ber om tilgangskoden igjen</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>Delingen din i %1 starter. Hvis du avslutter Lumaportal, stopper den.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Delingen i %1 er satt på pause. Åpne Lumaportal fra ikonet i systemstatusfeltet for å gjenoppta eller stoppe den.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Delingen din i %1 starter. Åpne Lumaportal fra ikonet i systemstatusfeltet for å stoppe den.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>Forbindelsen til %1 ble brutt; Lumaportal prøver igjen. Åpne programmet fra ikonet i systemstatusfeltet.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>Forbindelsen til %1 ber om tilgangskoden igjen. Åpne Lumaportal fra ikonet i systemstatusfeltet og skriv den inn for å fortsette delingen.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>Rommet tok den pausede delingen din av skjermen sin.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>Rommet tok delingen din av skjermen sin.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>Rommet tok den pausede delingen din av skjermen sin: «%1».</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>Rommet tok delingen din av skjermen sin: «%1».</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>Forbindelsen til %1 ble mistet, og den pausede delingen din er avsluttet.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>Forbindelsen til %1 ble mistet, og delingen din er avsluttet.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>Den pausede delingen din ble avsluttet fordi skjermen ble låst.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>Delingen din ble avsluttet fordi skjermen ble låst.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>Den pausede delingen din ble avsluttet: bildet nådde ikke lenger fram til %1.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>Delingen din ble avsluttet: bildet nådde ikke lenger fram til %1.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>Den pausede delingen din ble avsluttet fordi det ble byttet bort fra skrivebordet ditt.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>Delingen din ble avsluttet fordi det ble byttet bort fra skrivebordet ditt.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>Den pausede delingen din er avsluttet.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>Delingen din er avsluttet.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>Det delte vinduet er minimert. Gjenopprett det; rommet viser det igjen når du gjenopptar.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Den pausede delingen din ble avsluttet fordi datamaskinen gikk i hvilemodus. Siden da er forbindelsen til %1 mistet; koble til på nytt for å dele.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Delingen din ble avsluttet fordi datamaskinen gikk i hvilemodus. Siden da er forbindelsen til %1 mistet; koble til på nytt for å dele.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>Den pausede delingen din ble avsluttet fordi datamaskinen gikk i hvilemodus.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>Delingen din ble avsluttet fordi datamaskinen gikk i hvilemodus.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 avsluttet økten, og dermed den pausede delingen din.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 avsluttet økten, og dermed delingen din.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>Skriv inn tilgangskoden for å koble til igjen.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 avsluttet økten.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>Stopper delingen din: venter på at %1 tar den av skjermen …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>Forbindelsen til %1 ble brutt; prøver igjen å stoppe delingen din …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>Forbindelsen til %1 ber om tilgangskoden igjen. Skriv den inn for å stoppe delingen din der.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>Stopper deling</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: stopper delingen din i %1</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 har ikke tatt delingen din av skjermen ennå. Hvis du avslutter Lumaportal, kan den bli vist til %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 ble brutt før delingen din ble tatt av skjermen. Hvis du avslutter Lumaportal, blir den vist til %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 ber om tilgangskoden igjen, og delingen din vises fortsatt der: den tas av skjermen når tilgangskoden er skrevet inn. Hvis du avslutter Lumaportal, blir den vist til %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Avslutte Lumaportal?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 ble brutt før delingen din ble tatt av skjermen. Hvis du kobler fra, blir den vist til %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Delingen din vises fortsatt i %1: den tas av skjermen når tilgangskoden er skrevet inn. Hvis du kobler fra, blir den vist til %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 har ikke tatt delingen din av skjermen ennå. Hvis du kobler fra, kan den bli vist til %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>Koble fra %1?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 ble brutt mens du delte. Hvis du avslutter Lumaportal, stopper delingen når %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 ber om tilgangskoden igjen; delingen din venter på den. Hvis du avslutter Lumaportal, stopper delingen når %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 ble brutt mens du delte. Hvis du kobler fra, stopper delingen når %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 ber om tilgangskoden igjen; delingen din venter på den. Hvis du kobler fra, stopper delingen når %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>Du er ikke lenger koblet til %1.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 har tatt delingen din av skjermen.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>Forbindelsen til %1 er tilbake. Hvis du kobler fra, stopper delingen din.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 har fortsatt ikke tatt delingen din av skjermen. Hvis du kobler fra, avsluttes den der når %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>Forbindelsen til %1 ble brutt; prøver igjen … Deretter spør skrivebordets dialog på nytt hva som skal deles.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1 ber om tilgangskoden igjen. Skriv den inn, og velg deretter på nytt i skrivebordets dialog hva som skal deles.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>Bildet fra delingen din når ikke lenger %1. %1 kan vise det siste bildet ditt til økten avsluttes, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Bildet fra delingen din når ikke lenger %1. Hvis du avslutter Lumaportal, kan det siste bildet bli vist til %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Bildet fra delingen din når ikke lenger %1. Hvis du kobler fra, kan det siste bildet bli vist til %1 avslutter økten, innen omtrent et halvt minutt.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>Delingen din i %1 startet ikke: ingenting ble delt.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>Skrivebordets dialog ble lukket sammen med vinduet: ingenting deles i %1.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>Skrivebordets skjermdelingstjeneste svarer ikke, så %1 viser det siste bildet ditt. Delingen fortsetter av seg selv når den svarer igjen; Stopp deling avslutter den.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>Skrivebordets skjermdelingstjeneste svarer ikke, så %1 viser ingenting fra denne datamaskinen. Velg Del for å prøve igjen; skjer det igjen, logg ut av skrivebordet og inn igjen.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>Delingen står stille</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1 viser det siste bildet ditt; skrivebordets skjermdelingstjeneste svarer ikke</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>Velg på nytt</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>Deler et vindu, slik du valgte før</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>Deler vinduet «%1», slik du valgte før</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>Deler skjermen din, slik du valgte før</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>Skrivebordets skjermdelingstjeneste svarte ikke, så %1 viste ingenting fra denne datamaskinen. Den svarer igjen: Velg Del for å prøve igjen.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>Skriv inn tilgangskoden for å koble til igjen uten å dele.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: %1 avsluttet delingen din; skriv inn tilgangskoden for å koble til igjen</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: %1 avsluttet delingen din; kobler til igjen</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>Hvor godt fungerte delingen for deg?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 av 5 stjerner</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ikke nå</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>Bytt til en annen skjerm eller et annet vindu</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>Velg hva du vil dele</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>Skjermer</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Vinduer</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>Ingen vinduer å dele.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>Det finnes ingen vinduer å velge. «Del» viser hele skjermen din.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Skjerm %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>Hele skjermen</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>Deles nå</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Finnes ikke lenger</translation>
    </message>
</context>
<context>
    <name>UIController</name>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Avslutt</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: kobler til</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: kobler til %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: tilkoblet, klar til å dele</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: tilkoblet %1, klar til å dele</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: deler skjermen din</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: deler skjermen din i %1</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: tilgangskode kreves</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: ikke tilkoblet</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: deler det utvidede skrivebordet</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: deler det utvidede skrivebordet i %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: deler et vindu</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: deler et vindu i %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: deler vinduet «%1»</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: deler vinduet «%2» i %1</translation>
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
        <translation>Ingen nyheter i denne versjonen.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>Forbereder tilbakemelding på e-post. Vent noen sekunder.</translation>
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
        <translation>Logging er slått på (nivå: %1). Loggfilen lagres i %2.</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>Moderering - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>Ingen kilde tilgjengelig</translation>
    </message>
</context>
</TS>
