# Spanish texts of the user interface (every message), keyed by (context, source).
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'Acerca de Lumaportal',
 ('AboutView', 'Version %1'): 'Versión %1',
 ('AboutView', 'Built on %1'): 'Compilado el %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): 'Conectado a %1 (%2, versión %3)',
 ('AboutView', "What's New"): 'Novedades',
 ('AboutView', 'Close'): 'Cerrar',
 ('AboutView', 'Settings'): 'Configuración',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     'Todavía no se ha encontrado ninguna Base Unit cerca. Escriba arriba el nombre de la sala o la dirección.',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     'Este equipo no está conectado a ninguna red, por lo que no se puede encontrar ninguna Base Unit. Conéctese a la red de la sala de reuniones o escriba arriba la dirección.',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'No se puede acceder a la Base Unit. Compruebe que este equipo esté conectado a la red de la sala de reuniones y que la Base Unit esté encendida, y vuelva a intentarlo.',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'La Base Unit no respondió a tiempo. Compruebe que este equipo esté conectado a la red de la sala de reuniones y que la Base Unit esté encendida, y vuelva a intentarlo.',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'La Base Unit rechazó la conexión. Compruebe la dirección que aparece en la pantalla de la sala, o espere un momento y vuelva a intentarlo.',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     'Ninguna Base Unit tiene este nombre o esta dirección. Compruebe cómo está escrito o escriba la dirección que aparece en la pantalla de la sala.',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'El certificado de la Base Unit no es de confianza, por lo que se detuvo la conexión. Pida a su administrador de TI que instale en este equipo la entidad de certificación de sus Base Units.',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'La Base Unit cerró la conexión antes de estar lista. Vuelva a intentarlo; si sigue ocurriendo, reinicie la Base Unit.',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'Se perdió la conexión con la Base Unit. Compruebe la red y vuelva a conectarse.',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): 'El código es incorrecto. Inténtelo de nuevo.',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     'La dirección de esta Base Unit no se conoce en esta red. Escriba la dirección que aparece en la pantalla de la sala.',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     'Esta Base Unit no acepta esta versión del cliente. Actualice el cliente o la Base Unit.',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     'Esta Base Unit pide un tipo de código que este cliente no puede aceptar; conéctese a otra Base Unit o consulte a su administrador de TI.',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'La Base Unit finalizó la conexión (código %1). Vuelva a intentarlo; si sigue ocurriendo, consulte a su administrador de TI.',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'No se pudo establecer la conexión con la Base Unit. Vuelva a intentarlo; si sigue ocurriendo, consulte a su administrador de TI.',
 ('MainView', 'Connecting'): 'Conectando',
 ('MainView', 'Connected'): 'Conectado',
 ('MainView', 'Sharing paused'): 'Uso compartido en pausa',
 ('MainView', 'Sharing'): 'Compartiendo',
 ('MainView', 'Passcode needed'): 'Se necesita el código',
 ('MainView', 'Not connected'): 'Sin conexión',
 ('MainView', 'About'): 'Acerca de',
 ('MainView', 'Connect to a meeting room'): 'Conectarse a una sala de reuniones',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     'Escriba el nombre de la sala o la dirección que aparece en la pantalla de la sala, o elija abajo una Base Unit.',
 ('MainView', 'Room name or address'): 'Nombre de la sala o dirección',
 ('MainView', 'Connect'): 'Conectar',
 ('MainView', 'Base Units nearby'): 'Base Units cercanas',
 ('MainView', 'Connecting to %1 ...'): 'Conectando con %1 ...',
 ('MainView', 'Connecting ...'): 'Conectando ...',
 ('MainView', 'Cancel'): 'Cancelar',
 ('MainView', 'Sharing is paused'): 'El uso compartido está en pausa',
 ('MainView', 'You are sharing your screen'): 'Está compartiendo su pantalla',
 ('MainView', 'Connected and ready to share'): 'Conectado y listo para compartir',
 ('MainView', 'Share'): 'Compartir',
 ('MainView', 'Stop'): 'Dejar de compartir',
 ('MainView', 'Resume'): 'Reanudar',
 ('MainView', 'Pause'): 'Pausa',
 ('MainView', 'Switch screen or window'): 'Cambiar de pantalla o ventana',
 ('MainView', 'Choose a screen or window'): 'Elegir una pantalla o ventana',
 ('MainView', 'Show the room display'): 'Mostrar la pantalla de la sala',
 ('MainView', 'Disconnect'): 'Desconectar',
 ('MainView', 'You are sharing a window: %1'): 'Está compartiendo una ventana: %1',
 ('MainView', 'the meeting room'): 'la sala de reuniones',
 ('MainView', 'Stop sharing and quit?'): '¿Dejar de compartir y salir?',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     'Está compartiendo su pantalla en %1. Si sale de Lumaportal, se dejará de compartir.',
 ('MainView', 'Keep sharing'): 'Seguir compartiendo',
 ('MainView', 'Quit'): 'Salir',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal sigue compartiendo',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Su pantalla se sigue mostrando en %1. Para dejar de compartir, abra Lumaportal desde su icono en el área de notificación.',
 ('MainView', 'Start again?'): '¿Reiniciar?',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal se reiniciará con el nuevo tamaño de ventana. La conexión con %1 finalizará.',
 ('MainView', 'Start again'): 'Reiniciar',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     'La calidad del uso compartido es baja. Compruebe la conexión de red.',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     'La pantalla de la sala está llena. Pida primero a alguien que deje de compartir.',
 ('Notices', 'No display is attached to the Base Unit.'): 'No hay ninguna pantalla conectada a la Base Unit.',
 ('Notices', 'The moderator has started moderation.'): 'El moderador ha iniciado la moderación.',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'):
     'La moderación está activada: el moderador decide qué se muestra.',
 ('Notices', 'Moderation has ended.'): 'La moderación ha finalizado.',
 ('Notices', 'Screen recording is not allowed for this application.'):
     'No se permite la grabación de pantalla para esta aplicación.',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'Se está usando la red cableada porque falló la conexión Wi-Fi.',
 ('Notices', 'The Wi-Fi connection changed.'): 'La conexión Wi-Fi ha cambiado.',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'):
     'No se pudo conectar a la red Wi-Fi de la Base Unit.',
 ('Notices', 'The Wi-Fi password is wrong.'): 'La contraseña de la red Wi-Fi es incorrecta.',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'Ha ocurrido algo en la Base Unit (código %1).',
 ('Notices', 'The power cable is unplugged.'): 'El cable de alimentación está desconectado.',
 ('Notices', 'The lid was opened.'): 'Se ha abierto la tapa.',
 ('Notices', 'The computer goes to sleep.'): 'El equipo entra en suspensión.',
 ('Notices', 'The computer woke up.'): 'El equipo se ha reactivado.',
 ('Notices', 'The Base Unit did not answer in time.'): 'La Base Unit no respondió a tiempo.',
 ('Notices', 'Could not connect'): 'No se pudo conectar',
 ('Notices', 'OK'): 'Aceptar',
 ('Notices', 'Connection lost'): 'Conexión perdida',
 ('Notices', 'The connection to the Button was lost.'): 'Se perdió la conexión con el Button.',
 ('Notices', 'Too many attempts'): 'Demasiados intentos',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     'El código fue incorrecto demasiadas veces. Espere un momento y vuelva a conectarse.',
 ('Notices', 'Pair the Button'): 'Emparejar el Button',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'):
     'Conecte el Button a la Base Unit para volver a emparejarlo.',
 ('Notices', 'Disconnected from the Base Unit.'): 'Desconectado de la Base Unit.',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'La red Wi-Fi %1 de la Base Unit necesita su contraseña.',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'La red Wi-Fi %1 necesita su contraseña.',
 ('Notices', 'A Button is plugged in.'): 'Se ha conectado un Button.',
 ('Notices', 'The Button was removed.'): 'Se ha quitado el Button.',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): 'La red Wi-Fi de %1 está fuera de alcance.',
 ('Notices', 'Button problem'): 'Problema con el Button',
 ('Notices', '%1: %2'): '%1: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): 'Se ha descargado el archivo de la sala de reuniones.',
 ('Notices', 'Close'): 'Cerrar',
 ('Notices', 'Open the File'): 'Abrir el archivo',
 ('Notices', 'The passcode has changed. Enter the new one.'): 'El código ha cambiado. Introduzca el nuevo.',
 ('Notices', 'The passcode has expired.'): 'El código ha caducado.',
 ('Notices', 'Switch Wi-Fi?'): '¿Cambiar de red Wi-Fi?',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     'Para acceder a %1, este equipo se conectará a la red Wi-Fi de la Base Unit.',
 ('Notices', 'Cancel'): 'Cancelar',
 ('Notices', 'Switch'): 'Cambiar',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     'El escritorio extendido necesita un controlador de pantalla que no está instalado.',
 ('Notices', 'The shared screen is gone.'): 'La pantalla compartida ya no está disponible.',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     'No se puede ver la pantalla de la sala ahora: demasiadas personas la están viendo.',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     'Se ha detectado una presentación: comparta la ventana de la presentación, no la vista del presentador.',
 ('Notices', 'Logging'): 'Registro',
 ('Notices', 'Did you leave the room?'): '¿Ha salido de la sala?',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     'Parece que se ha alejado de la sala de reuniones. ¿Desconectarse de la Base Unit?',
 ('Notices', 'No, I am here'): 'No, sigo aquí',
 ('Notices', 'Disconnect'): 'Desconectar',
 ('Notices', 'Share your meeting?'): '¿Compartir su reunión?',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     '%1 está en una reunión. ¿Mostrar la reunión en la pantalla de la sala?',
 ('Notices', 'Not now'): 'Ahora no',
 ('Notices', 'Share'): 'Compartir',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     'Este tipo de uso compartido de la aplicación de reuniones no se puede mostrar en la sala.',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     'Esta ventana no se puede compartir. Elija otra ventana o comparta su pantalla.',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     'Esta ventana se ha cerrado. Elija otra ventana o comparta su pantalla.',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     'Esta ventana se ha ocultado, así que no se comparte. Elija otra ventana o comparta su pantalla.',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     'Esta pantalla ya no está disponible. Elija otra pantalla o una ventana.',
 ('Notices', 'The shared window was closed. Sharing has stopped.'):
     'Se cerró la ventana compartida. Se ha dejado de compartir.',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     'El uso compartido se canceló en el diálogo del escritorio.',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     'El escritorio detuvo el uso compartido de la pantalla. Se ha detenido el uso compartido.',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     'Este escritorio no permite que Lumaportal capture la pantalla. Se ha detenido el uso compartido.',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'):
     'La pantalla compartida ya no está disponible. Se ha dejado de compartir.',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     'La ventana compartida está minimizada. Restáurela para mostrarla en la sala.',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     'La sala no puede controlar este equipo: el escritorio no lo permite.',
 ('PasscodeView', 'Enter the passcode'): 'Introduzca el código',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'):
     'Escriba los 4 dígitos que aparecen en la pantalla de la sala.',
 ('PasscodeView', 'Type the passcode shown on the room display.'):
     'Escriba el código que aparece en la pantalla de la sala.',
 ('PasscodeView', 'Cancel'): 'Cancelar',
 ('PasscodeView', 'Connect'): 'Conectar',
 ('PeripheralPanel', 'In use'): 'En uso',
 ('PeripheralPanel', 'Muted'): 'Silenciado',
 ('PeripheralPanel', "In use by the room's host"): 'Usado por el anfitrión',
 ('PeripheralPanel', 'Not in use'): 'Sin usar',
 ('PeripheralPanel', 'Room devices'): 'Dispositivos de la sala',
 ('PeripheralPanel', 'Camera'): 'Cámara',
 ('PeripheralPanel', 'Speaker'): 'Altavoz',
 ('PeripheralPanel', 'Microphone'): 'Micrófono',
 ('PeripheralPanel', 'Claim host'): 'Ser anfitrión',
 ('QObject', 'Error'): 'Error',
 ('RoomDisplayWindow', 'Room Display'): 'Pantalla de la sala',
 ('SettingsView', 'Settings'): 'Configuración',
 ('SettingsView', 'Send anonymous usage statistics'): 'Enviar estadísticas de uso anónimas',
 ('SettingsView', 'Connect automatically to the room I am in'):
     'Conectarse automáticamente a la sala en la que estoy',
 ('SettingsView', 'Show the meetings of all my calendar accounts'):
     'Mostrar las reuniones de todas mis cuentas de calendario',
 ('SettingsView', 'Moderate the room display'): 'Moderar la pantalla de la sala',
 ('SettingsView', 'Meeting layout on the room display'): 'Diseño de la reunión en la pantalla de la sala',
 ('SettingsView', 'Side by side'): 'Lado a lado',
 ('SettingsView', 'Picture in picture'): 'Imagen en imagen',
 ('SettingsView', 'Window size (the client starts again)'): 'Tamaño de ventana (el cliente se reinicia)',
 ('SettingsView', 'Large'): 'Grande',
 ('SettingsView', 'Small'): 'Pequeño',
 ('SettingsView', 'Close'): 'Cerrar',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     'El nuevo tamaño de ventana se aplicará la próxima vez que se inicie el cliente.',
 ('SmartRatingWindow', 'How well did sharing work for you?'): '¿Qué tal le funcionó el uso compartido?',
 ('SmartRatingWindow', '%1 of 5 stars'): '%1 de 5 estrellas',
 ('SmartRatingWindow', 'Not now'): 'Ahora no',
 ('SourcePicker', 'Switch to another screen or window'): 'Cambiar a otra pantalla o ventana',
 ('SourcePicker', 'Choose what to share'): 'Elegir qué compartir',
 ('SourcePicker', 'Screens'): 'Pantallas',
 ('SourcePicker', 'Windows'): 'Ventanas',
 ('SourcePicker', 'No window to share.'): 'No hay ninguna ventana para compartir.',
 ('SourcePicker', 'Cancel'): 'Cancelar',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     'No hay ninguna ventana para elegir. «Compartir» muestra toda su pantalla.',
 ('UIController', 'About'): 'Acerca de',
 ('UIController', 'Quit'): 'Salir',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal: conectando',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal: conectando con %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal: conectado, listo para compartir',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal: conectado a %1, listo para compartir',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal: compartiendo su pantalla',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal: compartiendo su pantalla en %1',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal: se necesita el código',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal: sin conexión',
 ('UserDialog', 'OK'): 'Aceptar',
 ('WhatsNewList', 'No news for this version.'): 'No hay novedades en esta versión.',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     'Preparando los comentarios por correo electrónico. Espere unos segundos.',
 ('main', 'OK'): 'Aceptar',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     'El registro está activado (nivel: %1). El archivo de registro se guarda en %2.',
 ('moderation', 'Moderation - '): 'Moderación - ',
 ('moderation', 'No source available'): 'No hay ninguna fuente disponible',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     'El uso compartido en %1 está en pausa. Si sale de Lumaportal, terminará.',
 ('PasscodeView', 'Meeting room: %1'):
     'Sala de reuniones: %1',
 ('SourcePicker', 'Screen %1'):
     'Pantalla %1',
 ('SourcePicker', 'Whole screen'):
     'Pantalla completa',
 ('SourcePicker', 'Shared now'):
     'Compartiendo ahora',
 ('SourcePicker', 'Gone'): 'Ya no está',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     'Está compartiendo el escritorio extendido, la pantalla a la derecha de la suya',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     'No se pudo añadir el escritorio extendido, así que se comparte su pantalla.',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     'No se pudo añadir el escritorio extendido. La sala sigue mostrando su pantalla.',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     'El escritorio extendido está desactivado. La sala vuelve a mostrar su pantalla.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     'El escritorio extendido está desactivado. La sala vuelve a mostrar su pantalla cuando reanude.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     'El escritorio extendido no está disponible: esta pantalla no se puede ampliar para una segunda pantalla.',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     'El escritorio extendido no está disponible en este escritorio Wayland.',
 ('Notices', 'The extended desktop is not available on this computer.'):
     'El escritorio extendido no está disponible en este equipo.',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: compartiendo el escritorio extendido',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: compartiendo el escritorio extendido en %1',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'Esperando el diálogo del escritorio: elija allí qué compartir.',
 ('MainView', 'You are sharing a window'):
     'Está compartiendo una ventana',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     'El control remoto no se permitió en el diálogo del escritorio',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'Este escritorio solo comparte pantallas completas, no una sola ventana.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     'El uso compartido de la ventana «%2» en %1 está en pausa. Si sale de Lumaportal, terminará.',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     'Está compartiendo la ventana «%2» en %1. Si sale de Lumaportal, se dejará de compartir.',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     'El uso compartido de una ventana en %1 está en pausa. Si sale de Lumaportal, terminará.',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     'Está compartiendo una ventana en %1. Si sale de Lumaportal, se dejará de compartir.',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     'El uso compartido del escritorio extendido en %1 está en pausa. Si sale de Lumaportal, terminará.',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     'Está compartiendo el escritorio extendido en %1. Si sale de Lumaportal, se dejará de compartir.',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'La ventana «%2» se sigue mostrando en %1. Para dejar de compartir, abra Lumaportal desde su icono en el área de notificación.',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Una ventana se sigue mostrando en %1. Para dejar de compartir, abra Lumaportal desde su icono en el área de notificación.',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'El escritorio extendido se sigue mostrando en %1. Para dejar de compartir, abra Lumaportal desde su icono en el área de notificación.',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: compartiendo una ventana',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: compartiendo una ventana en %1',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: compartiendo la ventana «%1»',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: compartiendo la ventana «%2» en %1',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     'La sala no mostró lo que comparte: «%1».',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'La sala no mostró lo que comparte, por un motivo que esta versión de Lumaportal no conoce (código %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     'No se pudo guardar el archivo de la sala de reuniones en %1.',
 ('ShareStatus', 'Sharing ended'):
     'Uso compartido terminado',
 ('ShareStatus', 'Starting to share …'):
     'Iniciando el uso compartido …',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     'Se interrumpió la conexión con %1; intentándolo de nuevo …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     'La conexión con %1 vuelve a pedir el código. Introdúzcalo para seguir compartiendo.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     'La conexión con %1 vuelve a pedir el código. Introdúzcalo para seguir conectado.',
 ('ShareStatus', 'Reconnecting'):
     'Reconectando',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: conectado a %1, iniciando el uso compartido',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: conectado a %1; la sala no mostró lo que comparte',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: conectado a %1; su uso compartido terminó',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: el uso compartido en %1 está en pausa',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: se interrumpió la conexión con %1; intentándolo de nuevo',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: la conexión con %1 vuelve a pedir el código',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     'Su uso compartido en %1 se está iniciando. Si sale de Lumaportal, terminará.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Se interrumpió la conexión con %1 mientras compartía. Si sale de Lumaportal, el uso compartido terminará cuando %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'La conexión con %1 vuelve a pedir el código; su uso compartido lo espera. Si sale de Lumaportal, el uso compartido terminará cuando %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     'El uso compartido en %1 está en pausa. Para reanudarlo o detenerlo, abra Lumaportal desde su icono en el área de notificación.',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     'Su uso compartido en %1 se está iniciando. Para detenerlo, abra Lumaportal desde su icono en el área de notificación.',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     'Se interrumpió la conexión con %1; Lumaportal lo está intentando de nuevo. Ábralo desde su icono en el área de notificación.',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     'La conexión con %1 vuelve a pedir el código. Para seguir compartiendo, abra Lumaportal desde su icono en el área de notificación e introdúzcalo.',
 ('ShareStatus', 'The room took your paused share off its display.'):
     'La sala retiró de su pantalla su uso compartido en pausa.',
 ('ShareStatus', 'The room took your share off its display.'):
     'La sala retiró de su pantalla su uso compartido.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     'La sala retiró de su pantalla su uso compartido en pausa: «%1».',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     'La sala retiró de su pantalla su uso compartido: «%1».',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     'Se perdió la conexión con %1 y su uso compartido en pausa terminó.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     'Se perdió la conexión con %1 y su uso compartido terminó.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     'Su uso compartido en pausa terminó porque se bloqueó la pantalla.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     'Su uso compartido terminó porque se bloqueó la pantalla.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     'Su uso compartido en pausa terminó: su imagen ya no podía llegar a %1.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     'Su uso compartido terminó: su imagen ya no podía llegar a %1.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'Su uso compartido en pausa terminó porque se cambió a un escritorio distinto del suyo.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'Su uso compartido terminó porque se cambió a un escritorio distinto del suyo.',
 ('ShareStatus', 'Your paused share ended.'):
     'Su uso compartido en pausa terminó.',
 ('ShareStatus', 'Your share ended.'):
     'Su uso compartido terminó.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     'La ventana compartida está minimizada. Restáurela; la sala volverá a mostrarla cuando reanude.',
 ('ShareRefusalText', 'The room did not show your share.'):
     'La sala no mostró lo que comparte.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     'Su uso compartido no se inició: su imagen no pudo llegar a %1.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     'Se perdió la conexión con %1 y su uso compartido terminó. Compruebe la red y vuelva a conectarse.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     'Se perdió la conexión con %1 y su uso compartido en pausa terminó. Compruebe la red y vuelva a conectarse.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal no puede iniciarse: no puede guardar su bloqueo ni sus conexiones locales en una carpeta privada suya (%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'Su uso compartido terminó porque el equipo entró en suspensión.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'Su uso compartido en pausa terminó porque el equipo entró en suspensión.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Su uso compartido terminó porque el equipo entró en suspensión. Desde entonces se perdió la conexión con %1; vuelva a conectarse para compartir.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Su uso compartido en pausa terminó porque el equipo entró en suspensión. Desde entonces se perdió la conexión con %1; vuelva a conectarse para compartir.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 terminó la sesión, y con ella su uso compartido.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 terminó la sesión, y con ella su uso compartido en pausa.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'Introduzca el código para volver a conectarse.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     'El código no se introdujo a tiempo, por lo que se detuvo la conexión. Vuelva a conectarse e introduzca el código que aparece en la pantalla de la sala.',
 ('ShareStatus', '%1 ended the session.'): '%1 terminó la sesión.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     'Deteniendo su uso compartido: esperando a que %1 lo retire …',
 ('ShareStatus', 'Stopping the share'):
     'Deteniendo el uso compartido',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: deteniendo su uso compartido en %1',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     'Se interrumpió la conexión con %1; reintentando detener su uso compartido …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     'La conexión con %1 vuelve a pedir el código. Introdúzcalo para detener allí su uso compartido.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 aún no ha retirado su uso compartido. Si sale de Lumaportal, puede seguir allí hasta que %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Se interrumpió la conexión con %1 antes de que retirara su uso compartido. Si sale de Lumaportal, seguirá allí hasta que %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'La conexión con %1 vuelve a pedir el código y su uso compartido sigue allí: se retirará en cuanto se introduzca el código. Si sale de Lumaportal, seguirá allí hasta que %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', 'Quit Lumaportal?'):
     '¿Salir de Lumaportal?',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Se interrumpió la conexión con %1 antes de que retirara su uso compartido. Si se desconecta, seguirá allí hasta que %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Su uso compartido sigue en %1: se retirará en cuanto se introduzca el código. Si se desconecta, seguirá allí hasta que %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Se interrumpió la conexión con %1 mientras compartía. Si se desconecta, el uso compartido terminará cuando %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'La conexión con %1 vuelve a pedir el código; su uso compartido lo espera. Si se desconecta, el uso compartido terminará cuando %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 aún no ha retirado su uso compartido. Si se desconecta, puede seguir allí hasta que %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 todavía no ha retirado su uso compartido. Si se desconecta, termina allí cuando %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', 'Disconnect from %1?'):
     '¿Desconectarse de %1?',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 ha retirado su uso compartido.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     'Ya no está conectado a %1.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     'La conexión con %1 se ha restablecido. Si se desconecta, su uso compartido se detiene.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'El servicio de pantalla compartida del escritorio no respondió. Pulse Compartir para intentarlo de nuevo.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'No se eligió nada en el diálogo del escritorio durante cinco minutos, así que se cerró. Pulse Compartir para elegir de nuevo.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     'Se interrumpió la conexión con %1; se está intentando de nuevo … Después, el diálogo del escritorio volverá a preguntar qué compartir.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     '%1 vuelve a pedir su código. Introdúzcalo y, después, vuelva a elegir en el diálogo del escritorio qué compartir.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     'La imagen de su uso compartido ya no llega a %1. %1 puede mostrar su última imagen hasta que termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     'La imagen de su uso compartido ya no llega a %1. Si sale de Lumaportal, la última imagen puede seguir allí hasta que %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     'La imagen de su uso compartido ya no llega a %1. Si se desconecta, la última imagen puede seguir allí hasta que %1 termine la sesión, en aproximadamente medio minuto.',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     'Su uso compartido en %1 no se inició: no se compartió nada.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'El diálogo del escritorio se cerró con la ventana: no se comparte nada en %1.',
 ('ShareStatus', 'Choose again'):
     'Elegir de nuevo',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     'Comparte su pantalla, como eligió antes',
 ('ShareStatus', 'Shares a window, as chosen before'):
     'Comparte una ventana, como eligió antes',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     'Comparte la ventana «%1», como eligió antes',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'El servicio de pantalla compartida del escritorio no responde, así que %1 muestra su última imagen. El uso compartido continúa por sí solo cuando vuelva a responder; Dejar de compartir lo termina.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'El servicio de pantalla compartida del escritorio no responde, así que %1 no muestra nada de este equipo. Pulse Compartir para intentarlo de nuevo; si vuelve a ocurrir, cierre la sesión del escritorio y vuelva a iniciarla.',
 ('ShareStatus', 'Sharing stalled'):
     'Uso compartido detenido',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: %1 muestra su última imagen; el servicio de pantalla compartida del escritorio no responde',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'El servicio de pantalla compartida del escritorio no respondió, así que %1 no mostró nada de este equipo. Ya responde de nuevo: pulse Compartir para intentarlo otra vez.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     'Introduzca el código para volver a conectarse sin compartir.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: %1 terminó su uso compartido; introduzca el código para volver a conectarse',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: %1 terminó su uso compartido; volviendo a conectar',
}
