# Portuguese (Portugal) texts of the user interface (every message), keyed by (context, source).
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'Acerca do Lumaportal',
 ('AboutView', 'Version %1'): 'Versão %1',
 ('AboutView', 'Built on %1'): 'Compilado em %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): 'Ligado a %1 (%2, versão %3)',
 ('AboutView', "What's New"): 'Novidades',
 ('AboutView', 'Close'): 'Fechar',
 ('AboutView', 'Settings'): 'Definições',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     'Ainda não foi encontrada nenhuma Base Unit por perto. Escreva acima o nome da sala ou o endereço.',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     'Este computador não está ligado a nenhuma rede, por isso não é possível encontrar nenhuma Base Unit. Ligue-se à rede da sala de reuniões ou escreva acima o endereço.',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Não é possível contactar a Base Unit. Verifique se este computador está na rede da sala de reuniões e se a Base Unit está ligada e, em seguida, tente novamente.',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'A Base Unit não respondeu a tempo. Verifique se este computador está na rede da sala de reuniões e se a Base Unit está ligada e, em seguida, tente novamente.',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'A Base Unit recusou a ligação. Verifique o endereço apresentado no ecrã da sala ou aguarde um momento e tente novamente.',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     'Nenhuma Base Unit tem este nome ou este endereço. Verifique a ortografia ou escreva o endereço apresentado no ecrã da sala.',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'O certificado da Base Unit não é fidedigno, por isso a ligação foi interrompida. Peça ao administrador de TI que instale neste computador a autoridade de certificação das suas Base Units.',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'A Base Unit fechou a ligação antes de estar pronta. Tente novamente; se continuar a acontecer, reinicie a Base Unit.',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'Perdeu-se a ligação à Base Unit. Verifique a rede e volte a ligar.',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): 'O código está errado. Tente novamente.',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     'O endereço desta Base Unit não é conhecido nesta rede. Escreva o endereço apresentado no ecrã da sala.',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     'Esta Base Unit não aceita esta versão do cliente. Atualize o cliente ou a Base Unit.',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     'Esta Base Unit pede um tipo de código que este cliente não consegue aceitar; ligue-se a outra Base Unit ou contacte o administrador de TI.',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'A Base Unit terminou a ligação (código %1). Tente novamente; se continuar a acontecer, contacte o administrador de TI.',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'A ligação à Base Unit falhou. Tente novamente; se continuar a acontecer, contacte o administrador de TI.',
 ('MainView', 'Connecting'): 'A ligar',
 ('MainView', 'Connected'): 'Ligado',
 ('MainView', 'Sharing paused'): 'Partilha em pausa',
 ('MainView', 'Sharing'): 'A partilhar',
 ('MainView', 'Passcode needed'): 'Código necessário',
 ('MainView', 'Not connected'): 'Sem ligação',
 ('MainView', 'About'): 'Acerca de',
 ('MainView', 'Connect to a meeting room'): 'Ligar a uma sala de reuniões',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     'Escreva o nome da sala ou o endereço apresentado no ecrã da sala, ou escolha abaixo uma Base Unit.',
 ('MainView', 'Room name or address'): 'Nome da sala ou endereço',
 ('MainView', 'Connect'): 'Ligar',
 ('MainView', 'Base Units nearby'): 'Base Units próximas',
 ('MainView', 'Connecting to %1 ...'): 'A ligar a %1 ...',
 ('MainView', 'Connecting ...'): 'A ligar ...',
 ('MainView', 'Cancel'): 'Cancelar',
 ('MainView', 'Sharing is paused'): 'A partilha está em pausa',
 ('MainView', 'You are sharing your screen'): 'Está a partilhar o seu ecrã',
 ('MainView', 'Connected and ready to share'): 'Ligado e pronto para partilhar',
 ('MainView', 'Share'): 'Partilhar',
 ('MainView', 'Stop'): 'Parar partilha',
 ('MainView', 'Resume'): 'Retomar',
 ('MainView', 'Pause'): 'Pausa',
 ('MainView', 'Switch screen or window'): 'Mudar de ecrã ou janela',
 ('MainView', 'Choose a screen or window'): 'Escolher um ecrã ou janela',
 ('MainView', 'Show the room display'): 'Mostrar o ecrã da sala',
 ('MainView', 'Disconnect'): 'Desligar',
 ('MainView', 'You are sharing a window: %1'): 'Está a partilhar uma janela: %1',
 ('MainView', 'the meeting room'): 'a sala de reuniões',
 ('MainView', 'Stop sharing and quit?'): 'Parar a partilha e sair?',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     'Está a partilhar o seu ecrã com %1. Se sair do Lumaportal, a partilha termina.',
 ('MainView', 'Keep sharing'): 'Continuar a partilhar',
 ('MainView', 'Quit'): 'Sair',
 ('MainView', 'Lumaportal is still sharing'): 'O Lumaportal continua a partilhar',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'O seu ecrã continua a ser partilhado com %1. Para parar a partilha, abra o Lumaportal a partir do ícone na área de notificação.',
 ('MainView', 'Start again?'): 'Reiniciar?',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'O Lumaportal reinicia com o novo tamanho de janela. A ligação com %1 termina.',
 ('MainView', 'Start again'): 'Reiniciar',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     'A qualidade da partilha é fraca. Verifique a ligação de rede.',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     'O ecrã da sala está cheio. Peça primeiro a alguém que pare de partilhar.',
 ('Notices', 'No display is attached to the Base Unit.'): 'Não há nenhum ecrã ligado à Base Unit.',
 ('Notices', 'The moderator has started moderation.'): 'O moderador iniciou a moderação.',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'):
     'A moderação está ativa: o moderador decide o que é mostrado.',
 ('Notices', 'Moderation has ended.'): 'A moderação terminou.',
 ('Notices', 'Screen recording is not allowed for this application.'):
     'A gravação do ecrã não é permitida para esta aplicação.',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'Está a ser utilizada a rede com fios porque a ligação Wi-Fi falhou.',
 ('Notices', 'The Wi-Fi connection changed.'): 'A ligação Wi-Fi mudou.',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'):
     'Não foi possível ligar à rede Wi-Fi da Base Unit.',
 ('Notices', 'The Wi-Fi password is wrong.'): 'A palavra-passe da rede Wi-Fi está errada.',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'Ocorreu um evento na Base Unit (código %1).',
 ('Notices', 'The power cable is unplugged.'): 'O cabo de alimentação está desligado.',
 ('Notices', 'The lid was opened.'): 'A tampa foi aberta.',
 ('Notices', 'The computer goes to sleep.'): 'O computador vai entrar em suspensão.',
 ('Notices', 'The computer woke up.'): 'O computador saiu da suspensão.',
 ('Notices', 'The Base Unit did not answer in time.'): 'A Base Unit não respondeu a tempo.',
 ('Notices', 'Could not connect'): 'Não foi possível ligar',
 ('Notices', 'OK'): 'OK',
 ('Notices', 'Connection lost'): 'Ligação perdida',
 ('Notices', 'The connection to the Button was lost.'): 'Perdeu-se a ligação ao Button.',
 ('Notices', 'Too many attempts'): 'Demasiadas tentativas',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     'Foi introduzido um código errado demasiadas vezes. Aguarde um momento e volte a ligar.',
 ('Notices', 'Pair the Button'): 'Emparelhar o Button',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'):
     'Insira o Button na Base Unit para o emparelhar novamente.',
 ('Notices', 'Disconnected from the Base Unit.'): 'Desligado da Base Unit.',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'A rede Wi-Fi %1 da Base Unit precisa da palavra-passe.',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'A rede Wi-Fi %1 precisa da palavra-passe.',
 ('Notices', 'A Button is plugged in.'): 'Foi inserido um Button.',
 ('Notices', 'The Button was removed.'): 'O Button foi removido.',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): 'A rede Wi-Fi de %1 está fora de alcance.',
 ('Notices', 'Button problem'): 'Problema com o Button',
 ('Notices', '%1: %2'): '%1: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): 'O ficheiro da sala de reuniões foi transferido.',
 ('Notices', 'Close'): 'Fechar',
 ('Notices', 'Open the File'): 'Abrir o ficheiro',
 ('Notices', 'The passcode has changed. Enter the new one.'): 'O código mudou. Introduza o novo código.',
 ('Notices', 'The passcode has expired.'): 'O código expirou.',
 ('Notices', 'Switch Wi-Fi?'): 'Mudar de rede Wi-Fi?',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     'Para chegar a %1, este computador liga-se à rede Wi-Fi da Base Unit.',
 ('Notices', 'Cancel'): 'Cancelar',
 ('Notices', 'Switch'): 'Mudar',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     'O ambiente de trabalho expandido precisa de um controlador de ecrã que não está instalado.',
 ('Notices', 'The shared screen is gone.'): 'O ecrã partilhado já não está disponível.',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     'Não é possível ver o ecrã da sala agora: demasiadas pessoas já o estão a ver.',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     'Apresentação detetada: partilhe a janela da apresentação, não a vista do apresentador.',
 ('Notices', 'Logging'): 'Registo',
 ('Notices', 'Did you leave the room?'): 'Saiu da sala?',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     'Parece que se afastou da sala de reuniões. Desligar da Base Unit?',
 ('Notices', 'No, I am here'): 'Não, estou aqui',
 ('Notices', 'Disconnect'): 'Desligar',
 ('Notices', 'Share your meeting?'): 'Partilhar a sua reunião?',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     '%1 está numa reunião. Mostrar a reunião no ecrã da sala?',
 ('Notices', 'Not now'): 'Agora não',
 ('Notices', 'Share'): 'Partilhar',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     'Este tipo de partilha na aplicação de reuniões não pode ser mostrado na sala.',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     'Não é possível partilhar esta janela. Escolha outra janela ou partilhe o seu ecrã.',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     'Esta janela foi fechada. Escolha outra janela ou partilhe o seu ecrã.',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     'Esta janela foi ocultada, por isso não é partilhada. Escolha outra janela ou partilhe o seu ecrã.',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     'Este ecrã já não está disponível. Escolha outro ecrã ou uma janela.',
 ('Notices', 'The shared window was closed. Sharing has stopped.'):
     'A janela partilhada foi fechada. A partilha terminou.',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     'A partilha foi cancelada na caixa de diálogo do ambiente de trabalho.',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     'O ambiente de trabalho parou a partilha do ecrã. A partilha parou.',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     'Este ambiente de trabalho não permite que o Lumaportal capture o ecrã. A partilha parou.',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'):
     'O ecrã partilhado já não está disponível. A partilha terminou.',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     'A janela partilhada está minimizada. Restaure-a para a mostrar na sala.',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     'A sala não pode controlar este computador: o ambiente de trabalho não o permite.',
 ('PasscodeView', 'Enter the passcode'): 'Introduza o código',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'):
     'Escreva os 4 algarismos apresentados no ecrã da sala.',
 ('PasscodeView', 'Type the passcode shown on the room display.'): 'Escreva o código apresentado no ecrã da sala.',
 ('PasscodeView', 'Cancel'): 'Cancelar',
 ('PasscodeView', 'Connect'): 'Ligar',
 ('PeripheralPanel', 'In use'): 'Em utilização',
 ('PeripheralPanel', 'Muted'): 'Sem som',
 ('PeripheralPanel', "In use by the room's host"): 'Usado pelo anfitrião',
 ('PeripheralPanel', 'Not in use'): 'Não utilizado',
 ('PeripheralPanel', 'Room devices'): 'Dispositivos da sala',
 ('PeripheralPanel', 'Camera'): 'Câmara',
 ('PeripheralPanel', 'Speaker'): 'Altifalante',
 ('PeripheralPanel', 'Microphone'): 'Microfone',
 ('PeripheralPanel', 'Claim host'): 'Ser anfitrião',
 ('QObject', 'Error'): 'Erro',
 ('RoomDisplayWindow', 'Room Display'): 'Ecrã da sala',
 ('SettingsView', 'Settings'): 'Definições',
 ('SettingsView', 'Send anonymous usage statistics'): 'Enviar estatísticas de utilização anónimas',
 ('SettingsView', 'Connect automatically to the room I am in'): 'Ligar automaticamente à sala onde estou',
 ('SettingsView', 'Show the meetings of all my calendar accounts'):
     'Mostrar as reuniões de todas as minhas contas de calendário',
 ('SettingsView', 'Moderate the room display'): 'Moderar o ecrã da sala',
 ('SettingsView', 'Meeting layout on the room display'): 'Esquema da reunião no ecrã da sala',
 ('SettingsView', 'Side by side'): 'Lado a lado',
 ('SettingsView', 'Picture in picture'): 'Imagem na imagem',
 ('SettingsView', 'Window size (the client starts again)'): 'Tamanho da janela (o cliente reinicia)',
 ('SettingsView', 'Large'): 'Grande',
 ('SettingsView', 'Small'): 'Pequeno',
 ('SettingsView', 'Close'): 'Fechar',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     'O novo tamanho de janela aplica-se na próxima vez que o cliente iniciar.',
 ('SmartRatingWindow', 'How well did sharing work for you?'): 'Como correu a partilha?',
 ('SmartRatingWindow', '%1 of 5 stars'): '%1 de 5 estrelas',
 ('SmartRatingWindow', 'Not now'): 'Agora não',
 ('SourcePicker', 'Switch to another screen or window'): 'Mudar para outro ecrã ou janela',
 ('SourcePicker', 'Choose what to share'): 'Escolher o que partilhar',
 ('SourcePicker', 'Screens'): 'Ecrãs',
 ('SourcePicker', 'Windows'): 'Janelas',
 ('SourcePicker', 'No window to share.'): 'Nenhuma janela para partilhar.',
 ('SourcePicker', 'Cancel'): 'Cancelar',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     'Não há nenhuma janela para escolher. «Partilhar» mostra todo o seu ecrã.',
 ('UIController', 'About'): 'Acerca de',
 ('UIController', 'Quit'): 'Sair',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal: a ligar',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal: a ligar a %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal: ligado, pronto para partilhar',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal: ligado a %1, pronto para partilhar',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal: a partilhar o seu ecrã',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal: a partilhar o seu ecrã com %1',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal: código necessário',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal: sem ligação',
 ('UserDialog', 'OK'): 'OK',
 ('WhatsNewList', 'No news for this version.'): 'Não há novidades nesta versão.',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     'A preparar o feedback por e-mail. Aguarde alguns segundos.',
 ('main', 'OK'): 'OK',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     'O registo está ativo (nível: %1). O ficheiro de registo é guardado em %2.',
 ('moderation', 'Moderation - '): 'Moderação - ',
 ('moderation', 'No source available'): 'Nenhuma fonte disponível',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     'A partilha com %1 está em pausa. Se sair do Lumaportal, a partilha termina.',
 ('PasscodeView', 'Meeting room: %1'):
     'Sala de reuniões: %1',
 ('SourcePicker', 'Screen %1'):
     'Ecrã %1',
 ('SourcePicker', 'Whole screen'):
     'Ecrã inteiro',
 ('SourcePicker', 'Shared now'):
     'Partilhado agora',
 ('SourcePicker', 'Gone'): 'Já não está disponível',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     'Está a partilhar o ambiente de trabalho expandido, o ecrã à direita do seu',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     'Não foi possível adicionar o ambiente de trabalho expandido, por isso o seu ecrã é partilhado.',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     'Não foi possível adicionar o ambiente de trabalho expandido. A sala continua a mostrar o seu ecrã.',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     'O ambiente de trabalho expandido está desligado. A sala volta a mostrar o seu ecrã.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     'O ambiente de trabalho expandido está desligado. A sala volta a mostrar o seu ecrã quando retomar.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     'O ambiente de trabalho expandido não está disponível: este ecrã não pode ser aumentado para um segundo ecrã.',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     'O ambiente de trabalho expandido não está disponível neste ambiente de trabalho Wayland.',
 ('Notices', 'The extended desktop is not available on this computer.'):
     'O ambiente de trabalho expandido não está disponível neste computador.',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: a partilhar o ambiente de trabalho expandido',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: a partilhar o ambiente de trabalho expandido com %1',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'À espera da caixa de diálogo do ambiente de trabalho: escolha aí o que partilhar.',
 ('MainView', 'You are sharing a window'):
     'Está a partilhar uma janela',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     'O controlo remoto não foi permitido na caixa de diálogo do ambiente de trabalho',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'Este ambiente de trabalho só partilha ecrãs inteiros, não uma única janela.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     'A partilha da janela «%2» com %1 está em pausa. Se sair do Lumaportal, a partilha termina.',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     'Está a partilhar a janela «%2» com %1. Se sair do Lumaportal, a partilha termina.',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     'A partilha de uma janela com %1 está em pausa. Se sair do Lumaportal, a partilha termina.',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     'Está a partilhar uma janela com %1. Se sair do Lumaportal, a partilha termina.',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     'A partilha do ambiente de trabalho expandido com %1 está em pausa. Se sair do Lumaportal, a partilha termina.',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     'Está a partilhar o ambiente de trabalho expandido com %1. Se sair do Lumaportal, a partilha termina.',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'A janela «%2» continua a ser partilhada com %1. Para parar a partilha, abra o Lumaportal a partir do ícone na área de notificação.',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Uma janela continua a ser partilhada com %1. Para parar a partilha, abra o Lumaportal a partir do ícone na área de notificação.',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'O ambiente de trabalho expandido continua a ser partilhado com %1. Para parar a partilha, abra o Lumaportal a partir do ícone na área de notificação.',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: a partilhar uma janela',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: a partilhar uma janela com %1',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: a partilhar a janela «%1»',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: a partilhar a janela «%2» com %1',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     'A sala não mostrou a sua partilha: «%1».',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'A sala não mostrou a sua partilha, por um motivo que esta versão do Lumaportal não conhece (código %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     'Não foi possível guardar o ficheiro da sala de reuniões em %1.',
 ('ShareStatus', 'Sharing ended'):
     'Partilha terminada',
 ('ShareStatus', 'Starting to share …'):
     'A iniciar a partilha …',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     'A ligação com %1 foi interrompida; a tentar novamente …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     'A ligação com %1 pede novamente o código. Introduza-o para continuar a partilhar.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     'A ligação com %1 pede novamente o código. Introduza-o para se manter ligado.',
 ('ShareStatus', 'Reconnecting'):
     'A restabelecer a ligação',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: ligação com %1 ativa, a iniciar a partilha',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: ligação com %1 ativa; a sala não mostrou a sua partilha',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: ligação com %1 ativa; a sua partilha terminou',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: a partilha com %1 está em pausa',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: a ligação com %1 foi interrompida; a tentar novamente',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: a ligação com %1 pede novamente o código',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     'A sua partilha com %1 está a iniciar. Se sair do Lumaportal, a partilha termina.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'A ligação com %1 foi interrompida enquanto partilhava. Se sair do Lumaportal, a partilha termina quando %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'A ligação com %1 pede novamente o código; a sua partilha está à espera dele. Se sair do Lumaportal, a partilha termina quando %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     'A partilha com %1 está em pausa. Para a retomar ou parar, abra o Lumaportal a partir do ícone na área de notificação.',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     'A sua partilha com %1 está a iniciar. Para a parar, abra o Lumaportal a partir do ícone na área de notificação.',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     'A ligação com %1 foi interrompida; o Lumaportal está a tentar novamente. Abra-o a partir do ícone na área de notificação.',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     'A ligação com %1 pede novamente o código. Para continuar a partilhar, abra o Lumaportal a partir do ícone na área de notificação e introduza-o.',
 ('ShareStatus', 'The room took your paused share off its display.'):
     'A sala retirou do seu ecrã a sua partilha em pausa.',
 ('ShareStatus', 'The room took your share off its display.'):
     'A sala retirou do seu ecrã a sua partilha.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     'A sala retirou do seu ecrã a sua partilha em pausa: «%1».',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     'A sala retirou do seu ecrã a sua partilha: «%1».',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     'A ligação com %1 perdeu-se e a sua partilha em pausa terminou.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     'A ligação com %1 perdeu-se e a sua partilha terminou.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     'A sua partilha em pausa terminou porque o ecrã foi bloqueado.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     'A sua partilha terminou porque o ecrã foi bloqueado.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     'A sua partilha em pausa terminou: a ligação da imagem com %1 deixou de funcionar.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     'A sua partilha terminou: a ligação da imagem com %1 deixou de funcionar.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'A sua partilha em pausa terminou porque o ambiente de trabalho mudou para outro que não o seu.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'A sua partilha terminou porque o ambiente de trabalho mudou para outro que não o seu.',
 ('ShareStatus', 'Your paused share ended.'):
     'A sua partilha em pausa terminou.',
 ('ShareStatus', 'Your share ended.'):
     'A sua partilha terminou.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     'A janela partilhada está minimizada. Restaure-a; a sala volta a mostrá-la quando retomar.',
 ('ShareRefusalText', 'The room did not show your share.'):
     'A sala não mostrou a sua partilha.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     'A sua partilha não começou: a ligação da imagem com %1 falhou.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     'A ligação com %1 perdeu-se e a sua partilha terminou. Verifique a rede e volte a ligar.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     'A ligação com %1 perdeu-se e a sua partilha em pausa terminou. Verifique a rede e volte a ligar.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'O Lumaportal não consegue iniciar: não consegue manter o seu bloqueio e as suas ligações locais numa pasta privada sua (%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'A sua partilha terminou porque o computador entrou em suspensão.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'A sua partilha em pausa terminou porque o computador entrou em suspensão.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'A sua partilha terminou porque o computador entrou em suspensão. Desde então, a ligação com %1 perdeu-se; volte a ligar para partilhar.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'A sua partilha em pausa terminou porque o computador entrou em suspensão. Desde então, a ligação com %1 perdeu-se; volte a ligar para partilhar.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 terminou a sessão e, com ela, a sua partilha.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 terminou a sessão e, com ela, a sua partilha em pausa.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'Introduza o código para voltar a ligar.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     'O código não foi introduzido a tempo, por isso a ligação foi interrompida. Volte a ligar e introduza o código apresentado no ecrã da sala.',
 ('ShareStatus', '%1 ended the session.'): '%1 terminou a sessão.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     'A parar a partilha: à espera de que %1 a retire …',
 ('ShareStatus', 'Stopping the share'):
     'A parar a partilha',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: a parar a sua partilha com %1',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     'A ligação com %1 foi interrompida; a tentar novamente parar a partilha …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     'A ligação com %1 pede novamente o código. Introduza-o para parar aí a sua partilha.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 ainda não retirou a sua partilha. Se sair do Lumaportal, a partilha pode ficar lá até %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'A ligação com %1 foi interrompida antes de a sua partilha ser retirada. Se sair do Lumaportal, a partilha fica lá até %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'A ligação com %1 pede novamente o código e a sua partilha continua lá: será retirada assim que o código for introduzido. Se sair do Lumaportal, a partilha fica lá até %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', 'Quit Lumaportal?'):
     'Sair do Lumaportal?',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'A ligação com %1 foi interrompida antes de a sua partilha ser retirada. Se desligar, a partilha fica lá até %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'A sua partilha continua em %1: será retirada assim que o código for introduzido. Se desligar, a partilha fica lá até %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'A ligação com %1 foi interrompida enquanto partilhava. Se desligar, a partilha termina quando %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'A ligação com %1 pede novamente o código; a sua partilha está à espera dele. Se desligar, a partilha termina quando %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 ainda não retirou a sua partilha. Se desligar, a partilha pode ficar lá até %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 continua sem retirar a sua partilha. Se desligar, a partilha termina lá quando %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', 'Disconnect from %1?'):
     'Desligar de %1?',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 retirou a sua partilha.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     'Já não está ligado a %1.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     'A ligação a %1 foi restabelecida. Se desligar, a sua partilha termina.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'O serviço de partilha de ecrã do ambiente de trabalho não respondeu. Escolha Partilhar para tentar de novo.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'Nada foi escolhido na caixa de diálogo do ambiente de trabalho durante cinco minutos, por isso foi fechada. Escolha Partilhar para escolher de novo.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     'A ligação a %1 foi interrompida; a tentar de novo … Depois, a caixa de diálogo do ambiente de trabalho volta a perguntar o que partilhar.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     '%1 volta a pedir o código. Introduza-o e, depois, escolha de novo na caixa de diálogo do ambiente de trabalho o que partilhar.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     'A imagem da sua partilha já não chega a %1. %1 pode mostrar a sua última imagem até terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     'A imagem da sua partilha já não chega a %1. Se sair do Lumaportal, a última imagem pode ficar lá até %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     'A imagem da sua partilha já não chega a %1. Se desligar, a última imagem pode ficar lá até %1 terminar a sessão, dentro de cerca de meio minuto.',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     'A sua partilha com %1 não começou: nada foi partilhado.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'A caixa de diálogo do ambiente de trabalho foi fechada com a janela: nada é partilhado com %1.',
 ('ShareStatus', 'Choose again'):
     'Escolher novamente',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     'Partilha o seu ecrã, como escolhido antes',
 ('ShareStatus', 'Shares a window, as chosen before'):
     'Partilha uma janela, como escolhido antes',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     'Partilha a janela «%1», como escolhido antes',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'O serviço de partilha de ecrã do ambiente de trabalho não responde, por isso %1 mostra a sua última imagem. A partilha continua sozinha quando voltar a responder; Parar partilha termina-a.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'O serviço de partilha de ecrã do ambiente de trabalho não responde, por isso %1 não mostra nada deste computador. Escolha Partilhar para tentar de novo; se voltar a acontecer, termine a sessão do ambiente de trabalho e volte a entrar.',
 ('ShareStatus', 'Sharing stalled'):
     'Partilha parada',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: %1 mostra a sua última imagem; o serviço de partilha de ecrã do ambiente de trabalho não responde',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'O serviço de partilha de ecrã do ambiente de trabalho não respondeu, por isso %1 não mostrou nada deste computador. Já responde de novo: escolha Partilhar para tentar outra vez.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     'Introduza o código para voltar a ligar sem partilhar.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: %1 terminou a sua partilha; introduza o código para voltar a ligar',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: %1 terminou a sua partilha; a ligar novamente',
}
