# Simplified Chinese texts of the user interface (every message), keyed by (context, source).
# Terms: see ../glossary/zh_CN.md.
TEXTS = {
 ('AboutView', 'About Lumaportal'): '关于 Lumaportal',
 ('AboutView', 'Version %1'): '版本 %1',
 ('AboutView', 'Built on %1'): '构建日期：%1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): '已连接到 %1（%2，版本 %3）',
 ('AboutView', "What's New"): '新功能',
 ('AboutView', 'Close'): '关闭',
 ('AboutView', 'Settings'): '设置',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     '附近尚未找到 Base Unit。请在上方输入会议室名称或地址。',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     '此计算机未连接到网络，因此找不到 Base Unit。请连接到会议室的网络，或在上方输入地址。',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     '无法访问 Base Unit。请检查此计算机是否已连接到会议室的网络，以及 Base Unit 是否已开机，然后重试。',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit 未及时响应。请检查此计算机是否已连接到会议室的网络，以及 Base Unit 是否已开机，然后重试。',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'Base Unit 拒绝了连接。请检查会议室显示屏上显示的地址，或稍等片刻后重试。',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     '没有使用此名称或地址的 Base Unit。请检查拼写，或输入会议室显示屏上显示的地址。',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'Base Unit 的证书不受信任，因此连接已中止。请联系 IT 管理员，在此计算机上安装你的 Base Unit 所用的证书颁发机构。',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'Base Unit 在准备就绪前关闭了连接。请重试；如果问题仍然存在，请重启 Base Unit。',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     '与 Base Unit 的连接已断开。请检查网络，然后重新连接。',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): '密码错误，请重试。',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     '此网络中无法识别该 Base Unit 的地址。请输入会议室显示屏上显示的地址。',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     '此 Base Unit 不支持此版本的客户端。请更新客户端或 Base Unit。',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     '此 Base Unit 要求一种此客户端无法接受的密码；请连接其他 Base Unit 或联系 IT 管理员。',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'Base Unit 已结束连接（代码 %1）。请重试；如果问题仍然存在，请联系 IT 管理员。',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     '无法连接到 Base Unit。请重试；如果问题仍然存在，请联系 IT 管理员。',
 ('MainView', 'Connecting'): '正在连接',
 ('MainView', 'Connected'): '已连接',
 ('MainView', 'Sharing paused'): '共享已暂停',
 ('MainView', 'Sharing'): '正在共享',
 ('MainView', 'Passcode needed'): '需要密码',
 ('MainView', 'Not connected'): '未连接',
 ('MainView', 'About'): '关于',
 ('MainView', 'Connect to a meeting room'): '连接到会议室',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     '请输入会议室名称或会议室显示屏上显示的地址，或在下方选择 Base Unit。',
 ('MainView', 'Room name or address'): '会议室名称或地址',
 ('MainView', 'Connect'): '连接',
 ('MainView', 'Base Units nearby'): '附近的 Base Unit',
 ('MainView', 'Connecting to %1 ...'): '正在连接到 %1...',
 ('MainView', 'Connecting ...'): '正在连接...',
 ('MainView', 'Cancel'): '取消',
 ('MainView', 'Sharing is paused'): '共享已暂停',
 ('MainView', 'You are sharing your screen'): '你正在共享屏幕',
 ('MainView', 'Connected and ready to share'): '已连接，可以开始共享',
 ('MainView', 'Share'): '共享',
 ('MainView', 'Stop'): '停止共享',
 ('MainView', 'Resume'): '继续',
 ('MainView', 'Pause'): '暂停',
 ('MainView', 'Switch screen or window'): '切换屏幕或窗口',
 ('MainView', 'Choose a screen or window'): '选择屏幕或窗口',
 ('MainView', 'Show the room display'): '查看会议室显示屏',
 ('MainView', 'Disconnect'): '断开连接',
 ('MainView', 'You are sharing a window: %1'): '你正在共享窗口：%1',
 ('MainView', 'the meeting room'): '会议室',
 ('MainView', 'Stop sharing and quit?'): '停止共享并退出？',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     '你正在向 %1 共享屏幕。退出 Lumaportal 将停止共享。',
 ('MainView', 'Keep sharing'): '继续共享',
 ('MainView', 'Quit'): '退出',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal 仍在共享',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '你的屏幕仍显示在 %1 中。要停止共享，请通过系统托盘中的图标打开 Lumaportal。',
 ('MainView', 'Start again?'): '要重新启动吗？',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal 将以新的窗口大小重新启动。与 %1 的连接将断开。',
 ('MainView', 'Start again'): '重新启动',
 ('Notices', 'The sharing quality is poor. Check the network connection.'): '共享质量较差。请检查网络连接。',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'): '会议室显示屏已满。请先让其他人停止共享。',
 ('Notices', 'No display is attached to the Base Unit.'): 'Base Unit 未连接显示器。',
 ('Notices', 'The moderator has started moderation.'): '主持人已开启主持人模式。',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'): '主持人模式已开启：由主持人决定显示内容。',
 ('Notices', 'Moderation has ended.'): '主持人模式已结束。',
 ('Notices', 'Screen recording is not allowed for this application.'): '不允许对此应用程序进行屏幕录制。',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'): 'Wi-Fi 连接失败，正在使用有线网络。',
 ('Notices', 'The Wi-Fi connection changed.'): 'Wi-Fi 连接已更改。',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'): '无法加入 Base Unit 的 Wi-Fi 网络。',
 ('Notices', 'The Wi-Fi password is wrong.'): 'Wi-Fi 密码错误。',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'Base Unit 通知（代码 %1）。',
 ('Notices', 'The power cable is unplugged.'): '电源线已拔出。',
 ('Notices', 'The lid was opened.'): '机盖已打开。',
 ('Notices', 'The computer goes to sleep.'): '计算机即将进入睡眠状态。',
 ('Notices', 'The computer woke up.'): '计算机已从睡眠状态唤醒。',
 ('Notices', 'The Base Unit did not answer in time.'): 'Base Unit 未及时响应。',
 ('Notices', 'Could not connect'): '无法连接',
 ('Notices', 'OK'): '确定',
 ('Notices', 'Connection lost'): '连接已断开',
 ('Notices', 'The connection to the Button was lost.'): '与 Button 的连接已断开。',
 ('Notices', 'Too many attempts'): '尝试次数过多',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     '密码错误次数过多。请稍等片刻，然后重新连接。',
 ('Notices', 'Pair the Button'): '配对 Button',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'): '请将 Button 插入 Base Unit 以重新配对。',
 ('Notices', 'Disconnected from the Base Unit.'): '已与 Base Unit 断开连接。',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'): 'Base Unit 的 Wi-Fi 网络 %1 需要密码。',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'Wi-Fi 网络 %1 需要密码。',
 ('Notices', 'A Button is plugged in.'): '已插入 Button。',
 ('Notices', 'The Button was removed.'): 'Button 已拔出。',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): '%1 的 Wi-Fi 网络不在范围内。',
 ('Notices', 'Button problem'): 'Button 出现问题',
 ('Notices', '%1: %2'): '%1：%2',
 ('Notices', 'The file from the meeting room is downloaded.'): '来自会议室的文件已下载。',
 ('Notices', 'Close'): '关闭',
 ('Notices', 'Open the File'): '打开文件',
 ('Notices', 'The passcode has changed. Enter the new one.'): '密码已更改。请输入新密码。',
 ('Notices', 'The passcode has expired.'): '密码已过期。',
 ('Notices', 'Switch Wi-Fi?'): '要切换 Wi-Fi 吗？',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     '为了连接到 %1，此计算机将加入 Base Unit 的 Wi-Fi 网络。',
 ('Notices', 'Cancel'): '取消',
 ('Notices', 'Switch'): '切换',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'): '扩展桌面需要一个尚未安装的显示驱动程序。',
 ('Notices', 'The shared screen is gone.'): '共享的屏幕已不存在。',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     '目前无法查看会议室显示屏：正在查看的人数过多。',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     '检测到幻灯片放映：请共享幻灯片放映窗口，而不是演示者视图。',
 ('Notices', 'Logging'): '日志记录',
 ('Notices', 'Did you leave the room?'): '你离开会议室了吗？',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     '你似乎已经离开会议室。要断开与 Base Unit 的连接吗？',
 ('Notices', 'No, I am here'): '不，我还在',
 ('Notices', 'Disconnect'): '断开连接',
 ('Notices', 'Share your meeting?'): '要共享你的会议吗？',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'): '%1 中正在进行会议。要在会议室显示屏上显示该会议吗？',
 ('Notices', 'Not now'): '以后再说',
 ('Notices', 'Share'): '共享',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     '会议应用程序中的这种共享方式无法在会议室中显示。',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     '无法共享此窗口。请选择其他窗口，或共享你的屏幕。',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     '此窗口已关闭。请选择其他窗口，或共享你的屏幕。',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     '此窗口已隐藏，因此不会共享。请选择其他窗口，或共享你的屏幕。',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     '此屏幕已不存在。请选择其他屏幕或窗口。',
 ('Notices', 'The shared window was closed. Sharing has stopped.'): '共享的窗口已关闭。共享已停止。',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     '已在桌面对话框中取消共享。',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     '桌面已停止屏幕共享。共享已停止。',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     '此桌面不允许 Lumaportal 捕获屏幕。共享已停止。',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'): '共享的屏幕已不存在。共享已停止。',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     '共享的窗口已最小化。请还原该窗口，以便在会议室中显示。',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     '会议室无法控制此计算机：桌面不允许。',
 ('PasscodeView', 'Enter the passcode'): '输入密码',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'): '请输入会议室显示屏上显示的 4 位数字。',
 ('PasscodeView', 'Type the passcode shown on the room display.'): '请输入会议室显示屏上显示的密码。',
 ('PasscodeView', 'Cancel'): '取消',
 ('PasscodeView', 'Connect'): '连接',
 ('PeripheralPanel', 'In use'): '使用中',
 ('PeripheralPanel', 'Muted'): '已静音',
 ('PeripheralPanel', "In use by the room's host"): '主控方使用中',
 ('PeripheralPanel', 'Not in use'): '未使用',
 ('PeripheralPanel', 'Room devices'): '会议室设备',
 ('PeripheralPanel', 'Camera'): '摄像头',
 ('PeripheralPanel', 'Speaker'): '扬声器',
 ('PeripheralPanel', 'Microphone'): '麦克风',
 ('PeripheralPanel', 'Claim host'): '成为主控方',
 ('QObject', 'Error'): '错误',
 ('RoomDisplayWindow', 'Room Display'): '会议室显示屏',
 ('SettingsView', 'Settings'): '设置',
 ('SettingsView', 'Send anonymous usage statistics'): '发送匿名使用统计信息',
 ('SettingsView', 'Connect automatically to the room I am in'): '自动连接到我所在的会议室',
 ('SettingsView', 'Show the meetings of all my calendar accounts'): '显示我所有日历账户中的会议',
 ('SettingsView', 'Moderate the room display'): '对会议室显示屏启用主持人模式',
 ('SettingsView', 'Meeting layout on the room display'): '会议室显示屏上的会议布局',
 ('SettingsView', 'Side by side'): '并排',
 ('SettingsView', 'Picture in picture'): '画中画',
 ('SettingsView', 'Window size (the client starts again)'): '窗口大小（客户端将重新启动）',
 ('SettingsView', 'Large'): '大',
 ('SettingsView', 'Small'): '小',
 ('SettingsView', 'Close'): '关闭',
 ('SettingsView', 'The new window size shows when the client starts the next time.'): '新的窗口大小将在客户端下次启动时生效。',
 ('SmartRatingWindow', 'How well did sharing work for you?'): '共享效果如何？',
 ('SmartRatingWindow', '%1 of 5 stars'): '%1 星（满分 5 星）',
 ('SmartRatingWindow', 'Not now'): '以后再说',
 ('SourcePicker', 'Switch to another screen or window'): '切换到其他屏幕或窗口',
 ('SourcePicker', 'Choose what to share'): '选择要共享的内容',
 ('SourcePicker', 'Screens'): '屏幕',
 ('SourcePicker', 'Windows'): '窗口',
 ('SourcePicker', 'No window to share.'): '没有可共享的窗口。',
 ('SourcePicker', 'Cancel'): '取消',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'): '没有可选择的窗口。点击“共享”将显示整个屏幕。',
 ('UIController', 'About'): '关于',
 ('UIController', 'Quit'): '退出',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal：正在连接',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal：正在连接到 %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal：已连接，可以开始共享',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal：已连接到 %1，可以开始共享',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal：正在共享你的屏幕',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal：正在向 %1 共享你的屏幕',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal：需要密码',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal：未连接',
 ('UserDialog', 'OK'): '确定',
 ('WhatsNewList', 'No news for this version.'): '此版本没有新内容。',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'): '正在准备反馈电子邮件，请稍候几秒钟。',
 ('main', 'OK'): '确定',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'): '已启用日志记录（级别：%1）。日志文件保存在 %2。',
 ('moderation', 'Moderation - '): '主持人模式 - ',
 ('moderation', 'No source available'): '没有可用的信号源',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     '向 %1 的共享已暂停。退出 Lumaportal 将结束共享。',
 ('PasscodeView', 'Meeting room: %1'):
     '会议室：%1',
 ('SourcePicker', 'Screen %1'):
     '屏幕 %1',
 ('SourcePicker', 'Whole screen'):
     '整个屏幕',
 ('SourcePicker', 'Shared now'):
     '正在共享',
 ('SourcePicker', 'Gone'): '已不存在',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     '你正在共享扩展桌面，即你屏幕右侧的屏幕',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     '无法添加扩展桌面，因此共享的是你的屏幕。',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     '无法添加扩展桌面。会议室仍显示你的屏幕。',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     '扩展桌面已关闭。会议室重新显示你的屏幕。',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     '扩展桌面已关闭。继续后，会议室将重新显示你的屏幕。',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     '扩展桌面不可用：此显示无法为第二个屏幕而扩大。',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     '此 Wayland 桌面上不提供扩展桌面。',
 ('Notices', 'The extended desktop is not available on this computer.'):
     '此计算机上不提供扩展桌面。',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal：正在共享扩展桌面',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal：正在向 %1 共享扩展桌面',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     '正在等待桌面对话框：请在其中选择要共享的内容。',
 ('MainView', 'You are sharing a window'):
     '你正在共享窗口',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     '桌面对话框中未允许远程控制',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     '此桌面只能共享整个屏幕，不能共享单个窗口。',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     '向 %1 共享窗口“%2”已暂停。退出 Lumaportal 将结束共享。',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     '你正在向 %1 共享窗口“%2”。退出 Lumaportal 将停止共享。',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     '向 %1 共享窗口已暂停。退出 Lumaportal 将结束共享。',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     '你正在向 %1 共享一个窗口。退出 Lumaportal 将停止共享。',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     '向 %1 共享扩展桌面已暂停。退出 Lumaportal 将结束共享。',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     '你正在向 %1 共享扩展桌面。退出 Lumaportal 将停止共享。',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '窗口“%2”仍显示在 %1 中。要停止共享，请通过系统托盘中的图标打开 Lumaportal。',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '一个窗口仍显示在 %1 中。要停止共享，请通过系统托盘中的图标打开 Lumaportal。',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '扩展桌面仍显示在 %1 中。要停止共享，请通过系统托盘中的图标打开 Lumaportal。',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal：正在共享一个窗口',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal：正在向 %1 共享一个窗口',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal：正在共享窗口“%1”',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal：正在向 %1 共享窗口“%2”',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     '会议室未显示您的共享：“%1”。',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     '会议室未显示您的共享，原因是此版本的 Lumaportal 无法识别（代码 %1）。',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     '无法将来自会议室的文件保存到 %1。',
 ('ShareStatus', 'Sharing ended'):
     '共享已结束',
 ('ShareStatus', 'Starting to share …'):
     '正在开始共享…',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     '与 %1 的连接已中断，正在重试…',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     '%1 再次要求输入密码。输入密码即可继续共享。',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     '%1 再次要求输入密码。输入密码即可保持连接。',
 ('ShareStatus', 'Reconnecting'):
     '正在重新连接',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal：已连接到 %1，正在开始共享',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal：已连接到 %1；会议室未显示你的共享',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal：已连接到 %1；你的共享已结束',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal：向 %1 的共享已暂停',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal：与 %1 的连接已中断，正在重试',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal：%1 再次要求输入密码',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     '你向 %1 的共享正在开始。退出 Lumaportal 将结束共享。',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     '共享期间与 %1 的连接已中断。退出 Lumaportal 后，共享将在 %1 结束会话时结束（约半分钟内）。',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     '%1 再次要求输入密码，你的共享正在等待。退出 Lumaportal 后，共享将在 %1 结束会话时结束（约半分钟内）。',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     '向 %1 的共享已暂停。要继续或停止共享，请通过系统托盘中的图标打开 Lumaportal。',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     '你向 %1 的共享正在开始。要停止共享，请通过系统托盘中的图标打开 Lumaportal。',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     '与 %1 的连接已中断，Lumaportal 正在重试。请通过系统托盘中的图标打开它。',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     '%1 再次要求输入密码。要继续共享，请通过系统托盘中的图标打开 Lumaportal 并输入密码。',
 ('ShareStatus', 'The room took your paused share off its display.'):
     '会议室已将你暂停的共享从其显示屏上撤下。',
 ('ShareStatus', 'The room took your share off its display.'):
     '会议室已将你的共享从其显示屏上撤下。',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     '会议室已将你暂停的共享从其显示屏上撤下：“%1”。',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     '会议室已将你的共享从其显示屏上撤下：“%1”。',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     '与 %1 的连接已断开，你暂停的共享已结束。',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     '与 %1 的连接已断开，你的共享已结束。',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     '由于屏幕已锁定，你暂停的共享已结束。',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     '由于屏幕已锁定，你的共享已结束。',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     '你暂停的共享已结束：画面无法再传送到 %1。',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     '你的共享已结束：画面无法再传送到 %1。',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     '由于桌面已从你的桌面切换走，你暂停的共享已结束。',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     '由于桌面已从你的桌面切换走，你的共享已结束。',
 ('ShareStatus', 'Your paused share ended.'):
     '你暂停的共享已结束。',
 ('ShareStatus', 'Your share ended.'):
     '你的共享已结束。',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     '共享的窗口已最小化。请还原该窗口；继续共享后，会议室将再次显示它。',
 ('ShareRefusalText', 'The room did not show your share.'):
     '会议室未显示你的共享。',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     '你的共享未能开始：画面无法传送到 %1。',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     '与 %1 的连接已断开，你的共享已结束。请检查网络，然后重新连接。',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     '与 %1 的连接已断开，你暂停的共享已结束。请检查网络，然后重新连接。',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal 无法启动：它无法将锁和本地连接保存在只属于你的私有文件夹中（%1）。',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     '由于计算机进入了睡眠状态，你的共享已结束。',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     '由于计算机进入了睡眠状态，你暂停的共享已结束。',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     '由于计算机进入了睡眠状态，你的共享已结束。此后与 %1 的连接已断开；请重新连接以共享。',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     '由于计算机进入了睡眠状态，你暂停的共享已结束。此后与 %1 的连接已断开；请重新连接以共享。',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 结束了会话，你的共享也随之结束。',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 结束了会话，你暂停的共享也随之结束。',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     '输入密码即可重新连接。',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     '未及时输入密码，因此连接已中止。请重新连接，并输入会议室显示屏上显示的密码。',
 ('ShareStatus', '%1 ended the session.'): '%1 结束了会话。',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     '正在停止共享：等待 %1 撤下你的共享…',
 ('ShareStatus', 'Stopping the share'):
     '正在停止共享',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal：正在停止向 %1 的共享',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     '与 %1 的连接已中断，正在重试停止共享…',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     '%1 再次要求输入密码。输入密码即可停止那里的共享。',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 尚未撤下你的共享。退出 Lumaportal 后，共享可能一直保留，直到 %1 结束会话（约半分钟内）。',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     '与 %1 的连接在撤下你的共享前已中断。退出 Lumaportal 后，共享将一直保留，直到 %1 结束会话（约半分钟内）。',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     '%1 再次要求输入密码，你的共享仍在显示：输入密码后即会撤下。退出 Lumaportal 后，共享将一直保留，直到 %1 结束会话（约半分钟内）。',
 ('ShareStatus', 'Quit Lumaportal?'):
     '退出 Lumaportal？',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     '与 %1 的连接在撤下你的共享前已中断。断开连接后，共享将一直保留，直到 %1 结束会话（约半分钟内）。',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     '你的共享仍在 %1 上显示：输入密码后即会撤下。断开连接后，共享将一直保留，直到 %1 结束会话（约半分钟内）。',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     '共享期间与 %1 的连接已中断。断开连接后，共享将在 %1 结束会话时结束（约半分钟内）。',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     '%1 再次要求输入密码，你的共享正在等待。断开连接后，共享将在 %1 结束会话时结束（约半分钟内）。',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 尚未撤下你的共享。断开连接后，共享可能一直保留，直到 %1 结束会话（约半分钟内）。',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 仍未撤下你的共享。断开连接后，共享会在 %1 结束会话时（约半分钟内）结束。',
 ('ShareStatus', 'Disconnect from %1?'):
     '断开与 %1 的连接？',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 已撤下你的共享。',
 ('ShareStatus', 'You are no longer connected to %1.'):
     '你已不再连接到 %1。',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     '与 %1 的连接已恢复。断开连接会停止你的共享。',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     '桌面的屏幕共享服务没有响应。请选择“共享”重试。',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     '五分钟内未在桌面的对话框中选择任何内容，因此已将其关闭。请选择“共享”重新选择。',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     '与 %1 的连接已中断；正在重试 … 之后桌面的对话框会再次询问要共享的内容。',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     '%1 再次要求输入密码。请输入密码，然后在桌面的对话框中重新选择要共享的内容。',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     '你共享的画面已无法到达 %1。%1 可能会一直显示你的最后一个画面，直到会话结束（约半分钟内）。',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     '你共享的画面已无法到达 %1。退出 Lumaportal 后，最后一个画面可能一直保留，直到 %1 结束会话（约半分钟内）。',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     '你共享的画面已无法到达 %1。断开连接后，最后一个画面可能一直保留，直到 %1 结束会话（约半分钟内）。',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     '你向 %1 的共享没有开始：未共享任何内容。',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     '桌面对话框已随窗口关闭：%1 中没有共享任何内容。',
 ('ShareStatus', 'Choose again'):
     '重新选择',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     '将按之前的选择共享屏幕',
 ('ShareStatus', 'Shares a window, as chosen before'):
     '将按之前的选择共享窗口',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     '将按之前的选择共享窗口“%1”',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     '桌面的屏幕共享服务没有响应，因此 %1 显示的是您的最后一个画面。服务再次响应后共享会自动继续；“停止共享”可结束共享。',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     '桌面的屏幕共享服务没有响应，因此 %1 没有显示这台电脑的任何内容。请选择“共享”重试；如果反复出现，请注销桌面后重新登录。',
 ('ShareStatus', 'Sharing stalled'):
     '共享停滞',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal：%1 显示的是您的最后一个画面；桌面的屏幕共享服务没有响应',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     '桌面的屏幕共享服务没有响应，因此 %1 没有显示这台电脑的任何内容。它现在已恢复响应：请选择“共享”重试。',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     '输入密码即可重新连接，但不会共享。',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal：%1 结束了你的共享；输入密码即可重新连接',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal：%1 结束了你的共享；正在重新连接',
}
