# Traditional Chinese texts of the user interface (every message), keyed by (context, source).
# Terms: see ../glossary/zh_TW.md.
TEXTS = {
 ('AboutView', 'About Lumaportal'): '關於 Lumaportal',
 ('AboutView', 'Version %1'): '版本 %1',
 ('AboutView', 'Built on %1'): '建置日期：%1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): '已連線到 %1（%2，版本 %3）',
 ('AboutView', "What's New"): '新功能',
 ('AboutView', 'Close'): '關閉',
 ('AboutView', 'Settings'): '設定',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     '附近尚未找到 Base Unit。請在上方輸入會議室名稱或位址。',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     '這台電腦未連上網路，因此找不到 Base Unit。請連上會議室的網路，或在上方輸入位址。',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     '無法連線到 Base Unit。請確認這台電腦已連上會議室的網路，且 Base Unit 已開機，然後再試一次。',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit 未及時回應。請確認這台電腦已連上會議室的網路，且 Base Unit 已開機，然後再試一次。',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'Base Unit 拒絕了連線。請確認會議室顯示器上顯示的位址，或稍候片刻再試一次。',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     '沒有使用此名稱或位址的 Base Unit。請檢查拼字，或輸入會議室顯示器上顯示的位址。',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'Base Unit 的憑證不受信任，因此已停止連線。請洽詢 IT 管理員，在這台電腦上安裝您的 Base Unit 所用的憑證授權單位。',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'Base Unit 在準備就緒前關閉了連線。請再試一次；如果問題持續發生，請重新啟動 Base Unit。',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     '與 Base Unit 的連線已中斷。請檢查網路，然後重新連線。',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): '密碼錯誤，請再試一次。',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     '在此網路上無法識別這台 Base Unit 的位址。請輸入會議室顯示器上顯示的位址。',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     '這台 Base Unit 不支援此版本的用戶端。請更新用戶端或 Base Unit。',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     '這台 Base Unit 要求一種此用戶端無法接受的密碼；請連線到其他 Base Unit 或洽詢 IT 管理員。',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'Base Unit 已結束連線（代碼 %1）。請再試一次；如果問題持續發生，請洽詢 IT 管理員。',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     '無法連線到 Base Unit。請再試一次；如果問題持續發生，請洽詢 IT 管理員。',
 ('MainView', 'Connecting'): '正在連線',
 ('MainView', 'Connected'): '已連線',
 ('MainView', 'Sharing paused'): '分享已暫停',
 ('MainView', 'Sharing'): '正在分享',
 ('MainView', 'Passcode needed'): '需要密碼',
 ('MainView', 'Not connected'): '未連線',
 ('MainView', 'About'): '關於',
 ('MainView', 'Connect to a meeting room'): '連線到會議室',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     '請輸入會議室名稱或會議室顯示器上顯示的位址，或從下方選擇 Base Unit。',
 ('MainView', 'Room name or address'): '會議室名稱或位址',
 ('MainView', 'Connect'): '連線',
 ('MainView', 'Base Units nearby'): '附近的 Base Unit',
 ('MainView', 'Connecting to %1 ...'): '正在連線到 %1...',
 ('MainView', 'Connecting ...'): '正在連線...',
 ('MainView', 'Cancel'): '取消',
 ('MainView', 'Sharing is paused'): '分享已暫停',
 ('MainView', 'You are sharing your screen'): '您正在分享螢幕',
 ('MainView', 'Connected and ready to share'): '已連線，可以開始分享',
 ('MainView', 'Share'): '分享',
 ('MainView', 'Stop'): '停止分享',
 ('MainView', 'Resume'): '繼續',
 ('MainView', 'Pause'): '暫停',
 ('MainView', 'Switch screen or window'): '切換螢幕或視窗',
 ('MainView', 'Choose a screen or window'): '選擇螢幕或視窗',
 ('MainView', 'Show the room display'): '檢視會議室顯示器',
 ('MainView', 'Disconnect'): '中斷連線',
 ('MainView', 'You are sharing a window: %1'): '您正在分享視窗：%1',
 ('MainView', 'the meeting room'): '會議室',
 ('MainView', 'Stop sharing and quit?'): '要停止分享並結束嗎？',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     '您正在向 %1 分享螢幕。結束 Lumaportal 將會停止分享。',
 ('MainView', 'Keep sharing'): '繼續分享',
 ('MainView', 'Quit'): '結束',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal 仍在分享',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '您的螢幕仍顯示在 %1 中。若要停止分享，請從系統匣中的圖示開啟 Lumaportal。',
 ('MainView', 'Start again?'): '要重新啟動嗎？',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal 將以新的視窗大小重新啟動。與 %1 的連線將會中斷。',
 ('MainView', 'Start again'): '重新啟動',
 ('Notices', 'The sharing quality is poor. Check the network connection.'): '分享品質不佳。請檢查網路連線。',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'): '會議室顯示器已滿。請先請其他人停止分享。',
 ('Notices', 'No display is attached to the Base Unit.'): 'Base Unit 未連接顯示器。',
 ('Notices', 'The moderator has started moderation.'): '主持人已開啟主持人模式。',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'): '主持人模式已開啟：由主持人決定顯示的內容。',
 ('Notices', 'Moderation has ended.'): '主持人模式已結束。',
 ('Notices', 'Screen recording is not allowed for this application.'): '此應用程式不允許螢幕錄製。',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'): 'Wi-Fi 連線失敗，正在使用有線網路。',
 ('Notices', 'The Wi-Fi connection changed.'): 'Wi-Fi 連線已變更。',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'): '無法加入 Base Unit 的 Wi-Fi 網路。',
 ('Notices', 'The Wi-Fi password is wrong.'): 'Wi-Fi 密碼錯誤。',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'Base Unit 通知（代碼 %1）。',
 ('Notices', 'The power cable is unplugged.'): '電源線已拔除。',
 ('Notices', 'The lid was opened.'): '機蓋已開啟。',
 ('Notices', 'The computer goes to sleep.'): '電腦即將進入睡眠狀態。',
 ('Notices', 'The computer woke up.'): '電腦已從睡眠狀態喚醒。',
 ('Notices', 'The Base Unit did not answer in time.'): 'Base Unit 未及時回應。',
 ('Notices', 'Could not connect'): '無法連線',
 ('Notices', 'OK'): '確定',
 ('Notices', 'Connection lost'): '連線已中斷',
 ('Notices', 'The connection to the Button was lost.'): '與 Button 的連線已中斷。',
 ('Notices', 'Too many attempts'): '嘗試次數過多',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     '密碼錯誤次數過多。請稍候片刻，然後重新連線。',
 ('Notices', 'Pair the Button'): '配對 Button',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'): '請將 Button 插入 Base Unit 以重新配對。',
 ('Notices', 'Disconnected from the Base Unit.'): '已與 Base Unit 中斷連線。',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'): 'Base Unit 的 Wi-Fi 網路 %1 需要密碼。',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'Wi-Fi 網路 %1 需要密碼。',
 ('Notices', 'A Button is plugged in.'): '已插入 Button。',
 ('Notices', 'The Button was removed.'): 'Button 已移除。',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): '%1 的 Wi-Fi 網路不在範圍內。',
 ('Notices', 'Button problem'): 'Button 發生問題',
 ('Notices', '%1: %2'): '%1：%2',
 ('Notices', 'The file from the meeting room is downloaded.'): '來自會議室的檔案已下載。',
 ('Notices', 'Close'): '關閉',
 ('Notices', 'Open the File'): '開啟檔案',
 ('Notices', 'The passcode has changed. Enter the new one.'): '密碼已變更。請輸入新密碼。',
 ('Notices', 'The passcode has expired.'): '密碼已過期。',
 ('Notices', 'Switch Wi-Fi?'): '要切換 Wi-Fi 嗎？',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     '為了連線到 %1，這台電腦將加入 Base Unit 的 Wi-Fi 網路。',
 ('Notices', 'Cancel'): '取消',
 ('Notices', 'Switch'): '切換',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'): '延伸桌面需要尚未安裝的顯示驅動程式。',
 ('Notices', 'The shared screen is gone.'): '分享的螢幕已不存在。',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     '目前無法檢視會議室顯示器：檢視的人數過多。',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     '偵測到投影片放映：請分享投影片放映視窗，而非簡報者檢視畫面。',
 ('Notices', 'Logging'): '記錄',
 ('Notices', 'Did you leave the room?'): '您離開會議室了嗎？',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     '您似乎已離開會議室。要與 Base Unit 中斷連線嗎？',
 ('Notices', 'No, I am here'): '不，我還在',
 ('Notices', 'Disconnect'): '中斷連線',
 ('Notices', 'Share your meeting?'): '要分享您的會議嗎？',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'): '%1 中正在進行會議。要在會議室顯示器上顯示該會議嗎？',
 ('Notices', 'Not now'): '稍後再說',
 ('Notices', 'Share'): '分享',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     '會議應用程式中的這種分享方式無法在會議室中顯示。',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     '無法分享此視窗。請選擇其他視窗，或分享您的螢幕。',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     '此視窗已關閉。請選擇其他視窗，或分享您的螢幕。',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     '此視窗已隱藏，因此不會分享。請選擇其他視窗，或分享您的螢幕。',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     '此螢幕已不存在。請選擇其他螢幕或視窗。',
 ('Notices', 'The shared window was closed. Sharing has stopped.'): '分享的視窗已關閉。分享已停止。',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     '已在桌面對話方塊中取消分享。',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     '桌面已停止螢幕分享。分享已停止。',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     '此桌面不允許 Lumaportal 擷取螢幕。分享已停止。',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'): '分享的螢幕已不存在。分享已停止。',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     '分享的視窗已最小化。請還原視窗，以便在會議室中顯示。',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     '會議室無法控制這部電腦：桌面不允許。',
 ('PasscodeView', 'Enter the passcode'): '輸入密碼',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'): '請輸入會議室顯示器上顯示的 4 位數字。',
 ('PasscodeView', 'Type the passcode shown on the room display.'): '請輸入會議室顯示器上顯示的密碼。',
 ('PasscodeView', 'Cancel'): '取消',
 ('PasscodeView', 'Connect'): '連線',
 ('PeripheralPanel', 'In use'): '使用中',
 ('PeripheralPanel', 'Muted'): '已靜音',
 ('PeripheralPanel', "In use by the room's host"): '主控方使用中',
 ('PeripheralPanel', 'Not in use'): '未使用',
 ('PeripheralPanel', 'Room devices'): '會議室裝置',
 ('PeripheralPanel', 'Camera'): '攝影機',
 ('PeripheralPanel', 'Speaker'): '喇叭',
 ('PeripheralPanel', 'Microphone'): '麥克風',
 ('PeripheralPanel', 'Claim host'): '成為主控方',
 ('QObject', 'Error'): '錯誤',
 ('RoomDisplayWindow', 'Room Display'): '會議室顯示器',
 ('SettingsView', 'Settings'): '設定',
 ('SettingsView', 'Send anonymous usage statistics'): '傳送匿名使用統計資料',
 ('SettingsView', 'Connect automatically to the room I am in'): '自動連線到我所在的會議室',
 ('SettingsView', 'Show the meetings of all my calendar accounts'): '顯示我所有行事曆帳戶中的會議',
 ('SettingsView', 'Moderate the room display'): '為會議室顯示器啟用主持人模式',
 ('SettingsView', 'Meeting layout on the room display'): '會議室顯示器上的會議版面配置',
 ('SettingsView', 'Side by side'): '並排',
 ('SettingsView', 'Picture in picture'): '子母畫面',
 ('SettingsView', 'Window size (the client starts again)'): '視窗大小（用戶端將重新啟動）',
 ('SettingsView', 'Large'): '大',
 ('SettingsView', 'Small'): '小',
 ('SettingsView', 'Close'): '關閉',
 ('SettingsView', 'The new window size shows when the client starts the next time.'): '新的視窗大小將在用戶端下次啟動時生效。',
 ('SmartRatingWindow', 'How well did sharing work for you?'): '分享效果如何？',
 ('SmartRatingWindow', '%1 of 5 stars'): '%1 顆星（滿分 5 顆星）',
 ('SmartRatingWindow', 'Not now'): '稍後再說',
 ('SourcePicker', 'Switch to another screen or window'): '切換到其他螢幕或視窗',
 ('SourcePicker', 'Choose what to share'): '選擇要分享的內容',
 ('SourcePicker', 'Screens'): '螢幕',
 ('SourcePicker', 'Windows'): '視窗',
 ('SourcePicker', 'No window to share.'): '沒有可分享的視窗。',
 ('SourcePicker', 'Cancel'): '取消',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'): '沒有可選擇的視窗。按下「分享」會顯示整個螢幕。',
 ('UIController', 'About'): '關於',
 ('UIController', 'Quit'): '結束',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal：正在連線',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal：正在連線到 %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal：已連線，可以開始分享',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal：已連線到 %1，可以開始分享',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal：正在分享您的螢幕',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal：正在向 %1 分享您的螢幕',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal：需要密碼',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal：未連線',
 ('UserDialog', 'OK'): '確定',
 ('WhatsNewList', 'No news for this version.'): '此版本沒有新內容。',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'): '正在準備意見回饋電子郵件，請稍候幾秒鐘。',
 ('main', 'OK'): '確定',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'): '已啟用記錄功能（層級：%1）。記錄檔儲存在 %2。',
 ('moderation', 'Moderation - '): '主持人模式 - ',
 ('moderation', 'No source available'): '沒有可用的訊號來源',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     '向 %1 的分享已暫停。結束 Lumaportal 將會結束分享。',
 ('PasscodeView', 'Meeting room: %1'):
     '會議室：%1',
 ('SourcePicker', 'Screen %1'):
     '螢幕 %1',
 ('SourcePicker', 'Whole screen'):
     '整個螢幕',
 ('SourcePicker', 'Shared now'):
     '正在分享',
 ('SourcePicker', 'Gone'): '已不存在',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     '你正在分享延伸桌面，也就是你螢幕右側的螢幕',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     '無法新增延伸桌面，因此分享的是你的螢幕。',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     '無法新增延伸桌面。會議室仍顯示你的螢幕。',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     '延伸桌面已關閉。會議室再次顯示你的螢幕。',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     '延伸桌面已關閉。繼續後，會議室將再次顯示你的螢幕。',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     '延伸桌面無法使用：此顯示無法為第二個螢幕而放大。',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     '此 Wayland 桌面不提供延伸桌面。',
 ('Notices', 'The extended desktop is not available on this computer.'):
     '此電腦不提供延伸桌面。',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal：正在分享延伸桌面',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal：正在向 %1 分享延伸桌面',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     '正在等待桌面對話方塊：請在其中選擇要分享的內容。',
 ('MainView', 'You are sharing a window'):
     '您正在分享視窗',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     '桌面對話方塊中未允許遠端控制',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     '此桌面只能分享整個螢幕，無法分享單一視窗。',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     '向 %1 分享視窗「%2」已暫停。結束 Lumaportal 將會結束分享。',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     '您正在向 %1 分享視窗「%2」。結束 Lumaportal 將會停止分享。',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     '向 %1 分享視窗已暫停。結束 Lumaportal 將會結束分享。',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     '您正在向 %1 分享一個視窗。結束 Lumaportal 將會停止分享。',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     '向 %1 分享延伸桌面已暫停。結束 Lumaportal 將會結束分享。',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     '您正在向 %1 分享延伸桌面。結束 Lumaportal 將會停止分享。',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '視窗「%2」仍顯示在 %1 中。若要停止分享，請從系統匣中的圖示開啟 Lumaportal。',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '一個視窗仍顯示在 %1 中。若要停止分享，請從系統匣中的圖示開啟 Lumaportal。',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '延伸桌面仍顯示在 %1 中。若要停止分享，請從系統匣中的圖示開啟 Lumaportal。',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal：正在分享一個視窗',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal：正在向 %1 分享一個視窗',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal：正在分享視窗「%1」',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal：正在向 %1 分享視窗「%2」',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     '會議室未顯示您的分享：「%1」。',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     '會議室未顯示您的分享，原因是此版本的 Lumaportal 無法辨識（代碼 %1）。',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     '無法將來自會議室的檔案儲存到 %1。',
 ('ShareStatus', 'Sharing ended'):
     '分享已結束',
 ('ShareStatus', 'Starting to share …'):
     '正在開始分享…',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     '與 %1 的連線已中斷，正在重試…',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     '%1 再次要求輸入密碼。輸入密碼即可繼續分享。',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     '%1 再次要求輸入密碼。輸入密碼即可保持連線。',
 ('ShareStatus', 'Reconnecting'):
     '正在重新連線',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal：已連線到 %1，正在開始分享',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal：已連線到 %1；會議室未顯示您的分享',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal：已連線到 %1；您的分享已結束',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal：向 %1 的分享已暫停',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal：與 %1 的連線已中斷，正在重試',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal：%1 再次要求輸入密碼',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     '您向 %1 的分享正在開始。結束 Lumaportal 將會結束分享。',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     '分享期間與 %1 的連線已中斷。結束 Lumaportal 後，分享將在 %1 結束工作階段時結束（約半分鐘內）。',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     '%1 再次要求輸入密碼，您的分享正在等候。結束 Lumaportal 後，分享將在 %1 結束工作階段時結束（約半分鐘內）。',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     '向 %1 的分享已暫停。若要繼續或停止分享，請從系統匣中的圖示開啟 Lumaportal。',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     '您向 %1 的分享正在開始。若要停止分享，請從系統匣中的圖示開啟 Lumaportal。',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     '與 %1 的連線已中斷，Lumaportal 正在重試。請從系統匣中的圖示開啟它。',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     '%1 再次要求輸入密碼。若要繼續分享，請從系統匣中的圖示開啟 Lumaportal 並輸入密碼。',
 ('ShareStatus', 'The room took your paused share off its display.'):
     '會議室已將您暫停的分享從其顯示器上撤下。',
 ('ShareStatus', 'The room took your share off its display.'):
     '會議室已將您的分享從其顯示器上撤下。',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     '會議室已將您暫停的分享從其顯示器上撤下：「%1」。',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     '會議室已將您的分享從其顯示器上撤下：「%1」。',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     '與 %1 的連線已中斷，您暫停的分享已結束。',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     '與 %1 的連線已中斷，您的分享已結束。',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     '由於螢幕已鎖定，您暫停的分享已結束。',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     '由於螢幕已鎖定，您的分享已結束。',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     '您暫停的分享已結束：畫面無法再傳送到 %1。',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     '您的分享已結束：畫面無法再傳送到 %1。',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     '由於桌面已從您的桌面切換離開，您暫停的分享已結束。',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     '由於桌面已從您的桌面切換離開，您的分享已結束。',
 ('ShareStatus', 'Your paused share ended.'):
     '您暫停的分享已結束。',
 ('ShareStatus', 'Your share ended.'):
     '您的分享已結束。',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     '分享的視窗已最小化。請還原視窗；繼續分享後，會議室會再次顯示它。',
 ('ShareRefusalText', 'The room did not show your share.'):
     '會議室未顯示您的分享。',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     '您的分享未能開始：畫面無法傳送到 %1。',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     '與 %1 的連線已中斷，您的分享已結束。請檢查網路，然後重新連線。',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     '與 %1 的連線已中斷，您暫停的分享已結束。請檢查網路，然後重新連線。',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal 無法啟動：它無法將鎖定與本機連線保存在只屬於您的私人資料夾中（%1）。',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     '由於電腦進入了睡眠狀態，您的分享已結束。',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     '由於電腦進入了睡眠狀態，您暫停的分享已結束。',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     '由於電腦進入了睡眠狀態，您的分享已結束。此後與 %1 的連線已中斷；請重新連線以分享。',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     '由於電腦進入了睡眠狀態，您暫停的分享已結束。此後與 %1 的連線已中斷；請重新連線以分享。',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 結束了工作階段，您的分享也隨之結束。',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 結束了工作階段，您暫停的分享也隨之結束。',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     '輸入密碼即可重新連線。',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     '未及時輸入密碼，因此已停止連線。請重新連線，並輸入會議室顯示器上顯示的密碼。',
 ('ShareStatus', '%1 ended the session.'): '%1 結束了工作階段。',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     '正在停止分享：等候 %1 撤下您的分享…',
 ('ShareStatus', 'Stopping the share'):
     '正在停止分享',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal：正在停止向 %1 的分享',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     '與 %1 的連線已中斷，正在重試停止分享…',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     '%1 再次要求輸入密碼。輸入密碼即可停止那裡的分享。',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 尚未撤下您的分享。結束 Lumaportal 後，分享可能一直保留，直到 %1 結束工作階段（約半分鐘內）。',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     '與 %1 的連線在撤下您的分享前已中斷。結束 Lumaportal 後，分享將一直保留，直到 %1 結束工作階段（約半分鐘內）。',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     '%1 再次要求輸入密碼，您的分享仍在顯示：輸入密碼後即會撤下。結束 Lumaportal 後，分享將一直保留，直到 %1 結束工作階段（約半分鐘內）。',
 ('ShareStatus', 'Quit Lumaportal?'):
     '要結束 Lumaportal 嗎？',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     '與 %1 的連線在撤下您的分享前已中斷。中斷連線後，分享將一直保留，直到 %1 結束工作階段（約半分鐘內）。',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     '您的分享仍在 %1 上顯示：輸入密碼後即會撤下。中斷連線後，分享將一直保留，直到 %1 結束工作階段（約半分鐘內）。',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     '分享期間與 %1 的連線已中斷。中斷連線後，分享將在 %1 結束工作階段時結束（約半分鐘內）。',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     '%1 再次要求輸入密碼，您的分享正在等候。中斷連線後，分享將在 %1 結束工作階段時結束（約半分鐘內）。',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 尚未撤下您的分享。中斷連線後，分享可能一直保留，直到 %1 結束工作階段（約半分鐘內）。',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 仍未撤下您的分享。中斷連線後，分享會在 %1 結束工作階段時（約半分鐘內）結束。',
 ('ShareStatus', 'Disconnect from %1?'):
     '要中斷與 %1 的連線嗎？',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 已撤下您的分享。',
 ('ShareStatus', 'You are no longer connected to %1.'):
     '您已不再連線到 %1。',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     '與 %1 的連線已恢復。中斷連線會停止您的分享。',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     '桌面的螢幕分享服務沒有回應。請選擇「分享」再試一次。',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     '五分鐘內未在桌面的對話方塊中選擇任何內容，因此已將其關閉。請選擇「分享」重新選擇。',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     '與 %1 的連線已中斷；正在重試 … 之後桌面的對話方塊會再次詢問要分享的內容。',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     '%1 再次要求輸入密碼。請輸入密碼，然後在桌面的對話方塊中重新選擇要分享的內容。',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     '您分享的畫面已無法送達 %1。%1 可能會一直顯示您的最後一個畫面，直到工作階段結束（約半分鐘內）。',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     '您分享的畫面已無法送達 %1。結束 Lumaportal 後，最後一個畫面可能一直保留，直到 %1 結束工作階段（約半分鐘內）。',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     '您分享的畫面已無法送達 %1。中斷連線後，最後一個畫面可能一直保留，直到 %1 結束工作階段（約半分鐘內）。',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     '您向 %1 的分享沒有開始：未分享任何內容。',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     '桌面對話方塊已隨視窗關閉：%1 中沒有分享任何內容。',
 ('ShareStatus', 'Choose again'):
     '重新選擇',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     '將依先前的選擇分享螢幕',
 ('ShareStatus', 'Shares a window, as chosen before'):
     '將依先前的選擇分享視窗',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     '將依先前的選擇分享視窗「%1」',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     '桌面的螢幕分享服務沒有回應，因此 %1 顯示的是您的最後一個畫面。服務再次回應後分享會自動繼續；「停止分享」可結束分享。',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     '桌面的螢幕分享服務沒有回應，因此 %1 沒有顯示這台電腦的任何內容。請選擇「分享」再試一次；如果一再發生，請登出桌面後重新登入。',
 ('ShareStatus', 'Sharing stalled'):
     '分享停滯',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal：%1 顯示的是您的最後一個畫面；桌面的螢幕分享服務沒有回應',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     '桌面的螢幕分享服務沒有回應，因此 %1 沒有顯示這台電腦的任何內容。它現在已恢復回應：請選擇「分享」再試一次。',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     '輸入密碼即可重新連線，但不會分享。',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal：%1 結束了您的分享；輸入密碼即可重新連線',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal：%1 結束了您的分享；正在重新連線',
}
