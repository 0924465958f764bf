<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>Informazioni su Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>Compilato il %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>Connesso a %1 (%2, versione %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Novità</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>Non è stata ancora trovata nessuna Base Unit nelle vicinanze. Digita qui sopra il nome della sala o l&apos;indirizzo.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>Questo computer non è connesso a nessuna rete, quindi non è possibile trovare nessuna Base Unit. Connettiti alla rete della sala riunioni o digita qui sopra l&apos;indirizzo.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Impossibile raggiungere la Base Unit. Verifica che questo computer sia connesso alla rete della sala riunioni e che la Base Unit sia accesa, poi riprova.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>La Base Unit non ha risposto in tempo. Verifica che questo computer sia connesso alla rete della sala riunioni e che la Base Unit sia accesa, poi riprova.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>La Base Unit ha rifiutato la connessione. Verifica l&apos;indirizzo mostrato sullo schermo della sala, oppure attendi un momento e riprova.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>Nessuna Base Unit ha questo nome o questo indirizzo. Verifica l&apos;ortografia, oppure digita l&apos;indirizzo mostrato sullo schermo della sala.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Il certificato della Base Unit non è attendibile, quindi la connessione è stata interrotta. Chiedi al tuo amministratore IT di installare su questo computer l&apos;autorità di certificazione delle tue Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>La Base Unit ha chiuso la connessione prima di essere pronta. Riprova; se il problema persiste, riavvia la Base Unit.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>La connessione con la Base Unit si è interrotta. Verifica la rete, poi connettiti di nuovo.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>Il codice è errato. Riprova.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>L&apos;indirizzo di questa Base Unit non è noto in questa rete. Digita l&apos;indirizzo mostrato sullo schermo della sala.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>Questa Base Unit non accetta questa versione del client. Aggiorna il client o la Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>La Base Unit ha chiuso la connessione (codice %1). Riprova; se il problema persiste, rivolgiti al tuo amministratore IT.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>La connessione con la Base Unit non è riuscita. Riprova; se il problema persiste, rivolgiti al tuo amministratore IT.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>Questa Base Unit richiede un tipo di codice che questo client non può accettare; connettiti a un&apos;altra Base Unit o rivolgiti al tuo amministratore IT.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>La connessione con %1 è stata persa e la tua condivisione in pausa è terminata. Verifica la rete, poi connettiti di nuovo.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>La connessione con %1 è stata persa e la tua condivisione è terminata. Verifica la rete, poi connettiti di nuovo.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>Il codice non è stato inserito in tempo, quindi la connessione è stata interrotta. Connettiti di nuovo e inserisci il codice mostrato sullo schermo della sala.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>Connessione in corso</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>Condivisione in pausa</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Condivisione in corso</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>Codice richiesto</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Non connesso</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>Connettiti a una sala riunioni</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>Digita il nome della sala o l&apos;indirizzo mostrato sullo schermo della sala, oppure scegli una Base Unit qui sotto.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>Nome della sala o indirizzo</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>Base Unit nelle vicinanze</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Connessione a %1 ...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Connessione in corso ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>La condivisione è in pausa</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Stai condividendo lo schermo</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>Connesso e pronto per condividere</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Condividi</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Interrompi condivisione</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>Cambia schermo o finestra</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Scegli uno schermo o una finestra</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>Mostra lo schermo della sala</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>Stai condividendo una finestra: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>la sala riunioni</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>Interrompere la condivisione e uscire?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Stai condividendo lo schermo con %1. Se esci da Lumaportal, la condivisione si interrompe.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>Continua a condividere</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal sta ancora condividendo</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Il tuo schermo è ancora condiviso con %1. Per interrompere la condivisione, apri Lumaportal dalla sua icona nell&apos;area di notifica.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>Riavviare?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal si riavvia con la nuova dimensione della finestra. La connessione con %1 verrà chiusa.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Riavvia</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>La condivisione con %1 è in pausa. Se esci da Lumaportal, la condivisione termina.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>Stai condividendo il desktop esteso, lo schermo a destra del tuo</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>In attesa della finestra di dialogo del desktop: scegli lì cosa condividere.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>Stai condividendo una finestra</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>Questo desktop condivide solo schermi interi, non una singola finestra.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>La condivisione della finestra «%2» con %1 è in pausa. Se esci da Lumaportal, la condivisione termina.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Stai condividendo la finestra «%2» con %1. Se esci da Lumaportal, la condivisione si interrompe.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>La condivisione di una finestra con %1 è in pausa. Se esci da Lumaportal, la condivisione termina.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Stai condividendo una finestra con %1. Se esci da Lumaportal, la condivisione si interrompe.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>La condivisione del desktop esteso con %1 è in pausa. Se esci da Lumaportal, la condivisione termina.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Stai condividendo il desktop esteso con %1. Se esci da Lumaportal, la condivisione si interrompe.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>La finestra «%2» è ancora condivisa con %1. Per interrompere la condivisione, apri Lumaportal dalla sua icona nell&apos;area di notifica.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Una finestra è ancora condivisa con %1. Per interrompere la condivisione, apri Lumaportal dalla sua icona nell&apos;area di notifica.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Il desktop esteso è ancora condiviso con %1. Per interrompere la condivisione, apri Lumaportal dalla sua icona nell&apos;area di notifica.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>La qualità della condivisione è scarsa. Verifica la connessione di rete.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>Lo schermo della sala è pieno. Chiedi prima a qualcuno di interrompere la condivisione.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>Nessuno schermo è collegato alla Base Unit.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>Il moderatore ha avviato la moderazione.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>La moderazione è attiva: il moderatore decide cosa viene mostrato.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>La moderazione è terminata.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>La registrazione dello schermo non è consentita per questa applicazione.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>È in uso la rete cablata perché la connessione Wi-Fi non è riuscita.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>La connessione Wi-Fi è cambiata.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Impossibile connettersi alla rete Wi-Fi della Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>La password Wi-Fi è errata.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Si è verificato un evento sulla Base Unit (codice %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>Il cavo di alimentazione è scollegato.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>Il coperchio è stato aperto.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>Il computer è uscito dalla sospensione.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>La Base Unit non ha risposto in tempo.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Impossibile connettersi</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Connessione persa</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>La connessione con il Button si è interrotta.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>Troppi tentativi</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>È stato inserito un codice errato troppe volte. Attendi un momento, poi connettiti di nuovo.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Associa il Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Collega il Button alla Base Unit per associarlo di nuovo.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Disconnesso dalla Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>La rete Wi-Fi %1 della Base Unit richiede la password.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>La rete Wi-Fi %1 richiede la password.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>È stato collegato un Button.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Il Button è stato rimosso.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>La rete Wi-Fi di %1 è fuori portata.</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Problema con il Button</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>Il file della sala riunioni è stato scaricato.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>Apri il file</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>Il codice è cambiato. Inserisci quello nuovo.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>Il codice è scaduto.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>Cambiare rete Wi-Fi?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>Per raggiungere %1, questo computer si connette alla rete Wi-Fi della Base Unit.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Cambia</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>Il desktop esteso richiede un driver video che non è installato.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>Lo schermo condiviso non è più disponibile.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>Lo schermo della sala non può essere visualizzato ora: troppe persone lo stanno già guardando.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>Presentazione rilevata: condividi la finestra della presentazione, non la visualizzazione Relatore.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Registrazione dei log</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>Hai lasciato la sala?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>Sembra che tu abbia lasciato la sala riunioni. Vuoi disconnetterti dalla Base Unit?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>No, sono qui</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>Condividere la riunione?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 è in una riunione. Vuoi mostrare la riunione sullo schermo della sala?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Non ora</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Condividi</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>Questo tipo di condivisione nell&apos;applicazione per riunioni non può essere mostrato nella sala.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>Questa finestra non può essere condivisa. Scegli un&apos;altra finestra o condividi lo schermo.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>La finestra condivisa è stata chiusa. La condivisione è stata interrotta.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>Lo schermo condiviso non è più disponibile. La condivisione è stata interrotta.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>La finestra condivisa è ridotta a icona. Ripristinala per mostrarla nella sala.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>La condivisione è stata annullata nella finestra di dialogo del desktop.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>Il desktop ha interrotto la condivisione dello schermo. La condivisione è stata interrotta.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>Questo desktop non consente a Lumaportal di acquisire lo schermo. La condivisione è stata interrotta.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>La sala non può controllare questo computer: il desktop non lo consente.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>Non è stato possibile aggiungere il desktop esteso, quindi viene condiviso il tuo schermo.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>Non è stato possibile aggiungere il desktop esteso. La sala continua a mostrare il tuo schermo.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>Il desktop esteso è disattivato. La sala mostra di nuovo il tuo schermo.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>Il desktop esteso non è disponibile: questo schermo non può essere ingrandito per un secondo schermo.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>Il desktop esteso non è disponibile su questo desktop Wayland.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>Il desktop esteso non è disponibile su questo computer.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>Il controllo remoto non è stato consentito nella finestra di dialogo del desktop</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>Il desktop esteso è disattivato. La sala mostrerà di nuovo il tuo schermo quando riprendi.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>Non è stato possibile salvare il file della sala riunioni in %1.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>Il computer entra in sospensione.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>Il servizio di condivisione schermo del desktop non ha risposto. Scegli Condividi per riprovare.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>Per cinque minuti non è stato scelto nulla nella finestra di dialogo del desktop, che è stata chiusa. Scegli Condividi per scegliere di nuovo.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>Questa finestra è stata chiusa. Scegli un&apos;altra finestra o condividi lo schermo.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>Questo schermo non è più disponibile. Scegli un altro schermo o una finestra.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>Questa finestra è stata nascosta, quindi non viene condivisa. Scegli un&apos;altra finestra o condividi lo schermo.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>Inserisci il codice</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>Digita le 4 cifre mostrate sullo schermo della sala.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>Digita il codice mostrato sullo schermo della sala.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>Sala riunioni: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>In uso</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>In uso dall&apos;host</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Non in uso</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>Dispositivi della sala</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Videocamera</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altoparlante</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>Diventa host</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal non può avviarsi: non può tenere il suo blocco e le sue connessioni locali in una tua cartella privata (%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>Schermo della sala</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>Invia statistiche di utilizzo anonime</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>Connetti automaticamente alla sala in cui mi trovo</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>Mostra le riunioni di tutti i miei account di calendario</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>Modera lo schermo della sala</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>Layout delle riunioni sullo schermo della sala</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Affiancato</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Immagine nell&apos;immagine</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>Dimensione della finestra (il client si riavvia)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Piccola</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>La nuova dimensione della finestra sarà applicata al prossimo avvio del client.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>La sala non ha mostrato la sua condivisione: «%1».</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>La sala non ha mostrato la sua condivisione, per un motivo che questa versione di Lumaportal non conosce (codice %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>La sala non ha mostrato la tua condivisione.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>La tua condivisione non è iniziata: la sua immagine non è riuscita a raggiungere %1.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>Condivisione terminata</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>Avvio della condivisione …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>La connessione con %1 si è interrotta; nuovo tentativo …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>La connessione con %1 richiede di nuovo il codice. Inseriscilo per continuare a condividere.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>La connessione con %1 richiede di nuovo il codice. Inseriscilo per restare connesso.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Riconnessione</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: connesso con %1, avvio della condivisione</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: connesso con %1; la sala non ha mostrato la tua condivisione</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: connesso con %1; la tua condivisione è terminata</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: la condivisione con %1 è in pausa</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: la connessione con %1 si è interrotta; nuovo tentativo</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: la connessione con %1 richiede di nuovo il codice</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>La tua condivisione con %1 sta per iniziare. Se esci da Lumaportal, la condivisione termina.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>La condivisione con %1 è in pausa. Per riprenderla o interromperla, apri Lumaportal dalla sua icona nell&apos;area di notifica.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>La tua condivisione con %1 sta per iniziare. Per interromperla, apri Lumaportal dalla sua icona nell&apos;area di notifica.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>La connessione con %1 si è interrotta; Lumaportal sta riprovando. Aprilo dalla sua icona nell&apos;area di notifica.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>La connessione con %1 richiede di nuovo il codice. Per continuare a condividere, apri Lumaportal dalla sua icona nell&apos;area di notifica e inseriscilo.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>La sala ha tolto dal suo schermo la tua condivisione in pausa.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>La sala ha tolto dal suo schermo la tua condivisione.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>La sala ha tolto dal suo schermo la tua condivisione in pausa: «%1».</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>La sala ha tolto dal suo schermo la tua condivisione: «%1».</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>La connessione con %1 è stata persa e la tua condivisione in pausa è terminata.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>La connessione con %1 è stata persa e la tua condivisione è terminata.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>La tua condivisione in pausa è terminata perché lo schermo è stato bloccato.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>La tua condivisione è terminata perché lo schermo è stato bloccato.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>La tua condivisione in pausa è terminata: la sua immagine non riusciva più a raggiungere %1.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>La tua condivisione è terminata: la sua immagine non riusciva più a raggiungere %1.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>La tua condivisione in pausa è terminata perché si è passati a un desktop diverso dal tuo.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>La tua condivisione è terminata perché si è passati a un desktop diverso dal tuo.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>La tua condivisione in pausa è terminata.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>La tua condivisione è terminata.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>La finestra condivisa è ridotta a icona. Ripristinala; la sala la mostrerà di nuovo quando riprendi.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>La tua condivisione in pausa è terminata perché il computer è entrato in sospensione. Da allora la connessione con %1 è stata persa; connettiti di nuovo per condividere.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>La tua condivisione è terminata perché il computer è entrato in sospensione. Da allora la connessione con %1 è stata persa; connettiti di nuovo per condividere.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>La tua condivisione in pausa è terminata perché il computer è entrato in sospensione.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>La tua condivisione è terminata perché il computer è entrato in sospensione.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 ha chiuso la sessione e con essa la tua condivisione in pausa.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 ha chiuso la sessione e con essa la tua condivisione.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>Inserisci il codice per connetterti di nuovo.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 ha chiuso la sessione.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>Interruzione della condivisione: in attesa che %1 la ritiri …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>La connessione con %1 si è interrotta; si riprova a interrompere la condivisione …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>La connessione con %1 richiede di nuovo il codice. Inseriscilo per interrompere lì la tua condivisione.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>Interruzione della condivisione</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: interruzione della condivisione con %1</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 non ha ancora ritirato la tua condivisione. Se esci da Lumaportal, può restare lì finché %1 non chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>La connessione con %1 si è interrotta prima che ritirasse la tua condivisione. Se esci da Lumaportal, resta lì finché %1 non chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>La connessione con %1 richiede di nuovo il codice e la tua condivisione è ancora lì: verrà ritirata appena inserisci il codice. Se esci da Lumaportal, resta lì finché %1 non chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Uscire da Lumaportal?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>La connessione con %1 si è interrotta prima che ritirasse la tua condivisione. Se ti disconnetti, resta lì finché %1 non chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>La tua condivisione è ancora in %1: verrà ritirata appena inserisci il codice. Se ti disconnetti, resta lì finché %1 non chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 non ha ancora ritirato la tua condivisione. Se ti disconnetti, può restare lì finché %1 non chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>Disconnettersi da %1?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>La connessione con %1 si è interrotta mentre condividevi. Se esci da Lumaportal, la condivisione termina quando %1 chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>La connessione con %1 richiede di nuovo il codice; la tua condivisione lo attende. Se esci da Lumaportal, la condivisione termina quando %1 chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>La connessione con %1 si è interrotta mentre condividevi. Se ti disconnetti, la condivisione termina quando %1 chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>La connessione con %1 richiede di nuovo il codice; la tua condivisione lo attende. Se ti disconnetti, la condivisione termina quando %1 chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>Non sei più connesso a %1.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 ha ritirato la tua condivisione.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>La connessione a %1 è tornata. Se ti disconnetti, la condivisione si interrompe.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 non ha tuttora ritirato la tua condivisione. Se ti disconnetti, termina lì quando %1 chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>La connessione a %1 si è interrotta; nuovo tentativo in corso … Poi la finestra di dialogo del desktop chiederà di nuovo cosa condividere.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1 chiede di nuovo il suo codice. Inseriscilo, poi scegli di nuovo nella finestra di dialogo del desktop cosa condividere.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>L&apos;immagine della tua condivisione non raggiunge più %1. %1 può mostrare la tua ultima immagine finché non chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>L&apos;immagine della tua condivisione non raggiunge più %1. Se esci da Lumaportal, l&apos;ultima immagine può restare lì finché %1 non chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>L&apos;immagine della tua condivisione non raggiunge più %1. Se ti disconnetti, l&apos;ultima immagine può restare lì finché %1 non chiude la sessione, entro circa mezzo minuto.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>La tua condivisione con %1 non è iniziata: non è stato condiviso nulla.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>La finestra di dialogo del desktop è stata chiusa con la finestra: non viene condiviso nulla con %1.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>Il servizio di condivisione schermo del desktop non risponde, quindi %1 mostra la tua ultima immagine. La condivisione riprende da sola quando risponde di nuovo; Interrompi condivisione la termina.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>Il servizio di condivisione schermo del desktop non risponde, quindi %1 non mostra nulla di questo computer. Scegli Condividi per riprovare; se succede ancora, esci dalla sessione del desktop e rientra.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>Condivisione bloccata</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1 mostra la tua ultima immagine; il servizio di condivisione schermo del desktop non risponde</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>Scegli di nuovo</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>Condivide una finestra, come scelto prima</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>Condivide la finestra «%1», come scelto prima</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>Condivide lo schermo, come scelto prima</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>Il servizio di condivisione schermo del desktop non ha risposto, quindi %1 non ha mostrato nulla di questo computer. Ora risponde di nuovo: scegli Condividi per riprovare.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>Inserisci il codice per connetterti di nuovo senza condividere.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: %1 ha chiuso la tua condivisione; inserisci il codice per connetterti di nuovo</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: %1 ha chiuso la tua condivisione; nuova connessione in corso</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>Come ha funzionato la condivisione per te?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 su 5 stelle</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Non ora</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>Passa a un altro schermo o a un&apos;altra finestra</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>Scegli cosa condividere</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>Schermi</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Finestre</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>Nessuna finestra da condividere.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>Non ci sono finestre da scegliere. «Condividi» mostra l&apos;intero schermo.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Schermo %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>Condiviso ora</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Non più disponibile</translation>
    </message>
</context>
<context>
    <name>UIController</name>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: connessione in corso</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: connessione a %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: connesso, pronto per condividere</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: connesso a %1, pronto per condividere</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: condivisione dello schermo</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: condivisione dello schermo con %1</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: codice richiesto</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: non connesso</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: condivisione del desktop esteso</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: condivisione del desktop esteso con %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: condivisione di una finestra</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: condivisione di una finestra con %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: condivisione della finestra «%1»</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: condivisione della finestra «%2» con %1</translation>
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
        <translation>Nessuna novità per questa versione.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>Preparazione del feedback via e-mail, attendi qualche secondo.</translation>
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
        <translation>La registrazione dei log è attiva (livello: %1). Il file di log viene salvato in %2.</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>Moderazione - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>Nessuna sorgente disponibile</translation>
    </message>
</context>
</TS>
