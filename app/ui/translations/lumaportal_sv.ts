<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv" sourcelanguage="en">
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
        <translation>Byggd %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>Ansluten till %1 (%2, version %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Nyheter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Inställningar</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>Ingen Base Unit har hittats i närheten ännu. Skriv rummets namn eller adressen ovan.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>Datorn är inte ansluten till något nätverk, så ingen Base Unit kan hittas. Anslut till mötesrummets nätverk, eller skriv adressen ovan.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Det går inte att nå Base Unit. Kontrollera att datorn är ansluten till mötesrummets nätverk och att Base Unit är påslagen, och försök sedan igen.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit svarade inte i tid. Kontrollera att datorn är ansluten till mötesrummets nätverk och att Base Unit är påslagen, och försök sedan igen.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>Base Unit nekade anslutningen. Kontrollera adressen som visas på rummets skärm, eller vänta en stund och försök igen.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>Ingen Base Unit har det här namnet eller den här adressen. Kontrollera stavningen, eller skriv adressen som visas på rummets skärm.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Certifikatet från Base Unit är inte betrott, så anslutningen stoppades. Be din IT-administratör att installera certifikatutfärdaren för era Base Units på den här datorn.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>Base Unit stängde anslutningen innan den var klar. Försök igen; om det fortsätter att hända, starta om Base Unit.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>Anslutningen till Base Unit bröts. Kontrollera nätverket och anslut sedan igen.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>Lösenkoden är fel. Försök igen.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>Adressen till den här Base Unit är okänd i det här nätverket. Skriv adressen som visas på rummets skärm.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>Den här Base Unit godtar inte den här versionen av klienten. Uppdatera klienten eller Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Base Unit avslutade anslutningen (kod %1). Försök igen; om det fortsätter att hända, kontakta din IT-administratör.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Anslutningen till Base Unit misslyckades. Försök igen; om det fortsätter att hända, kontakta din IT-administratör.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>Den här Base Unit begär en typ av lösenkod som den här klienten inte kan ta emot; anslut till en annan Base Unit eller kontakta din IT-administratör.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>Anslutningen till %1 förlorades, och din pausade delning har avslutats. Kontrollera nätverket och anslut sedan igen.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>Anslutningen till %1 förlorades, och din delning har avslutats. Kontrollera nätverket och anslut sedan igen.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>Lösenkoden angavs inte i tid, så anslutningen stoppades. Anslut igen och ange lösenkoden som visas på rummets skärm.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>Ansluter</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Ansluten</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>Delning pausad</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Delar</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>Lösenkod krävs</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Inte ansluten</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>Anslut till ett mötesrum</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>Skriv rummets namn eller adressen som visas på rummets skärm, eller välj en Base Unit nedan.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>Rummets namn eller adress</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Anslut</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>Base Units i närheten</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Ansluter till %1 ...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Ansluter ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>Delningen är pausad</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Du delar din skärm</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>Ansluten och redo att dela</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Dela</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Sluta dela</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsätt</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>Byt skärm eller fönster</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Välj en skärm eller ett fönster</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>Visa rummets skärm</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Koppla från</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>Du delar ett fönster: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>mötesrummet</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>Sluta dela och avsluta?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Du delar din skärm i %1. Om du avslutar Lumaportal slutar delningen.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>Fortsätt dela</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal delar fortfarande</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Din skärm visas fortfarande i %1. Öppna Lumaportal från ikonen i meddelandefältet för att sluta dela.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>Starta om?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal startar om med den nya fönsterstorleken. Anslutningen till %1 avslutas.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Starta om</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Delningen i %1 är pausad. Om du avslutar Lumaportal slutar den.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>Du delar det utökade skrivbordet, skärmen till höger om din</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>Väntar på skrivbordets dialogruta: välj där vad du vill dela.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>Du delar ett fönster</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>Det här skrivbordet delar bara hela skärmar, inte ett enskilt fönster.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Delningen av fönstret ”%2” i %1 är pausad. Om du avslutar Lumaportal slutar den.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Du delar fönstret ”%2” i %1. Om du avslutar Lumaportal slutar delningen.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Delningen av ett fönster i %1 är pausad. Om du avslutar Lumaportal slutar den.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Du delar ett fönster i %1. Om du avslutar Lumaportal slutar delningen.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Delningen av det utökade skrivbordet i %1 är pausad. Om du avslutar Lumaportal slutar den.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Du delar det utökade skrivbordet i %1. Om du avslutar Lumaportal slutar delningen.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Fönstret ”%2” visas fortfarande i %1. Öppna Lumaportal från ikonen i meddelandefältet för att sluta dela.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Ett fönster visas fortfarande i %1. Öppna Lumaportal från ikonen i meddelandefältet för att sluta dela.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Det utökade skrivbordet visas fortfarande i %1. Öppna Lumaportal från ikonen i meddelandefältet för att sluta dela.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>Kvaliteten på delningen är dålig. Kontrollera nätverksanslutningen.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>Rummets skärm är full. Be någon att sluta dela först.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>Ingen skärm är ansluten till Base Unit.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>Moderatorn har startat moderering.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>Moderering är på: moderatorn bestämmer vad som visas.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>Modereringen har avslutats.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>Skärminspelning är inte tillåten för det här programmet.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Det trådbundna nätverket används eftersom Wi-Fi-anslutningen misslyckades.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>Wi-Fi-anslutningen har ändrats.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Det gick inte att ansluta till Wi-Fi-nätverket på Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>Wi-Fi-lösenordet är fel.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Något hände på Base Unit (kod %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>Strömsladden är urkopplad.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>Locket öppnades.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>Datorn har vaknat.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>Base Unit svarade inte i tid.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Det gick inte att ansluta</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Anslutningen bröts</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>Anslutningen till Button bröts.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>För många försök</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>Lösenkoden var fel för många gånger. Vänta en stund och anslut sedan igen.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Parkoppla Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Sätt in Button i Base Unit för att parkoppla den igen.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Frånkopplad från Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>Wi-Fi-nätverket %1 på Base Unit behöver sitt lösenord.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>Wi-Fi-nätverket %1 behöver sitt lösenord.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>En Button är isatt.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Button har tagits bort.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>Wi-Fi-nätverket för %1 är utom räckhåll.</translation>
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
        <translation>Filen från mötesrummet har laddats ned.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>Öppna filen</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>Lösenkoden har ändrats. Ange den nya.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>Lösenkoden har gått ut.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>Byta Wi-Fi?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>För att nå %1 ansluter datorn till Wi-Fi-nätverket på Base Unit.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Byt</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>Det utökade skrivbordet kräver en skärmdrivrutin som inte är installerad.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>Den delade skärmen finns inte längre.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>Rummets skärm kan inte visas nu: för många tittar redan på den.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>Bildspel hittades: dela bildspelsfönstret, inte föredragshållarvyn.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Loggning</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>Har du lämnat rummet?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>Det ser ut som om du har lämnat mötesrummet. Vill du koppla från Base Unit?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>Nej, jag är här</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Koppla från</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>Vill du dela ditt möte?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 är i ett möte. Vill du visa mötet på rummets skärm?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Inte nu</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Dela</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>Den här typen av delning i mötesprogrammet kan inte visas i rummet.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>Det här fönstret kan inte delas. Välj ett annat fönster eller dela din skärm.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>Det delade fönstret stängdes. Delningen har stoppats.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>Den delade skärmen finns inte längre. Delningen har stoppats.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>Det delade fönstret är minimerat. Återställ det för att visa det i rummet.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>Delningen avbröts i skrivbordets dialogruta.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>Skrivbordet stoppade skärmdelningen. Delningen har stoppats.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>Det här skrivbordet låter inte Lumaportal fånga skärmen. Delningen har stoppats.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>Rummet kan inte styra den här datorn: skrivbordet tillåter det inte.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>Det utökade skrivbordet kunde inte läggas till, så din skärm delas.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>Det utökade skrivbordet kunde inte läggas till. Rummet visar fortfarande din skärm.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>Det utökade skrivbordet är avstängt. Rummet visar din skärm igen.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>Det utökade skrivbordet är inte tillgängligt: den här skärmen kan inte göras större för en andra skärm.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>Det utökade skrivbordet är inte tillgängligt på det här Wayland-skrivbordet.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>Det utökade skrivbordet är inte tillgängligt på den här datorn.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>Fjärrstyrning tilläts inte i skrivbordets dialogruta</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>Det utökade skrivbordet är avstängt. Rummet visar din skärm igen när du fortsätter.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>Filen från mötesrummet kunde inte sparas i %1.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>Datorn går i viloläge.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>Skrivbordets skärmdelningstjänst svarade inte. Välj Dela för att försöka igen.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>Inget valdes i skrivbordets dialogruta på fem minuter, så den stängdes. Välj Dela för att välja igen.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>Det här fönstret har stängts. Välj ett annat fönster eller dela din skärm.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>Den här skärmen finns inte längre. Välj en annan skärm eller ett fönster.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>Det här fönstret har dolts, så det delas inte. Välj ett annat fönster eller dela din skärm.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>Ange lösenkoden</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>Skriv de 4 siffrorna som visas på rummets skärm.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>Skriv lösenkoden som visas på rummets skärm.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Anslut</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>Mötesrum: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>Används</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Ljud av</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>Används av rummets värd</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Används inte</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>Rummets enheter</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Högtalare</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>Bli värd</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal kan inte starta: programmet kan inte ha sitt lås och sina lokala anslutningar i en privat mapp som tillhör dig (%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>Rummets skärm</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>Skicka anonym användningsstatistik</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>Anslut automatiskt till rummet jag är i</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>Visa möten från alla mina kalenderkonton</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>Moderera rummets skärm</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>Möteslayout på rummets skärm</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Sida vid sida</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Bild i bild</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>Fönsterstorlek (klienten startar om)</translation>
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
        <translation>Stäng</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>Den nya fönsterstorleken gäller nästa gång klienten startar.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>Rummet visade inte det du delar: ”%1”.</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>Rummet visade inte det du delar, av ett skäl som den här versionen av Lumaportal inte känner till (kod %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>Rummet visade inte det du delar.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>Din delning startade inte: bilden nådde inte fram till %1.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>Delningen avslutad</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>Startar delning …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>Anslutningen till %1 avbröts; försöker igen …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>Anslutningen till %1 ber om lösenkoden igen. Ange den för att fortsätta dela.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>Anslutningen till %1 ber om lösenkoden igen. Ange den för att förbli ansluten.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Återansluter</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: ansluten till %1, startar delning</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: ansluten till %1; rummet visade inte det du delar</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: ansluten till %1; din delning har avslutats</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: delningen i %1 är pausad</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: anslutningen till %1 avbröts; försöker igen</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: anslutningen till %1 ber om lösenkoden igen</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>Din delning i %1 startar. Om du avslutar Lumaportal slutar den.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Delningen i %1 är pausad. Öppna Lumaportal från ikonen i meddelandefältet för att återuppta eller stoppa den.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Din delning i %1 startar. Öppna Lumaportal från ikonen i meddelandefältet för att stoppa den.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>Anslutningen till %1 avbröts; Lumaportal försöker igen. Öppna programmet från ikonen i meddelandefältet.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>Anslutningen till %1 ber om lösenkoden igen. Öppna Lumaportal från ikonen i meddelandefältet och ange den för att fortsätta dela.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>Rummet tog bort din pausade delning från sin skärm.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>Rummet tog bort din delning från sin skärm.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>Rummet tog bort din pausade delning från sin skärm: ”%1”.</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>Rummet tog bort din delning från sin skärm: ”%1”.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>Anslutningen till %1 förlorades, och din pausade delning har avslutats.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>Anslutningen till %1 förlorades, och din delning har avslutats.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>Din pausade delning avslutades eftersom skärmen låstes.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>Din delning avslutades eftersom skärmen låstes.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>Din pausade delning avslutades: bilden nådde inte längre fram till %1.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>Din delning avslutades: bilden nådde inte längre fram till %1.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>Din pausade delning avslutades eftersom skrivbordet växlades bort från ditt.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>Din delning avslutades eftersom skrivbordet växlades bort från ditt.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>Din pausade delning har avslutats.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>Din delning har avslutats.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>Det delade fönstret är minimerat. Återställ det; rummet visar det igen när du återupptar.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Din pausade delning avslutades eftersom datorn gick i viloläge. Sedan dess har anslutningen till %1 förlorats; anslut igen för att dela.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Din delning avslutades eftersom datorn gick i viloläge. Sedan dess har anslutningen till %1 förlorats; anslut igen för att dela.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>Din pausade delning avslutades eftersom datorn gick i viloläge.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>Din delning avslutades eftersom datorn gick i viloläge.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 avslutade sessionen, och därmed din pausade delning.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 avslutade sessionen, och därmed din delning.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>Ange lösenkoden för att ansluta igen.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 avslutade sessionen.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>Stoppar din delning: väntar på att %1 tar bort den från skärmen …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>Anslutningen till %1 avbröts; försöker igen att stoppa din delning …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>Anslutningen till %1 ber om lösenkoden igen. Ange den för att stoppa din delning där.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>Stoppar delning</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: stoppar din delning i %1</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 har inte tagit bort din delning än. Om du avslutar Lumaportal kan den ligga kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Anslutningen till %1 avbröts innan din delning togs bort. Om du avslutar Lumaportal ligger den kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Anslutningen till %1 ber om lösenkoden igen och din delning visas fortfarande där: den tas bort när lösenkoden har angetts. Om du avslutar Lumaportal ligger den kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Avsluta Lumaportal?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Anslutningen till %1 avbröts innan din delning togs bort. Om du kopplar från ligger den kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Din delning visas fortfarande i %1: den tas bort när lösenkoden har angetts. Om du kopplar från ligger den kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 har inte tagit bort din delning än. Om du kopplar från kan den ligga kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>Koppla från %1?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Anslutningen till %1 avbröts medan du delade. Om du avslutar Lumaportal slutar delningen när %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Anslutningen till %1 ber om lösenkoden igen; din delning väntar på den. Om du avslutar Lumaportal slutar delningen när %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Anslutningen till %1 avbröts medan du delade. Om du kopplar från slutar delningen när %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Anslutningen till %1 ber om lösenkoden igen; din delning väntar på den. Om du kopplar från slutar delningen när %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>Du är inte längre ansluten till %1.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 har tagit bort din delning.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>Anslutningen till %1 är tillbaka. Om du kopplar från slutar din delning.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 har fortfarande inte tagit bort din delning. Om du kopplar från upphör den där när %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>Anslutningen till %1 avbröts; försöker igen … Sedan frågar skrivbordets dialogruta igen vad som ska delas.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1 ber om lösenkoden igen. Ange den och välj sedan igen i skrivbordets dialogruta vad som ska delas.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>Bilden från din delning når inte längre %1. %1 kan visa din sista bild tills sessionen avslutas, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Bilden från din delning når inte längre %1. Om du avslutar Lumaportal kan den sista bilden ligga kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Bilden från din delning når inte längre %1. Om du kopplar från kan den sista bilden ligga kvar där tills %1 avslutar sessionen, inom ungefär en halv minut.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>Din delning i %1 startade inte: inget delades.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>Skrivbordets dialogruta stängdes med fönstret: inget delas i %1.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>Skrivbordets skärmdelningstjänst svarar inte, så %1 visar din senaste bild. Delningen fortsätter av sig själv när den svarar igen; Sluta dela avslutar den.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>Skrivbordets skärmdelningstjänst svarar inte, så %1 visar ingenting från den här datorn. Välj Dela för att försöka igen; händer det igen, logga ut från skrivbordet och in igen.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>Delningen har stannat</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1 visar din senaste bild; skrivbordets skärmdelningstjänst svarar inte</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>Välj igen</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>Delar ett fönster, som valt tidigare</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>Delar fönstret ”%1”, som valt tidigare</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>Delar din skärm, som valt tidigare</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>Skrivbordets skärmdelningstjänst svarade inte, så %1 visade ingenting från den här datorn. Den svarar igen: Välj Dela för att försöka igen.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>Ange lösenkoden för att ansluta igen utan att dela.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: %1 avslutade din delning; ange lösenkoden för att ansluta igen</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: %1 avslutade din delning; ansluter igen</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>Hur bra fungerade delningen för dig?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 av 5 stjärnor</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Inte nu</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>Byt till en annan skärm eller ett annat fönster</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>Välj vad du vill dela</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>Skärmar</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Fönster</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>Inget fönster att dela.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>Det finns inget fönster att välja. ”Dela” visar hela din skärm.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Skärm %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>Hela skärmen</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>Delas nu</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Finns inte längre</translation>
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
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: ansluter</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: ansluter till %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: ansluten, redo att dela</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: ansluten till %1, redo att dela</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: delar din skärm</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: delar din skärm i %1</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: lösenkod krävs</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: inte ansluten</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: delar det utökade skrivbordet</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: delar det utökade skrivbordet i %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: delar ett fönster</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: delar ett fönster i %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: delar fönstret ”%1”</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: delar fönstret ”%2” i %1</translation>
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
        <translation>Inga nyheter i den här versionen.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>Feedback via e-post förbereds. Vänta några sekunder.</translation>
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
        <translation>Loggning är aktiverad (nivå: %1). Loggfilen sparas i %2.</translation>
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
        <translation>Ingen källa tillgänglig</translation>
    </message>
</context>
</TS>
