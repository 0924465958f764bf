# Japanese texts of the user interface (every message), keyed by (context, source).
# Terms: see ../glossary/ja.md.
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'Lumaportal のバージョン情報',
 ('AboutView', 'Version %1'): 'バージョン %1',
 ('AboutView', 'Built on %1'): 'ビルド日: %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): '接続先: %1 (%2、バージョン %3)',
 ('AboutView', "What's New"): '新機能',
 ('AboutView', 'Close'): '閉じる',
 ('AboutView', 'Settings'): '設定',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     '近くに Base Unit がまだ見つかりません。上の欄に会議室名またはアドレスを入力してください。',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     'このコンピューターはネットワークに接続されていないため、Base Unit を検出できません。会議室のネットワークに接続するか、上の欄にアドレスを入力してください。',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit に接続できません。このコンピューターが会議室のネットワークに接続されていること、Base Unit の電源が入っていることを確認してから、もう一度お試しください。',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit が時間内に応答しませんでした。このコンピューターが会議室のネットワークに接続されていること、Base Unit の電源が入っていることを確認してから、もう一度お試しください。',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'Base Unit に接続を拒否されました。会議室のディスプレイに表示されているアドレスを確認するか、しばらく待ってからもう一度お試しください。',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     'この名前またはアドレスの Base Unit はありません。入力内容を確認するか、会議室のディスプレイに表示されているアドレスを入力してください。',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'Base Unit の証明書が信頼されていないため、接続を中止しました。お使いの Base Unit の証明機関をこのコンピューターにインストールするよう、IT 管理者に依頼してください。',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'Base Unit の準備ができる前に接続が閉じられました。もう一度お試しください。問題が続く場合は、Base Unit を再起動してください。',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'Base Unit との接続が切れました。ネットワークを確認してから、もう一度接続してください。',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): 'パスコードが正しくありません。もう一度入力してください。',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     'この Base Unit のアドレスはこのネットワークでは不明です。会議室のディスプレイに表示されているアドレスを入力してください。',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     'この Base Unit はこのバージョンのクライアントに対応していません。クライアントまたは Base Unit を更新してください。',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     'この Base Unit は、このクライアントでは入力できない種類のパスコードを求めています。別の Base Unit に接続するか、IT 管理者にお問い合わせください。',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'Base Unit が接続を終了しました (コード %1)。もう一度お試しください。問題が続く場合は、IT 管理者にお問い合わせください。',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'Base Unit への接続に失敗しました。もう一度お試しください。問題が続く場合は、IT 管理者にお問い合わせください。',
 ('MainView', 'Connecting'): '接続中',
 ('MainView', 'Connected'): '接続済み',
 ('MainView', 'Sharing paused'): '共有を一時停止中',
 ('MainView', 'Sharing'): '共有中',
 ('MainView', 'Passcode needed'): 'パスコードが必要です',
 ('MainView', 'Not connected'): '未接続',
 ('MainView', 'About'): 'バージョン情報',
 ('MainView', 'Connect to a meeting room'): '会議室に接続',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     '会議室名または会議室のディスプレイに表示されているアドレスを入力するか、下の一覧から Base Unit を選択してください。',
 ('MainView', 'Room name or address'): '会議室名またはアドレス',
 ('MainView', 'Connect'): '接続',
 ('MainView', 'Base Units nearby'): '近くの Base Unit',
 ('MainView', 'Connecting to %1 ...'): '%1 に接続中...',
 ('MainView', 'Connecting ...'): '接続中...',
 ('MainView', 'Cancel'): 'キャンセル',
 ('MainView', 'Sharing is paused'): '共有を一時停止しています',
 ('MainView', 'You are sharing your screen'): '画面を共有しています',
 ('MainView', 'Connected and ready to share'): '接続済み。共有できます',
 ('MainView', 'Share'): '共有',
 ('MainView', 'Stop'): '共有を停止',
 ('MainView', 'Resume'): '再開',
 ('MainView', 'Pause'): '一時停止',
 ('MainView', 'Switch screen or window'): '画面またはウィンドウを切り替え',
 ('MainView', 'Choose a screen or window'): '画面またはウィンドウを選択',
 ('MainView', 'Show the room display'): '会議室のディスプレイを表示',
 ('MainView', 'Disconnect'): '切断',
 ('MainView', 'You are sharing a window: %1'): 'ウィンドウを共有しています: %1',
 ('MainView', 'the meeting room'): '会議室',
 ('MainView', 'Stop sharing and quit?'): '共有を停止して終了しますか？',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     '%1 で画面を共有しています。Lumaportal を終了すると共有も停止します。',
 ('MainView', 'Keep sharing'): '共有を続ける',
 ('MainView', 'Quit'): '終了',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal は共有を続けています',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '画面は引き続き %1 に表示されています。共有を停止するには、通知領域のアイコンから Lumaportal を開いてください。',
 ('MainView', 'Start again?'): '再起動しますか？',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal を新しいウィンドウサイズで再起動します。%1 との接続は終了します。',
 ('MainView', 'Start again'): '再起動',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     '共有の品質が低下しています。ネットワーク接続を確認してください。',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     '会議室のディスプレイがいっぱいです。先にだれかに共有を停止してもらってください。',
 ('Notices', 'No display is attached to the Base Unit.'): 'Base Unit にディスプレイが接続されていません。',
 ('Notices', 'The moderator has started moderation.'): 'モデレーターがモデレーションを開始しました。',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'): 'モデレーション中です。表示する内容はモデレーターが決めます。',
 ('Notices', 'Moderation has ended.'): 'モデレーションが終了しました。',
 ('Notices', 'Screen recording is not allowed for this application.'): 'このアプリケーションでは画面の録画が許可されていません。',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'Wi-Fi 接続に失敗したため、有線ネットワークを使用しています。',
 ('Notices', 'The Wi-Fi connection changed.'): 'Wi-Fi 接続が変更されました。',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'): 'Base Unit の Wi-Fi ネットワークに接続できませんでした。',
 ('Notices', 'The Wi-Fi password is wrong.'): 'Wi-Fi のパスワードが正しくありません。',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'Base Unit からの通知です (コード %1)。',
 ('Notices', 'The power cable is unplugged.'): '電源ケーブルが抜かれています。',
 ('Notices', 'The lid was opened.'): 'ふたが開かれました。',
 ('Notices', 'The computer goes to sleep.'): 'コンピューターがスリープします。',
 ('Notices', 'The computer woke up.'): 'コンピューターがスリープから復帰しました。',
 ('Notices', 'The Base Unit did not answer in time.'): 'Base Unit が時間内に応答しませんでした。',
 ('Notices', 'Could not connect'): '接続できませんでした',
 ('Notices', 'OK'): 'OK',
 ('Notices', 'Connection lost'): '接続が切れました',
 ('Notices', 'The connection to the Button was lost.'): 'Button との接続が切れました。',
 ('Notices', 'Too many attempts'): '試行回数が多すぎます',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     'パスコードの入力を何度も間違えました。しばらく待ってから、もう一度接続してください。',
 ('Notices', 'Pair the Button'): 'Button のペアリング',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'):
     'もう一度ペアリングするには、Button を Base Unit に差し込んでください。',
 ('Notices', 'Disconnected from the Base Unit.'): 'Base Unit から切断されました。',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'Base Unit の Wi-Fi ネットワーク %1 にはパスワードが必要です。',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'Wi-Fi ネットワーク %1 にはパスワードが必要です。',
 ('Notices', 'A Button is plugged in.'): 'Button が接続されました。',
 ('Notices', 'The Button was removed.'): 'Button が取り外されました。',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): '%1 の Wi-Fi ネットワークが圏外です。',
 ('Notices', 'Button problem'): 'Button の問題',
 ('Notices', '%1: %2'): '%1: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): '会議室からのファイルをダウンロードしました。',
 ('Notices', 'Close'): '閉じる',
 ('Notices', 'Open the File'): 'ファイルを開く',
 ('Notices', 'The passcode has changed. Enter the new one.'): 'パスコードが変更されました。新しいパスコードを入力してください。',
 ('Notices', 'The passcode has expired.'): 'パスコードの有効期限が切れました。',
 ('Notices', 'Switch Wi-Fi?'): 'Wi-Fi を切り替えますか？',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     '%1 に接続するため、このコンピューターを Base Unit の Wi-Fi ネットワークに接続します。',
 ('Notices', 'Cancel'): 'キャンセル',
 ('Notices', 'Switch'): '切り替え',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     '拡張デスクトップには、インストールされていないディスプレイドライバーが必要です。',
 ('Notices', 'The shared screen is gone.'): '共有中の画面が見つかりません。',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     '現在、会議室のディスプレイを表示できません。表示している人が多すぎます。',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     'スライドショーが見つかりました。発表者ビューではなく、スライドショーのウィンドウを共有してください。',
 ('Notices', 'Logging'): 'ログ',
 ('Notices', 'Did you leave the room?'): '会議室を出ましたか？',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     '会議室から離れたようです。Base Unit から切断しますか？',
 ('Notices', 'No, I am here'): 'いいえ、ここにいます',
 ('Notices', 'Disconnect'): '切断',
 ('Notices', 'Share your meeting?'): '会議を共有しますか？',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     '%1 で会議が進行中です。会議室のディスプレイに会議を表示しますか？',
 ('Notices', 'Not now'): '後で',
 ('Notices', 'Share'): '共有',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     '会議アプリケーションでのこの種類の共有は、会議室に表示できません。',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     'このウィンドウは共有できません。別のウィンドウを選択するか、画面を共有してください。',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     'このウィンドウは閉じられました。別のウィンドウを選択するか、画面を共有してください。',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     'このウィンドウは非表示になったため、共有されません。別のウィンドウを選択するか、画面を共有してください。',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     'この画面は見つかりません。別の画面かウィンドウを選択してください。',
 ('Notices', 'The shared window was closed. Sharing has stopped.'): '共有中のウィンドウが閉じられました。共有を停止しました。',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     'デスクトップのダイアログで共有がキャンセルされました。',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     'デスクトップが画面の共有を停止しました。共有を停止しました。',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     'このデスクトップでは Lumaportal が画面を取り込めません。共有を停止しました。',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'): '共有中の画面が見つかりません。共有を停止しました。',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     '共有中のウィンドウが最小化されています。会議室に表示するには元のサイズに戻してください。',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     'デスクトップが許可していないため、会議室からこのコンピューターを操作できません。',
 ('PasscodeView', 'Enter the passcode'): 'パスコードを入力',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'): '会議室のディスプレイに表示されている 4 桁の数字を入力してください。',
 ('PasscodeView', 'Type the passcode shown on the room display.'): '会議室のディスプレイに表示されているパスコードを入力してください。',
 ('PasscodeView', 'Cancel'): 'キャンセル',
 ('PasscodeView', 'Connect'): '接続',
 ('PeripheralPanel', 'In use'): '使用中',
 ('PeripheralPanel', 'Muted'): 'ミュート',
 ('PeripheralPanel', "In use by the room's host"): 'ホストが使用中',
 ('PeripheralPanel', 'Not in use'): '未使用',
 ('PeripheralPanel', 'Room devices'): '会議室のデバイス',
 ('PeripheralPanel', 'Camera'): 'カメラ',
 ('PeripheralPanel', 'Speaker'): 'スピーカー',
 ('PeripheralPanel', 'Microphone'): 'マイク',
 ('PeripheralPanel', 'Claim host'): 'ホストになる',
 ('QObject', 'Error'): 'エラー',
 ('RoomDisplayWindow', 'Room Display'): '会議室のディスプレイ',
 ('SettingsView', 'Settings'): '設定',
 ('SettingsView', 'Send anonymous usage statistics'): '匿名の使用統計を送信する',
 ('SettingsView', 'Connect automatically to the room I am in'): '今いる会議室に自動的に接続する',
 ('SettingsView', 'Show the meetings of all my calendar accounts'): 'すべてのカレンダーアカウントの会議を表示する',
 ('SettingsView', 'Moderate the room display'): '会議室のディスプレイをモデレートする',
 ('SettingsView', 'Meeting layout on the room display'): '会議室のディスプレイでの会議のレイアウト',
 ('SettingsView', 'Side by side'): '横に並べる',
 ('SettingsView', 'Picture in picture'): 'ピクチャーインピクチャー',
 ('SettingsView', 'Window size (the client starts again)'): 'ウィンドウサイズ (クライアントが再起動します)',
 ('SettingsView', 'Large'): '大',
 ('SettingsView', 'Small'): '小',
 ('SettingsView', 'Close'): '閉じる',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     '新しいウィンドウサイズはクライアントの次回起動時に適用されます。',
 ('SmartRatingWindow', 'How well did sharing work for you?'): '共有の使い心地はいかがでしたか？',
 ('SmartRatingWindow', '%1 of 5 stars'): '星 %1 / 5',
 ('SmartRatingWindow', 'Not now'): '後で',
 ('SourcePicker', 'Switch to another screen or window'): '別の画面またはウィンドウに切り替え',
 ('SourcePicker', 'Choose what to share'): '共有する内容を選択',
 ('SourcePicker', 'Screens'): '画面',
 ('SourcePicker', 'Windows'): 'ウィンドウ',
 ('SourcePicker', 'No window to share.'): '共有できるウィンドウがありません。',
 ('SourcePicker', 'Cancel'): 'キャンセル',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     '選択できるウィンドウがありません。[共有] を押すと画面全体が表示されます。',
 ('UIController', 'About'): 'バージョン情報',
 ('UIController', 'Quit'): '終了',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal: 接続中',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal: %1 に接続中',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal: 接続済み、共有できます',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal: %1 に接続済み、共有できます',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal: 画面を共有中',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal: %1 で画面を共有中',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal: パスコードが必要です',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal: 未接続',
 ('UserDialog', 'OK'): 'OK',
 ('WhatsNewList', 'No news for this version.'): 'このバージョンの新着情報はありません。',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     'フィードバックメールを準備しています。しばらくお待ちください。',
 ('main', 'OK'): 'OK',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     'ログが有効です (レベル: %1)。ログファイルは %2 に保存されます。',
 ('moderation', 'Moderation - '): 'モデレーション - ',
 ('moderation', 'No source available'): '利用できるソースがありません',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     '%1 での共有は一時停止中です。Lumaportal を終了すると共有も終了します。',
 ('PasscodeView', 'Meeting room: %1'):
     '会議室: %1',
 ('SourcePicker', 'Screen %1'):
     '画面 %1',
 ('SourcePicker', 'Whole screen'):
     '画面全体',
 ('SourcePicker', 'Shared now'):
     '共有中',
 ('SourcePicker', 'Gone'): '見つかりません',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     '拡張デスクトップ (画面の右側の画面) を共有しています',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     '拡張デスクトップを追加できなかったため、画面を共有しています。',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     '拡張デスクトップを追加できませんでした。会議室には引き続き画面が表示されます。',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     '拡張デスクトップはオフです。会議室には再び画面が表示されます。',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     '拡張デスクトップはオフです。再開すると、会議室には再び画面が表示されます。',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     '拡張デスクトップは使用できません。このディスプレイは 2 つ目の画面のために拡大できません。',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     'この Wayland デスクトップでは拡張デスクトップを使用できません。',
 ('Notices', 'The extended desktop is not available on this computer.'):
     'このコンピューターでは拡張デスクトップを使用できません。',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: 拡張デスクトップを共有中',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: %1 で拡張デスクトップを共有中',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'デスクトップのダイアログを待っています。共有する内容をそこで選択してください。',
 ('MainView', 'You are sharing a window'):
     'ウィンドウを共有しています',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     'デスクトップのダイアログでリモート操作が許可されませんでした',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'このデスクトップでは画面全体のみを共有でき、個別のウィンドウは共有できません。',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     '%1 でのウィンドウ「%2」の共有は一時停止中です。Lumaportal を終了すると共有も終了します。',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     '%1 でウィンドウ「%2」を共有しています。Lumaportal を終了すると共有も停止します。',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     '%1 でのウィンドウの共有は一時停止中です。Lumaportal を終了すると共有も終了します。',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     '%1 でウィンドウを共有しています。Lumaportal を終了すると共有も停止します。',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     '%1 での拡張デスクトップの共有は一時停止中です。Lumaportal を終了すると共有も終了します。',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     '%1 で拡張デスクトップを共有しています。Lumaportal を終了すると共有も停止します。',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'ウィンドウ「%2」は引き続き %1 に表示されています。共有を停止するには、通知領域のアイコンから Lumaportal を開いてください。',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'ウィンドウは引き続き %1 に表示されています。共有を停止するには、通知領域のアイコンから Lumaportal を開いてください。',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '拡張デスクトップは引き続き %1 に表示されています。共有を停止するには、通知領域のアイコンから Lumaportal を開いてください。',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: ウィンドウを共有中',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: %1 でウィンドウを共有中',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: ウィンドウ「%1」を共有中',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: %1 でウィンドウ「%2」を共有中',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     '会議室は共有を表示しませんでした：「%1」。',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'このバージョンの Lumaportal が知らない理由で、会議室は共有を表示しませんでした（コード %1）。',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     '会議室からのファイルを %1 に保存できませんでした。',
 ('ShareStatus', 'Sharing ended'):
     '共有が終了しました',
 ('ShareStatus', 'Starting to share …'):
     '共有を開始しています…',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     '%1 との接続が中断されました。再試行しています…',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     '%1 から再度パスコードを求められています。共有を続けるには入力してください。',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     '%1 から再度パスコードを求められています。接続を維持するには入力してください。',
 ('ShareStatus', 'Reconnecting'):
     '再接続中',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: %1 に接続済み、共有を開始しています',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: %1 に接続済み。会議室は共有を表示しませんでした',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: %1 に接続済み。共有は終了しました',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: %1 での共有は一時停止中です',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: %1 との接続が中断されました。再試行しています',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: %1 から再度パスコードを求められています',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     '%1 での共有を開始しています。Lumaportal を終了すると共有も終了します。',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     '共有中に %1 との接続が中断されました。Lumaportal を終了すると、%1 がセッションを終了した時点 (30 秒ほど) で共有も終了します。',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     '%1 から再度パスコードを求められています。共有はその入力を待っています。Lumaportal を終了すると、%1 がセッションを終了した時点 (30 秒ほど) で共有も終了します。',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     '%1 での共有は一時停止中です。再開または停止するには、通知領域のアイコンから Lumaportal を開いてください。',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     '%1 での共有を開始しています。停止するには、通知領域のアイコンから Lumaportal を開いてください。',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     '%1 との接続が中断されました。Lumaportal が再試行しています。通知領域のアイコンから開いてください。',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     '%1 から再度パスコードを求められています。共有を続けるには、通知領域のアイコンから Lumaportal を開いて入力してください。',
 ('ShareStatus', 'The room took your paused share off its display.'):
     '会議室は一時停止中の共有をディスプレイから外しました。',
 ('ShareStatus', 'The room took your share off its display.'):
     '会議室は共有をディスプレイから外しました。',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     '会議室は一時停止中の共有をディスプレイから外しました：「%1」。',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     '会議室は共有をディスプレイから外しました：「%1」。',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     '%1 との接続が失われ、一時停止中の共有は終了しました。',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     '%1 との接続が失われ、共有は終了しました。',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     '画面がロックされたため、一時停止中の共有は終了しました。',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     '画面がロックされたため、共有は終了しました。',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     '一時停止中の共有は終了しました：映像が %1 に届かなくなりました。',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     '共有は終了しました：映像が %1 に届かなくなりました。',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'デスクトップがあなたのものから切り替わったため、一時停止中の共有は終了しました。',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'デスクトップがあなたのものから切り替わったため、共有は終了しました。',
 ('ShareStatus', 'Your paused share ended.'):
     '一時停止中の共有は終了しました。',
 ('ShareStatus', 'Your share ended.'):
     '共有は終了しました。',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     '共有中のウィンドウが最小化されています。元のサイズに戻してください。再開すると会議室に再び表示されます。',
 ('ShareRefusalText', 'The room did not show your share.'):
     '会議室は共有を表示しませんでした。',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     '共有を開始できませんでした：映像が %1 に届きませんでした。',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     '%1 との接続が失われ、共有は終了しました。ネットワークを確認してから、もう一度接続してください。',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     '%1 との接続が失われ、一時停止中の共有は終了しました。ネットワークを確認してから、もう一度接続してください。',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal を起動できません。ロックとローカル接続を、あなた専用のフォルダーに置けません (%1)。',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'コンピューターがスリープしたため、共有は終了しました。',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'コンピューターがスリープしたため、一時停止中の共有は終了しました。',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'コンピューターがスリープしたため、共有は終了しました。その後 %1 との接続が失われました。共有するには、もう一度接続してください。',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'コンピューターがスリープしたため、一時停止中の共有は終了しました。その後 %1 との接続が失われました。共有するには、もう一度接続してください。',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 がセッションを終了し、共有も終了しました。',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 がセッションを終了し、一時停止中の共有も終了しました。',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'もう一度接続するにはパスコードを入力してください。',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     'パスコードが時間内に入力されなかったため、接続を中止しました。もう一度接続して、会議室のディスプレイに表示されているパスコードを入力してください。',
 ('ShareStatus', '%1 ended the session.'): '%1 がセッションを終了しました。',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     '共有を停止しています。%1 が共有を外すのを待っています…',
 ('ShareStatus', 'Stopping the share'):
     '共有を停止中',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: %1 での共有を停止しています',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     '%1 との接続が中断されました。共有の停止を再試行しています…',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     '%1 から再度パスコードを求められています。そこでの共有を停止するには入力してください。',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 はまだ共有を外していません。Lumaportal を終了すると、%1 がセッションを終了するまで (30 秒ほど) 共有が残ることがあります。',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     '%1 が共有を外す前に接続が中断されました。Lumaportal を終了すると、%1 がセッションを終了するまで (30 秒ほど) 共有はそのまま残ります。',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     '%1 から再度パスコードを求められています。共有はまだ表示されたままで、パスコードを入力すると外されます。Lumaportal を終了すると、%1 がセッションを終了するまで (30 秒ほど) 共有はそのまま残ります。',
 ('ShareStatus', 'Quit Lumaportal?'):
     'Lumaportal を終了しますか？',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     '%1 が共有を外す前に接続が中断されました。切断すると、%1 がセッションを終了するまで (30 秒ほど) 共有はそのまま残ります。',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     '%1 には共有がまだ表示されています。パスコードを入力すると外されます。切断すると、%1 がセッションを終了するまで (30 秒ほど) 共有はそのまま残ります。',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     '共有中に %1 との接続が中断されました。切断すると、%1 がセッションを終了した時点 (30 秒ほど) で共有も終了します。',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     '%1 から再度パスコードを求められています。共有はその入力を待っています。切断すると、%1 がセッションを終了した時点 (30 秒ほど) で共有も終了します。',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 はまだ共有を外していません。切断すると、%1 がセッションを終了するまで (30 秒ほど) 共有が残ることがあります。',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 はまだ共有を外していません。切断すると、%1 がセッションを終了した時点 (30 秒ほど) で共有が終わります。',
 ('ShareStatus', 'Disconnect from %1?'):
     '%1 から切断しますか？',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 は共有を外しました。',
 ('ShareStatus', 'You are no longer connected to %1.'):
     '%1 との接続はもうありません。',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     '%1 との接続が戻りました。切断すると共有は停止します。',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'デスクトップの画面共有サービスが応答しませんでした。もう一度試すには［共有］を選んでください。',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'デスクトップのダイアログで5分間何も選ばれなかったため、ダイアログを閉じました。選び直すには［共有］を選んでください。',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     '%1 との接続が中断されました。再試行しています … その後、デスクトップのダイアログで共有する内容をもう一度選ぶよう求められます。',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     '%1 がパスコードをもう一度求めています。入力してから、デスクトップのダイアログで共有する内容をもう一度選んでください。',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     '共有の画像が %1 に届かなくなりました。%1 はセッションを終了するまで (30 秒ほど) 最後の画像を表示していることがあります。',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     '共有の画像が %1 に届かなくなりました。Lumaportal を終了すると、%1 がセッションを終了するまで (30 秒ほど) 最後の画像が残ることがあります。',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     '共有の画像が %1 に届かなくなりました。接続を切ると、%1 がセッションを終了するまで (30 秒ほど) 最後の画像が残ることがあります。',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     '%1 での共有は開始されませんでした。何も共有されていません。',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'ウィンドウと一緒にデスクトップのダイアログが閉じられました。%1 には何も共有されていません。',
 ('ShareStatus', 'Choose again'):
     'もう一度選択',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     '以前の選択どおり画面を共有します',
 ('ShareStatus', 'Shares a window, as chosen before'):
     '以前の選択どおりウィンドウを共有します',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     '以前の選択どおりウィンドウ「%1」を共有します',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'デスクトップの画面共有サービスが応答しないため、%1 には最後の画像が表示されています。サービスが再び応答すると共有は自動的に続きます。［共有を停止］で共有を終了できます。',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'デスクトップの画面共有サービスが応答しないため、%1 にはこのコンピューターの画面が何も表示されていません。もう一度試すには［共有］を選んでください。繰り返し起こる場合は、デスクトップからログアウトして再度ログインしてください。',
 ('ShareStatus', 'Sharing stalled'):
     '共有が停滞中',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: %1 には最後の画像が表示されています。デスクトップの画面共有サービスが応答しません',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'デスクトップの画面共有サービスが応答しなかったため、%1 にはこのコンピューターの画面が何も表示されませんでした。現在は応答しています。もう一度試すには［共有］を選んでください。',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     '共有せずにもう一度接続するにはパスコードを入力してください。',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: %1 が共有を終了しました。もう一度接続するにはパスコードを入力してください',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: %1 が共有を終了しました。もう一度接続しています',
}
