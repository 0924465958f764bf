<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>Om Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>Bygget den %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>Forbundet til %1 (%2, version %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Nyheder</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Luk</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Indstillinger</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>Der er endnu ikke fundet nogen Base Unit i nærheden. Skriv lokalets navn eller adressen ovenfor.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>Computeren er ikke på et netværk, så der kan ikke findes nogen Base Unit. Opret forbindelse til mødelokalets netværk, eller skriv adressen ovenfor.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit kan ikke nås. Kontrollér, at computeren er på mødelokalets netværk, og at Base Unit er tændt, og prøv så igen.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit svarede ikke i tide. Kontrollér, at computeren er på mødelokalets netværk, og at Base Unit er tændt, og prøv så igen.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>Base Unit afviste forbindelsen. Kontrollér adressen, der vises på lokalets skærm, eller vent et øjeblik, og prøv igen.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>Ingen Base Unit har dette navn eller denne adresse. Kontrollér stavemåden, eller skriv adressen, der vises på lokalets skærm.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Certifikatet fra Base Unit er ikke godkendt som pålideligt, så forbindelsen blev stoppet. Bed din it-administrator om at installere certifikatudstederen for jeres Base Units på denne computer.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>Base Unit lukkede forbindelsen, før den var klar. Prøv igen; hvis det bliver ved med at ske, så genstart Base Unit.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>Forbindelsen til Base Unit blev afbrudt. Kontrollér netværket, og opret så forbindelse igen.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>Adgangskoden er forkert. Prøv igen.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>Adressen på denne Base Unit kendes ikke på dette netværk. Skriv adressen, der vises på lokalets skærm.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>Denne Base Unit accepterer ikke denne version af klienten. Opdater klienten eller Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Base Unit afsluttede forbindelsen (kode %1). Prøv igen; hvis det bliver ved med at ske, så kontakt din it-administrator.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Forbindelsen til Base Unit mislykkedes. Prøv igen; hvis det bliver ved med at ske, så kontakt din it-administrator.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>Denne Base Unit beder om en slags adgangskode, som denne klient ikke kan tage imod; opret forbindelse til en anden Base Unit, eller kontakt din it-administrator.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>Forbindelsen til %1 blev mistet, og din pausede deling er afsluttet. Kontrollér netværket, og opret så forbindelse igen.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>Forbindelsen til %1 blev mistet, og din deling er afsluttet. Kontrollér netværket, og opret så forbindelse igen.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>Adgangskoden blev ikke indtastet i tide, så forbindelsen blev stoppet. Opret forbindelse igen, og indtast adgangskoden, der vises på lokalets skærm.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>Forbinder</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Forbundet</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>Deling sat på pause</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Deler</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>Adgangskode kræves</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Ikke forbundet</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>Forbind til et mødelokale</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>Skriv lokalets navn eller adressen, der vises på lokalets skærm, eller vælg en Base Unit nedenfor.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>Lokalenavn eller adresse</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Forbind</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>Base Units i nærheden</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Forbinder til %1 ...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Forbinder ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>Delingen er sat på pause</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Du deler din skærm</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>Forbundet og klar til at dele</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop deling</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Genoptag</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>Skift skærm eller vindue</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Vælg en skærm eller et vindue</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>Vis lokalets skærm</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Afbryd forbindelsen</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>Du deler et vindue: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>mødelokalet</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>Stop deling og afslut?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Du deler din skærm i %1. Hvis du afslutter Lumaportal, stopper delingen.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>Fortsæt deling</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afslut</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal deler stadig</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Din skærm vises stadig i %1. Åbn Lumaportal fra ikonet i meddelelsesområdet for at stoppe delingen.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>Genstart?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal genstarter med den nye vinduesstørrelse. Forbindelsen til %1 afbrydes.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Genstart</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Delingen i %1 er sat på pause. Hvis du afslutter Lumaportal, stopper den.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>Du deler det udvidede skrivebord, skærmen til højre for din</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>Venter på skrivebordets dialog: vælg der, hvad du vil dele.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>Du deler et vindue</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>Dette skrivebord deler kun hele skærme, ikke et enkelt vindue.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Delingen af vinduet »%2« i %1 er sat på pause. Hvis du afslutter Lumaportal, stopper den.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Du deler vinduet »%2« i %1. Hvis du afslutter Lumaportal, stopper delingen.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Delingen af et vindue i %1 er sat på pause. Hvis du afslutter Lumaportal, stopper den.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Du deler et vindue i %1. Hvis du afslutter Lumaportal, stopper delingen.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Delingen af det udvidede skrivebord i %1 er sat på pause. Hvis du afslutter Lumaportal, stopper den.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Du deler det udvidede skrivebord i %1. Hvis du afslutter Lumaportal, stopper delingen.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Vinduet »%2« vises stadig i %1. Åbn Lumaportal fra ikonet i meddelelsesområdet for at stoppe delingen.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Et vindue vises stadig i %1. Åbn Lumaportal fra ikonet i meddelelsesområdet for at stoppe delingen.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Det udvidede skrivebord vises stadig i %1. Åbn Lumaportal fra ikonet i meddelelsesområdet for at stoppe delingen.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>Kvaliteten af delingen er dårlig. Kontrollér netværksforbindelsen.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>Lokalets skærm er fuld. Bed først en anden om at stoppe sin deling.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>Der er ikke tilsluttet nogen skærm til Base Unit.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>Moderatoren har startet moderering.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>Moderering er slået til: moderatoren bestemmer, hvad der vises.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>Modereringen er afsluttet.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>Skærmoptagelse er ikke tilladt for dette program.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Det kablede netværk bruges, fordi Wi-Fi-forbindelsen mislykkedes.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>Wi-Fi-forbindelsen er ændret.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Der kunne ikke oprettes forbindelse til Wi-Fi-netværket på Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>Wi-Fi-adgangskoden er forkert.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Der skete noget på Base Unit (kode %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>Strømkablet er taget ud.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>Låget blev åbnet.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>Computeren er vågnet.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>Base Unit svarede ikke i tide.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Ingen forbindelse</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Forbindelsen blev afbrudt</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>Forbindelsen til Button blev afbrudt.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>For mange forsøg</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>Adgangskoden var forkert for mange gange. Vent et øjeblik, og opret så forbindelse igen.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Par Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Sæt Button i Base Unit for at parre den igen.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Forbindelsen til Base Unit er afbrudt.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>Wi-Fi-netværket %1 på Base Unit kræver en adgangskode.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>Wi-Fi-netværket %1 kræver en adgangskode.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>En Button er sat i.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Button blev taget ud.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>Wi-Fi-netværket for %1 er uden for rækkevidde.</translation>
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
        <translation>Filen fra mødelokalet er hentet.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Luk</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>Åbn filen</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>Adgangskoden er ændret. Indtast den nye.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>Adgangskoden er udløbet.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>Skift Wi-Fi?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>For at nå %1 opretter computeren forbindelse til Wi-Fi-netværket på Base Unit.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Skift</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>Det udvidede skrivebord kræver en skærmdriver, som ikke er installeret.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>Den delte skærm findes ikke længere.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>Lokalets skærm kan ikke vises nu: for mange ser den allerede.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>Diasshow fundet: del vinduet med diasshowet, ikke præsentationsvisningen.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Logning</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>Har du forladt lokalet?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>Det ser ud til, at du har forladt mødelokalet. Vil du afbryde forbindelsen til Base Unit?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>Nej, jeg er her</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Afbryd forbindelsen</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>Vil du dele dit møde?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 er i et møde. Vil du vise mødet på lokalets skærm?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ikke nu</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>Denne type deling i mødeprogrammet kan ikke vises i lokalet.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>Dette vindue kan ikke deles. Vælg et andet vindue, eller del din skærm.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>Det delte vindue blev lukket. Delingen er stoppet.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>Den delte skærm findes ikke længere. Delingen er stoppet.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>Det delte vindue er minimeret. Gendan det for at vise det i lokalet.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>Delingen blev annulleret i skrivebordets dialog.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>Skrivebordet stoppede skærmdelingen. Delingen er stoppet.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>Dette skrivebord lader ikke Lumaportal optage skærmen. Delingen er stoppet.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>Rummet kan ikke styre denne computer: skrivebordet tillader det ikke.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>Det udvidede skrivebord kunne ikke tilføjes, så din skærm deles.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>Det udvidede skrivebord kunne ikke tilføjes. Rummet viser fortsat din skærm.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>Det udvidede skrivebord er slået fra. Rummet viser din skærm igen.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>Det udvidede skrivebord er ikke tilgængeligt: denne skærm kan ikke gøres større til en ekstra skærm.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>Det udvidede skrivebord er ikke tilgængeligt på dette Wayland-skrivebord.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>Det udvidede skrivebord er ikke tilgængeligt på denne computer.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>Fjernstyring blev ikke tilladt i skrivebordets dialog</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>Det udvidede skrivebord er slået fra. Rummet viser din skærm igen, når du genoptager.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>Filen fra mødelokalet kunne ikke gemmes i %1.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>Computeren går i dvale.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>Skrivebordets skærmdelingstjeneste svarede ikke. Vælg Del for at prøve igen.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>Der blev ikke valgt noget i skrivebordets dialog i fem minutter, så den blev lukket. Vælg Del for at vælge igen.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>Dette vindue blev lukket. Vælg et andet vindue, eller del din skærm.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>Denne skærm findes ikke længere. Vælg en anden skærm eller et vindue.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>Dette vindue blev skjult, så det deles ikke. Vælg et andet vindue, eller del din skærm.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>Indtast adgangskoden</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>Skriv de 4 cifre, der vises på lokalets skærm.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>Skriv adgangskoden, der vises på lokalets skærm.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Forbind</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>Mødelokale: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>I brug</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Slået fra</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>I brug af lokalets vært</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Ikke i brug</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>Lokalets enheder</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Højttaler</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>Bliv vært</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Fejl</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal kan ikke starte: Programmet kan ikke have sin lås og sine lokale forbindelser i en privat mappe, der tilhører dig (%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>Lokalets skærm</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Indstillinger</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>Send anonym brugsstatistik</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>Forbind automatisk til det lokale, jeg er i</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>Vis møderne fra alle mine kalenderkonti</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>Moderér lokalets skærm</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>Mødelayout på lokalets skærm</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Side om side</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Billede i billede</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>Vinduesstørrelse (klienten genstarter)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Stor</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Lille</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Luk</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>Den nye vinduesstørrelse gælder, næste gang klienten starter.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>Rummet viste ikke det, du deler: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>Rummet viste ikke det, du deler, af en grund som denne version af Lumaportal ikke kender (kode %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>Rummet viste ikke det, du deler.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>Din deling startede ikke: billedet kunne ikke nå frem til %1.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>Deling afsluttet</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>Starter deling …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>Forbindelsen til %1 blev afbrudt; prøver igen …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>Forbindelsen til %1 beder om adgangskoden igen. Indtast den for at fortsætte delingen.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>Forbindelsen til %1 beder om adgangskoden igen. Indtast den for at forblive forbundet.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Genopretter forbindelse</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: forbundet til %1, starter deling</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: forbundet til %1; rummet viste ikke det, du deler</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: forbundet til %1; din deling er afsluttet</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: delingen i %1 er sat på pause</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: forbindelsen til %1 blev afbrudt; prøver igen</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: forbindelsen til %1 beder om adgangskoden igen</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>Din deling i %1 starter. Hvis du afslutter Lumaportal, stopper den.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Delingen i %1 er sat på pause. Åbn Lumaportal fra ikonet i meddelelsesområdet for at genoptage eller stoppe den.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Din deling i %1 starter. Åbn Lumaportal fra ikonet i meddelelsesområdet for at stoppe den.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>Forbindelsen til %1 blev afbrudt; Lumaportal prøver igen. Åbn programmet fra ikonet i meddelelsesområdet.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>Forbindelsen til %1 beder om adgangskoden igen. Åbn Lumaportal fra ikonet i meddelelsesområdet, og indtast den for at fortsætte delingen.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>Rummet tog din pausede deling af sin skærm.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>Rummet tog din deling af sin skærm.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>Rummet tog din pausede deling af sin skærm: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>Rummet tog din deling af sin skærm: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>Forbindelsen til %1 blev mistet, og din pausede deling er afsluttet.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>Forbindelsen til %1 blev mistet, og din deling er afsluttet.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>Din pausede deling blev afsluttet, fordi skærmen blev låst.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>Din deling blev afsluttet, fordi skærmen blev låst.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>Din pausede deling blev afsluttet: billedet kunne ikke længere nå frem til %1.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>Din deling blev afsluttet: billedet kunne ikke længere nå frem til %1.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>Din pausede deling blev afsluttet, fordi der blev skiftet væk fra dit skrivebord.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>Din deling blev afsluttet, fordi der blev skiftet væk fra dit skrivebord.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>Din pausede deling er afsluttet.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>Din deling er afsluttet.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>Det delte vindue er minimeret. Gendan det; lokalet viser det igen, når du genoptager.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Din pausede deling blev afsluttet, fordi computeren gik i dvale. Siden da er forbindelsen til %1 blevet mistet; opret forbindelse igen for at dele.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Din deling blev afsluttet, fordi computeren gik i dvale. Siden da er forbindelsen til %1 blevet mistet; opret forbindelse igen for at dele.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>Din pausede deling blev afsluttet, fordi computeren gik i dvale.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>Din deling blev afsluttet, fordi computeren gik i dvale.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 afsluttede sessionen og dermed din pausede deling.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 afsluttede sessionen og dermed din deling.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>Indtast adgangskoden for at oprette forbindelse igen.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 afsluttede sessionen.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>Stopper din deling: venter på, at %1 tager den af skærmen …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>Forbindelsen til %1 blev afbrudt; prøver igen at stoppe din deling …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>Forbindelsen til %1 beder om adgangskoden igen. Indtast den for at stoppe din deling der.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>Stopper deling</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: stopper din deling i %1</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 har ikke taget din deling af skærmen endnu. Hvis du afslutter Lumaportal, kan den blive vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 blev afbrudt, før din deling blev taget af skærmen. Hvis du afslutter Lumaportal, bliver den vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 beder om adgangskoden igen, og din deling vises stadig der: den tages af skærmen, når adgangskoden er indtastet. Hvis du afslutter Lumaportal, bliver den vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Afslut Lumaportal?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 blev afbrudt, før din deling blev taget af skærmen. Hvis du afbryder forbindelsen, bliver den vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Din deling vises stadig i %1: den tages af skærmen, når adgangskoden er indtastet. Hvis du afbryder forbindelsen, bliver den vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 har ikke taget din deling af skærmen endnu. Hvis du afbryder forbindelsen, kan den blive vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>Afbryd forbindelsen til %1?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 blev afbrudt, mens du delte. Hvis du afslutter Lumaportal, stopper delingen, når %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 beder om adgangskoden igen; din deling venter på den. Hvis du afslutter Lumaportal, stopper delingen, når %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 blev afbrudt, mens du delte. Hvis du afbryder forbindelsen, stopper delingen, når %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Forbindelsen til %1 beder om adgangskoden igen; din deling venter på den. Hvis du afbryder forbindelsen, stopper delingen, når %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>Du har ikke længere forbindelse til %1.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 har taget din deling af skærmen.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>Forbindelsen til %1 er tilbage. Hvis du afbryder forbindelsen, stopper din deling.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 har stadig ikke taget din deling af skærmen. Hvis du afbryder forbindelsen, slutter den der, når %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>Forbindelsen til %1 blev afbrudt; prøver igen … Derefter spørger skrivebordets dialog igen, hvad der skal deles.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1 beder om adgangskoden igen. Indtast den, og vælg derefter igen i skrivebordets dialog, hvad der skal deles.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>Billedet fra din deling når ikke længere %1. %1 kan vise dit sidste billede, indtil sessionen slutter, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Billedet fra din deling når ikke længere %1. Hvis du afslutter Lumaportal, kan det sidste billede blive vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Billedet fra din deling når ikke længere %1. Hvis du afbryder forbindelsen, kan det sidste billede blive vist, indtil %1 afslutter sessionen, inden for cirka et halvt minut.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>Din deling i %1 startede ikke: intet blev delt.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>Skrivebordets dialog blev lukket sammen med vinduet: intet deles i %1.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>Skrivebordets skærmdelingstjeneste svarer ikke, så %1 viser dit sidste billede. Delingen fortsætter af sig selv, når den svarer igen; Stop deling afslutter den.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>Skrivebordets skærmdelingstjeneste svarer ikke, så %1 viser intet fra denne computer. Vælg Del for at prøve igen; sker det igen, så log ud af skrivebordet og ind igen.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>Delingen står stille</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1 viser dit sidste billede; skrivebordets skærmdelingstjeneste svarer ikke</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>Vælg igen</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>Deler et vindue, som valgt før</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>Deler vinduet »%1«, som valgt før</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>Deler din skærm, som valgt før</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>Skrivebordets skærmdelingstjeneste svarede ikke, så %1 viste intet fra denne computer. Den svarer igen: Vælg Del for at prøve igen.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>Indtast adgangskoden for at oprette forbindelse igen uden at dele.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: %1 afsluttede din deling; indtast adgangskoden for at oprette forbindelse igen</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: %1 afsluttede din deling; forbinder igen</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>Hvor godt fungerede delingen for dig?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 af 5 stjerner</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ikke nu</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>Skift til en anden skærm eller et andet vindue</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>Vælg, hvad du vil dele</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>Skærme</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Vinduer</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>Intet vindue at dele.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>Der er intet vindue at vælge. »Del« viser hele din skærm.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Skærm %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>Hele skærmen</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>Deles nu</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Findes ikke længere</translation>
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
        <translation>Afslut</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: forbinder</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: forbinder til %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: forbundet, klar til at dele</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: forbundet til %1, klar til at dele</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: deler din skærm</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: deler din skærm i %1</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: adgangskode kræves</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: ikke forbundet</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: deler det udvidede skrivebord</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: deler det udvidede skrivebord i %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: deler et vindue</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: deler et vindue i %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: deler vinduet »%1«</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: deler vinduet »%2« i %1</translation>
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
        <translation>Ingen nyheder i denne version.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>Feedback pr. e-mail forberedes. Vent et par sekunder.</translation>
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
        <translation>Logning er slået til (niveau: %1). Logfilen gemmes i %2.</translation>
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
        <translation>Ingen kilde tilgængelig</translation>
    </message>
</context>
</TS>
