<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>Acerca do Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>Compilado em %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>Ligado a %1 (%2, versão %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Novidades</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>Ainda não foi encontrada nenhuma Base Unit por perto. Escreva acima o nome da sala ou o endereço.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>Este computador não está ligado a nenhuma rede, por isso não é possível encontrar nenhuma Base Unit. Ligue-se à rede da sala de reuniões ou escreva acima o endereço.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Não é possível contactar a Base Unit. Verifique se este computador está na rede da sala de reuniões e se a Base Unit está ligada e, em seguida, tente novamente.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>A Base Unit não respondeu a tempo. Verifique se este computador está na rede da sala de reuniões e se a Base Unit está ligada e, em seguida, tente novamente.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>A Base Unit recusou a ligação. Verifique o endereço apresentado no ecrã da sala ou aguarde um momento e tente novamente.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>Nenhuma Base Unit tem este nome ou este endereço. Verifique a ortografia ou escreva o endereço apresentado no ecrã da sala.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>O certificado da Base Unit não é fidedigno, por isso a ligação foi interrompida. Peça ao administrador de TI que instale neste computador a autoridade de certificação das suas Base Units.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>A Base Unit fechou a ligação antes de estar pronta. Tente novamente; se continuar a acontecer, reinicie a Base Unit.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>Perdeu-se a ligação à Base Unit. Verifique a rede e volte a ligar.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>O código está errado. Tente novamente.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>O endereço desta Base Unit não é conhecido nesta rede. Escreva o endereço apresentado no ecrã da sala.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>Esta Base Unit não aceita esta versão do cliente. Atualize o cliente ou a Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>A Base Unit terminou a ligação (código %1). Tente novamente; se continuar a acontecer, contacte o administrador de TI.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>A ligação à Base Unit falhou. Tente novamente; se continuar a acontecer, contacte o administrador de TI.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>Esta Base Unit pede um tipo de código que este cliente não consegue aceitar; ligue-se a outra Base Unit ou contacte o administrador de TI.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>A ligação com %1 perdeu-se e a sua partilha em pausa terminou. Verifique a rede e volte a ligar.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>A ligação com %1 perdeu-se e a sua partilha terminou. Verifique a rede e volte a ligar.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>O código não foi introduzido a tempo, por isso a ligação foi interrompida. Volte a ligar e introduza o código apresentado no ecrã da sala.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>A ligar</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>Partilha em pausa</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>A partilhar</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>Código necessário</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Sem ligação</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>Ligar a uma sala de reuniões</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>Escreva o nome da sala ou o endereço apresentado no ecrã da sala, ou escolha abaixo uma Base Unit.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>Nome da sala ou endereço</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>Base Units próximas</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>A ligar a %1 ...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>A ligar ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>A partilha está em pausa</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Está a partilhar o seu ecrã</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>Ligado e pronto para partilhar</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partilhar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar partilha</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Retomar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>Mudar de ecrã ou janela</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Escolher um ecrã ou janela</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>Mostrar o ecrã da sala</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>Está a partilhar uma janela: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>a sala de reuniões</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>Parar a partilha e sair?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Está a partilhar o seu ecrã com %1. Se sair do Lumaportal, a partilha termina.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>Continuar a partilhar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>O Lumaportal continua a partilhar</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>O seu ecrã continua a ser partilhado com %1. Para parar a partilha, abra o Lumaportal a partir do ícone na área de notificação.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>Reiniciar?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>O Lumaportal reinicia com o novo tamanho de janela. A ligação com %1 termina.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>A partilha com %1 está em pausa. Se sair do Lumaportal, a partilha termina.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>Está a partilhar o ambiente de trabalho expandido, o ecrã à direita do seu</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>À espera da caixa de diálogo do ambiente de trabalho: escolha aí o que partilhar.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>Está a partilhar uma janela</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>Este ambiente de trabalho só partilha ecrãs inteiros, não uma única janela.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>A partilha da janela «%2» com %1 está em pausa. Se sair do Lumaportal, a partilha termina.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Está a partilhar a janela «%2» com %1. Se sair do Lumaportal, a partilha termina.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>A partilha de uma janela com %1 está em pausa. Se sair do Lumaportal, a partilha termina.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Está a partilhar uma janela com %1. Se sair do Lumaportal, a partilha termina.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>A partilha do ambiente de trabalho expandido com %1 está em pausa. Se sair do Lumaportal, a partilha termina.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Está a partilhar o ambiente de trabalho expandido com %1. Se sair do Lumaportal, a partilha termina.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>A janela «%2» continua a ser partilhada com %1. Para parar a partilha, abra o Lumaportal a partir do ícone na área de notificação.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Uma janela continua a ser partilhada com %1. Para parar a partilha, abra o Lumaportal a partir do ícone na área de notificação.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>O ambiente de trabalho expandido continua a ser partilhado com %1. Para parar a partilha, abra o Lumaportal a partir do ícone na área de notificação.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>A qualidade da partilha é fraca. Verifique a ligação de rede.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>O ecrã da sala está cheio. Peça primeiro a alguém que pare de partilhar.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>Não há nenhum ecrã ligado à Base Unit.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>O moderador iniciou a moderação.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>A moderação está ativa: o moderador decide o que é mostrado.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>A moderação terminou.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>A gravação do ecrã não é permitida para esta aplicação.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Está a ser utilizada a rede com fios porque a ligação Wi-Fi falhou.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>A ligação Wi-Fi mudou.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Não foi possível ligar à rede Wi-Fi da Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>A palavra-passe da rede Wi-Fi está errada.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Ocorreu um evento na Base Unit (código %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>O cabo de alimentação está desligado.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>A tampa foi aberta.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>O computador saiu da suspensão.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>A Base Unit não respondeu a tempo.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Não foi possível ligar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Ligação perdida</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>Perdeu-se a ligação ao Button.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>Demasiadas tentativas</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>Foi introduzido um código errado demasiadas vezes. Aguarde um momento e volte a ligar.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Emparelhar o Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Insira o Button na Base Unit para o emparelhar novamente.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Desligado da Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>A rede Wi-Fi %1 da Base Unit precisa da palavra-passe.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>A rede Wi-Fi %1 precisa da palavra-passe.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>Foi inserido um Button.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>O Button foi removido.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>A rede Wi-Fi de %1 está fora de alcance.</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Problema com o Button</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>O ficheiro da sala de reuniões foi transferido.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>Abrir o ficheiro</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>O código mudou. Introduza o novo código.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>O código expirou.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>Mudar de rede Wi-Fi?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>Para chegar a %1, este computador liga-se à rede Wi-Fi da Base Unit.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Mudar</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>O ambiente de trabalho expandido precisa de um controlador de ecrã que não está instalado.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>O ecrã partilhado já não está disponível.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>Não é possível ver o ecrã da sala agora: demasiadas pessoas já o estão a ver.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>Apresentação detetada: partilhe a janela da apresentação, não a vista do apresentador.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Registo</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>Saiu da sala?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>Parece que se afastou da sala de reuniões. Desligar da Base Unit?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>Não, estou aqui</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>Partilhar a sua reunião?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 está numa reunião. Mostrar a reunião no ecrã da sala?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Agora não</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partilhar</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>Este tipo de partilha na aplicação de reuniões não pode ser mostrado na sala.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>Não é possível partilhar esta janela. Escolha outra janela ou partilhe o seu ecrã.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>A janela partilhada foi fechada. A partilha terminou.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>O ecrã partilhado já não está disponível. A partilha terminou.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>A janela partilhada está minimizada. Restaure-a para a mostrar na sala.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>A partilha foi cancelada na caixa de diálogo do ambiente de trabalho.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>O ambiente de trabalho parou a partilha do ecrã. A partilha parou.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>Este ambiente de trabalho não permite que o Lumaportal capture o ecrã. A partilha parou.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>A sala não pode controlar este computador: o ambiente de trabalho não o permite.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>Não foi possível adicionar o ambiente de trabalho expandido, por isso o seu ecrã é partilhado.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>Não foi possível adicionar o ambiente de trabalho expandido. A sala continua a mostrar o seu ecrã.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>O ambiente de trabalho expandido está desligado. A sala volta a mostrar o seu ecrã.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>O ambiente de trabalho expandido não está disponível: este ecrã não pode ser aumentado para um segundo ecrã.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>O ambiente de trabalho expandido não está disponível neste ambiente de trabalho Wayland.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>O ambiente de trabalho expandido não está disponível neste computador.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>O controlo remoto não foi permitido na caixa de diálogo do ambiente de trabalho</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>O ambiente de trabalho expandido está desligado. A sala volta a mostrar o seu ecrã quando retomar.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>Não foi possível guardar o ficheiro da sala de reuniões em %1.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>O computador vai entrar em suspensão.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>O serviço de partilha de ecrã do ambiente de trabalho não respondeu. Escolha Partilhar para tentar de novo.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>Nada foi escolhido na caixa de diálogo do ambiente de trabalho durante cinco minutos, por isso foi fechada. Escolha Partilhar para escolher de novo.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>Esta janela foi fechada. Escolha outra janela ou partilhe o seu ecrã.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>Este ecrã já não está disponível. Escolha outro ecrã ou uma janela.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>Esta janela foi ocultada, por isso não é partilhada. Escolha outra janela ou partilhe o seu ecrã.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>Introduza o código</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>Escreva os 4 algarismos apresentados no ecrã da sala.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>Escreva o código apresentado no ecrã da sala.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>Sala de reuniões: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>Em utilização</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Sem som</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>Usado pelo anfitrião</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Não utilizado</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>Dispositivos da sala</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Câmara</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altifalante</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microfone</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>Ser anfitrião</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>O Lumaportal não consegue iniciar: não consegue manter o seu bloqueio e as suas ligações locais numa pasta privada sua (%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>Ecrã da sala</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>Enviar estatísticas de utilização anónimas</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>Ligar automaticamente à sala onde estou</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>Mostrar as reuniões de todas as minhas contas de calendário</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>Moderar o ecrã da sala</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>Esquema da reunião no ecrã da sala</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Lado a lado</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Imagem na imagem</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>Tamanho da janela (o cliente reinicia)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pequeno</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>O novo tamanho de janela aplica-se na próxima vez que o cliente iniciar.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>A sala não mostrou a sua partilha: «%1».</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>A sala não mostrou a sua partilha, por um motivo que esta versão do Lumaportal não conhece (código %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>A sala não mostrou a sua partilha.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>A sua partilha não começou: a ligação da imagem com %1 falhou.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>Partilha terminada</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>A iniciar a partilha …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>A ligação com %1 foi interrompida; a tentar novamente …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>A ligação com %1 pede novamente o código. Introduza-o para continuar a partilhar.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>A ligação com %1 pede novamente o código. Introduza-o para se manter ligado.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>A restabelecer a ligação</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: ligação com %1 ativa, a iniciar a partilha</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: ligação com %1 ativa; a sala não mostrou a sua partilha</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: ligação com %1 ativa; a sua partilha terminou</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: a partilha com %1 está em pausa</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: a ligação com %1 foi interrompida; a tentar novamente</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: a ligação com %1 pede novamente o código</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>A sua partilha com %1 está a iniciar. Se sair do Lumaportal, a partilha termina.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>A partilha com %1 está em pausa. Para a retomar ou parar, abra o Lumaportal a partir do ícone na área de notificação.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>A sua partilha com %1 está a iniciar. Para a parar, abra o Lumaportal a partir do ícone na área de notificação.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>A ligação com %1 foi interrompida; o Lumaportal está a tentar novamente. Abra-o a partir do ícone na área de notificação.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>A ligação com %1 pede novamente o código. Para continuar a partilhar, abra o Lumaportal a partir do ícone na área de notificação e introduza-o.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>A sala retirou do seu ecrã a sua partilha em pausa.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>A sala retirou do seu ecrã a sua partilha.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>A sala retirou do seu ecrã a sua partilha em pausa: «%1».</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>A sala retirou do seu ecrã a sua partilha: «%1».</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>A ligação com %1 perdeu-se e a sua partilha em pausa terminou.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>A ligação com %1 perdeu-se e a sua partilha terminou.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>A sua partilha em pausa terminou porque o ecrã foi bloqueado.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>A sua partilha terminou porque o ecrã foi bloqueado.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>A sua partilha em pausa terminou: a ligação da imagem com %1 deixou de funcionar.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>A sua partilha terminou: a ligação da imagem com %1 deixou de funcionar.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>A sua partilha em pausa terminou porque o ambiente de trabalho mudou para outro que não o seu.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>A sua partilha terminou porque o ambiente de trabalho mudou para outro que não o seu.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>A sua partilha em pausa terminou.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>A sua partilha terminou.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>A janela partilhada está minimizada. Restaure-a; a sala volta a mostrá-la quando retomar.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>A sua partilha em pausa terminou porque o computador entrou em suspensão. Desde então, a ligação com %1 perdeu-se; volte a ligar para partilhar.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>A sua partilha terminou porque o computador entrou em suspensão. Desde então, a ligação com %1 perdeu-se; volte a ligar para partilhar.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>A sua partilha em pausa terminou porque o computador entrou em suspensão.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>A sua partilha terminou porque o computador entrou em suspensão.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 terminou a sessão e, com ela, a sua partilha em pausa.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 terminou a sessão e, com ela, a sua partilha.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>Introduza o código para voltar a ligar.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 terminou a sessão.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>A parar a partilha: à espera de que %1 a retire …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>A ligação com %1 foi interrompida; a tentar novamente parar a partilha …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>A ligação com %1 pede novamente o código. Introduza-o para parar aí a sua partilha.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>A parar a partilha</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: a parar a sua partilha com %1</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 ainda não retirou a sua partilha. Se sair do Lumaportal, a partilha pode ficar lá até %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>A ligação com %1 foi interrompida antes de a sua partilha ser retirada. Se sair do Lumaportal, a partilha fica lá até %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>A ligação com %1 pede novamente o código e a sua partilha continua lá: será retirada assim que o código for introduzido. Se sair do Lumaportal, a partilha fica lá até %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Sair do Lumaportal?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>A ligação com %1 foi interrompida antes de a sua partilha ser retirada. Se desligar, a partilha fica lá até %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>A sua partilha continua em %1: será retirada assim que o código for introduzido. Se desligar, a partilha fica lá até %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 ainda não retirou a sua partilha. Se desligar, a partilha pode ficar lá até %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>Desligar de %1?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>A ligação com %1 foi interrompida enquanto partilhava. Se sair do Lumaportal, a partilha termina quando %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>A ligação com %1 pede novamente o código; a sua partilha está à espera dele. Se sair do Lumaportal, a partilha termina quando %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>A ligação com %1 foi interrompida enquanto partilhava. Se desligar, a partilha termina quando %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>A ligação com %1 pede novamente o código; a sua partilha está à espera dele. Se desligar, a partilha termina quando %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>Já não está ligado a %1.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 retirou a sua partilha.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>A ligação a %1 foi restabelecida. Se desligar, a sua partilha termina.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 continua sem retirar a sua partilha. Se desligar, a partilha termina lá quando %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>A ligação a %1 foi interrompida; a tentar de novo … Depois, a caixa de diálogo do ambiente de trabalho volta a perguntar o que partilhar.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1 volta a pedir o código. Introduza-o e, depois, escolha de novo na caixa de diálogo do ambiente de trabalho o que partilhar.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>A imagem da sua partilha já não chega a %1. %1 pode mostrar a sua última imagem até terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>A imagem da sua partilha já não chega a %1. Se sair do Lumaportal, a última imagem pode ficar lá até %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>A imagem da sua partilha já não chega a %1. Se desligar, a última imagem pode ficar lá até %1 terminar a sessão, dentro de cerca de meio minuto.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>A sua partilha com %1 não começou: nada foi partilhado.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>A caixa de diálogo do ambiente de trabalho foi fechada com a janela: nada é partilhado com %1.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>O serviço de partilha de ecrã do ambiente de trabalho não responde, por isso %1 mostra a sua última imagem. A partilha continua sozinha quando voltar a responder; Parar partilha termina-a.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>O serviço de partilha de ecrã do ambiente de trabalho não responde, por isso %1 não mostra nada deste computador. Escolha Partilhar para tentar de novo; se voltar a acontecer, termine a sessão do ambiente de trabalho e volte a entrar.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>Partilha parada</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1 mostra a sua última imagem; o serviço de partilha de ecrã do ambiente de trabalho não responde</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>Escolher novamente</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>Partilha uma janela, como escolhido antes</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>Partilha a janela «%1», como escolhido antes</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>Partilha o seu ecrã, como escolhido antes</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>O serviço de partilha de ecrã do ambiente de trabalho não respondeu, por isso %1 não mostrou nada deste computador. Já responde de novo: escolha Partilhar para tentar outra vez.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>Introduza o código para voltar a ligar sem partilhar.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: %1 terminou a sua partilha; introduza o código para voltar a ligar</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: %1 terminou a sua partilha; a ligar novamente</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>Como correu a partilha?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 de 5 estrelas</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Agora não</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>Mudar para outro ecrã ou janela</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>Escolher o que partilhar</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>Ecrãs</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Janelas</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>Nenhuma janela para partilhar.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>Não há nenhuma janela para escolher. «Partilhar» mostra todo o seu ecrã.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Ecrã %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>Ecrã inteiro</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>Partilhado agora</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Já não está disponível</translation>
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
        <translation>Sair</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: a ligar</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: a ligar a %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: ligado, pronto para partilhar</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: ligado a %1, pronto para partilhar</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: a partilhar o seu ecrã</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: a partilhar o seu ecrã com %1</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: código necessário</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: sem ligação</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: a partilhar o ambiente de trabalho expandido</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: a partilhar o ambiente de trabalho expandido com %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: a partilhar uma janela</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: a partilhar uma janela com %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: a partilhar a janela «%1»</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: a partilhar a janela «%2» com %1</translation>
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
        <translation>Não há novidades nesta versão.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>A preparar o feedback por e-mail. Aguarde alguns segundos.</translation>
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
        <translation>O registo está ativo (nível: %1). O ficheiro de registo é guardado em %2.</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>Moderação - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>Nenhuma fonte disponível</translation>
    </message>
</context>
</TS>
