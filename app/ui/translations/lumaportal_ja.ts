<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>Lumaportal のバージョン情報</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>ビルド日: %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>接続先: %1 (%2、バージョン %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>新機能</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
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
        <translation>近くに Base Unit がまだ見つかりません。上の欄に会議室名またはアドレスを入力してください。</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>このコンピューターはネットワークに接続されていないため、Base Unit を検出できません。会議室のネットワークに接続するか、上の欄にアドレスを入力してください。</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit に接続できません。このコンピューターが会議室のネットワークに接続されていること、Base Unit の電源が入っていることを確認してから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit が時間内に応答しませんでした。このコンピューターが会議室のネットワークに接続されていること、Base Unit の電源が入っていることを確認してから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>Base Unit に接続を拒否されました。会議室のディスプレイに表示されているアドレスを確認するか、しばらく待ってからもう一度お試しください。</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>この名前またはアドレスの Base Unit はありません。入力内容を確認するか、会議室のディスプレイに表示されているアドレスを入力してください。</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Base Unit の証明書が信頼されていないため、接続を中止しました。お使いの Base Unit の証明機関をこのコンピューターにインストールするよう、IT 管理者に依頼してください。</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>Base Unit の準備ができる前に接続が閉じられました。もう一度お試しください。問題が続く場合は、Base Unit を再起動してください。</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>Base Unit との接続が切れました。ネットワークを確認してから、もう一度接続してください。</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>パスコードが正しくありません。もう一度入力してください。</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>この Base Unit のアドレスはこのネットワークでは不明です。会議室のディスプレイに表示されているアドレスを入力してください。</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>この Base Unit はこのバージョンのクライアントに対応していません。クライアントまたは Base Unit を更新してください。</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Base Unit が接続を終了しました (コード %1)。もう一度お試しください。問題が続く場合は、IT 管理者にお問い合わせください。</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Base Unit への接続に失敗しました。もう一度お試しください。問題が続く場合は、IT 管理者にお問い合わせください。</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>この Base Unit は、このクライアントでは入力できない種類のパスコードを求めています。別の Base Unit に接続するか、IT 管理者にお問い合わせください。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>%1 との接続が失われ、一時停止中の共有は終了しました。ネットワークを確認してから、もう一度接続してください。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>%1 との接続が失われ、共有は終了しました。ネットワークを確認してから、もう一度接続してください。</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>パスコードが時間内に入力されなかったため、接続を中止しました。もう一度接続して、会議室のディスプレイに表示されているパスコードを入力してください。</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>接続中</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>共有を一時停止中</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>共有中</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>パスコードが必要です</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>未接続</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>会議室に接続</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>会議室名または会議室のディスプレイに表示されているアドレスを入力するか、下の一覧から Base Unit を選択してください。</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>会議室名またはアドレス</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>近くの Base Unit</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>%1 に接続中...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>接続中...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>共有を一時停止しています</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>画面を共有しています</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>接続済み。共有できます</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>共有</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>共有を停止</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>画面またはウィンドウを切り替え</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>画面またはウィンドウを選択</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>会議室のディスプレイを表示</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>ウィンドウを共有しています: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>会議室</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>共有を停止して終了しますか？</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>%1 で画面を共有しています。Lumaportal を終了すると共有も停止します。</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>共有を続ける</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal は共有を続けています</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>画面は引き続き %1 に表示されています。共有を停止するには、通知領域のアイコンから Lumaportal を開いてください。</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>再起動しますか？</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal を新しいウィンドウサイズで再起動します。%1 との接続は終了します。</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>%1 での共有は一時停止中です。Lumaportal を終了すると共有も終了します。</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>拡張デスクトップ (画面の右側の画面) を共有しています</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>デスクトップのダイアログを待っています。共有する内容をそこで選択してください。</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>ウィンドウを共有しています</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>このデスクトップでは画面全体のみを共有でき、個別のウィンドウは共有できません。</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>%1 でのウィンドウ「%2」の共有は一時停止中です。Lumaportal を終了すると共有も終了します。</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>%1 でウィンドウ「%2」を共有しています。Lumaportal を終了すると共有も停止します。</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>%1 でのウィンドウの共有は一時停止中です。Lumaportal を終了すると共有も終了します。</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>%1 でウィンドウを共有しています。Lumaportal を終了すると共有も停止します。</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>%1 での拡張デスクトップの共有は一時停止中です。Lumaportal を終了すると共有も終了します。</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>%1 で拡張デスクトップを共有しています。Lumaportal を終了すると共有も停止します。</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>ウィンドウ「%2」は引き続き %1 に表示されています。共有を停止するには、通知領域のアイコンから Lumaportal を開いてください。</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>ウィンドウは引き続き %1 に表示されています。共有を停止するには、通知領域のアイコンから Lumaportal を開いてください。</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>拡張デスクトップは引き続き %1 に表示されています。共有を停止するには、通知領域のアイコンから Lumaportal を開いてください。</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>共有の品質が低下しています。ネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>会議室のディスプレイがいっぱいです。先にだれかに共有を停止してもらってください。</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>Base Unit にディスプレイが接続されていません。</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>モデレーターがモデレーションを開始しました。</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>モデレーション中です。表示する内容はモデレーターが決めます。</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>モデレーションが終了しました。</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>このアプリケーションでは画面の録画が許可されていません。</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Wi-Fi 接続に失敗したため、有線ネットワークを使用しています。</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>Wi-Fi 接続が変更されました。</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Base Unit の Wi-Fi ネットワークに接続できませんでした。</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>Wi-Fi のパスワードが正しくありません。</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Base Unit からの通知です (コード %1)。</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>電源ケーブルが抜かれています。</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>ふたが開かれました。</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>コンピューターがスリープから復帰しました。</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>Base Unit が時間内に応答しませんでした。</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>接続できませんでした</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>接続が切れました</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>Button との接続が切れました。</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>試行回数が多すぎます</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>パスコードの入力を何度も間違えました。しばらく待ってから、もう一度接続してください。</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Button のペアリング</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>もう一度ペアリングするには、Button を Base Unit に差し込んでください。</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Base Unit から切断されました。</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>Base Unit の Wi-Fi ネットワーク %1 にはパスワードが必要です。</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>Wi-Fi ネットワーク %1 にはパスワードが必要です。</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>Button が接続されました。</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Button が取り外されました。</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>%1 の Wi-Fi ネットワークが圏外です。</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Button の問題</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>会議室からのファイルをダウンロードしました。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>パスコードが変更されました。新しいパスコードを入力してください。</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>パスコードの有効期限が切れました。</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>Wi-Fi を切り替えますか？</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>%1 に接続するため、このコンピューターを Base Unit の Wi-Fi ネットワークに接続します。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>切り替え</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>拡張デスクトップには、インストールされていないディスプレイドライバーが必要です。</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>共有中の画面が見つかりません。</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>現在、会議室のディスプレイを表示できません。表示している人が多すぎます。</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>スライドショーが見つかりました。発表者ビューではなく、スライドショーのウィンドウを共有してください。</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>会議室を出ましたか？</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>会議室から離れたようです。Base Unit から切断しますか？</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>いいえ、ここにいます</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>会議を共有しますか？</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 で会議が進行中です。会議室のディスプレイに会議を表示しますか？</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>後で</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>共有</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>会議アプリケーションでのこの種類の共有は、会議室に表示できません。</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>このウィンドウは共有できません。別のウィンドウを選択するか、画面を共有してください。</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>共有中のウィンドウが閉じられました。共有を停止しました。</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>共有中の画面が見つかりません。共有を停止しました。</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>共有中のウィンドウが最小化されています。会議室に表示するには元のサイズに戻してください。</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>デスクトップのダイアログで共有がキャンセルされました。</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>デスクトップが画面の共有を停止しました。共有を停止しました。</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>このデスクトップでは Lumaportal が画面を取り込めません。共有を停止しました。</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>デスクトップが許可していないため、会議室からこのコンピューターを操作できません。</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>拡張デスクトップを追加できなかったため、画面を共有しています。</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>拡張デスクトップを追加できませんでした。会議室には引き続き画面が表示されます。</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>拡張デスクトップはオフです。会議室には再び画面が表示されます。</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>拡張デスクトップは使用できません。このディスプレイは 2 つ目の画面のために拡大できません。</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>この Wayland デスクトップでは拡張デスクトップを使用できません。</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>このコンピューターでは拡張デスクトップを使用できません。</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>デスクトップのダイアログでリモート操作が許可されませんでした</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>拡張デスクトップはオフです。再開すると、会議室には再び画面が表示されます。</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>会議室からのファイルを %1 に保存できませんでした。</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>コンピューターがスリープします。</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>デスクトップの画面共有サービスが応答しませんでした。もう一度試すには［共有］を選んでください。</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>デスクトップのダイアログで5分間何も選ばれなかったため、ダイアログを閉じました。選び直すには［共有］を選んでください。</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>このウィンドウは閉じられました。別のウィンドウを選択するか、画面を共有してください。</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>この画面は見つかりません。別の画面かウィンドウを選択してください。</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>このウィンドウは非表示になったため、共有されません。別のウィンドウを選択するか、画面を共有してください。</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>パスコードを入力</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>会議室のディスプレイに表示されている 4 桁の数字を入力してください。</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>会議室のディスプレイに表示されているパスコードを入力してください。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>会議室: %1</translation>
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
        <translation>ミュート</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>ホストが使用中</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>未使用</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>会議室のデバイス</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>ホストになる</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal を起動できません。ロックとローカル接続を、あなた専用のフォルダーに置けません (%1)。</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>会議室のディスプレイ</translation>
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
        <translation>匿名の使用統計を送信する</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>今いる会議室に自動的に接続する</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>すべてのカレンダーアカウントの会議を表示する</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>会議室のディスプレイをモデレートする</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>会議室のディスプレイでの会議のレイアウト</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>横に並べる</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>ピクチャーインピクチャー</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>ウィンドウサイズ (クライアントが再起動します)</translation>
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
        <translation>閉じる</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>新しいウィンドウサイズはクライアントの次回起動時に適用されます。</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>会議室は共有を表示しませんでした：「%1」。</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>このバージョンの Lumaportal が知らない理由で、会議室は共有を表示しませんでした（コード %1）。</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>会議室は共有を表示しませんでした。</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>共有を開始できませんでした：映像が %1 に届きませんでした。</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>共有が終了しました</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>共有を開始しています…</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>%1 との接続が中断されました。再試行しています…</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>%1 から再度パスコードを求められています。共有を続けるには入力してください。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>%1 から再度パスコードを求められています。接続を維持するには入力してください。</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>再接続中</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: %1 に接続済み、共有を開始しています</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: %1 に接続済み。会議室は共有を表示しませんでした</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: %1 に接続済み。共有は終了しました</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: %1 での共有は一時停止中です</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: %1 との接続が中断されました。再試行しています</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: %1 から再度パスコードを求められています</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>%1 での共有を開始しています。Lumaportal を終了すると共有も終了します。</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>%1 での共有は一時停止中です。再開または停止するには、通知領域のアイコンから Lumaportal を開いてください。</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>%1 での共有を開始しています。停止するには、通知領域のアイコンから Lumaportal を開いてください。</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>%1 との接続が中断されました。Lumaportal が再試行しています。通知領域のアイコンから開いてください。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>%1 から再度パスコードを求められています。共有を続けるには、通知領域のアイコンから Lumaportal を開いて入力してください。</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>会議室は一時停止中の共有をディスプレイから外しました。</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>会議室は共有をディスプレイから外しました。</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>会議室は一時停止中の共有をディスプレイから外しました：「%1」。</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>会議室は共有をディスプレイから外しました：「%1」。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>%1 との接続が失われ、一時停止中の共有は終了しました。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>%1 との接続が失われ、共有は終了しました。</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>画面がロックされたため、一時停止中の共有は終了しました。</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>画面がロックされたため、共有は終了しました。</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>一時停止中の共有は終了しました：映像が %1 に届かなくなりました。</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>共有は終了しました：映像が %1 に届かなくなりました。</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>デスクトップがあなたのものから切り替わったため、一時停止中の共有は終了しました。</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>デスクトップがあなたのものから切り替わったため、共有は終了しました。</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>一時停止中の共有は終了しました。</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>共有は終了しました。</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>共有中のウィンドウが最小化されています。元のサイズに戻してください。再開すると会議室に再び表示されます。</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>コンピューターがスリープしたため、一時停止中の共有は終了しました。その後 %1 との接続が失われました。共有するには、もう一度接続してください。</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>コンピューターがスリープしたため、共有は終了しました。その後 %1 との接続が失われました。共有するには、もう一度接続してください。</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>コンピューターがスリープしたため、一時停止中の共有は終了しました。</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>コンピューターがスリープしたため、共有は終了しました。</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 がセッションを終了し、一時停止中の共有も終了しました。</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 がセッションを終了し、共有も終了しました。</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>もう一度接続するにはパスコードを入力してください。</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 がセッションを終了しました。</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>共有を停止しています。%1 が共有を外すのを待っています…</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>%1 との接続が中断されました。共有の停止を再試行しています…</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>%1 から再度パスコードを求められています。そこでの共有を停止するには入力してください。</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>共有を停止中</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: %1 での共有を停止しています</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 はまだ共有を外していません。Lumaportal を終了すると、%1 がセッションを終了するまで (30 秒ほど) 共有が残ることがあります。</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 が共有を外す前に接続が中断されました。Lumaportal を終了すると、%1 がセッションを終了するまで (30 秒ほど) 共有はそのまま残ります。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 から再度パスコードを求められています。共有はまだ表示されたままで、パスコードを入力すると外されます。Lumaportal を終了すると、%1 がセッションを終了するまで (30 秒ほど) 共有はそのまま残ります。</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Lumaportal を終了しますか？</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 が共有を外す前に接続が中断されました。切断すると、%1 がセッションを終了するまで (30 秒ほど) 共有はそのまま残ります。</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 には共有がまだ表示されています。パスコードを入力すると外されます。切断すると、%1 がセッションを終了するまで (30 秒ほど) 共有はそのまま残ります。</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 はまだ共有を外していません。切断すると、%1 がセッションを終了するまで (30 秒ほど) 共有が残ることがあります。</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>%1 から切断しますか？</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>共有中に %1 との接続が中断されました。Lumaportal を終了すると、%1 がセッションを終了した時点 (30 秒ほど) で共有も終了します。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>%1 から再度パスコードを求められています。共有はその入力を待っています。Lumaportal を終了すると、%1 がセッションを終了した時点 (30 秒ほど) で共有も終了します。</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>共有中に %1 との接続が中断されました。切断すると、%1 がセッションを終了した時点 (30 秒ほど) で共有も終了します。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>%1 から再度パスコードを求められています。共有はその入力を待っています。切断すると、%1 がセッションを終了した時点 (30 秒ほど) で共有も終了します。</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>%1 との接続はもうありません。</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 は共有を外しました。</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>%1 との接続が戻りました。切断すると共有は停止します。</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 はまだ共有を外していません。切断すると、%1 がセッションを終了した時点 (30 秒ほど) で共有が終わります。</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>%1 との接続が中断されました。再試行しています … その後、デスクトップのダイアログで共有する内容をもう一度選ぶよう求められます。</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1 がパスコードをもう一度求めています。入力してから、デスクトップのダイアログで共有する内容をもう一度選んでください。</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>共有の画像が %1 に届かなくなりました。%1 はセッションを終了するまで (30 秒ほど) 最後の画像を表示していることがあります。</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>共有の画像が %1 に届かなくなりました。Lumaportal を終了すると、%1 がセッションを終了するまで (30 秒ほど) 最後の画像が残ることがあります。</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>共有の画像が %1 に届かなくなりました。接続を切ると、%1 がセッションを終了するまで (30 秒ほど) 最後の画像が残ることがあります。</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>%1 での共有は開始されませんでした。何も共有されていません。</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>ウィンドウと一緒にデスクトップのダイアログが閉じられました。%1 には何も共有されていません。</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>デスクトップの画面共有サービスが応答しないため、%1 には最後の画像が表示されています。サービスが再び応答すると共有は自動的に続きます。［共有を停止］で共有を終了できます。</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>デスクトップの画面共有サービスが応答しないため、%1 にはこのコンピューターの画面が何も表示されていません。もう一度試すには［共有］を選んでください。繰り返し起こる場合は、デスクトップからログアウトして再度ログインしてください。</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>共有が停滞中</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1 には最後の画像が表示されています。デスクトップの画面共有サービスが応答しません</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>もう一度選択</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>以前の選択どおりウィンドウを共有します</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>以前の選択どおりウィンドウ「%1」を共有します</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>以前の選択どおり画面を共有します</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>デスクトップの画面共有サービスが応答しなかったため、%1 にはこのコンピューターの画面が何も表示されませんでした。現在は応答しています。もう一度試すには［共有］を選んでください。</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>共有せずにもう一度接続するにはパスコードを入力してください。</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: %1 が共有を終了しました。もう一度接続するにはパスコードを入力してください</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: %1 が共有を終了しました。もう一度接続しています</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>共有の使い心地はいかがでしたか？</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>星 %1 / 5</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>後で</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>別の画面またはウィンドウに切り替え</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>共有する内容を選択</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>画面</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>共有できるウィンドウがありません。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>選択できるウィンドウがありません。[共有] を押すと画面全体が表示されます。</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>画面 %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>画面全体</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>共有中</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>見つかりません</translation>
    </message>
</context>
<context>
    <name>UIController</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: 接続中</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: %1 に接続中</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: 接続済み、共有できます</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: %1 に接続済み、共有できます</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: 画面を共有中</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: %1 で画面を共有中</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: パスコードが必要です</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: 未接続</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: 拡張デスクトップを共有中</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: %1 で拡張デスクトップを共有中</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: ウィンドウを共有中</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: %1 でウィンドウを共有中</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: ウィンドウ「%1」を共有中</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: %1 でウィンドウ「%2」を共有中</translation>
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
        <translation>このバージョンの新着情報はありません。</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>フィードバックメールを準備しています。しばらくお待ちください。</translation>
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
        <translation>ログが有効です (レベル: %1)。ログファイルは %2 に保存されます。</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>モデレーション - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>利用できるソースがありません</translation>
    </message>
</context>
</TS>
