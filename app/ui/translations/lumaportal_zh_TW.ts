<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>關於 Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>建置日期：%1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>已連線到 %1（%2，版本 %3）</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>新功能</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>附近尚未找到 Base Unit。請在上方輸入會議室名稱或位址。</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>這台電腦未連上網路，因此找不到 Base Unit。請連上會議室的網路，或在上方輸入位址。</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>無法連線到 Base Unit。請確認這台電腦已連上會議室的網路，且 Base Unit 已開機，然後再試一次。</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit 未及時回應。請確認這台電腦已連上會議室的網路，且 Base Unit 已開機，然後再試一次。</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>Base Unit 拒絕了連線。請確認會議室顯示器上顯示的位址，或稍候片刻再試一次。</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>沒有使用此名稱或位址的 Base Unit。請檢查拼字，或輸入會議室顯示器上顯示的位址。</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Base Unit 的憑證不受信任，因此已停止連線。請洽詢 IT 管理員，在這台電腦上安裝您的 Base Unit 所用的憑證授權單位。</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>Base Unit 在準備就緒前關閉了連線。請再試一次；如果問題持續發生，請重新啟動 Base Unit。</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>與 Base Unit 的連線已中斷。請檢查網路，然後重新連線。</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>密碼錯誤，請再試一次。</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>在此網路上無法識別這台 Base Unit 的位址。請輸入會議室顯示器上顯示的位址。</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>這台 Base Unit 不支援此版本的用戶端。請更新用戶端或 Base Unit。</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Base Unit 已結束連線（代碼 %1）。請再試一次；如果問題持續發生，請洽詢 IT 管理員。</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>無法連線到 Base Unit。請再試一次；如果問題持續發生，請洽詢 IT 管理員。</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>這台 Base Unit 要求一種此用戶端無法接受的密碼；請連線到其他 Base Unit 或洽詢 IT 管理員。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>與 %1 的連線已中斷，您暫停的分享已結束。請檢查網路，然後重新連線。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>與 %1 的連線已中斷，您的分享已結束。請檢查網路，然後重新連線。</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>未及時輸入密碼，因此已停止連線。請重新連線，並輸入會議室顯示器上顯示的密碼。</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>正在連線</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已連線</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>分享已暫停</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>正在分享</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>需要密碼</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>未連線</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>連線到會議室</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>請輸入會議室名稱或會議室顯示器上顯示的位址，或從下方選擇 Base Unit。</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>會議室名稱或位址</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>附近的 Base Unit</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>正在連線到 %1...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>正在連線...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>分享已暫停</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>您正在分享螢幕</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>已連線，可以開始分享</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>分享</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止分享</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>繼續</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>切換螢幕或視窗</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>選擇螢幕或視窗</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>檢視會議室顯示器</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>中斷連線</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>您正在分享視窗：%1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>會議室</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>要停止分享並結束嗎？</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>您正在向 %1 分享螢幕。結束 Lumaportal 將會停止分享。</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>繼續分享</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal 仍在分享</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>您的螢幕仍顯示在 %1 中。若要停止分享，請從系統匣中的圖示開啟 Lumaportal。</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>要重新啟動嗎？</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal 將以新的視窗大小重新啟動。與 %1 的連線將會中斷。</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>重新啟動</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>向 %1 的分享已暫停。結束 Lumaportal 將會結束分享。</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>你正在分享延伸桌面，也就是你螢幕右側的螢幕</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>正在等待桌面對話方塊：請在其中選擇要分享的內容。</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>您正在分享視窗</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>此桌面只能分享整個螢幕，無法分享單一視窗。</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>向 %1 分享視窗「%2」已暫停。結束 Lumaportal 將會結束分享。</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>您正在向 %1 分享視窗「%2」。結束 Lumaportal 將會停止分享。</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>向 %1 分享視窗已暫停。結束 Lumaportal 將會結束分享。</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>您正在向 %1 分享一個視窗。結束 Lumaportal 將會停止分享。</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>向 %1 分享延伸桌面已暫停。結束 Lumaportal 將會結束分享。</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>您正在向 %1 分享延伸桌面。結束 Lumaportal 將會停止分享。</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>視窗「%2」仍顯示在 %1 中。若要停止分享，請從系統匣中的圖示開啟 Lumaportal。</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>一個視窗仍顯示在 %1 中。若要停止分享，請從系統匣中的圖示開啟 Lumaportal。</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>延伸桌面仍顯示在 %1 中。若要停止分享，請從系統匣中的圖示開啟 Lumaportal。</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>分享品質不佳。請檢查網路連線。</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>會議室顯示器已滿。請先請其他人停止分享。</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>Base Unit 未連接顯示器。</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>主持人已開啟主持人模式。</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>主持人模式已開啟：由主持人決定顯示的內容。</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>主持人模式已結束。</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>此應用程式不允許螢幕錄製。</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Wi-Fi 連線失敗，正在使用有線網路。</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>Wi-Fi 連線已變更。</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>無法加入 Base Unit 的 Wi-Fi 網路。</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>Wi-Fi 密碼錯誤。</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Base Unit 通知（代碼 %1）。</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>電源線已拔除。</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>機蓋已開啟。</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>電腦已從睡眠狀態喚醒。</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>Base Unit 未及時回應。</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>無法連線</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>連線已中斷</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>與 Button 的連線已中斷。</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>嘗試次數過多</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>密碼錯誤次數過多。請稍候片刻，然後重新連線。</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>配對 Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>請將 Button 插入 Base Unit 以重新配對。</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>已與 Base Unit 中斷連線。</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>Base Unit 的 Wi-Fi 網路 %1 需要密碼。</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>Wi-Fi 網路 %1 需要密碼。</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>已插入 Button。</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Button 已移除。</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>%1 的 Wi-Fi 網路不在範圍內。</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Button 發生問題</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>來自會議室的檔案已下載。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>開啟檔案</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>密碼已變更。請輸入新密碼。</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>密碼已過期。</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>要切換 Wi-Fi 嗎？</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>為了連線到 %1，這台電腦將加入 Base Unit 的 Wi-Fi 網路。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>切換</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>延伸桌面需要尚未安裝的顯示驅動程式。</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>分享的螢幕已不存在。</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>目前無法檢視會議室顯示器：檢視的人數過多。</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>偵測到投影片放映：請分享投影片放映視窗，而非簡報者檢視畫面。</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>記錄</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>您離開會議室了嗎？</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>您似乎已離開會議室。要與 Base Unit 中斷連線嗎？</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>不，我還在</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>中斷連線</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>要分享您的會議嗎？</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 中正在進行會議。要在會議室顯示器上顯示該會議嗎？</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>稍後再說</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>分享</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>會議應用程式中的這種分享方式無法在會議室中顯示。</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>無法分享此視窗。請選擇其他視窗，或分享您的螢幕。</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>分享的視窗已關閉。分享已停止。</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>分享的螢幕已不存在。分享已停止。</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>分享的視窗已最小化。請還原視窗，以便在會議室中顯示。</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>已在桌面對話方塊中取消分享。</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>桌面已停止螢幕分享。分享已停止。</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>此桌面不允許 Lumaportal 擷取螢幕。分享已停止。</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>會議室無法控制這部電腦：桌面不允許。</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>無法新增延伸桌面，因此分享的是你的螢幕。</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>無法新增延伸桌面。會議室仍顯示你的螢幕。</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>延伸桌面已關閉。會議室再次顯示你的螢幕。</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>延伸桌面無法使用：此顯示無法為第二個螢幕而放大。</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>此 Wayland 桌面不提供延伸桌面。</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>此電腦不提供延伸桌面。</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>桌面對話方塊中未允許遠端控制</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>延伸桌面已關閉。繼續後，會議室將再次顯示你的螢幕。</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>無法將來自會議室的檔案儲存到 %1。</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>電腦即將進入睡眠狀態。</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>桌面的螢幕分享服務沒有回應。請選擇「分享」再試一次。</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>五分鐘內未在桌面的對話方塊中選擇任何內容，因此已將其關閉。請選擇「分享」重新選擇。</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>此視窗已關閉。請選擇其他視窗，或分享您的螢幕。</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>此螢幕已不存在。請選擇其他螢幕或視窗。</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>此視窗已隱藏，因此不會分享。請選擇其他視窗，或分享您的螢幕。</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>輸入密碼</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>請輸入會議室顯示器上顯示的 4 位數字。</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>請輸入會議室顯示器上顯示的密碼。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>會議室：%1</translation>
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
        <translation>已靜音</translation>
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
        <translation>會議室裝置</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>攝影機</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>喇叭</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>麥克風</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>成為主控方</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal 無法啟動：它無法將鎖定與本機連線保存在只屬於您的私人資料夾中（%1）。</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>會議室顯示器</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>傳送匿名使用統計資料</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>自動連線到我所在的會議室</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>顯示我所有行事曆帳戶中的會議</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>為會議室顯示器啟用主持人模式</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>會議室顯示器上的會議版面配置</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>並排</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>子母畫面</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>視窗大小（用戶端將重新啟動）</translation>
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
        <translation>關閉</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>新的視窗大小將在用戶端下次啟動時生效。</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>會議室未顯示您的分享：「%1」。</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>會議室未顯示您的分享，原因是此版本的 Lumaportal 無法辨識（代碼 %1）。</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>會議室未顯示您的分享。</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>您的分享未能開始：畫面無法傳送到 %1。</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>分享已結束</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>正在開始分享…</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>與 %1 的連線已中斷，正在重試…</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>%1 再次要求輸入密碼。輸入密碼即可繼續分享。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>%1 再次要求輸入密碼。輸入密碼即可保持連線。</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>正在重新連線</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal：已連線到 %1，正在開始分享</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal：已連線到 %1；會議室未顯示您的分享</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal：已連線到 %1；您的分享已結束</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal：向 %1 的分享已暫停</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal：與 %1 的連線已中斷，正在重試</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal：%1 再次要求輸入密碼</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>您向 %1 的分享正在開始。結束 Lumaportal 將會結束分享。</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>向 %1 的分享已暫停。若要繼續或停止分享，請從系統匣中的圖示開啟 Lumaportal。</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>您向 %1 的分享正在開始。若要停止分享，請從系統匣中的圖示開啟 Lumaportal。</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>與 %1 的連線已中斷，Lumaportal 正在重試。請從系統匣中的圖示開啟它。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>%1 再次要求輸入密碼。若要繼續分享，請從系統匣中的圖示開啟 Lumaportal 並輸入密碼。</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>會議室已將您暫停的分享從其顯示器上撤下。</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>會議室已將您的分享從其顯示器上撤下。</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>會議室已將您暫停的分享從其顯示器上撤下：「%1」。</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>會議室已將您的分享從其顯示器上撤下：「%1」。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>與 %1 的連線已中斷，您暫停的分享已結束。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>與 %1 的連線已中斷，您的分享已結束。</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>由於螢幕已鎖定，您暫停的分享已結束。</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>由於螢幕已鎖定，您的分享已結束。</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>您暫停的分享已結束：畫面無法再傳送到 %1。</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>您的分享已結束：畫面無法再傳送到 %1。</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>由於桌面已從您的桌面切換離開，您暫停的分享已結束。</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>由於桌面已從您的桌面切換離開，您的分享已結束。</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>您暫停的分享已結束。</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>您的分享已結束。</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>分享的視窗已最小化。請還原視窗；繼續分享後，會議室會再次顯示它。</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>由於電腦進入了睡眠狀態，您暫停的分享已結束。此後與 %1 的連線已中斷；請重新連線以分享。</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>由於電腦進入了睡眠狀態，您的分享已結束。此後與 %1 的連線已中斷；請重新連線以分享。</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>由於電腦進入了睡眠狀態，您暫停的分享已結束。</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>由於電腦進入了睡眠狀態，您的分享已結束。</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 結束了工作階段，您暫停的分享也隨之結束。</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 結束了工作階段，您的分享也隨之結束。</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>輸入密碼即可重新連線。</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 結束了工作階段。</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>正在停止分享：等候 %1 撤下您的分享…</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>與 %1 的連線已中斷，正在重試停止分享…</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>%1 再次要求輸入密碼。輸入密碼即可停止那裡的分享。</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>正在停止分享</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal：正在停止向 %1 的分享</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 尚未撤下您的分享。結束 Lumaportal 後，分享可能一直保留，直到 %1 結束工作階段（約半分鐘內）。</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>與 %1 的連線在撤下您的分享前已中斷。結束 Lumaportal 後，分享將一直保留，直到 %1 結束工作階段（約半分鐘內）。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 再次要求輸入密碼，您的分享仍在顯示：輸入密碼後即會撤下。結束 Lumaportal 後，分享將一直保留，直到 %1 結束工作階段（約半分鐘內）。</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>要結束 Lumaportal 嗎？</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>與 %1 的連線在撤下您的分享前已中斷。中斷連線後，分享將一直保留，直到 %1 結束工作階段（約半分鐘內）。</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>您的分享仍在 %1 上顯示：輸入密碼後即會撤下。中斷連線後，分享將一直保留，直到 %1 結束工作階段（約半分鐘內）。</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 尚未撤下您的分享。中斷連線後，分享可能一直保留，直到 %1 結束工作階段（約半分鐘內）。</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>要中斷與 %1 的連線嗎？</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>分享期間與 %1 的連線已中斷。結束 Lumaportal 後，分享將在 %1 結束工作階段時結束（約半分鐘內）。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>%1 再次要求輸入密碼，您的分享正在等候。結束 Lumaportal 後，分享將在 %1 結束工作階段時結束（約半分鐘內）。</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>分享期間與 %1 的連線已中斷。中斷連線後，分享將在 %1 結束工作階段時結束（約半分鐘內）。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>%1 再次要求輸入密碼，您的分享正在等候。中斷連線後，分享將在 %1 結束工作階段時結束（約半分鐘內）。</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>您已不再連線到 %1。</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 已撤下您的分享。</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>與 %1 的連線已恢復。中斷連線會停止您的分享。</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 仍未撤下您的分享。中斷連線後，分享會在 %1 結束工作階段時（約半分鐘內）結束。</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>與 %1 的連線已中斷；正在重試 … 之後桌面的對話方塊會再次詢問要分享的內容。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1 再次要求輸入密碼。請輸入密碼，然後在桌面的對話方塊中重新選擇要分享的內容。</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>您分享的畫面已無法送達 %1。%1 可能會一直顯示您的最後一個畫面，直到工作階段結束（約半分鐘內）。</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>您分享的畫面已無法送達 %1。結束 Lumaportal 後，最後一個畫面可能一直保留，直到 %1 結束工作階段（約半分鐘內）。</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>您分享的畫面已無法送達 %1。中斷連線後，最後一個畫面可能一直保留，直到 %1 結束工作階段（約半分鐘內）。</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>您向 %1 的分享沒有開始：未分享任何內容。</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>桌面對話方塊已隨視窗關閉：%1 中沒有分享任何內容。</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>桌面的螢幕分享服務沒有回應，因此 %1 顯示的是您的最後一個畫面。服務再次回應後分享會自動繼續；「停止分享」可結束分享。</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>桌面的螢幕分享服務沒有回應，因此 %1 沒有顯示這台電腦的任何內容。請選擇「分享」再試一次；如果一再發生，請登出桌面後重新登入。</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>分享停滯</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal：%1 顯示的是您的最後一個畫面；桌面的螢幕分享服務沒有回應</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>重新選擇</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>將依先前的選擇分享視窗</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>將依先前的選擇分享視窗「%1」</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>將依先前的選擇分享螢幕</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>桌面的螢幕分享服務沒有回應，因此 %1 沒有顯示這台電腦的任何內容。它現在已恢復回應：請選擇「分享」再試一次。</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>輸入密碼即可重新連線，但不會分享。</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal：%1 結束了您的分享；輸入密碼即可重新連線</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal：%1 結束了您的分享；正在重新連線</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>分享效果如何？</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 顆星（滿分 5 顆星）</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>稍後再說</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>切換到其他螢幕或視窗</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>選擇要分享的內容</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>螢幕</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>沒有可分享的視窗。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>沒有可選擇的視窗。按下「分享」會顯示整個螢幕。</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>螢幕 %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>整個螢幕</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>正在分享</translation>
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
        <translation>關於</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal：正在連線</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal：正在連線到 %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal：已連線，可以開始分享</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal：已連線到 %1，可以開始分享</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal：正在分享您的螢幕</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal：正在向 %1 分享您的螢幕</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal：需要密碼</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal：未連線</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal：正在分享延伸桌面</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal：正在向 %1 分享延伸桌面</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal：正在分享一個視窗</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal：正在向 %1 分享一個視窗</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal：正在分享視窗「%1」</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal：正在向 %1 分享視窗「%2」</translation>
    </message>
</context>
<context>
    <name>UserDialog</name>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>WhatsNewList</name>
    <message>
        <source>No news for this version.</source>
        <translation>此版本沒有新內容。</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>正在準備意見回饋電子郵件，請稍候幾秒鐘。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>message shown at application startup</name>
    <message>
        <source>Logging is enabled (level: %1). Log file is saved to %2.</source>
        <translation>已啟用記錄功能（層級：%1）。記錄檔儲存在 %2。</translation>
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
        <translation>沒有可用的訊號來源</translation>
    </message>
</context>
</TS>
