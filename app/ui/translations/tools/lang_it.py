# Italian texts of the user interface (every message), keyed by (context, source).
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'Informazioni su Lumaportal',
 ('AboutView', 'Version %1'): 'Versione %1',
 ('AboutView', 'Built on %1'): 'Compilato il %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): 'Connesso a %1 (%2, versione %3)',
 ('AboutView', "What's New"): 'Novità',
 ('AboutView', 'Close'): 'Chiudi',
 ('AboutView', 'Settings'): 'Impostazioni',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     "Non è stata ancora trovata nessuna Base Unit nelle vicinanze. Digita qui sopra il nome della sala o l'indirizzo.",
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     "Questo computer non è connesso a nessuna rete, quindi non è possibile trovare nessuna Base Unit. Connettiti alla rete della sala riunioni o digita qui sopra l'indirizzo.",
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Impossibile raggiungere la Base Unit. Verifica che questo computer sia connesso alla rete della sala riunioni e che la Base Unit sia accesa, poi riprova.',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'La Base Unit non ha risposto in tempo. Verifica che questo computer sia connesso alla rete della sala riunioni e che la Base Unit sia accesa, poi riprova.',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     "La Base Unit ha rifiutato la connessione. Verifica l'indirizzo mostrato sullo schermo della sala, oppure attendi un momento e riprova.",
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     "Nessuna Base Unit ha questo nome o questo indirizzo. Verifica l'ortografia, oppure digita l'indirizzo mostrato sullo schermo della sala.",
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     "Il certificato della Base Unit non è attendibile, quindi la connessione è stata interrotta. Chiedi al tuo amministratore IT di installare su questo computer l'autorità di certificazione delle tue Base Unit.",
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'La Base Unit ha chiuso la connessione prima di essere pronta. Riprova; se il problema persiste, riavvia la Base Unit.',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'La connessione con la Base Unit si è interrotta. Verifica la rete, poi connettiti di nuovo.',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): 'Il codice è errato. Riprova.',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     "L'indirizzo di questa Base Unit non è noto in questa rete. Digita l'indirizzo mostrato sullo schermo della sala.",
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     'Questa Base Unit non accetta questa versione del client. Aggiorna il client o la Base Unit.',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     "Questa Base Unit richiede un tipo di codice che questo client non può accettare; connettiti a un'altra Base Unit o rivolgiti al tuo amministratore IT.",
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'La Base Unit ha chiuso la connessione (codice %1). Riprova; se il problema persiste, rivolgiti al tuo amministratore IT.',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'La connessione con la Base Unit non è riuscita. Riprova; se il problema persiste, rivolgiti al tuo amministratore IT.',
 ('MainView', 'Connecting'): 'Connessione in corso',
 ('MainView', 'Connected'): 'Connesso',
 ('MainView', 'Sharing paused'): 'Condivisione in pausa',
 ('MainView', 'Sharing'): 'Condivisione in corso',
 ('MainView', 'Passcode needed'): 'Codice richiesto',
 ('MainView', 'Not connected'): 'Non connesso',
 ('MainView', 'About'): 'Informazioni',
 ('MainView', 'Connect to a meeting room'): 'Connettiti a una sala riunioni',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     "Digita il nome della sala o l'indirizzo mostrato sullo schermo della sala, oppure scegli una Base Unit qui sotto.",
 ('MainView', 'Room name or address'): 'Nome della sala o indirizzo',
 ('MainView', 'Connect'): 'Connetti',
 ('MainView', 'Base Units nearby'): 'Base Unit nelle vicinanze',
 ('MainView', 'Connecting to %1 ...'): 'Connessione a %1 ...',
 ('MainView', 'Connecting ...'): 'Connessione in corso ...',
 ('MainView', 'Cancel'): 'Annulla',
 ('MainView', 'Sharing is paused'): 'La condivisione è in pausa',
 ('MainView', 'You are sharing your screen'): 'Stai condividendo lo schermo',
 ('MainView', 'Connected and ready to share'): 'Connesso e pronto per condividere',
 ('MainView', 'Share'): 'Condividi',
 ('MainView', 'Stop'): 'Interrompi condivisione',
 ('MainView', 'Resume'): 'Riprendi',
 ('MainView', 'Pause'): 'Pausa',
 ('MainView', 'Switch screen or window'): 'Cambia schermo o finestra',
 ('MainView', 'Choose a screen or window'): 'Scegli uno schermo o una finestra',
 ('MainView', 'Show the room display'): 'Mostra lo schermo della sala',
 ('MainView', 'Disconnect'): 'Disconnetti',
 ('MainView', 'You are sharing a window: %1'): 'Stai condividendo una finestra: %1',
 ('MainView', 'the meeting room'): 'la sala riunioni',
 ('MainView', 'Stop sharing and quit?'): 'Interrompere la condivisione e uscire?',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     'Stai condividendo lo schermo con %1. Se esci da Lumaportal, la condivisione si interrompe.',
 ('MainView', 'Keep sharing'): 'Continua a condividere',
 ('MainView', 'Quit'): 'Esci',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal sta ancora condividendo',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     "Il tuo schermo è ancora condiviso con %1. Per interrompere la condivisione, apri Lumaportal dalla sua icona nell'area di notifica.",
 ('MainView', 'Start again?'): 'Riavviare?',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal si riavvia con la nuova dimensione della finestra. La connessione con %1 verrà chiusa.',
 ('MainView', 'Start again'): 'Riavvia',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     'La qualità della condivisione è scarsa. Verifica la connessione di rete.',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     'Lo schermo della sala è pieno. Chiedi prima a qualcuno di interrompere la condivisione.',
 ('Notices', 'No display is attached to the Base Unit.'): 'Nessuno schermo è collegato alla Base Unit.',
 ('Notices', 'The moderator has started moderation.'): 'Il moderatore ha avviato la moderazione.',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'):
     'La moderazione è attiva: il moderatore decide cosa viene mostrato.',
 ('Notices', 'Moderation has ended.'): 'La moderazione è terminata.',
 ('Notices', 'Screen recording is not allowed for this application.'):
     'La registrazione dello schermo non è consentita per questa applicazione.',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'È in uso la rete cablata perché la connessione Wi-Fi non è riuscita.',
 ('Notices', 'The Wi-Fi connection changed.'): 'La connessione Wi-Fi è cambiata.',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'):
     'Impossibile connettersi alla rete Wi-Fi della Base Unit.',
 ('Notices', 'The Wi-Fi password is wrong.'): 'La password Wi-Fi è errata.',
 ('Notices', 'Something happened on the Base Unit (code %1).'):
     'Si è verificato un evento sulla Base Unit (codice %1).',
 ('Notices', 'The power cable is unplugged.'): 'Il cavo di alimentazione è scollegato.',
 ('Notices', 'The lid was opened.'): 'Il coperchio è stato aperto.',
 ('Notices', 'The computer goes to sleep.'): 'Il computer entra in sospensione.',
 ('Notices', 'The computer woke up.'): 'Il computer è uscito dalla sospensione.',
 ('Notices', 'The Base Unit did not answer in time.'): 'La Base Unit non ha risposto in tempo.',
 ('Notices', 'Could not connect'): 'Impossibile connettersi',
 ('Notices', 'OK'): 'OK',
 ('Notices', 'Connection lost'): 'Connessione persa',
 ('Notices', 'The connection to the Button was lost.'): 'La connessione con il Button si è interrotta.',
 ('Notices', 'Too many attempts'): 'Troppi tentativi',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     'È stato inserito un codice errato troppe volte. Attendi un momento, poi connettiti di nuovo.',
 ('Notices', 'Pair the Button'): 'Associa il Button',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'):
     'Collega il Button alla Base Unit per associarlo di nuovo.',
 ('Notices', 'Disconnected from the Base Unit.'): 'Disconnesso dalla Base Unit.',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'La rete Wi-Fi %1 della Base Unit richiede la password.',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'La rete Wi-Fi %1 richiede la password.',
 ('Notices', 'A Button is plugged in.'): 'È stato collegato un Button.',
 ('Notices', 'The Button was removed.'): 'Il Button è stato rimosso.',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): 'La rete Wi-Fi di %1 è fuori portata.',
 ('Notices', 'Button problem'): 'Problema con il Button',
 ('Notices', '%1: %2'): '%1: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): 'Il file della sala riunioni è stato scaricato.',
 ('Notices', 'Close'): 'Chiudi',
 ('Notices', 'Open the File'): 'Apri il file',
 ('Notices', 'The passcode has changed. Enter the new one.'): 'Il codice è cambiato. Inserisci quello nuovo.',
 ('Notices', 'The passcode has expired.'): 'Il codice è scaduto.',
 ('Notices', 'Switch Wi-Fi?'): 'Cambiare rete Wi-Fi?',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     'Per raggiungere %1, questo computer si connette alla rete Wi-Fi della Base Unit.',
 ('Notices', 'Cancel'): 'Annulla',
 ('Notices', 'Switch'): 'Cambia',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     'Il desktop esteso richiede un driver video che non è installato.',
 ('Notices', 'The shared screen is gone.'): 'Lo schermo condiviso non è più disponibile.',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     'Lo schermo della sala non può essere visualizzato ora: troppe persone lo stanno già guardando.',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     'Presentazione rilevata: condividi la finestra della presentazione, non la visualizzazione Relatore.',
 ('Notices', 'Logging'): 'Registrazione dei log',
 ('Notices', 'Did you leave the room?'): 'Hai lasciato la sala?',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     'Sembra che tu abbia lasciato la sala riunioni. Vuoi disconnetterti dalla Base Unit?',
 ('Notices', 'No, I am here'): 'No, sono qui',
 ('Notices', 'Disconnect'): 'Disconnetti',
 ('Notices', 'Share your meeting?'): 'Condividere la riunione?',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     '%1 è in una riunione. Vuoi mostrare la riunione sullo schermo della sala?',
 ('Notices', 'Not now'): 'Non ora',
 ('Notices', 'Share'): 'Condividi',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     "Questo tipo di condivisione nell'applicazione per riunioni non può essere mostrato nella sala.",
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     "Questa finestra non può essere condivisa. Scegli un'altra finestra o condividi lo schermo.",
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     "Questa finestra è stata chiusa. Scegli un'altra finestra o condividi lo schermo.",
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     "Questa finestra è stata nascosta, quindi non viene condivisa. Scegli un'altra finestra o condividi lo schermo.",
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     'Questo schermo non è più disponibile. Scegli un altro schermo o una finestra.',
 ('Notices', 'The shared window was closed. Sharing has stopped.'):
     'La finestra condivisa è stata chiusa. La condivisione è stata interrotta.',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     'La condivisione è stata annullata nella finestra di dialogo del desktop.',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     'Il desktop ha interrotto la condivisione dello schermo. La condivisione è stata interrotta.',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     'Questo desktop non consente a Lumaportal di acquisire lo schermo. La condivisione è stata interrotta.',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'):
     'Lo schermo condiviso non è più disponibile. La condivisione è stata interrotta.',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     'La finestra condivisa è ridotta a icona. Ripristinala per mostrarla nella sala.',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     'La sala non può controllare questo computer: il desktop non lo consente.',
 ('PasscodeView', 'Enter the passcode'): 'Inserisci il codice',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'):
     'Digita le 4 cifre mostrate sullo schermo della sala.',
 ('PasscodeView', 'Type the passcode shown on the room display.'):
     'Digita il codice mostrato sullo schermo della sala.',
 ('PasscodeView', 'Cancel'): 'Annulla',
 ('PasscodeView', 'Connect'): 'Connetti',
 ('PeripheralPanel', 'In use'): 'In uso',
 ('PeripheralPanel', 'Muted'): 'Disattivato',
 ('PeripheralPanel', "In use by the room's host"): "In uso dall'host",
 ('PeripheralPanel', 'Not in use'): 'Non in uso',
 ('PeripheralPanel', 'Room devices'): 'Dispositivi della sala',
 ('PeripheralPanel', 'Camera'): 'Videocamera',
 ('PeripheralPanel', 'Speaker'): 'Altoparlante',
 ('PeripheralPanel', 'Microphone'): 'Microfono',
 ('PeripheralPanel', 'Claim host'): 'Diventa host',
 ('QObject', 'Error'): 'Errore',
 ('RoomDisplayWindow', 'Room Display'): 'Schermo della sala',
 ('SettingsView', 'Settings'): 'Impostazioni',
 ('SettingsView', 'Send anonymous usage statistics'): 'Invia statistiche di utilizzo anonime',
 ('SettingsView', 'Connect automatically to the room I am in'): 'Connetti automaticamente alla sala in cui mi trovo',
 ('SettingsView', 'Show the meetings of all my calendar accounts'):
     'Mostra le riunioni di tutti i miei account di calendario',
 ('SettingsView', 'Moderate the room display'): 'Modera lo schermo della sala',
 ('SettingsView', 'Meeting layout on the room display'): 'Layout delle riunioni sullo schermo della sala',
 ('SettingsView', 'Side by side'): 'Affiancato',
 ('SettingsView', 'Picture in picture'): "Immagine nell'immagine",
 ('SettingsView', 'Window size (the client starts again)'): 'Dimensione della finestra (il client si riavvia)',
 ('SettingsView', 'Large'): 'Grande',
 ('SettingsView', 'Small'): 'Piccola',
 ('SettingsView', 'Close'): 'Chiudi',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     'La nuova dimensione della finestra sarà applicata al prossimo avvio del client.',
 ('SmartRatingWindow', 'How well did sharing work for you?'): 'Come ha funzionato la condivisione per te?',
 ('SmartRatingWindow', '%1 of 5 stars'): '%1 su 5 stelle',
 ('SmartRatingWindow', 'Not now'): 'Non ora',
 ('SourcePicker', 'Switch to another screen or window'): "Passa a un altro schermo o a un'altra finestra",
 ('SourcePicker', 'Choose what to share'): 'Scegli cosa condividere',
 ('SourcePicker', 'Screens'): 'Schermi',
 ('SourcePicker', 'Windows'): 'Finestre',
 ('SourcePicker', 'No window to share.'): 'Nessuna finestra da condividere.',
 ('SourcePicker', 'Cancel'): 'Annulla',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     "Non ci sono finestre da scegliere. «Condividi» mostra l'intero schermo.",
 ('UIController', 'About'): 'Informazioni',
 ('UIController', 'Quit'): 'Esci',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal: connessione in corso',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal: connessione a %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal: connesso, pronto per condividere',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal: connesso a %1, pronto per condividere',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal: condivisione dello schermo',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal: condivisione dello schermo con %1',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal: codice richiesto',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal: non connesso',
 ('UserDialog', 'OK'): 'OK',
 ('WhatsNewList', 'No news for this version.'): 'Nessuna novità per questa versione.',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     'Preparazione del feedback via e-mail, attendi qualche secondo.',
 ('main', 'OK'): 'OK',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     'La registrazione dei log è attiva (livello: %1). Il file di log viene salvato in %2.',
 ('moderation', 'Moderation - '): 'Moderazione - ',
 ('moderation', 'No source available'): 'Nessuna sorgente disponibile',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     'La condivisione con %1 è in pausa. Se esci da Lumaportal, la condivisione termina.',
 ('PasscodeView', 'Meeting room: %1'):
     'Sala riunioni: %1',
 ('SourcePicker', 'Screen %1'):
     'Schermo %1',
 ('SourcePicker', 'Whole screen'):
     'Schermo intero',
 ('SourcePicker', 'Shared now'):
     'Condiviso ora',
 ('SourcePicker', 'Gone'): 'Non più disponibile',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     'Stai condividendo il desktop esteso, lo schermo a destra del tuo',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     'Non è stato possibile aggiungere il desktop esteso, quindi viene condiviso il tuo schermo.',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     'Non è stato possibile aggiungere il desktop esteso. La sala continua a mostrare il tuo schermo.',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     'Il desktop esteso è disattivato. La sala mostra di nuovo il tuo schermo.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     'Il desktop esteso è disattivato. La sala mostrerà di nuovo il tuo schermo quando riprendi.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     'Il desktop esteso non è disponibile: questo schermo non può essere ingrandito per un secondo schermo.',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     'Il desktop esteso non è disponibile su questo desktop Wayland.',
 ('Notices', 'The extended desktop is not available on this computer.'):
     'Il desktop esteso non è disponibile su questo computer.',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: condivisione del desktop esteso',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: condivisione del desktop esteso con %1',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'In attesa della finestra di dialogo del desktop: scegli lì cosa condividere.',
 ('MainView', 'You are sharing a window'):
     'Stai condividendo una finestra',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     'Il controllo remoto non è stato consentito nella finestra di dialogo del desktop',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'Questo desktop condivide solo schermi interi, non una singola finestra.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     'La condivisione della finestra «%2» con %1 è in pausa. Se esci da Lumaportal, la condivisione termina.',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     'Stai condividendo la finestra «%2» con %1. Se esci da Lumaportal, la condivisione si interrompe.',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     'La condivisione di una finestra con %1 è in pausa. Se esci da Lumaportal, la condivisione termina.',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     'Stai condividendo una finestra con %1. Se esci da Lumaportal, la condivisione si interrompe.',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     'La condivisione del desktop esteso con %1 è in pausa. Se esci da Lumaportal, la condivisione termina.',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     'Stai condividendo il desktop esteso con %1. Se esci da Lumaportal, la condivisione si interrompe.',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     "La finestra «%2» è ancora condivisa con %1. Per interrompere la condivisione, apri Lumaportal dalla sua icona nell'area di notifica.",
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     "Una finestra è ancora condivisa con %1. Per interrompere la condivisione, apri Lumaportal dalla sua icona nell'area di notifica.",
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     "Il desktop esteso è ancora condiviso con %1. Per interrompere la condivisione, apri Lumaportal dalla sua icona nell'area di notifica.",
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: condivisione di una finestra',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: condivisione di una finestra con %1',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: condivisione della finestra «%1»',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: condivisione della finestra «%2» con %1',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     'La sala non ha mostrato la sua condivisione: «%1».',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'La sala non ha mostrato la sua condivisione, per un motivo che questa versione di Lumaportal non conosce (codice %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     'Non è stato possibile salvare il file della sala riunioni in %1.',
 ('ShareStatus', 'Sharing ended'):
     'Condivisione terminata',
 ('ShareStatus', 'Starting to share …'):
     'Avvio della condivisione …',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     'La connessione con %1 si è interrotta; nuovo tentativo …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     'La connessione con %1 richiede di nuovo il codice. Inseriscilo per continuare a condividere.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     'La connessione con %1 richiede di nuovo il codice. Inseriscilo per restare connesso.',
 ('ShareStatus', 'Reconnecting'):
     'Riconnessione',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: connesso con %1, avvio della condivisione',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: connesso con %1; la sala non ha mostrato la tua condivisione',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: connesso con %1; la tua condivisione è terminata',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: la condivisione con %1 è in pausa',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: la connessione con %1 si è interrotta; nuovo tentativo',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: la connessione con %1 richiede di nuovo il codice',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     'La tua condivisione con %1 sta per iniziare. Se esci da Lumaportal, la condivisione termina.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'La connessione con %1 si è interrotta mentre condividevi. Se esci da Lumaportal, la condivisione termina quando %1 chiude la sessione, entro circa mezzo minuto.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'La connessione con %1 richiede di nuovo il codice; la tua condivisione lo attende. Se esci da Lumaportal, la condivisione termina quando %1 chiude la sessione, entro circa mezzo minuto.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     "La condivisione con %1 è in pausa. Per riprenderla o interromperla, apri Lumaportal dalla sua icona nell'area di notifica.",
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     "La tua condivisione con %1 sta per iniziare. Per interromperla, apri Lumaportal dalla sua icona nell'area di notifica.",
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     "La connessione con %1 si è interrotta; Lumaportal sta riprovando. Aprilo dalla sua icona nell'area di notifica.",
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     "La connessione con %1 richiede di nuovo il codice. Per continuare a condividere, apri Lumaportal dalla sua icona nell'area di notifica e inseriscilo.",
 ('ShareStatus', 'The room took your paused share off its display.'):
     'La sala ha tolto dal suo schermo la tua condivisione in pausa.',
 ('ShareStatus', 'The room took your share off its display.'):
     'La sala ha tolto dal suo schermo la tua condivisione.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     'La sala ha tolto dal suo schermo la tua condivisione in pausa: «%1».',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     'La sala ha tolto dal suo schermo la tua condivisione: «%1».',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     'La connessione con %1 è stata persa e la tua condivisione in pausa è terminata.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     'La connessione con %1 è stata persa e la tua condivisione è terminata.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     'La tua condivisione in pausa è terminata perché lo schermo è stato bloccato.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     'La tua condivisione è terminata perché lo schermo è stato bloccato.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     'La tua condivisione in pausa è terminata: la sua immagine non riusciva più a raggiungere %1.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     'La tua condivisione è terminata: la sua immagine non riusciva più a raggiungere %1.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'La tua condivisione in pausa è terminata perché si è passati a un desktop diverso dal tuo.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'La tua condivisione è terminata perché si è passati a un desktop diverso dal tuo.',
 ('ShareStatus', 'Your paused share ended.'):
     'La tua condivisione in pausa è terminata.',
 ('ShareStatus', 'Your share ended.'):
     'La tua condivisione è terminata.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     'La finestra condivisa è ridotta a icona. Ripristinala; la sala la mostrerà di nuovo quando riprendi.',
 ('ShareRefusalText', 'The room did not show your share.'):
     'La sala non ha mostrato la tua condivisione.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     'La tua condivisione non è iniziata: la sua immagine non è riuscita a raggiungere %1.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     'La connessione con %1 è stata persa e la tua condivisione è terminata. Verifica la rete, poi connettiti di nuovo.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     'La connessione con %1 è stata persa e la tua condivisione in pausa è terminata. Verifica la rete, poi connettiti di nuovo.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal non può avviarsi: non può tenere il suo blocco e le sue connessioni locali in una tua cartella privata (%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'La tua condivisione è terminata perché il computer è entrato in sospensione.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'La tua condivisione in pausa è terminata perché il computer è entrato in sospensione.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'La tua condivisione è terminata perché il computer è entrato in sospensione. Da allora la connessione con %1 è stata persa; connettiti di nuovo per condividere.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'La tua condivisione in pausa è terminata perché il computer è entrato in sospensione. Da allora la connessione con %1 è stata persa; connettiti di nuovo per condividere.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 ha chiuso la sessione e con essa la tua condivisione.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 ha chiuso la sessione e con essa la tua condivisione in pausa.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'Inserisci il codice per connetterti di nuovo.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     'Il codice non è stato inserito in tempo, quindi la connessione è stata interrotta. Connettiti di nuovo e inserisci il codice mostrato sullo schermo della sala.',
 ('ShareStatus', '%1 ended the session.'): '%1 ha chiuso la sessione.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     'Interruzione della condivisione: in attesa che %1 la ritiri …',
 ('ShareStatus', 'Stopping the share'):
     'Interruzione della condivisione',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: interruzione della condivisione con %1',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     'La connessione con %1 si è interrotta; si riprova a interrompere la condivisione …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     'La connessione con %1 richiede di nuovo il codice. Inseriscilo per interrompere lì la tua condivisione.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 non ha ancora ritirato la tua condivisione. Se esci da Lumaportal, può restare lì finché %1 non chiude la sessione, entro circa mezzo minuto.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'La connessione con %1 si è interrotta prima che ritirasse la tua condivisione. Se esci da Lumaportal, resta lì finché %1 non chiude la sessione, entro circa mezzo minuto.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'La connessione con %1 richiede di nuovo il codice e la tua condivisione è ancora lì: verrà ritirata appena inserisci il codice. Se esci da Lumaportal, resta lì finché %1 non chiude la sessione, entro circa mezzo minuto.',
 ('ShareStatus', 'Quit Lumaportal?'):
     'Uscire da Lumaportal?',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'La connessione con %1 si è interrotta prima che ritirasse la tua condivisione. Se ti disconnetti, resta lì finché %1 non chiude la sessione, entro circa mezzo minuto.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'La tua condivisione è ancora in %1: verrà ritirata appena inserisci il codice. Se ti disconnetti, resta lì finché %1 non chiude la sessione, entro circa mezzo minuto.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'La connessione con %1 si è interrotta mentre condividevi. Se ti disconnetti, la condivisione termina quando %1 chiude la sessione, entro circa mezzo minuto.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'La connessione con %1 richiede di nuovo il codice; la tua condivisione lo attende. Se ti disconnetti, la condivisione termina quando %1 chiude la sessione, entro circa mezzo minuto.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 non ha ancora ritirato la tua condivisione. Se ti disconnetti, può restare lì finché %1 non chiude la sessione, entro circa mezzo minuto.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 non ha tuttora ritirato la tua condivisione. Se ti disconnetti, termina lì quando %1 chiude la sessione, entro circa mezzo minuto.',
 ('ShareStatus', 'Disconnect from %1?'):
     'Disconnettersi da %1?',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 ha ritirato la tua condivisione.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     'Non sei più connesso a %1.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     'La connessione a %1 è tornata. Se ti disconnetti, la condivisione si interrompe.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'Il servizio di condivisione schermo del desktop non ha risposto. Scegli Condividi per riprovare.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'Per cinque minuti non è stato scelto nulla nella finestra di dialogo del desktop, che è stata chiusa. Scegli Condividi per scegliere di nuovo.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     'La connessione a %1 si è interrotta; nuovo tentativo in corso … Poi la finestra di dialogo del desktop chiederà di nuovo cosa condividere.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     '%1 chiede di nuovo il suo codice. Inseriscilo, poi scegli di nuovo nella finestra di dialogo del desktop cosa condividere.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     "L'immagine della tua condivisione non raggiunge più %1. %1 può mostrare la tua ultima immagine finché non chiude la sessione, entro circa mezzo minuto.",
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     "L'immagine della tua condivisione non raggiunge più %1. Se esci da Lumaportal, l'ultima immagine può restare lì finché %1 non chiude la sessione, entro circa mezzo minuto.",
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     "L'immagine della tua condivisione non raggiunge più %1. Se ti disconnetti, l'ultima immagine può restare lì finché %1 non chiude la sessione, entro circa mezzo minuto.",
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     'La tua condivisione con %1 non è iniziata: non è stato condiviso nulla.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'La finestra di dialogo del desktop è stata chiusa con la finestra: non viene condiviso nulla con %1.',
 ('ShareStatus', 'Choose again'):
     'Scegli di nuovo',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     'Condivide lo schermo, come scelto prima',
 ('ShareStatus', 'Shares a window, as chosen before'):
     'Condivide una finestra, come scelto prima',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     'Condivide la finestra «%1», come scelto prima',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'Il servizio di condivisione schermo del desktop non risponde, quindi %1 mostra la tua ultima immagine. La condivisione riprende da sola quando risponde di nuovo; Interrompi condivisione la termina.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'Il servizio di condivisione schermo del desktop non risponde, quindi %1 non mostra nulla di questo computer. Scegli Condividi per riprovare; se succede ancora, esci dalla sessione del desktop e rientra.',
 ('ShareStatus', 'Sharing stalled'):
     'Condivisione bloccata',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: %1 mostra la tua ultima immagine; il servizio di condivisione schermo del desktop non risponde',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'Il servizio di condivisione schermo del desktop non ha risposto, quindi %1 non ha mostrato nulla di questo computer. Ora risponde di nuovo: scegli Condividi per riprovare.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     'Inserisci il codice per connetterti di nuovo senza condividere.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: %1 ha chiuso la tua condivisione; inserisci il codice per connetterti di nuovo',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: %1 ha chiuso la tua condivisione; nuova connessione in corso',
}
