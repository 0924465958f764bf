<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>О программе Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>Сборка от %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>Подключено к %1 (%2, версия %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Что нового</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>Поблизости пока не найдено ни одного Base Unit. Введите выше название комнаты или адрес.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>Компьютер не подключён к сети, поэтому найти Base Unit невозможно. Подключитесь к сети переговорной или введите адрес выше.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit недоступен. Убедитесь, что компьютер подключён к сети переговорной, а Base Unit включён, и повторите попытку.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit не ответил вовремя. Убедитесь, что компьютер подключён к сети переговорной, а Base Unit включён, и повторите попытку.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>Base Unit отклонил подключение. Проверьте адрес на экране переговорной или подождите немного и повторите попытку.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>Base Unit с таким названием или адресом не найден. Проверьте написание или введите адрес с экрана переговорной.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Сертификат Base Unit не является доверенным, поэтому подключение прервано. Попросите ИТ-администратора установить на этот компьютер центр сертификации ваших Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>Base Unit закрыл подключение раньше, чем был готов. Повторите попытку; если ошибка повторяется, перезапустите Base Unit.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>Подключение к Base Unit потеряно. Проверьте сеть и подключитесь снова.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>Неверный код доступа. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>Адрес этого Base Unit в этой сети неизвестен. Введите адрес с экрана переговорной.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>Этот Base Unit не поддерживает данную версию клиента. Обновите клиент или Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Base Unit завершил подключение (код %1). Повторите попытку; если ошибка повторяется, обратитесь к ИТ-администратору.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Не удалось подключиться к Base Unit. Повторите попытку; если ошибка повторяется, обратитесь к ИТ-администратору.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>Этот Base Unit запрашивает код доступа такого типа, который этот клиент не может принять; подключитесь к другому Base Unit или обратитесь к ИТ-администратору.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>Подключение к %1 потеряно, и ваш приостановленный показ завершён. Проверьте сеть и подключитесь снова.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>Подключение к %1 потеряно, и ваш показ завершён. Проверьте сеть и подключитесь снова.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>Код доступа не был введён вовремя, поэтому подключение прервано. Подключитесь снова и введите код доступа с экрана переговорной.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>Показ приостановлен</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Идёт показ</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>Нужен код доступа</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Нет подключения</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>Подключение к переговорной</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>Введите название комнаты или адрес с экрана переговорной либо выберите Base Unit ниже.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>Комната или адрес</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>Base Unit поблизости</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Подключение к %1...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Подключение...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>Показ приостановлен</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Вы показываете свой экран</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>Подключено, можно начать показ</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Показать</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>Сменить экран или окно</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Выбрать экран или окно</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>Открыть экран переговорной</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключиться</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>Вы показываете окно: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>переговорной</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>Остановить показ и выйти?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Вы показываете свой экран в %1. При выходе из Lumaportal показ прекратится.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>Продолжить показ</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal продолжает показ</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Ваш экран по-прежнему показывается в %1. Чтобы остановить показ, откройте Lumaportal с помощью значка в области уведомлений.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>Перезапустить?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal перезапустится с новым размером окна. Подключение к %1 будет завершено.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Перезапустить</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Показ в %1 приостановлен. При выходе из Lumaportal он прекратится.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>Вы показываете расширенный рабочий стол — экран справа от вашего</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>Ожидание диалога рабочего стола: выберите в нём, что показать.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>Вы показываете окно</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>Этот рабочий стол показывает только экраны целиком, а не отдельное окно.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Показ окна «%2» в %1 приостановлен. При выходе из Lumaportal он прекратится.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Вы показываете окно «%2» в %1. При выходе из Lumaportal показ прекратится.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Показ окна в %1 приостановлен. При выходе из Lumaportal он прекратится.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Вы показываете окно в %1. При выходе из Lumaportal показ прекратится.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Показ расширенного рабочего стола в %1 приостановлен. При выходе из Lumaportal он прекратится.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Вы показываете расширенный рабочий стол в %1. При выходе из Lumaportal показ прекратится.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Окно «%2» по-прежнему показывается в %1. Чтобы остановить показ, откройте Lumaportal с помощью значка в области уведомлений.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Окно по-прежнему показывается в %1. Чтобы остановить показ, откройте Lumaportal с помощью значка в области уведомлений.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Расширенный рабочий стол по-прежнему показывается в %1. Чтобы остановить показ, откройте Lumaportal с помощью значка в области уведомлений.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>Низкое качество показа. Проверьте сетевое подключение.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>Экран переговорной заполнен. Попросите кого-нибудь сначала остановить показ.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>К Base Unit не подключён дисплей.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>Модератор включил модерацию.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>Модерация включена: модератор решает, что показывать.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>Модерация завершена.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>Запись экрана для этого приложения запрещена.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Используется проводная сеть, так как подключиться к Wi-Fi не удалось.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>Подключение Wi-Fi изменилось.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Не удалось подключиться к сети Wi-Fi Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>Неверный пароль Wi-Fi.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Событие на Base Unit (код %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>Кабель питания отключён.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>Крышка ноутбука открыта.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>Компьютер вышел из спящего режима.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>Base Unit не ответил вовремя.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Не удалось подключиться</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Подключение потеряно</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>Связь с Button потеряна.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>Слишком много попыток</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>Код доступа слишком много раз введён неверно. Подождите немного и подключитесь снова.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Сопряжение Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Вставьте Button в Base Unit, чтобы снова выполнить сопряжение.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Подключение к Base Unit завершено.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>Для подключения к сети Wi-Fi %1 на Base Unit нужен пароль.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>Для подключения к сети Wi-Fi %1 нужен пароль.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>Button подключён.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Button извлечён.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>Сеть Wi-Fi переговорной %1 вне зоны действия.</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Проблема с Button</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>Файл из переговорной загружен.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>Код доступа изменился. Введите новый.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>Срок действия кода доступа истёк.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>Сменить сеть Wi-Fi?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>Для доступа к %1 этот компьютер подключится к сети Wi-Fi Base Unit.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Сменить</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>Для расширенного рабочего стола нужен драйвер дисплея, который не установлен.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>Показываемый экран недоступен.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>Сейчас экран переговорной нельзя открыть: его смотрят слишком много людей.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>Обнаружена презентация: показывайте окно слайд-шоу, а не режим докладчика.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Ведение журнала</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>Вы вышли из переговорной?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>Похоже, вы покинули переговорную. Отключиться от Base Unit?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>Нет, я здесь</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключиться</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>Показать встречу?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>В %1 идёт встреча. Показать её на экране переговорной?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не сейчас</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Показать</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>Такой способ показа в приложении для встреч нельзя отобразить в переговорной.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>Это окно нельзя показать. Выберите другое окно или покажите весь экран.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>Показываемое окно закрыто. Показ остановлен.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>Показываемый экран недоступен. Показ остановлен.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>Показываемое окно свёрнуто. Разверните его, чтобы его было видно в переговорной.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>Демонстрация отменена в диалоге рабочего стола.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>Рабочий стол остановил демонстрацию экрана. Демонстрация остановлена.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>Этот рабочий стол не позволяет Lumaportal захватывать экран. Демонстрация остановлена.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>Комната не может управлять этим компьютером: рабочий стол этого не разрешает.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>Не удалось добавить расширенный рабочий стол, поэтому показывается ваш экран.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>Не удалось добавить расширенный рабочий стол. В переговорной по-прежнему показывается ваш экран.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>Расширенный рабочий стол выключен. В переговорной снова показывается ваш экран.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>Расширенный рабочий стол недоступен: этот дисплей нельзя увеличить для второго экрана.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>Расширенный рабочий стол недоступен на этом рабочем столе Wayland.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>Расширенный рабочий стол недоступен на этом компьютере.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>Удалённое управление не разрешено в диалоге рабочего стола</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>Расширенный рабочий стол выключен. Когда вы продолжите, в переговорной снова будет показан ваш экран.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>Не удалось сохранить файл из переговорной в %1.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>Компьютер переходит в спящий режим.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>Служба демонстрации экрана рабочего стола не ответила. Нажмите «Показать», чтобы попробовать снова.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>В диалоге рабочего стола ничего не выбрали за пять минут, поэтому он закрыт. Нажмите «Показать», чтобы выбрать снова.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>Это окно закрыто. Выберите другое окно или покажите весь экран.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>Этот экран недоступен. Выберите другой экран или окно.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>Это окно скрыто, поэтому оно не показывается. Выберите другое окно или покажите весь экран.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>Введите код доступа</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>Введите 4 цифры с экрана переговорной.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>Введите код доступа с экрана переговорной.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>Переговорная: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>Используется</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Без звука</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>Занято ведущим</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Не используется</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>Оборудование переговорной</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Динамик</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>Стать ведущим</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal не может запуститься: ему негде хранить блокировку и локальные подключения в личной папке, доступной только вам (%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>Экран переговорной</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>Отправлять анонимную статистику использования</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>Автоматически подключаться к переговорной, в которой я нахожусь</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>Показывать встречи из всех моих календарей</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>Модерировать экран переговорной</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>Макет встречи на экране переговорной</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Рядом</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Картинка в картинке</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>Размер окна (клиент перезапустится)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Большой</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Маленький</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>Новый размер окна будет применён при следующем запуске клиента.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>Переговорная не начала ваш показ: «%1».</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>Переговорная не начала ваш показ по причине, неизвестной этой версии Lumaportal (код %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>Переговорная не начала ваш показ.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>Ваш показ не начался: изображение не дошло до %1.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>Показ завершён</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>Показ начинается…</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>Подключение к %1 прервано; повторная попытка…</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>Подключение к %1 снова требует код доступа. Введите его, чтобы продолжить показ.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>Подключение к %1 снова требует код доступа. Введите его, чтобы остаться подключённым.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Переподключение</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: подключено к %1, показ начинается</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: подключено к %1; переговорная не начала ваш показ</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: подключено к %1; ваш показ завершён</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: показ в %1 приостановлен</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: подключение к %1 прервано; повторная попытка</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: подключение к %1 снова требует код доступа</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>Ваш показ в %1 начинается. При выходе из Lumaportal он прекратится.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Показ в %1 приостановлен. Чтобы продолжить или остановить его, откройте Lumaportal с помощью значка в области уведомлений.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Ваш показ в %1 начинается. Чтобы остановить его, откройте Lumaportal с помощью значка в области уведомлений.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>Подключение к %1 прервано; Lumaportal пытается подключиться снова. Откройте его с помощью значка в области уведомлений.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>Подключение к %1 снова требует код доступа. Чтобы продолжить показ, откройте Lumaportal с помощью значка в области уведомлений и введите его.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>Переговорная убрала ваш приостановленный показ со своего экрана.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>Переговорная убрала ваш показ со своего экрана.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>Переговорная убрала ваш приостановленный показ со своего экрана: «%1».</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>Переговорная убрала ваш показ со своего экрана: «%1».</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>Подключение к %1 потеряно, и ваш приостановленный показ завершён.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>Подключение к %1 потеряно, и ваш показ завершён.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>Ваш приостановленный показ завершён, потому что экран был заблокирован.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>Ваш показ завершён, потому что экран был заблокирован.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>Ваш приостановленный показ завершён: изображение больше не доходило до %1.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>Ваш показ завершён: изображение больше не доходило до %1.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>Ваш приостановленный показ завершён, потому что рабочий стол переключился с вашего на другой.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>Ваш показ завершён, потому что рабочий стол переключился с вашего на другой.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>Ваш приостановленный показ завершён.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>Ваш показ завершён.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>Показываемое окно свёрнуто. Разверните его; когда вы продолжите показ, переговорная снова покажет его.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Ваш приостановленный показ завершён, потому что компьютер перешёл в спящий режим. С тех пор подключение к %1 потеряно; подключитесь снова, чтобы показывать.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Ваш показ завершён, потому что компьютер перешёл в спящий режим. С тех пор подключение к %1 потеряно; подключитесь снова, чтобы показывать.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>Ваш приостановленный показ завершён, потому что компьютер перешёл в спящий режим.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>Ваш показ завершён, потому что компьютер перешёл в спящий режим.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>Сеанс завершён со стороны %1, а с ним и ваш приостановленный показ.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>Сеанс завершён со стороны %1, а с ним и ваш показ.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>Введите код доступа, чтобы подключиться снова.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>Сеанс завершён со стороны %1.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>Показ останавливается: ожидание, пока его уберут в %1…</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>Подключение к %1 прервано; повторная попытка остановить показ…</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>Подключение к %1 снова требует код доступа. Введите его, чтобы остановить там показ.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>Остановка показа</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: показ в %1 останавливается</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>Ваш показ в %1 ещё не убран. После выхода из Lumaportal он может остаться там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Подключение к %1 прервалось до того, как ваш показ был убран. После выхода из Lumaportal он останется там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Подключение к %1 снова требует код доступа, а ваш показ всё ещё там: он будет убран, как только код доступа будет введён. При выходе из Lumaportal показ останется там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Выйти из Lumaportal?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Подключение к %1 прервалось до того, как ваш показ был убран. После отключения он останется там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Ваш показ всё ещё в %1: он будет убран, как только код доступа будет введён. После отключения он останется там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>Ваш показ в %1 ещё не убран. После отключения он может остаться там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>Отключиться от %1?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Подключение к %1 прервалось во время показа. При выходе из Lumaportal показ прекратится, когда сеанс будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Подключение к %1 снова требует код доступа; ваш показ ждёт его. При выходе из Lumaportal показ прекратится, когда сеанс будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Подключение к %1 прервалось во время показа. После отключения показ прекратится, когда сеанс будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Подключение к %1 снова требует код доступа; ваш показ ждёт его. После отключения показ прекратится, когда сеанс будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>Вы больше не подключены к %1.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>Ваш показ в %1 убран.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>Подключение к %1 восстановлено. После отключения ваш показ прекратится.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>Ваш показ в %1 всё ещё не убран. Отключение завершит его там, когда сеанс будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>Соединение с %1 прервано; повторная попытка … Затем диалог рабочего стола снова спросит, что показать.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>Подключение к %1 снова требует код доступа. Введите его, а затем снова выберите в диалоге рабочего стола, что показать.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>Изображение вашего показа больше не доходит до %1. %1 может показывать последнее изображение, пока сеанс не завершится, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Изображение вашего показа больше не доходит до %1. После выхода из Lumaportal последнее изображение может остаться там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Изображение вашего показа больше не доходит до %1. После отключения последнее изображение может остаться там, пока сеанс не будет завершён со стороны %1, — примерно в течение полуминуты.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>Ваш показ в %1 не начался: ничего не было показано.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>Диалог рабочего стола закрыт вместе с окном: в %1 ничего не показывается.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>Служба демонстрации экрана рабочего стола не отвечает, поэтому %1 показывает ваше последнее изображение. Показ продолжится сам, когда служба снова ответит; кнопка «Остановить» завершает его.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>Служба демонстрации экрана рабочего стола не отвечает, поэтому %1 ничего не показывает с этого компьютера. Нажмите «Показать», чтобы попробовать снова; если это повторяется, выйдите из сеанса рабочего стола и войдите снова.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>Показ застыл</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1 показывает ваше последнее изображение; служба демонстрации экрана рабочего стола не отвечает</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>Выбрать снова</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>Покажет окно, как выбрано ранее</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>Покажет окно «%1», как выбрано ранее</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>Покажет ваш экран, как выбрано ранее</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>Служба демонстрации экрана рабочего стола не ответила, поэтому в %1 ничего не было показано с этого компьютера. Теперь она снова отвечает: нажмите «Показать», чтобы попробовать снова.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>Введите код доступа, чтобы подключиться снова без показа.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: ваш показ завершён со стороны %1; введите код доступа, чтобы подключиться снова</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: ваш показ завершён со стороны %1; повторное подключение</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>Насколько хорошо работал показ экрана?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 из 5 звёзд</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не сейчас</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>Переключиться на другой экран или окно</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>Выберите, что показать</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>Экраны</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Окна</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>Нет окон для показа.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>Нет окон для выбора. Кнопка «Показать» покажет весь экран.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Экран %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>Весь экран</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>Показывается сейчас</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Недоступно</translation>
    </message>
</context>
<context>
    <name>UIController</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: подключение</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: подключение к %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: подключено, можно начать показ</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: подключено к %1, можно начать показ</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: идёт показ экрана</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: идёт показ экрана в %1</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: нужен код доступа</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: нет подключения</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: идёт показ расширенного рабочего стола</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: идёт показ расширенного рабочего стола в %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: идёт показ окна</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: идёт показ окна в %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: идёт показ окна «%1»</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: идёт показ окна «%2» в %1</translation>
    </message>
</context>
<context>
    <name>UserDialog</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>WhatsNewList</name>
    <message>
        <source>No news for this version.</source>
        <translation>Для этой версии новостей нет.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>Готовится письмо с отзывом, подождите несколько секунд.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>message shown at application startup</name>
    <message>
        <source>Logging is enabled (level: %1). Log file is saved to %2.</source>
        <translation>Ведение журнала включено (уровень: %1). Файл журнала сохраняется в %2.</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>Модерация - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>Нет доступных источников</translation>
    </message>
</context>
</TS>
