# Korean texts of the user interface (every message), keyed by (context, source).
# Terms: see ../glossary/ko.md.
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'Lumaportal 정보',
 ('AboutView', 'Version %1'): '버전 %1',
 ('AboutView', 'Built on %1'): '빌드 날짜: %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): '%1에 연결됨(%2, 버전 %3)',
 ('AboutView', "What's New"): '새로운 기능',
 ('AboutView', 'Close'): '닫기',
 ('AboutView', 'Settings'): '설정',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     '근처에서 Base Unit을 아직 찾지 못했습니다. 위에 회의실 이름이나 주소를 입력하세요.',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     '이 컴퓨터가 네트워크에 연결되어 있지 않아 Base Unit을 찾을 수 없습니다. 회의실 네트워크에 연결하거나 위에 주소를 입력하세요.',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit에 연결할 수 없습니다. 이 컴퓨터가 회의실 네트워크에 연결되어 있고 Base Unit이 켜져 있는지 확인한 후 다시 시도하세요.',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit이 제때 응답하지 않았습니다. 이 컴퓨터가 회의실 네트워크에 연결되어 있고 Base Unit이 켜져 있는지 확인한 후 다시 시도하세요.',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'Base Unit이 연결을 거부했습니다. 회의실 디스플레이에 표시된 주소를 확인하거나 잠시 후 다시 시도하세요.',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     '이 이름이나 주소를 가진 Base Unit이 없습니다. 철자를 확인하거나 회의실 디스플레이에 표시된 주소를 입력하세요.',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'Base Unit의 인증서를 신뢰할 수 없어 연결이 중단되었습니다. IT 관리자에게 Base Unit의 인증 기관을 이 컴퓨터에 설치해 달라고 요청하세요.',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'Base Unit이 준비되기 전에 연결을 닫았습니다. 다시 시도하세요. 문제가 계속되면 Base Unit을 다시 시작하세요.',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'Base Unit과의 연결이 끊어졌습니다. 네트워크를 확인한 후 다시 연결하세요.',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): '암호가 잘못되었습니다. 다시 시도하세요.',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     '이 네트워크에서는 이 Base Unit의 주소를 알 수 없습니다. 회의실 디스플레이에 표시된 주소를 입력하세요.',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     '이 Base Unit은 이 버전의 클라이언트를 지원하지 않습니다. 클라이언트나 Base Unit을 업데이트하세요.',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     '이 Base Unit은 이 클라이언트가 받을 수 없는 종류의 암호를 요구합니다. 다른 Base Unit에 연결하거나 IT 관리자에게 문의하세요.',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'Base Unit이 연결을 종료했습니다(코드 %1). 다시 시도하세요. 문제가 계속되면 IT 관리자에게 문의하세요.',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'Base Unit에 연결하지 못했습니다. 다시 시도하세요. 문제가 계속되면 IT 관리자에게 문의하세요.',
 ('MainView', 'Connecting'): '연결 중',
 ('MainView', 'Connected'): '연결됨',
 ('MainView', 'Sharing paused'): '공유 일시 중지됨',
 ('MainView', 'Sharing'): '공유 중',
 ('MainView', 'Passcode needed'): '암호 필요',
 ('MainView', 'Not connected'): '연결되지 않음',
 ('MainView', 'About'): '정보',
 ('MainView', 'Connect to a meeting room'): '회의실에 연결',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     '회의실 이름이나 회의실 디스플레이에 표시된 주소를 입력하거나 아래에서 Base Unit을 선택하세요.',
 ('MainView', 'Room name or address'): '회의실 이름 또는 주소',
 ('MainView', 'Connect'): '연결',
 ('MainView', 'Base Units nearby'): '주변 Base Unit',
 ('MainView', 'Connecting to %1 ...'): '%1에 연결 중...',
 ('MainView', 'Connecting ...'): '연결 중...',
 ('MainView', 'Cancel'): '취소',
 ('MainView', 'Sharing is paused'): '공유가 일시 중지되었습니다',
 ('MainView', 'You are sharing your screen'): '화면을 공유하고 있습니다',
 ('MainView', 'Connected and ready to share'): '연결됨, 공유 준비 완료',
 ('MainView', 'Share'): '공유',
 ('MainView', 'Stop'): '공유 중지',
 ('MainView', 'Resume'): '재개',
 ('MainView', 'Pause'): '일시 중지',
 ('MainView', 'Switch screen or window'): '화면 또는 창 전환',
 ('MainView', 'Choose a screen or window'): '화면 또는 창 선택',
 ('MainView', 'Show the room display'): '회의실 디스플레이 보기',
 ('MainView', 'Disconnect'): '연결 끊기',
 ('MainView', 'You are sharing a window: %1'): '창을 공유하고 있습니다: %1',
 ('MainView', 'the meeting room'): '회의실',
 ('MainView', 'Stop sharing and quit?'): '공유를 중지하고 종료할까요?',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     '%1에서 화면을 공유하고 있습니다. Lumaportal을 종료하면 공유가 중지됩니다.',
 ('MainView', 'Keep sharing'): '계속 공유',
 ('MainView', 'Quit'): '종료',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal이 계속 공유 중입니다',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '화면이 아직 %1에 표시되고 있습니다. 공유를 중지하려면 알림 영역의 아이콘에서 Lumaportal을 여세요.',
 ('MainView', 'Start again?'): '다시 시작할까요?',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal이 새 창 크기로 다시 시작됩니다. %1에 대한 연결이 종료됩니다.',
 ('MainView', 'Start again'): '다시 시작',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     '공유 품질이 좋지 않습니다. 네트워크 연결을 확인하세요.',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     '회의실 디스플레이가 가득 찼습니다. 먼저 다른 사람에게 공유를 중지해 달라고 요청하세요.',
 ('Notices', 'No display is attached to the Base Unit.'): 'Base Unit에 연결된 디스플레이가 없습니다.',
 ('Notices', 'The moderator has started moderation.'): '진행자가 진행자 모드를 시작했습니다.',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'): '진행자 모드 사용 중: 표시할 내용은 진행자가 결정합니다.',
 ('Notices', 'Moderation has ended.'): '진행자 모드가 종료되었습니다.',
 ('Notices', 'Screen recording is not allowed for this application.'): '이 애플리케이션에서는 화면 녹화가 허용되지 않습니다.',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'Wi-Fi 연결에 실패하여 유선 네트워크를 사용하고 있습니다.',
 ('Notices', 'The Wi-Fi connection changed.'): 'Wi-Fi 연결이 변경되었습니다.',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'): 'Base Unit의 Wi-Fi 네트워크에 연결하지 못했습니다.',
 ('Notices', 'The Wi-Fi password is wrong.'): 'Wi-Fi 비밀번호가 잘못되었습니다.',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'Base Unit 알림(코드 %1).',
 ('Notices', 'The power cable is unplugged.'): '전원 케이블이 분리되었습니다.',
 ('Notices', 'The lid was opened.'): '덮개가 열렸습니다.',
 ('Notices', 'The computer goes to sleep.'): '컴퓨터가 절전 모드로 전환됩니다.',
 ('Notices', 'The computer woke up.'): '컴퓨터가 절전 모드에서 깨어났습니다.',
 ('Notices', 'The Base Unit did not answer in time.'): 'Base Unit이 제때 응답하지 않았습니다.',
 ('Notices', 'Could not connect'): '연결할 수 없음',
 ('Notices', 'OK'): '확인',
 ('Notices', 'Connection lost'): '연결 끊김',
 ('Notices', 'The connection to the Button was lost.'): 'Button과의 연결이 끊어졌습니다.',
 ('Notices', 'Too many attempts'): '시도 횟수 초과',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     '암호를 너무 많이 잘못 입력했습니다. 잠시 기다린 후 다시 연결하세요.',
 ('Notices', 'Pair the Button'): 'Button 페어링',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'): 'Button을 다시 페어링하려면 Base Unit에 꽂으세요.',
 ('Notices', 'Disconnected from the Base Unit.'): 'Base Unit에서 연결이 해제되었습니다.',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'Base Unit의 Wi-Fi 네트워크 %1에 비밀번호가 필요합니다.',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'Wi-Fi 네트워크 %1에 비밀번호가 필요합니다.',
 ('Notices', 'A Button is plugged in.'): 'Button이 연결되었습니다.',
 ('Notices', 'The Button was removed.'): 'Button이 제거되었습니다.',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): '%1의 Wi-Fi 네트워크가 범위를 벗어났습니다.',
 ('Notices', 'Button problem'): 'Button 문제',
 ('Notices', '%1: %2'): '%1: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): '회의실에서 보낸 파일을 다운로드했습니다.',
 ('Notices', 'Close'): '닫기',
 ('Notices', 'Open the File'): '파일 열기',
 ('Notices', 'The passcode has changed. Enter the new one.'): '암호가 변경되었습니다. 새 암호를 입력하세요.',
 ('Notices', 'The passcode has expired.'): '암호가 만료되었습니다.',
 ('Notices', 'Switch Wi-Fi?'): 'Wi-Fi를 전환할까요?',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     '%1에 연결하기 위해 이 컴퓨터가 Base Unit의 Wi-Fi 네트워크에 연결됩니다.',
 ('Notices', 'Cancel'): '취소',
 ('Notices', 'Switch'): '전환',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     '확장 데스크톱을 사용하려면 설치되지 않은 디스플레이 드라이버가 필요합니다.',
 ('Notices', 'The shared screen is gone.'): '공유 중인 화면이 없어졌습니다.',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     '지금은 회의실 디스플레이를 볼 수 없습니다. 보고 있는 사람이 너무 많습니다.',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     '슬라이드 쇼가 감지되었습니다. 발표자 보기가 아닌 슬라이드 쇼 창을 공유하세요.',
 ('Notices', 'Logging'): '로그 기록',
 ('Notices', 'Did you leave the room?'): '회의실을 나가셨나요?',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     '회의실을 떠난 것 같습니다. Base Unit과의 연결을 끊을까요?',
 ('Notices', 'No, I am here'): '아니요, 여기 있습니다',
 ('Notices', 'Disconnect'): '연결 끊기',
 ('Notices', 'Share your meeting?'): '회의를 공유할까요?',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     '%1에서 회의가 진행 중입니다. 회의실 디스플레이에 회의를 표시할까요?',
 ('Notices', 'Not now'): '나중에',
 ('Notices', 'Share'): '공유',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     '회의 애플리케이션의 이런 공유 방식은 회의실에 표시할 수 없습니다.',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     '이 창은 공유할 수 없습니다. 다른 창을 선택하거나 화면을 공유하세요.',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     '이 창은 닫혔습니다. 다른 창을 선택하거나 화면을 공유하세요.',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     '이 창은 숨겨져서 공유되지 않습니다. 다른 창을 선택하거나 화면을 공유하세요.',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     '이 화면이 없어졌습니다. 다른 화면이나 창을 선택하세요.',
 ('Notices', 'The shared window was closed. Sharing has stopped.'): '공유 중인 창이 닫혔습니다. 공유가 중지되었습니다.',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     '데스크톱 대화 상자에서 공유가 취소되었습니다.',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     '데스크톱이 화면 공유를 중지했습니다. 공유가 중지되었습니다.',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     '이 데스크톱에서는 Lumaportal이 화면을 캡처할 수 없습니다. 공유가 중지되었습니다.',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'): '공유 중인 화면이 없어졌습니다. 공유가 중지되었습니다.',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     '공유 중인 창이 최소화되었습니다. 회의실에 표시하려면 창을 복원하세요.',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     '데스크톱이 허용하지 않으므로 회의실에서 이 컴퓨터를 제어할 수 없습니다.',
 ('PasscodeView', 'Enter the passcode'): '암호 입력',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'): '회의실 디스플레이에 표시된 4자리 숫자를 입력하세요.',
 ('PasscodeView', 'Type the passcode shown on the room display.'): '회의실 디스플레이에 표시된 암호를 입력하세요.',
 ('PasscodeView', 'Cancel'): '취소',
 ('PasscodeView', 'Connect'): '연결',
 ('PeripheralPanel', 'In use'): '사용 중',
 ('PeripheralPanel', 'Muted'): '음소거됨',
 ('PeripheralPanel', "In use by the room's host"): '호스트가 사용 중',
 ('PeripheralPanel', 'Not in use'): '사용 안 함',
 ('PeripheralPanel', 'Room devices'): '회의실 장치',
 ('PeripheralPanel', 'Camera'): '카메라',
 ('PeripheralPanel', 'Speaker'): '스피커',
 ('PeripheralPanel', 'Microphone'): '마이크',
 ('PeripheralPanel', 'Claim host'): '호스트 되기',
 ('QObject', 'Error'): '오류',
 ('RoomDisplayWindow', 'Room Display'): '회의실 디스플레이',
 ('SettingsView', 'Settings'): '설정',
 ('SettingsView', 'Send anonymous usage statistics'): '익명 사용 통계 보내기',
 ('SettingsView', 'Connect automatically to the room I am in'): '내가 있는 회의실에 자동으로 연결',
 ('SettingsView', 'Show the meetings of all my calendar accounts'): '모든 캘린더 계정의 회의 표시',
 ('SettingsView', 'Moderate the room display'): '회의실 디스플레이에 진행자 모드 사용',
 ('SettingsView', 'Meeting layout on the room display'): '회의실 디스플레이의 회의 레이아웃',
 ('SettingsView', 'Side by side'): '나란히 보기',
 ('SettingsView', 'Picture in picture'): '화면 속 화면',
 ('SettingsView', 'Window size (the client starts again)'): '창 크기(클라이언트가 다시 시작됨)',
 ('SettingsView', 'Large'): '크게',
 ('SettingsView', 'Small'): '작게',
 ('SettingsView', 'Close'): '닫기',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     '새 창 크기는 다음에 클라이언트를 시작할 때 적용됩니다.',
 ('SmartRatingWindow', 'How well did sharing work for you?'): '공유 기능은 얼마나 만족스러우셨나요?',
 ('SmartRatingWindow', '%1 of 5 stars'): '별 5개 중 %1개',
 ('SmartRatingWindow', 'Not now'): '나중에',
 ('SourcePicker', 'Switch to another screen or window'): '다른 화면 또는 창으로 전환',
 ('SourcePicker', 'Choose what to share'): '공유할 항목 선택',
 ('SourcePicker', 'Screens'): '화면',
 ('SourcePicker', 'Windows'): '창',
 ('SourcePicker', 'No window to share.'): '공유할 창이 없습니다.',
 ('SourcePicker', 'Cancel'): '취소',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     '선택할 창이 없습니다. [공유]를 누르면 전체 화면이 표시됩니다.',
 ('UIController', 'About'): '정보',
 ('UIController', 'Quit'): '종료',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal: 연결 중',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal: %1에 연결 중',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal: 연결됨, 공유 준비 완료',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal: %1에 연결됨, 공유 준비 완료',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal: 화면 공유 중',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal: %1에서 화면 공유 중',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal: 암호 필요',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal: 연결되지 않음',
 ('UserDialog', 'OK'): '확인',
 ('WhatsNewList', 'No news for this version.'): '이 버전에는 새로운 소식이 없습니다.',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     '피드백 이메일을 준비하고 있습니다. 잠시 기다려 주세요.',
 ('main', 'OK'): '확인',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     '로그 기록이 켜져 있습니다(수준: %1). 로그 파일은 %2에 저장됩니다.',
 ('moderation', 'Moderation - '): '진행자 모드 - ',
 ('moderation', 'No source available'): '사용 가능한 소스가 없습니다',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     '%1에서의 공유가 일시 중지되었습니다. Lumaportal을 종료하면 공유가 끝납니다.',
 ('PasscodeView', 'Meeting room: %1'):
     '회의실: %1',
 ('SourcePicker', 'Screen %1'):
     '화면 %1',
 ('SourcePicker', 'Whole screen'):
     '전체 화면',
 ('SourcePicker', 'Shared now'):
     '지금 공유 중',
 ('SourcePicker', 'Gone'): '없어짐',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     '확장 데스크톱(내 화면 오른쪽의 화면)을 공유하고 있습니다',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     '확장 데스크톱을 추가할 수 없어 내 화면을 공유합니다.',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     '확장 데스크톱을 추가할 수 없습니다. 회의실에는 계속 내 화면이 표시됩니다.',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     '확장 데스크톱이 꺼졌습니다. 회의실에 다시 내 화면이 표시됩니다.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     '확장 데스크톱이 꺼졌습니다. 재개하면 회의실에 다시 내 화면이 표시됩니다.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     '확장 데스크톱을 사용할 수 없습니다. 이 디스플레이는 두 번째 화면을 위해 넓힐 수 없습니다.',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     '이 Wayland 데스크톱에서는 확장 데스크톱을 사용할 수 없습니다.',
 ('Notices', 'The extended desktop is not available on this computer.'):
     '이 컴퓨터에서는 확장 데스크톱을 사용할 수 없습니다.',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: 확장 데스크톱 공유 중',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: %1에서 확장 데스크톱 공유 중',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     '데스크톱 대화 상자를 기다리는 중입니다. 공유할 항목을 그곳에서 선택하세요.',
 ('MainView', 'You are sharing a window'):
     '창을 공유하고 있습니다',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     '데스크톱 대화 상자에서 원격 제어가 허용되지 않았습니다',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     '이 데스크톱은 전체 화면만 공유할 수 있으며 개별 창은 공유할 수 없습니다.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     '%1에서의 창 “%2” 공유가 일시 중지되었습니다. Lumaportal을 종료하면 공유가 끝납니다.',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     '%1에서 창 “%2”을(를) 공유하고 있습니다. Lumaportal을 종료하면 공유가 중지됩니다.',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     '%1에서의 창 공유가 일시 중지되었습니다. Lumaportal을 종료하면 공유가 끝납니다.',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     '%1에서 창을 공유하고 있습니다. Lumaportal을 종료하면 공유가 중지됩니다.',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     '%1에서의 확장 데스크톱 공유가 일시 중지되었습니다. Lumaportal을 종료하면 공유가 끝납니다.',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     '%1에서 확장 데스크톱을 공유하고 있습니다. Lumaportal을 종료하면 공유가 중지됩니다.',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '창 “%2”이(가) 아직 %1에 표시되고 있습니다. 공유를 중지하려면 알림 영역의 아이콘에서 Lumaportal을 여세요.',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '창이 아직 %1에 표시되고 있습니다. 공유를 중지하려면 알림 영역의 아이콘에서 Lumaportal을 여세요.',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     '확장 데스크톱이 아직 %1에 표시되고 있습니다. 공유를 중지하려면 알림 영역의 아이콘에서 Lumaportal을 여세요.',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: 창 공유 중',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: %1에서 창 공유 중',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: 창 “%1” 공유 중',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: %1에서 창 “%2” 공유 중',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     '회의실에서 공유 화면을 표시하지 않았습니다: "%1".',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     '이 버전의 Lumaportal이 알 수 없는 이유로 회의실에서 공유 화면을 표시하지 않았습니다(코드 %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     '회의실에서 보낸 파일을 %1에 저장할 수 없습니다.',
 ('ShareStatus', 'Sharing ended'):
     '공유 종료됨',
 ('ShareStatus', 'Starting to share …'):
     '공유를 시작하는 중…',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     '%1에 대한 연결이 중단되었습니다. 다시 시도하는 중…',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     '%1에서 암호를 다시 요청합니다. 계속 공유하려면 암호를 입력하세요.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     '%1에서 암호를 다시 요청합니다. 연결을 유지하려면 암호를 입력하세요.',
 ('ShareStatus', 'Reconnecting'):
     '다시 연결하는 중',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: %1에 연결됨, 공유 시작 중',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: %1에 연결됨, 회의실에서 공유 화면을 표시하지 않았습니다',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: %1에 연결됨, 공유가 끝났습니다',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: %1에서의 공유가 일시 중지되었습니다',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: %1에 대한 연결이 중단되었습니다. 다시 시도하는 중',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: %1에서 암호를 다시 요청합니다',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     '%1에서의 공유를 시작하는 중입니다. Lumaportal을 종료하면 공유가 끝납니다.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     '공유 중에 %1에 대한 연결이 중단되었습니다. Lumaportal을 종료하면 %1에서 세션을 끝낼 때(30초 정도) 공유가 끝납니다.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     '%1에서 암호를 다시 요청합니다. 공유는 암호 입력을 기다리고 있습니다. Lumaportal을 종료하면 %1에서 세션을 끝낼 때(30초 정도) 공유가 끝납니다.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     '%1에서의 공유가 일시 중지되었습니다. 재개하거나 중지하려면 알림 영역의 아이콘에서 Lumaportal을 여세요.',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     '%1에서의 공유를 시작하는 중입니다. 중지하려면 알림 영역의 아이콘에서 Lumaportal을 여세요.',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     '%1에 대한 연결이 중단되었습니다. Lumaportal이 다시 시도하고 있습니다. 알림 영역의 아이콘에서 여세요.',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     '%1에서 암호를 다시 요청합니다. 계속 공유하려면 알림 영역의 아이콘에서 Lumaportal을 열고 암호를 입력하세요.',
 ('ShareStatus', 'The room took your paused share off its display.'):
     '회의실에서 일시 중지된 공유를 디스플레이에서 내렸습니다.',
 ('ShareStatus', 'The room took your share off its display.'):
     '회의실에서 공유를 디스플레이에서 내렸습니다.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     '회의실에서 일시 중지된 공유를 디스플레이에서 내렸습니다: "%1".',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     '회의실에서 공유를 디스플레이에서 내렸습니다: "%1".',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     '%1에 대한 연결이 끊어져 일시 중지된 공유가 끝났습니다.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     '%1에 대한 연결이 끊어져 공유가 끝났습니다.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     '화면이 잠겨 일시 중지된 공유가 끝났습니다.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     '화면이 잠겨 공유가 끝났습니다.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     '일시 중지된 공유가 끝났습니다. 영상이 더 이상 %1에 전달되지 않았습니다.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     '공유가 끝났습니다. 영상이 더 이상 %1에 전달되지 않았습니다.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     '데스크톱이 내 데스크톱에서 다른 데스크톱으로 전환되어 일시 중지된 공유가 끝났습니다.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     '데스크톱이 내 데스크톱에서 다른 데스크톱으로 전환되어 공유가 끝났습니다.',
 ('ShareStatus', 'Your paused share ended.'):
     '일시 중지된 공유가 끝났습니다.',
 ('ShareStatus', 'Your share ended.'):
     '공유가 끝났습니다.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     '공유 중인 창이 최소화되었습니다. 창을 복원하세요. 재개하면 회의실에 다시 표시됩니다.',
 ('ShareRefusalText', 'The room did not show your share.'):
     '회의실에서 공유 화면을 표시하지 않았습니다.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     '공유가 시작되지 않았습니다. 영상이 %1에 전달되지 않았습니다.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     '%1에 대한 연결이 끊어져 공유가 끝났습니다. 네트워크를 확인한 후 다시 연결하세요.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     '%1에 대한 연결이 끊어져 일시 중지된 공유가 끝났습니다. 네트워크를 확인한 후 다시 연결하세요.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal을 시작할 수 없습니다. 잠금과 로컬 연결을 사용자 전용 폴더에 둘 수 없습니다(%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     '컴퓨터가 절전 모드로 전환되어 공유가 끝났습니다.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     '컴퓨터가 절전 모드로 전환되어 일시 중지된 공유가 끝났습니다.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     '컴퓨터가 절전 모드로 전환되어 공유가 끝났습니다. 그 후 %1에 대한 연결이 끊어졌습니다. 공유하려면 다시 연결하세요.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     '컴퓨터가 절전 모드로 전환되어 일시 중지된 공유가 끝났습니다. 그 후 %1에 대한 연결이 끊어졌습니다. 공유하려면 다시 연결하세요.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1에서 세션을 끝내어 공유도 끝났습니다.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1에서 세션을 끝내어 일시 중지된 공유도 끝났습니다.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     '다시 연결하려면 암호를 입력하세요.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     '암호가 제시간에 입력되지 않아 연결이 중단되었습니다. 다시 연결한 후 회의실 디스플레이에 표시된 암호를 입력하세요.',
 ('ShareStatus', '%1 ended the session.'): '%1에서 세션을 끝냈습니다.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     '공유를 중지하는 중: %1에서 공유를 내릴 때까지 기다리는 중…',
 ('ShareStatus', 'Stopping the share'):
     '공유 중지 중',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: %1에서의 공유를 중지하는 중',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     '%1에 대한 연결이 중단되었습니다. 공유 중지를 다시 시도하는 중…',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     '%1에서 암호를 다시 요청합니다. 그곳에서의 공유를 중지하려면 암호를 입력하세요.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1에서 아직 공유를 내리지 않았습니다. Lumaportal을 종료하면 %1에서 세션을 끝낼 때까지(30초 정도) 공유가 남아 있을 수 있습니다.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     '%1에서 공유를 내리기 전에 연결이 중단되었습니다. Lumaportal을 종료하면 %1에서 세션을 끝낼 때까지(30초 정도) 공유가 그대로 남습니다.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     '%1에서 암호를 다시 요청합니다. 공유가 아직 표시되어 있으며 암호를 입력하면 내려갑니다. Lumaportal을 종료하면 %1에서 세션을 끝낼 때까지(30초 정도) 공유가 그대로 남습니다.',
 ('ShareStatus', 'Quit Lumaportal?'):
     'Lumaportal을 종료할까요?',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     '%1에서 공유를 내리기 전에 연결이 중단되었습니다. 연결을 끊으면 %1에서 세션을 끝낼 때까지(30초 정도) 공유가 그대로 남습니다.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     '%1에 공유가 아직 표시되어 있으며 암호를 입력하면 내려갑니다. 연결을 끊으면 %1에서 세션을 끝낼 때까지(30초 정도) 공유가 그대로 남습니다.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     '공유 중에 %1에 대한 연결이 중단되었습니다. 연결을 끊으면 %1에서 세션을 끝낼 때(30초 정도) 공유가 끝납니다.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     '%1에서 암호를 다시 요청합니다. 공유는 암호 입력을 기다리고 있습니다. 연결을 끊으면 %1에서 세션을 끝낼 때(30초 정도) 공유가 끝납니다.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1에서 아직 공유를 내리지 않았습니다. 연결을 끊으면 %1에서 세션을 끝낼 때까지(30초 정도) 공유가 남아 있을 수 있습니다.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1에서 여전히 공유를 내리지 않았습니다. 연결을 끊으면 %1에서 세션을 끝낼 때(30초 정도) 공유가 끝납니다.',
 ('ShareStatus', 'Disconnect from %1?'):
     '%1 연결을 끊을까요?',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1에서 공유를 내렸습니다.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     '이제 %1에 연결되어 있지 않습니다.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     '%1에 다시 연결되었습니다. 연결을 끊으면 공유가 중지됩니다.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     '데스크톱의 화면 공유 서비스가 응답하지 않았습니다. 다시 시도하려면 공유를 선택하세요.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     '5분 동안 데스크톱 대화 상자에서 아무것도 선택하지 않아 대화 상자를 닫았습니다. 다시 선택하려면 공유를 선택하세요.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     '%1 연결이 중단되었습니다. 다시 시도하는 중 … 그런 다음 데스크톱 대화 상자에서 공유할 항목을 다시 묻습니다.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     '%1에서 암호를 다시 요청합니다. 암호를 입력한 다음 데스크톱 대화 상자에서 공유할 항목을 다시 선택하세요.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     '공유 화면이 더 이상 %1에 전달되지 않습니다. %1에서 세션을 끝낼 때까지(30초 정도) 마지막 화면이 표시될 수 있습니다.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     '공유 화면이 더 이상 %1에 전달되지 않습니다. Lumaportal을 종료하면 %1에서 세션을 끝낼 때까지(30초 정도) 마지막 화면이 남아 있을 수 있습니다.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     '공유 화면이 더 이상 %1에 전달되지 않습니다. 연결을 끊으면 %1에서 세션을 끝낼 때까지(30초 정도) 마지막 화면이 남아 있을 수 있습니다.',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     '%1에서의 공유가 시작되지 않았습니다. 아무것도 공유되지 않았습니다.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     '창과 함께 데스크톱 대화 상자가 닫혔습니다. %1에 공유되는 것은 없습니다.',
 ('ShareStatus', 'Choose again'):
     '다시 선택',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     '이전에 선택한 대로 화면을 공유합니다',
 ('ShareStatus', 'Shares a window, as chosen before'):
     '이전에 선택한 대로 창을 공유합니다',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     '이전에 선택한 대로 창 “%1”을(를) 공유합니다',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     '데스크톱의 화면 공유 서비스가 응답하지 않아 %1에 마지막 화면이 표시되고 있습니다. 서비스가 다시 응답하면 공유가 저절로 이어집니다. 공유 중지를 누르면 공유가 끝납니다.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     '데스크톱의 화면 공유 서비스가 응답하지 않아 %1에 이 컴퓨터의 화면이 표시되지 않습니다. 다시 시도하려면 공유를 선택하세요. 계속 그러면 데스크톱에서 로그아웃한 뒤 다시 로그인하세요.',
 ('ShareStatus', 'Sharing stalled'):
     '공유 멈춤',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: %1에 마지막 화면이 표시됨, 데스크톱의 화면 공유 서비스가 응답하지 않음',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     '데스크톱의 화면 공유 서비스가 응답하지 않아 %1에 이 컴퓨터의 화면이 표시되지 않았습니다. 이제 다시 응답합니다. 다시 시도하려면 공유를 선택하세요.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     '공유하지 않고 다시 연결하려면 암호를 입력하세요.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: %1에서 공유를 끝냈습니다. 다시 연결하려면 암호를 입력하세요',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: %1에서 공유를 끝냈습니다. 다시 연결하는 중',
}
