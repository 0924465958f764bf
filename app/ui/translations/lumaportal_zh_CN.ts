<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>关于 Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>构建日期：%1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>已连接到 %1（%2，版本 %3）</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>新功能</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>附近尚未找到 Base Unit。请在上方输入会议室名称或地址。</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>此计算机未连接到网络，因此找不到 Base Unit。请连接到会议室的网络，或在上方输入地址。</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>无法访问 Base Unit。请检查此计算机是否已连接到会议室的网络，以及 Base Unit 是否已开机，然后重试。</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit 未及时响应。请检查此计算机是否已连接到会议室的网络，以及 Base Unit 是否已开机，然后重试。</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>Base Unit 拒绝了连接。请检查会议室显示屏上显示的地址，或稍等片刻后重试。</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>没有使用此名称或地址的 Base Unit。请检查拼写，或输入会议室显示屏上显示的地址。</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Base Unit 的证书不受信任，因此连接已中止。请联系 IT 管理员，在此计算机上安装你的 Base Unit 所用的证书颁发机构。</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>Base Unit 在准备就绪前关闭了连接。请重试；如果问题仍然存在，请重启 Base Unit。</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>与 Base Unit 的连接已断开。请检查网络，然后重新连接。</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>密码错误，请重试。</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>此网络中无法识别该 Base Unit 的地址。请输入会议室显示屏上显示的地址。</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>此 Base Unit 不支持此版本的客户端。请更新客户端或 Base Unit。</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Base Unit 已结束连接（代码 %1）。请重试；如果问题仍然存在，请联系 IT 管理员。</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>无法连接到 Base Unit。请重试；如果问题仍然存在，请联系 IT 管理员。</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>此 Base Unit 要求一种此客户端无法接受的密码；请连接其他 Base Unit 或联系 IT 管理员。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>与 %1 的连接已断开，你暂停的共享已结束。请检查网络，然后重新连接。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>与 %1 的连接已断开，你的共享已结束。请检查网络，然后重新连接。</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>未及时输入密码，因此连接已中止。请重新连接，并输入会议室显示屏上显示的密码。</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>正在连接</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>共享已暂停</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>正在共享</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>需要密码</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>连接到会议室</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>请输入会议室名称或会议室显示屏上显示的地址，或在下方选择 Base Unit。</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>会议室名称或地址</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>附近的 Base Unit</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>正在连接到 %1...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>正在连接...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>共享已暂停</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>你正在共享屏幕</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>已连接，可以开始共享</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>共享</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止共享</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>切换屏幕或窗口</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>选择屏幕或窗口</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>查看会议室显示屏</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>你正在共享窗口：%1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>会议室</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>停止共享并退出？</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>你正在向 %1 共享屏幕。退出 Lumaportal 将停止共享。</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>继续共享</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal 仍在共享</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>你的屏幕仍显示在 %1 中。要停止共享，请通过系统托盘中的图标打开 Lumaportal。</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>要重新启动吗？</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal 将以新的窗口大小重新启动。与 %1 的连接将断开。</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>重新启动</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>向 %1 的共享已暂停。退出 Lumaportal 将结束共享。</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>你正在共享扩展桌面，即你屏幕右侧的屏幕</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>正在等待桌面对话框：请在其中选择要共享的内容。</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>你正在共享窗口</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>此桌面只能共享整个屏幕，不能共享单个窗口。</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>向 %1 共享窗口“%2”已暂停。退出 Lumaportal 将结束共享。</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>你正在向 %1 共享窗口“%2”。退出 Lumaportal 将停止共享。</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>向 %1 共享窗口已暂停。退出 Lumaportal 将结束共享。</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>你正在向 %1 共享一个窗口。退出 Lumaportal 将停止共享。</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>向 %1 共享扩展桌面已暂停。退出 Lumaportal 将结束共享。</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>你正在向 %1 共享扩展桌面。退出 Lumaportal 将停止共享。</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>窗口“%2”仍显示在 %1 中。要停止共享，请通过系统托盘中的图标打开 Lumaportal。</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>一个窗口仍显示在 %1 中。要停止共享，请通过系统托盘中的图标打开 Lumaportal。</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>扩展桌面仍显示在 %1 中。要停止共享，请通过系统托盘中的图标打开 Lumaportal。</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>共享质量较差。请检查网络连接。</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>会议室显示屏已满。请先让其他人停止共享。</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>Base Unit 未连接显示器。</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>主持人已开启主持人模式。</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>主持人模式已开启：由主持人决定显示内容。</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>主持人模式已结束。</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>不允许对此应用程序进行屏幕录制。</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Wi-Fi 连接失败，正在使用有线网络。</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>Wi-Fi 连接已更改。</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>无法加入 Base Unit 的 Wi-Fi 网络。</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>Wi-Fi 密码错误。</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Base Unit 通知（代码 %1）。</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>电源线已拔出。</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>机盖已打开。</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>计算机已从睡眠状态唤醒。</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>Base Unit 未及时响应。</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>无法连接</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>连接已断开</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>与 Button 的连接已断开。</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>尝试次数过多</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>密码错误次数过多。请稍等片刻，然后重新连接。</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>配对 Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>请将 Button 插入 Base Unit 以重新配对。</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>已与 Base Unit 断开连接。</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>Base Unit 的 Wi-Fi 网络 %1 需要密码。</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>Wi-Fi 网络 %1 需要密码。</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>已插入 Button。</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Button 已拔出。</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>%1 的 Wi-Fi 网络不在范围内。</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Button 出现问题</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>来自会议室的文件已下载。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>密码已更改。请输入新密码。</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>密码已过期。</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>要切换 Wi-Fi 吗？</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>为了连接到 %1，此计算机将加入 Base Unit 的 Wi-Fi 网络。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>切换</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>扩展桌面需要一个尚未安装的显示驱动程序。</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>共享的屏幕已不存在。</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>目前无法查看会议室显示屏：正在查看的人数过多。</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>检测到幻灯片放映：请共享幻灯片放映窗口，而不是演示者视图。</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>日志记录</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>你离开会议室了吗？</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>你似乎已经离开会议室。要断开与 Base Unit 的连接吗？</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>不，我还在</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>要共享你的会议吗？</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 中正在进行会议。要在会议室显示屏上显示该会议吗？</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>以后再说</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>共享</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>会议应用程序中的这种共享方式无法在会议室中显示。</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>无法共享此窗口。请选择其他窗口，或共享你的屏幕。</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>共享的窗口已关闭。共享已停止。</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>共享的屏幕已不存在。共享已停止。</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>共享的窗口已最小化。请还原该窗口，以便在会议室中显示。</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>已在桌面对话框中取消共享。</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>桌面已停止屏幕共享。共享已停止。</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>此桌面不允许 Lumaportal 捕获屏幕。共享已停止。</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>会议室无法控制此计算机：桌面不允许。</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>无法添加扩展桌面，因此共享的是你的屏幕。</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>无法添加扩展桌面。会议室仍显示你的屏幕。</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>扩展桌面已关闭。会议室重新显示你的屏幕。</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>扩展桌面不可用：此显示无法为第二个屏幕而扩大。</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>此 Wayland 桌面上不提供扩展桌面。</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>此计算机上不提供扩展桌面。</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>桌面对话框中未允许远程控制</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>扩展桌面已关闭。继续后，会议室将重新显示你的屏幕。</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>无法将来自会议室的文件保存到 %1。</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>计算机即将进入睡眠状态。</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>桌面的屏幕共享服务没有响应。请选择“共享”重试。</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>五分钟内未在桌面的对话框中选择任何内容，因此已将其关闭。请选择“共享”重新选择。</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>此窗口已关闭。请选择其他窗口，或共享你的屏幕。</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>此屏幕已不存在。请选择其他屏幕或窗口。</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>此窗口已隐藏，因此不会共享。请选择其他窗口，或共享你的屏幕。</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>输入密码</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>请输入会议室显示屏上显示的 4 位数字。</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>请输入会议室显示屏上显示的密码。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>会议室：%1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>已静音</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>主控方使用中</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>未使用</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>会议室设备</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>摄像头</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>扬声器</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>成为主控方</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal 无法启动：它无法将锁和本地连接保存在只属于你的私有文件夹中（%1）。</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>会议室显示屏</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>发送匿名使用统计信息</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>自动连接到我所在的会议室</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>显示我所有日历账户中的会议</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>对会议室显示屏启用主持人模式</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>会议室显示屏上的会议布局</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>并排</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>画中画</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>窗口大小（客户端将重新启动）</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>大</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>新的窗口大小将在客户端下次启动时生效。</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>会议室未显示您的共享：“%1”。</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>会议室未显示您的共享，原因是此版本的 Lumaportal 无法识别（代码 %1）。</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>会议室未显示你的共享。</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>你的共享未能开始：画面无法传送到 %1。</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>共享已结束</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>正在开始共享…</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>与 %1 的连接已中断，正在重试…</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>%1 再次要求输入密码。输入密码即可继续共享。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>%1 再次要求输入密码。输入密码即可保持连接。</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>正在重新连接</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal：已连接到 %1，正在开始共享</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal：已连接到 %1；会议室未显示你的共享</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal：已连接到 %1；你的共享已结束</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal：向 %1 的共享已暂停</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal：与 %1 的连接已中断，正在重试</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal：%1 再次要求输入密码</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>你向 %1 的共享正在开始。退出 Lumaportal 将结束共享。</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>向 %1 的共享已暂停。要继续或停止共享，请通过系统托盘中的图标打开 Lumaportal。</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>你向 %1 的共享正在开始。要停止共享，请通过系统托盘中的图标打开 Lumaportal。</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>与 %1 的连接已中断，Lumaportal 正在重试。请通过系统托盘中的图标打开它。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>%1 再次要求输入密码。要继续共享，请通过系统托盘中的图标打开 Lumaportal 并输入密码。</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>会议室已将你暂停的共享从其显示屏上撤下。</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>会议室已将你的共享从其显示屏上撤下。</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>会议室已将你暂停的共享从其显示屏上撤下：“%1”。</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>会议室已将你的共享从其显示屏上撤下：“%1”。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>与 %1 的连接已断开，你暂停的共享已结束。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>与 %1 的连接已断开，你的共享已结束。</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>由于屏幕已锁定，你暂停的共享已结束。</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>由于屏幕已锁定，你的共享已结束。</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>你暂停的共享已结束：画面无法再传送到 %1。</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>你的共享已结束：画面无法再传送到 %1。</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>由于桌面已从你的桌面切换走，你暂停的共享已结束。</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>由于桌面已从你的桌面切换走，你的共享已结束。</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>你暂停的共享已结束。</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>你的共享已结束。</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>共享的窗口已最小化。请还原该窗口；继续共享后，会议室将再次显示它。</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>由于计算机进入了睡眠状态，你暂停的共享已结束。此后与 %1 的连接已断开；请重新连接以共享。</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>由于计算机进入了睡眠状态，你的共享已结束。此后与 %1 的连接已断开；请重新连接以共享。</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>由于计算机进入了睡眠状态，你暂停的共享已结束。</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>由于计算机进入了睡眠状态，你的共享已结束。</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 结束了会话，你暂停的共享也随之结束。</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 结束了会话，你的共享也随之结束。</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>输入密码即可重新连接。</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 结束了会话。</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>正在停止共享：等待 %1 撤下你的共享…</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>与 %1 的连接已中断，正在重试停止共享…</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>%1 再次要求输入密码。输入密码即可停止那里的共享。</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>正在停止共享</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal：正在停止向 %1 的共享</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 尚未撤下你的共享。退出 Lumaportal 后，共享可能一直保留，直到 %1 结束会话（约半分钟内）。</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>与 %1 的连接在撤下你的共享前已中断。退出 Lumaportal 后，共享将一直保留，直到 %1 结束会话（约半分钟内）。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 再次要求输入密码，你的共享仍在显示：输入密码后即会撤下。退出 Lumaportal 后，共享将一直保留，直到 %1 结束会话（约半分钟内）。</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>退出 Lumaportal？</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>与 %1 的连接在撤下你的共享前已中断。断开连接后，共享将一直保留，直到 %1 结束会话（约半分钟内）。</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>你的共享仍在 %1 上显示：输入密码后即会撤下。断开连接后，共享将一直保留，直到 %1 结束会话（约半分钟内）。</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 尚未撤下你的共享。断开连接后，共享可能一直保留，直到 %1 结束会话（约半分钟内）。</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>断开与 %1 的连接？</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>共享期间与 %1 的连接已中断。退出 Lumaportal 后，共享将在 %1 结束会话时结束（约半分钟内）。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>%1 再次要求输入密码，你的共享正在等待。退出 Lumaportal 后，共享将在 %1 结束会话时结束（约半分钟内）。</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>共享期间与 %1 的连接已中断。断开连接后，共享将在 %1 结束会话时结束（约半分钟内）。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>%1 再次要求输入密码，你的共享正在等待。断开连接后，共享将在 %1 结束会话时结束（约半分钟内）。</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>你已不再连接到 %1。</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 已撤下你的共享。</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>与 %1 的连接已恢复。断开连接会停止你的共享。</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 仍未撤下你的共享。断开连接后，共享会在 %1 结束会话时（约半分钟内）结束。</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>与 %1 的连接已中断；正在重试 … 之后桌面的对话框会再次询问要共享的内容。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1 再次要求输入密码。请输入密码，然后在桌面的对话框中重新选择要共享的内容。</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>你共享的画面已无法到达 %1。%1 可能会一直显示你的最后一个画面，直到会话结束（约半分钟内）。</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>你共享的画面已无法到达 %1。退出 Lumaportal 后，最后一个画面可能一直保留，直到 %1 结束会话（约半分钟内）。</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>你共享的画面已无法到达 %1。断开连接后，最后一个画面可能一直保留，直到 %1 结束会话（约半分钟内）。</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>你向 %1 的共享没有开始：未共享任何内容。</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>桌面对话框已随窗口关闭：%1 中没有共享任何内容。</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>桌面的屏幕共享服务没有响应，因此 %1 显示的是您的最后一个画面。服务再次响应后共享会自动继续；“停止共享”可结束共享。</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>桌面的屏幕共享服务没有响应，因此 %1 没有显示这台电脑的任何内容。请选择“共享”重试；如果反复出现，请注销桌面后重新登录。</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>共享停滞</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal：%1 显示的是您的最后一个画面；桌面的屏幕共享服务没有响应</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>重新选择</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>将按之前的选择共享窗口</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>将按之前的选择共享窗口“%1”</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>将按之前的选择共享屏幕</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>桌面的屏幕共享服务没有响应，因此 %1 没有显示这台电脑的任何内容。它现在已恢复响应：请选择“共享”重试。</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>输入密码即可重新连接，但不会共享。</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal：%1 结束了你的共享；输入密码即可重新连接</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal：%1 结束了你的共享；正在重新连接</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>共享效果如何？</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 星（满分 5 星）</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>以后再说</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>切换到其他屏幕或窗口</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>选择要共享的内容</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>屏幕</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>没有可共享的窗口。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>没有可选择的窗口。点击“共享”将显示整个屏幕。</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>屏幕 %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>整个屏幕</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>正在共享</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>已不存在</translation>
    </message>
</context>
<context>
    <name>UIController</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal：正在连接</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal：正在连接到 %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal：已连接，可以开始共享</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal：已连接到 %1，可以开始共享</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal：正在共享你的屏幕</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal：正在向 %1 共享你的屏幕</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal：需要密码</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal：未连接</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal：正在共享扩展桌面</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal：正在向 %1 共享扩展桌面</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal：正在共享一个窗口</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal：正在向 %1 共享一个窗口</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal：正在共享窗口“%1”</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal：正在向 %1 共享窗口“%2”</translation>
    </message>
</context>
<context>
    <name>UserDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>WhatsNewList</name>
    <message>
        <source>No news for this version.</source>
        <translation>此版本没有新内容。</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>正在准备反馈电子邮件，请稍候几秒钟。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>message shown at application startup</name>
    <message>
        <source>Logging is enabled (level: %1). Log file is saved to %2.</source>
        <translation>已启用日志记录（级别：%1）。日志文件保存在 %2。</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>主持人模式 - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>没有可用的信号源</translation>
    </message>
</context>
</TS>
