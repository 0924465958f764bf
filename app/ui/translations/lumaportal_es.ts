<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>Acerca de Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>Compilado el %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>Conectado a %1 (%2, versión %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Novedades</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>Todavía no se ha encontrado ninguna Base Unit cerca. Escriba arriba el nombre de la sala o la dirección.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>Este equipo no está conectado a ninguna red, por lo que no se puede encontrar ninguna Base Unit. Conéctese a la red de la sala de reuniones o escriba arriba la dirección.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>No se puede acceder a la Base Unit. Compruebe que este equipo esté conectado a la red de la sala de reuniones y que la Base Unit esté encendida, y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>La Base Unit no respondió a tiempo. Compruebe que este equipo esté conectado a la red de la sala de reuniones y que la Base Unit esté encendida, y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>La Base Unit rechazó la conexión. Compruebe la dirección que aparece en la pantalla de la sala, o espere un momento y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>Ninguna Base Unit tiene este nombre o esta dirección. Compruebe cómo está escrito o escriba la dirección que aparece en la pantalla de la sala.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>El certificado de la Base Unit no es de confianza, por lo que se detuvo la conexión. Pida a su administrador de TI que instale en este equipo la entidad de certificación de sus Base Units.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>La Base Unit cerró la conexión antes de estar lista. Vuelva a intentarlo; si sigue ocurriendo, reinicie la Base Unit.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>Se perdió la conexión con la Base Unit. Compruebe la red y vuelva a conectarse.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>El código es incorrecto. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>La dirección de esta Base Unit no se conoce en esta red. Escriba la dirección que aparece en la pantalla de la sala.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>Esta Base Unit no acepta esta versión del cliente. Actualice el cliente o la Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>La Base Unit finalizó la conexión (código %1). Vuelva a intentarlo; si sigue ocurriendo, consulte a su administrador de TI.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>No se pudo establecer la conexión con la Base Unit. Vuelva a intentarlo; si sigue ocurriendo, consulte a su administrador de TI.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>Esta Base Unit pide un tipo de código que este cliente no puede aceptar; conéctese a otra Base Unit o consulte a su administrador de TI.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>Se perdió la conexión con %1 y su uso compartido en pausa terminó. Compruebe la red y vuelva a conectarse.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>Se perdió la conexión con %1 y su uso compartido terminó. Compruebe la red y vuelva a conectarse.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>El código no se introdujo a tiempo, por lo que se detuvo la conexión. Vuelva a conectarse e introduzca el código que aparece en la pantalla de la sala.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>Conectando</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>Uso compartido en pausa</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Compartiendo</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>Se necesita el código</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>Conectarse a una sala de reuniones</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>Escriba el nombre de la sala o la dirección que aparece en la pantalla de la sala, o elija abajo una Base Unit.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>Nombre de la sala o dirección</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>Base Units cercanas</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Conectando con %1 ...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Conectando ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>El uso compartido está en pausa</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Está compartiendo su pantalla</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>Conectado y listo para compartir</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Dejar de compartir</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>Cambiar de pantalla o ventana</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Elegir una pantalla o ventana</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>Mostrar la pantalla de la sala</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>Está compartiendo una ventana: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>la sala de reuniones</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>¿Dejar de compartir y salir?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Está compartiendo su pantalla en %1. Si sale de Lumaportal, se dejará de compartir.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>Seguir compartiendo</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal sigue compartiendo</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Su pantalla se sigue mostrando en %1. Para dejar de compartir, abra Lumaportal desde su icono en el área de notificación.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>¿Reiniciar?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal se reiniciará con el nuevo tamaño de ventana. La conexión con %1 finalizará.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>El uso compartido en %1 está en pausa. Si sale de Lumaportal, terminará.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>Está compartiendo el escritorio extendido, la pantalla a la derecha de la suya</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>Esperando el diálogo del escritorio: elija allí qué compartir.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>Está compartiendo una ventana</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>Este escritorio solo comparte pantallas completas, no una sola ventana.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>El uso compartido de la ventana «%2» en %1 está en pausa. Si sale de Lumaportal, terminará.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Está compartiendo la ventana «%2» en %1. Si sale de Lumaportal, se dejará de compartir.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>El uso compartido de una ventana en %1 está en pausa. Si sale de Lumaportal, terminará.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Está compartiendo una ventana en %1. Si sale de Lumaportal, se dejará de compartir.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>El uso compartido del escritorio extendido en %1 está en pausa. Si sale de Lumaportal, terminará.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Está compartiendo el escritorio extendido en %1. Si sale de Lumaportal, se dejará de compartir.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>La ventana «%2» se sigue mostrando en %1. Para dejar de compartir, abra Lumaportal desde su icono en el área de notificación.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Una ventana se sigue mostrando en %1. Para dejar de compartir, abra Lumaportal desde su icono en el área de notificación.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>El escritorio extendido se sigue mostrando en %1. Para dejar de compartir, abra Lumaportal desde su icono en el área de notificación.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>La calidad del uso compartido es baja. Compruebe la conexión de red.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>La pantalla de la sala está llena. Pida primero a alguien que deje de compartir.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>No hay ninguna pantalla conectada a la Base Unit.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>El moderador ha iniciado la moderación.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>La moderación está activada: el moderador decide qué se muestra.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>La moderación ha finalizado.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>No se permite la grabación de pantalla para esta aplicación.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Se está usando la red cableada porque falló la conexión Wi-Fi.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>La conexión Wi-Fi ha cambiado.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>No se pudo conectar a la red Wi-Fi de la Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>La contraseña de la red Wi-Fi es incorrecta.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Ha ocurrido algo en la Base Unit (código %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>El cable de alimentación está desconectado.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>Se ha abierto la tapa.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>El equipo se ha reactivado.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>La Base Unit no respondió a tiempo.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>No se pudo conectar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Conexión perdida</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>Se perdió la conexión con el Button.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>Demasiados intentos</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>El código fue incorrecto demasiadas veces. Espere un momento y vuelva a conectarse.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Emparejar el Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Conecte el Button a la Base Unit para volver a emparejarlo.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Desconectado de la Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>La red Wi-Fi %1 de la Base Unit necesita su contraseña.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>La red Wi-Fi %1 necesita su contraseña.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>Se ha conectado un Button.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Se ha quitado el Button.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>La red Wi-Fi de %1 está fuera de alcance.</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Problema con el Button</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>Se ha descargado el archivo de la sala de reuniones.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>Abrir el archivo</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>El código ha cambiado. Introduzca el nuevo.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>El código ha caducado.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>¿Cambiar de red Wi-Fi?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>Para acceder a %1, este equipo se conectará a la red Wi-Fi de la Base Unit.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>El escritorio extendido necesita un controlador de pantalla que no está instalado.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>La pantalla compartida ya no está disponible.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>No se puede ver la pantalla de la sala ahora: demasiadas personas la están viendo.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>Se ha detectado una presentación: comparta la ventana de la presentación, no la vista del presentador.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>¿Ha salido de la sala?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>Parece que se ha alejado de la sala de reuniones. ¿Desconectarse de la Base Unit?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>No, sigo aquí</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>¿Compartir su reunión?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 está en una reunión. ¿Mostrar la reunión en la pantalla de la sala?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>Este tipo de uso compartido de la aplicación de reuniones no se puede mostrar en la sala.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>Esta ventana no se puede compartir. Elija otra ventana o comparta su pantalla.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>Se cerró la ventana compartida. Se ha dejado de compartir.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>La pantalla compartida ya no está disponible. Se ha dejado de compartir.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>La ventana compartida está minimizada. Restáurela para mostrarla en la sala.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>El uso compartido se canceló en el diálogo del escritorio.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>El escritorio detuvo el uso compartido de la pantalla. Se ha detenido el uso compartido.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>Este escritorio no permite que Lumaportal capture la pantalla. Se ha detenido el uso compartido.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>La sala no puede controlar este equipo: el escritorio no lo permite.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>No se pudo añadir el escritorio extendido, así que se comparte su pantalla.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>No se pudo añadir el escritorio extendido. La sala sigue mostrando su pantalla.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>El escritorio extendido está desactivado. La sala vuelve a mostrar su pantalla.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>El escritorio extendido no está disponible: esta pantalla no se puede ampliar para una segunda pantalla.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>El escritorio extendido no está disponible en este escritorio Wayland.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>El escritorio extendido no está disponible en este equipo.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>El control remoto no se permitió en el diálogo del escritorio</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>El escritorio extendido está desactivado. La sala vuelve a mostrar su pantalla cuando reanude.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>No se pudo guardar el archivo de la sala de reuniones en %1.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>El equipo entra en suspensión.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>El servicio de pantalla compartida del escritorio no respondió. Pulse Compartir para intentarlo de nuevo.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>No se eligió nada en el diálogo del escritorio durante cinco minutos, así que se cerró. Pulse Compartir para elegir de nuevo.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>Esta ventana se ha cerrado. Elija otra ventana o comparta su pantalla.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>Esta pantalla ya no está disponible. Elija otra pantalla o una ventana.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>Esta ventana se ha ocultado, así que no se comparte. Elija otra ventana o comparta su pantalla.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>Introduzca el código</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>Escriba los 4 dígitos que aparecen en la pantalla de la sala.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>Escriba el código que aparece en la pantalla de la sala.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>Sala de reuniones: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>En uso</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Silenciado</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>Usado por el anfitrión</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Sin usar</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>Dispositivos de la sala</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altavoz</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>Ser anfitrión</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal no puede iniciarse: no puede guardar su bloqueo ni sus conexiones locales en una carpeta privada suya (%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>Pantalla de la sala</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>Enviar estadísticas de uso anónimas</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>Conectarse automáticamente a la sala en la que estoy</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>Mostrar las reuniones de todas mis cuentas de calendario</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>Moderar la pantalla de la sala</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>Diseño de la reunión en la pantalla de la sala</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Lado a lado</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Imagen en imagen</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>Tamaño de ventana (el cliente se reinicia)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pequeño</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>El nuevo tamaño de ventana se aplicará la próxima vez que se inicie el cliente.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>La sala no mostró lo que comparte: «%1».</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>La sala no mostró lo que comparte, por un motivo que esta versión de Lumaportal no conoce (código %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>La sala no mostró lo que comparte.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>Su uso compartido no se inició: su imagen no pudo llegar a %1.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>Uso compartido terminado</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>Iniciando el uso compartido …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>Se interrumpió la conexión con %1; intentándolo de nuevo …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>La conexión con %1 vuelve a pedir el código. Introdúzcalo para seguir compartiendo.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>La conexión con %1 vuelve a pedir el código. Introdúzcalo para seguir conectado.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Reconectando</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: conectado a %1, iniciando el uso compartido</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: conectado a %1; la sala no mostró lo que comparte</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: conectado a %1; su uso compartido terminó</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: el uso compartido en %1 está en pausa</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: se interrumpió la conexión con %1; intentándolo de nuevo</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: la conexión con %1 vuelve a pedir el código</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>Su uso compartido en %1 se está iniciando. Si sale de Lumaportal, terminará.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>El uso compartido en %1 está en pausa. Para reanudarlo o detenerlo, abra Lumaportal desde su icono en el área de notificación.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Su uso compartido en %1 se está iniciando. Para detenerlo, abra Lumaportal desde su icono en el área de notificación.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>Se interrumpió la conexión con %1; Lumaportal lo está intentando de nuevo. Ábralo desde su icono en el área de notificación.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>La conexión con %1 vuelve a pedir el código. Para seguir compartiendo, abra Lumaportal desde su icono en el área de notificación e introdúzcalo.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>La sala retiró de su pantalla su uso compartido en pausa.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>La sala retiró de su pantalla su uso compartido.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>La sala retiró de su pantalla su uso compartido en pausa: «%1».</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>La sala retiró de su pantalla su uso compartido: «%1».</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>Se perdió la conexión con %1 y su uso compartido en pausa terminó.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>Se perdió la conexión con %1 y su uso compartido terminó.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>Su uso compartido en pausa terminó porque se bloqueó la pantalla.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>Su uso compartido terminó porque se bloqueó la pantalla.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>Su uso compartido en pausa terminó: su imagen ya no podía llegar a %1.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>Su uso compartido terminó: su imagen ya no podía llegar a %1.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>Su uso compartido en pausa terminó porque se cambió a un escritorio distinto del suyo.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>Su uso compartido terminó porque se cambió a un escritorio distinto del suyo.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>Su uso compartido en pausa terminó.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>Su uso compartido terminó.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>La ventana compartida está minimizada. Restáurela; la sala volverá a mostrarla cuando reanude.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Su uso compartido en pausa terminó porque el equipo entró en suspensión. Desde entonces se perdió la conexión con %1; vuelva a conectarse para compartir.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Su uso compartido terminó porque el equipo entró en suspensión. Desde entonces se perdió la conexión con %1; vuelva a conectarse para compartir.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>Su uso compartido en pausa terminó porque el equipo entró en suspensión.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>Su uso compartido terminó porque el equipo entró en suspensión.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 terminó la sesión, y con ella su uso compartido en pausa.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 terminó la sesión, y con ella su uso compartido.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>Introduzca el código para volver a conectarse.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 terminó la sesión.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>Deteniendo su uso compartido: esperando a que %1 lo retire …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>Se interrumpió la conexión con %1; reintentando detener su uso compartido …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>La conexión con %1 vuelve a pedir el código. Introdúzcalo para detener allí su uso compartido.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>Deteniendo el uso compartido</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: deteniendo su uso compartido en %1</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 aún no ha retirado su uso compartido. Si sale de Lumaportal, puede seguir allí hasta que %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Se interrumpió la conexión con %1 antes de que retirara su uso compartido. Si sale de Lumaportal, seguirá allí hasta que %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>La conexión con %1 vuelve a pedir el código y su uso compartido sigue allí: se retirará en cuanto se introduzca el código. Si sale de Lumaportal, seguirá allí hasta que %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>¿Salir de Lumaportal?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Se interrumpió la conexión con %1 antes de que retirara su uso compartido. Si se desconecta, seguirá allí hasta que %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Su uso compartido sigue en %1: se retirará en cuanto se introduzca el código. Si se desconecta, seguirá allí hasta que %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 aún no ha retirado su uso compartido. Si se desconecta, puede seguir allí hasta que %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>¿Desconectarse de %1?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Se interrumpió la conexión con %1 mientras compartía. Si sale de Lumaportal, el uso compartido terminará cuando %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>La conexión con %1 vuelve a pedir el código; su uso compartido lo espera. Si sale de Lumaportal, el uso compartido terminará cuando %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Se interrumpió la conexión con %1 mientras compartía. Si se desconecta, el uso compartido terminará cuando %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>La conexión con %1 vuelve a pedir el código; su uso compartido lo espera. Si se desconecta, el uso compartido terminará cuando %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>Ya no está conectado a %1.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 ha retirado su uso compartido.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>La conexión con %1 se ha restablecido. Si se desconecta, su uso compartido se detiene.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 todavía no ha retirado su uso compartido. Si se desconecta, termina allí cuando %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>Se interrumpió la conexión con %1; se está intentando de nuevo … Después, el diálogo del escritorio volverá a preguntar qué compartir.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1 vuelve a pedir su código. Introdúzcalo y, después, vuelva a elegir en el diálogo del escritorio qué compartir.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>La imagen de su uso compartido ya no llega a %1. %1 puede mostrar su última imagen hasta que termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>La imagen de su uso compartido ya no llega a %1. Si sale de Lumaportal, la última imagen puede seguir allí hasta que %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>La imagen de su uso compartido ya no llega a %1. Si se desconecta, la última imagen puede seguir allí hasta que %1 termine la sesión, en aproximadamente medio minuto.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>Su uso compartido en %1 no se inició: no se compartió nada.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>El diálogo del escritorio se cerró con la ventana: no se comparte nada en %1.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>El servicio de pantalla compartida del escritorio no responde, así que %1 muestra su última imagen. El uso compartido continúa por sí solo cuando vuelva a responder; Dejar de compartir lo termina.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>El servicio de pantalla compartida del escritorio no responde, así que %1 no muestra nada de este equipo. Pulse Compartir para intentarlo de nuevo; si vuelve a ocurrir, cierre la sesión del escritorio y vuelva a iniciarla.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>Uso compartido detenido</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1 muestra su última imagen; el servicio de pantalla compartida del escritorio no responde</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>Elegir de nuevo</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>Comparte una ventana, como eligió antes</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>Comparte la ventana «%1», como eligió antes</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>Comparte su pantalla, como eligió antes</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>El servicio de pantalla compartida del escritorio no respondió, así que %1 no mostró nada de este equipo. Ya responde de nuevo: pulse Compartir para intentarlo otra vez.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>Introduzca el código para volver a conectarse sin compartir.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: %1 terminó su uso compartido; introduzca el código para volver a conectarse</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: %1 terminó su uso compartido; volviendo a conectar</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>¿Qué tal le funcionó el uso compartido?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 de 5 estrellas</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ahora no</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>Cambiar a otra pantalla o ventana</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>Elegir qué compartir</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>Pantallas</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Ventanas</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>No hay ninguna ventana para compartir.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>No hay ninguna ventana para elegir. «Compartir» muestra toda su pantalla.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Pantalla %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>Compartiendo ahora</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Ya no está</translation>
    </message>
</context>
<context>
    <name>UIController</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: conectando</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: conectando con %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: conectado, listo para compartir</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: conectado a %1, listo para compartir</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: compartiendo su pantalla</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: compartiendo su pantalla en %1</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: se necesita el código</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: sin conexión</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: compartiendo el escritorio extendido</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: compartiendo el escritorio extendido en %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: compartiendo una ventana</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: compartiendo una ventana en %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: compartiendo la ventana «%1»</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: compartiendo la ventana «%2» en %1</translation>
    </message>
</context>
<context>
    <name>UserDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>WhatsNewList</name>
    <message>
        <source>No news for this version.</source>
        <translation>No hay novedades en esta versión.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>Preparando los comentarios por correo electrónico. Espere unos segundos.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>message shown at application startup</name>
    <message>
        <source>Logging is enabled (level: %1). Log file is saved to %2.</source>
        <translation>El registro está activado (nivel: %1). El archivo de registro se guarda en %2.</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>Moderación - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>No hay ninguna fuente disponible</translation>
    </message>
</context>
</TS>
