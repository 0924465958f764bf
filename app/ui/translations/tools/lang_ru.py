# Russian texts of the user interface (every message), keyed by (context, source).
# Terms: see ../glossary/ru.md.
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'О программе Lumaportal',
 ('AboutView', 'Version %1'): 'Версия %1',
 ('AboutView', 'Built on %1'): 'Сборка от %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): 'Подключено к %1 (%2, версия %3)',
 ('AboutView', "What's New"): 'Что нового',
 ('AboutView', 'Close'): 'Закрыть',
 ('AboutView', 'Settings'): 'Настройки',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     'Поблизости пока не найдено ни одного Base Unit. Введите выше название комнаты или адрес.',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     'Компьютер не подключён к сети, поэтому найти Base Unit невозможно. Подключитесь к сети переговорной или введите адрес выше.',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit недоступен. Убедитесь, что компьютер подключён к сети переговорной, а Base Unit включён, и повторите попытку.',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit не ответил вовремя. Убедитесь, что компьютер подключён к сети переговорной, а Base Unit включён, и повторите попытку.',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'Base Unit отклонил подключение. Проверьте адрес на экране переговорной или подождите немного и повторите попытку.',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     'Base Unit с таким названием или адресом не найден. Проверьте написание или введите адрес с экрана переговорной.',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'Сертификат Base Unit не является доверенным, поэтому подключение прервано. Попросите ИТ-администратора установить на этот компьютер центр сертификации ваших Base Unit.',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'Base Unit закрыл подключение раньше, чем был готов. Повторите попытку; если ошибка повторяется, перезапустите Base Unit.',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'Подключение к Base Unit потеряно. Проверьте сеть и подключитесь снова.',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): 'Неверный код доступа. Попробуйте ещё раз.',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     'Адрес этого Base Unit в этой сети неизвестен. Введите адрес с экрана переговорной.',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     'Этот Base Unit не поддерживает данную версию клиента. Обновите клиент или Base Unit.',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     'Этот Base Unit запрашивает код доступа такого типа, который этот клиент не может принять; подключитесь к другому Base Unit или обратитесь к ИТ-администратору.',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'Base Unit завершил подключение (код %1). Повторите попытку; если ошибка повторяется, обратитесь к ИТ-администратору.',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'Не удалось подключиться к Base Unit. Повторите попытку; если ошибка повторяется, обратитесь к ИТ-администратору.',
 ('MainView', 'Connecting'): 'Подключение',
 ('MainView', 'Connected'): 'Подключено',
 ('MainView', 'Sharing paused'): 'Показ приостановлен',
 ('MainView', 'Sharing'): 'Идёт показ',
 ('MainView', 'Passcode needed'): 'Нужен код доступа',
 ('MainView', 'Not connected'): 'Нет подключения',
 ('MainView', 'About'): 'О программе',
 ('MainView', 'Connect to a meeting room'): 'Подключение к переговорной',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     'Введите название комнаты или адрес с экрана переговорной либо выберите Base Unit ниже.',
 ('MainView', 'Room name or address'): 'Комната или адрес',
 ('MainView', 'Connect'): 'Подключиться',
 ('MainView', 'Base Units nearby'): 'Base Unit поблизости',
 ('MainView', 'Connecting to %1 ...'): 'Подключение к %1...',
 ('MainView', 'Connecting ...'): 'Подключение...',
 ('MainView', 'Cancel'): 'Отмена',
 ('MainView', 'Sharing is paused'): 'Показ приостановлен',
 ('MainView', 'You are sharing your screen'): 'Вы показываете свой экран',
 ('MainView', 'Connected and ready to share'): 'Подключено, можно начать показ',
 ('MainView', 'Share'): 'Показать',
 ('MainView', 'Stop'): 'Остановить',
 ('MainView', 'Resume'): 'Продолжить',
 ('MainView', 'Pause'): 'Пауза',
 ('MainView', 'Switch screen or window'): 'Сменить экран или окно',
 ('MainView', 'Choose a screen or window'): 'Выбрать экран или окно',
 ('MainView', 'Show the room display'): 'Открыть экран переговорной',
 ('MainView', 'Disconnect'): 'Отключиться',
 ('MainView', 'You are sharing a window: %1'): 'Вы показываете окно: %1',
 ('MainView', 'the meeting room'): 'переговорной',
 ('MainView', 'Stop sharing and quit?'): 'Остановить показ и выйти?',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     'Вы показываете свой экран в %1. При выходе из Lumaportal показ прекратится.',
 ('MainView', 'Keep sharing'): 'Продолжить показ',
 ('MainView', 'Quit'): 'Выход',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal продолжает показ',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Ваш экран по-прежнему показывается в %1. Чтобы остановить показ, откройте Lumaportal с помощью значка в области уведомлений.',
 ('MainView', 'Start again?'): 'Перезапустить?',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal перезапустится с новым размером окна. Подключение к %1 будет завершено.',
 ('MainView', 'Start again'): 'Перезапустить',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     'Низкое качество показа. Проверьте сетевое подключение.',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     'Экран переговорной заполнен. Попросите кого-нибудь сначала остановить показ.',
 ('Notices', 'No display is attached to the Base Unit.'): 'К Base Unit не подключён дисплей.',
 ('Notices', 'The moderator has started moderation.'): 'Модератор включил модерацию.',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'):
     'Модерация включена: модератор решает, что показывать.',
 ('Notices', 'Moderation has ended.'): 'Модерация завершена.',
 ('Notices', 'Screen recording is not allowed for this application.'):
     'Запись экрана для этого приложения запрещена.',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'Используется проводная сеть, так как подключиться к Wi-Fi не удалось.',
 ('Notices', 'The Wi-Fi connection changed.'): 'Подключение Wi-Fi изменилось.',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'):
     'Не удалось подключиться к сети Wi-Fi Base Unit.',
 ('Notices', 'The Wi-Fi password is wrong.'): 'Неверный пароль Wi-Fi.',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'Событие на Base Unit (код %1).',
 ('Notices', 'The power cable is unplugged.'): 'Кабель питания отключён.',
 ('Notices', 'The lid was opened.'): 'Крышка ноутбука открыта.',
 ('Notices', 'The computer goes to sleep.'): 'Компьютер переходит в спящий режим.',
 ('Notices', 'The computer woke up.'): 'Компьютер вышел из спящего режима.',
 ('Notices', 'The Base Unit did not answer in time.'): 'Base Unit не ответил вовремя.',
 ('Notices', 'Could not connect'): 'Не удалось подключиться',
 ('Notices', 'OK'): 'ОК',
 ('Notices', 'Connection lost'): 'Подключение потеряно',
 ('Notices', 'The connection to the Button was lost.'): 'Связь с Button потеряна.',
 ('Notices', 'Too many attempts'): 'Слишком много попыток',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     'Код доступа слишком много раз введён неверно. Подождите немного и подключитесь снова.',
 ('Notices', 'Pair the Button'): 'Сопряжение Button',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'):
     'Вставьте Button в Base Unit, чтобы снова выполнить сопряжение.',
 ('Notices', 'Disconnected from the Base Unit.'): 'Подключение к Base Unit завершено.',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'Для подключения к сети Wi-Fi %1 на Base Unit нужен пароль.',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'Для подключения к сети Wi-Fi %1 нужен пароль.',
 ('Notices', 'A Button is plugged in.'): 'Button подключён.',
 ('Notices', 'The Button was removed.'): 'Button извлечён.',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): 'Сеть Wi-Fi переговорной %1 вне зоны действия.',
 ('Notices', 'Button problem'): 'Проблема с Button',
 ('Notices', '%1: %2'): '%1: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): 'Файл из переговорной загружен.',
 ('Notices', 'Close'): 'Закрыть',
 ('Notices', 'Open the File'): 'Открыть файл',
 ('Notices', 'The passcode has changed. Enter the new one.'): 'Код доступа изменился. Введите новый.',
 ('Notices', 'The passcode has expired.'): 'Срок действия кода доступа истёк.',
 ('Notices', 'Switch Wi-Fi?'): 'Сменить сеть Wi-Fi?',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     'Для доступа к %1 этот компьютер подключится к сети Wi-Fi Base Unit.',
 ('Notices', 'Cancel'): 'Отмена',
 ('Notices', 'Switch'): 'Сменить',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     'Для расширенного рабочего стола нужен драйвер дисплея, который не установлен.',
 ('Notices', 'The shared screen is gone.'): 'Показываемый экран недоступен.',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     'Сейчас экран переговорной нельзя открыть: его смотрят слишком много людей.',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     'Обнаружена презентация: показывайте окно слайд-шоу, а не режим докладчика.',
 ('Notices', 'Logging'): 'Ведение журнала',
 ('Notices', 'Did you leave the room?'): 'Вы вышли из переговорной?',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     'Похоже, вы покинули переговорную. Отключиться от Base Unit?',
 ('Notices', 'No, I am here'): 'Нет, я здесь',
 ('Notices', 'Disconnect'): 'Отключиться',
 ('Notices', 'Share your meeting?'): 'Показать встречу?',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     'В %1 идёт встреча. Показать её на экране переговорной?',
 ('Notices', 'Not now'): 'Не сейчас',
 ('Notices', 'Share'): 'Показать',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     'Такой способ показа в приложении для встреч нельзя отобразить в переговорной.',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     'Это окно нельзя показать. Выберите другое окно или покажите весь экран.',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     'Это окно закрыто. Выберите другое окно или покажите весь экран.',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     'Это окно скрыто, поэтому оно не показывается. Выберите другое окно или покажите весь экран.',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     'Этот экран недоступен. Выберите другой экран или окно.',
 ('Notices', 'The shared window was closed. Sharing has stopped.'):
     'Показываемое окно закрыто. Показ остановлен.',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     'Демонстрация отменена в диалоге рабочего стола.',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     'Рабочий стол остановил демонстрацию экрана. Демонстрация остановлена.',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     'Этот рабочий стол не позволяет Lumaportal захватывать экран. Демонстрация остановлена.',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'):
     'Показываемый экран недоступен. Показ остановлен.',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     'Показываемое окно свёрнуто. Разверните его, чтобы его было видно в переговорной.',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     'Комната не может управлять этим компьютером: рабочий стол этого не разрешает.',
 ('PasscodeView', 'Enter the passcode'): 'Введите код доступа',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'): 'Введите 4 цифры с экрана переговорной.',
 ('PasscodeView', 'Type the passcode shown on the room display.'): 'Введите код доступа с экрана переговорной.',
 ('PasscodeView', 'Cancel'): 'Отмена',
 ('PasscodeView', 'Connect'): 'Подключиться',
 ('PeripheralPanel', 'In use'): 'Используется',
 ('PeripheralPanel', 'Muted'): 'Без звука',
 ('PeripheralPanel', "In use by the room's host"): 'Занято ведущим',
 ('PeripheralPanel', 'Not in use'): 'Не используется',
 ('PeripheralPanel', 'Room devices'): 'Оборудование переговорной',
 ('PeripheralPanel', 'Camera'): 'Камера',
 ('PeripheralPanel', 'Speaker'): 'Динамик',
 ('PeripheralPanel', 'Microphone'): 'Микрофон',
 ('PeripheralPanel', 'Claim host'): 'Стать ведущим',
 ('QObject', 'Error'): 'Ошибка',
 ('RoomDisplayWindow', 'Room Display'): 'Экран переговорной',
 ('SettingsView', 'Settings'): 'Настройки',
 ('SettingsView', 'Send anonymous usage statistics'): 'Отправлять анонимную статистику использования',
 ('SettingsView', 'Connect automatically to the room I am in'):
     'Автоматически подключаться к переговорной, в которой я нахожусь',
 ('SettingsView', 'Show the meetings of all my calendar accounts'):
     'Показывать встречи из всех моих календарей',
 ('SettingsView', 'Moderate the room display'): 'Модерировать экран переговорной',
 ('SettingsView', 'Meeting layout on the room display'): 'Макет встречи на экране переговорной',
 ('SettingsView', 'Side by side'): 'Рядом',
 ('SettingsView', 'Picture in picture'): 'Картинка в картинке',
 ('SettingsView', 'Window size (the client starts again)'): 'Размер окна (клиент перезапустится)',
 ('SettingsView', 'Large'): 'Большой',
 ('SettingsView', 'Small'): 'Маленький',
 ('SettingsView', 'Close'): 'Закрыть',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     'Новый размер окна будет применён при следующем запуске клиента.',
 ('SmartRatingWindow', 'How well did sharing work for you?'): 'Насколько хорошо работал показ экрана?',
 ('SmartRatingWindow', '%1 of 5 stars'): '%1 из 5 звёзд',
 ('SmartRatingWindow', 'Not now'): 'Не сейчас',
 ('SourcePicker', 'Switch to another screen or window'): 'Переключиться на другой экран или окно',
 ('SourcePicker', 'Choose what to share'): 'Выберите, что показать',
 ('SourcePicker', 'Screens'): 'Экраны',
 ('SourcePicker', 'Windows'): 'Окна',
 ('SourcePicker', 'No window to share.'): 'Нет окон для показа.',
 ('SourcePicker', 'Cancel'): 'Отмена',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     'Нет окон для выбора. Кнопка «Показать» покажет весь экран.',
 ('UIController', 'About'): 'О программе',
 ('UIController', 'Quit'): 'Выход',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal: подключение',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal: подключение к %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal: подключено, можно начать показ',
 ('UIController', 'Lumaportal: connected to %1, ready to share'):
     'Lumaportal: подключено к %1, можно начать показ',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal: идёт показ экрана',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal: идёт показ экрана в %1',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal: нужен код доступа',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal: нет подключения',
 ('UserDialog', 'OK'): 'ОК',
 ('WhatsNewList', 'No news for this version.'): 'Для этой версии новостей нет.',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     'Готовится письмо с отзывом, подождите несколько секунд.',
 ('main', 'OK'): 'ОК',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     'Ведение журнала включено (уровень: %1). Файл журнала сохраняется в %2.',
 ('moderation', 'Moderation - '): 'Модерация - ',
 ('moderation', 'No source available'): 'Нет доступных источников',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     'Показ в %1 приостановлен. При выходе из Lumaportal он прекратится.',
 ('PasscodeView', 'Meeting room: %1'):
     'Переговорная: %1',
 ('SourcePicker', 'Screen %1'):
     'Экран %1',
 ('SourcePicker', 'Whole screen'):
     'Весь экран',
 ('SourcePicker', 'Shared now'):
     'Показывается сейчас',
 ('SourcePicker', 'Gone'): 'Недоступно',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     'Вы показываете расширенный рабочий стол — экран справа от вашего',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     'Не удалось добавить расширенный рабочий стол, поэтому показывается ваш экран.',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     'Не удалось добавить расширенный рабочий стол. В переговорной по-прежнему показывается ваш экран.',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     'Расширенный рабочий стол выключен. В переговорной снова показывается ваш экран.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     'Расширенный рабочий стол выключен. Когда вы продолжите, в переговорной снова будет показан ваш экран.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     'Расширенный рабочий стол недоступен: этот дисплей нельзя увеличить для второго экрана.',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     'Расширенный рабочий стол недоступен на этом рабочем столе Wayland.',
 ('Notices', 'The extended desktop is not available on this computer.'):
     'Расширенный рабочий стол недоступен на этом компьютере.',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: идёт показ расширенного рабочего стола',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: идёт показ расширенного рабочего стола в %1',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'Ожидание диалога рабочего стола: выберите в нём, что показать.',
 ('MainView', 'You are sharing a window'):
     'Вы показываете окно',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     'Удалённое управление не разрешено в диалоге рабочего стола',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'Этот рабочий стол показывает только экраны целиком, а не отдельное окно.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     'Показ окна «%2» в %1 приостановлен. При выходе из Lumaportal он прекратится.',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     'Вы показываете окно «%2» в %1. При выходе из Lumaportal показ прекратится.',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     'Показ окна в %1 приостановлен. При выходе из Lumaportal он прекратится.',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     'Вы показываете окно в %1. При выходе из Lumaportal показ прекратится.',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     'Показ расширенного рабочего стола в %1 приостановлен. При выходе из Lumaportal он прекратится.',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     'Вы показываете расширенный рабочий стол в %1. При выходе из Lumaportal показ прекратится.',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Окно «%2» по-прежнему показывается в %1. Чтобы остановить показ, откройте Lumaportal с помощью значка в области уведомлений.',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Окно по-прежнему показывается в %1. Чтобы остановить показ, откройте Lumaportal с помощью значка в области уведомлений.',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Расширенный рабочий стол по-прежнему показывается в %1. Чтобы остановить показ, откройте Lumaportal с помощью значка в области уведомлений.',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: идёт показ окна',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: идёт показ окна в %1',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: идёт показ окна «%1»',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: идёт показ окна «%2» в %1',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     'Переговорная не начала ваш показ: «%1».',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'Переговорная не начала ваш показ по причине, неизвестной этой версии Lumaportal (код %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     'Не удалось сохранить файл из переговорной в %1.',
 ('ShareStatus', 'Sharing ended'):
     'Показ завершён',
 ('ShareStatus', 'Starting to share …'):
     'Показ начинается…',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     'Подключение к %1 прервано; повторная попытка…',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     'Подключение к %1 снова требует код доступа. Введите его, чтобы продолжить показ.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     'Подключение к %1 снова требует код доступа. Введите его, чтобы остаться подключённым.',
 ('ShareStatus', 'Reconnecting'):
     'Переподключение',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: подключено к %1, показ начинается',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: подключено к %1; переговорная не начала ваш показ',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: подключено к %1; ваш показ завершён',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: показ в %1 приостановлен',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: подключение к %1 прервано; повторная попытка',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: подключение к %1 снова требует код доступа',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     'Ваш показ в %1 начинается. При выходе из Lumaportal он прекратится.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Подключение к %1 прервалось во время показа. При выходе из Lumaportal показ прекратится, когда сеанс будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Подключение к %1 снова требует код доступа; ваш показ ждёт его. При выходе из Lumaportal показ прекратится, когда сеанс будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     'Показ в %1 приостановлен. Чтобы продолжить или остановить его, откройте Lumaportal с помощью значка в области уведомлений.',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     'Ваш показ в %1 начинается. Чтобы остановить его, откройте Lumaportal с помощью значка в области уведомлений.',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     'Подключение к %1 прервано; Lumaportal пытается подключиться снова. Откройте его с помощью значка в области уведомлений.',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     'Подключение к %1 снова требует код доступа. Чтобы продолжить показ, откройте Lumaportal с помощью значка в области уведомлений и введите его.',
 ('ShareStatus', 'The room took your paused share off its display.'):
     'Переговорная убрала ваш приостановленный показ со своего экрана.',
 ('ShareStatus', 'The room took your share off its display.'):
     'Переговорная убрала ваш показ со своего экрана.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     'Переговорная убрала ваш приостановленный показ со своего экрана: «%1».',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     'Переговорная убрала ваш показ со своего экрана: «%1».',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     'Подключение к %1 потеряно, и ваш приостановленный показ завершён.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     'Подключение к %1 потеряно, и ваш показ завершён.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     'Ваш приостановленный показ завершён, потому что экран был заблокирован.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     'Ваш показ завершён, потому что экран был заблокирован.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     'Ваш приостановленный показ завершён: изображение больше не доходило до %1.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     'Ваш показ завершён: изображение больше не доходило до %1.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'Ваш приостановленный показ завершён, потому что рабочий стол переключился с вашего на другой.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'Ваш показ завершён, потому что рабочий стол переключился с вашего на другой.',
 ('ShareStatus', 'Your paused share ended.'):
     'Ваш приостановленный показ завершён.',
 ('ShareStatus', 'Your share ended.'):
     'Ваш показ завершён.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     'Показываемое окно свёрнуто. Разверните его; когда вы продолжите показ, переговорная снова покажет его.',
 ('ShareRefusalText', 'The room did not show your share.'):
     'Переговорная не начала ваш показ.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     'Ваш показ не начался: изображение не дошло до %1.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     'Подключение к %1 потеряно, и ваш показ завершён. Проверьте сеть и подключитесь снова.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     'Подключение к %1 потеряно, и ваш приостановленный показ завершён. Проверьте сеть и подключитесь снова.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal не может запуститься: ему негде хранить блокировку и локальные подключения в личной папке, доступной только вам (%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'Ваш показ завершён, потому что компьютер перешёл в спящий режим.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'Ваш приостановленный показ завершён, потому что компьютер перешёл в спящий режим.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Ваш показ завершён, потому что компьютер перешёл в спящий режим. С тех пор подключение к %1 потеряно; подключитесь снова, чтобы показывать.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Ваш приостановленный показ завершён, потому что компьютер перешёл в спящий режим. С тех пор подключение к %1 потеряно; подключитесь снова, чтобы показывать.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     'Сеанс завершён со стороны %1, а с ним и ваш показ.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     'Сеанс завершён со стороны %1, а с ним и ваш приостановленный показ.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'Введите код доступа, чтобы подключиться снова.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     'Код доступа не был введён вовремя, поэтому подключение прервано. Подключитесь снова и введите код доступа с экрана переговорной.',
 ('ShareStatus', '%1 ended the session.'): 'Сеанс завершён со стороны %1.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     'Показ останавливается: ожидание, пока его уберут в %1…',
 ('ShareStatus', 'Stopping the share'):
     'Остановка показа',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: показ в %1 останавливается',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     'Подключение к %1 прервано; повторная попытка остановить показ…',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     'Подключение к %1 снова требует код доступа. Введите его, чтобы остановить там показ.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     'Ваш показ в %1 ещё не убран. После выхода из Lumaportal он может остаться там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Подключение к %1 прервалось до того, как ваш показ был убран. После выхода из Lumaportal он останется там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Подключение к %1 снова требует код доступа, а ваш показ всё ещё там: он будет убран, как только код доступа будет введён. При выходе из Lumaportal показ останется там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', 'Quit Lumaportal?'):
     'Выйти из Lumaportal?',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Подключение к %1 прервалось до того, как ваш показ был убран. После отключения он останется там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Ваш показ всё ещё в %1: он будет убран, как только код доступа будет введён. После отключения он останется там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Подключение к %1 прервалось во время показа. После отключения показ прекратится, когда сеанс будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Подключение к %1 снова требует код доступа; ваш показ ждёт его. После отключения показ прекратится, когда сеанс будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     'Ваш показ в %1 ещё не убран. После отключения он может остаться там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     'Ваш показ в %1 всё ещё не убран. Отключение завершит его там, когда сеанс будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', 'Disconnect from %1?'):
     'Отключиться от %1?',
 ('ShareStatus', '%1 has taken your share back.'):
     'Ваш показ в %1 убран.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     'Вы больше не подключены к %1.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     'Подключение к %1 восстановлено. После отключения ваш показ прекратится.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'Служба демонстрации экрана рабочего стола не ответила. Нажмите «Показать», чтобы попробовать снова.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'В диалоге рабочего стола ничего не выбрали за пять минут, поэтому он закрыт. Нажмите «Показать», чтобы выбрать снова.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     'Соединение с %1 прервано; повторная попытка … Затем диалог рабочего стола снова спросит, что показать.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     'Подключение к %1 снова требует код доступа. Введите его, а затем снова выберите в диалоге рабочего стола, что показать.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     'Изображение вашего показа больше не доходит до %1. %1 может показывать последнее изображение, пока сеанс не завершится, — примерно в течение полуминуты.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     'Изображение вашего показа больше не доходит до %1. После выхода из Lumaportal последнее изображение может остаться там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     'Изображение вашего показа больше не доходит до %1. После отключения последнее изображение может остаться там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     'Ваш показ в %1 не начался: ничего не было показано.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'Диалог рабочего стола закрыт вместе с окном: в %1 ничего не показывается.',
 ('ShareStatus', 'Choose again'):
     'Выбрать снова',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     'Покажет ваш экран, как выбрано ранее',
 ('ShareStatus', 'Shares a window, as chosen before'):
     'Покажет окно, как выбрано ранее',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     'Покажет окно «%1», как выбрано ранее',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'Служба демонстрации экрана рабочего стола не отвечает, поэтому %1 показывает ваше последнее изображение. Показ продолжится сам, когда служба снова ответит; кнопка «Остановить» завершает его.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'Служба демонстрации экрана рабочего стола не отвечает, поэтому %1 ничего не показывает с этого компьютера. Нажмите «Показать», чтобы попробовать снова; если это повторяется, выйдите из сеанса рабочего стола и войдите снова.',
 ('ShareStatus', 'Sharing stalled'):
     'Показ застыл',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: %1 показывает ваше последнее изображение; служба демонстрации экрана рабочего стола не отвечает',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'Служба демонстрации экрана рабочего стола не ответила, поэтому в %1 ничего не было показано с этого компьютера. Теперь она снова отвечает: нажмите «Показать», чтобы попробовать снова.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     'Введите код доступа, чтобы подключиться снова без показа.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: ваш показ завершён со стороны %1; введите код доступа, чтобы подключиться снова',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: ваш показ завершён со стороны %1; повторное подключение',
}
