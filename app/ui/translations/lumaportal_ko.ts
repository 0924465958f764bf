<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>Lumaportal 정보</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>버전 %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>빌드 날짜: %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>%1에 연결됨(%2, 버전 %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>새로운 기능</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>근처에서 Base Unit을 아직 찾지 못했습니다. 위에 회의실 이름이나 주소를 입력하세요.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>이 컴퓨터가 네트워크에 연결되어 있지 않아 Base Unit을 찾을 수 없습니다. 회의실 네트워크에 연결하거나 위에 주소를 입력하세요.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit에 연결할 수 없습니다. 이 컴퓨터가 회의실 네트워크에 연결되어 있고 Base Unit이 켜져 있는지 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit이 제때 응답하지 않았습니다. 이 컴퓨터가 회의실 네트워크에 연결되어 있고 Base Unit이 켜져 있는지 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>Base Unit이 연결을 거부했습니다. 회의실 디스플레이에 표시된 주소를 확인하거나 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>이 이름이나 주소를 가진 Base Unit이 없습니다. 철자를 확인하거나 회의실 디스플레이에 표시된 주소를 입력하세요.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Base Unit의 인증서를 신뢰할 수 없어 연결이 중단되었습니다. IT 관리자에게 Base Unit의 인증 기관을 이 컴퓨터에 설치해 달라고 요청하세요.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>Base Unit이 준비되기 전에 연결을 닫았습니다. 다시 시도하세요. 문제가 계속되면 Base Unit을 다시 시작하세요.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>Base Unit과의 연결이 끊어졌습니다. 네트워크를 확인한 후 다시 연결하세요.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>암호가 잘못되었습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>이 네트워크에서는 이 Base Unit의 주소를 알 수 없습니다. 회의실 디스플레이에 표시된 주소를 입력하세요.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>이 Base Unit은 이 버전의 클라이언트를 지원하지 않습니다. 클라이언트나 Base Unit을 업데이트하세요.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Base Unit이 연결을 종료했습니다(코드 %1). 다시 시도하세요. 문제가 계속되면 IT 관리자에게 문의하세요.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Base Unit에 연결하지 못했습니다. 다시 시도하세요. 문제가 계속되면 IT 관리자에게 문의하세요.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>이 Base Unit은 이 클라이언트가 받을 수 없는 종류의 암호를 요구합니다. 다른 Base Unit에 연결하거나 IT 관리자에게 문의하세요.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>%1에 대한 연결이 끊어져 일시 중지된 공유가 끝났습니다. 네트워크를 확인한 후 다시 연결하세요.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>%1에 대한 연결이 끊어져 공유가 끝났습니다. 네트워크를 확인한 후 다시 연결하세요.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>암호가 제시간에 입력되지 않아 연결이 중단되었습니다. 다시 연결한 후 회의실 디스플레이에 표시된 암호를 입력하세요.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>연결 중</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>공유 일시 중지됨</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>공유 중</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>암호 필요</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>연결되지 않음</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>회의실에 연결</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>회의실 이름이나 회의실 디스플레이에 표시된 주소를 입력하거나 아래에서 Base Unit을 선택하세요.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>회의실 이름 또는 주소</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>주변 Base Unit</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>%1에 연결 중...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>연결 중...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>공유가 일시 중지되었습니다</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>화면을 공유하고 있습니다</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>연결됨, 공유 준비 완료</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>공유</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>공유 중지</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>재개</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>일시 중지</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>화면 또는 창 전환</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>화면 또는 창 선택</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>회의실 디스플레이 보기</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 끊기</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>창을 공유하고 있습니다: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>회의실</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>공유를 중지하고 종료할까요?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>%1에서 화면을 공유하고 있습니다. Lumaportal을 종료하면 공유가 중지됩니다.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>계속 공유</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal이 계속 공유 중입니다</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>화면이 아직 %1에 표시되고 있습니다. 공유를 중지하려면 알림 영역의 아이콘에서 Lumaportal을 여세요.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>다시 시작할까요?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal이 새 창 크기로 다시 시작됩니다. %1에 대한 연결이 종료됩니다.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>다시 시작</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>%1에서의 공유가 일시 중지되었습니다. Lumaportal을 종료하면 공유가 끝납니다.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>확장 데스크톱(내 화면 오른쪽의 화면)을 공유하고 있습니다</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>데스크톱 대화 상자를 기다리는 중입니다. 공유할 항목을 그곳에서 선택하세요.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>창을 공유하고 있습니다</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>이 데스크톱은 전체 화면만 공유할 수 있으며 개별 창은 공유할 수 없습니다.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>%1에서의 창 “%2” 공유가 일시 중지되었습니다. Lumaportal을 종료하면 공유가 끝납니다.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>%1에서 창 “%2”을(를) 공유하고 있습니다. Lumaportal을 종료하면 공유가 중지됩니다.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>%1에서의 창 공유가 일시 중지되었습니다. Lumaportal을 종료하면 공유가 끝납니다.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>%1에서 창을 공유하고 있습니다. Lumaportal을 종료하면 공유가 중지됩니다.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>%1에서의 확장 데스크톱 공유가 일시 중지되었습니다. Lumaportal을 종료하면 공유가 끝납니다.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>%1에서 확장 데스크톱을 공유하고 있습니다. Lumaportal을 종료하면 공유가 중지됩니다.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>창 “%2”이(가) 아직 %1에 표시되고 있습니다. 공유를 중지하려면 알림 영역의 아이콘에서 Lumaportal을 여세요.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>창이 아직 %1에 표시되고 있습니다. 공유를 중지하려면 알림 영역의 아이콘에서 Lumaportal을 여세요.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>확장 데스크톱이 아직 %1에 표시되고 있습니다. 공유를 중지하려면 알림 영역의 아이콘에서 Lumaportal을 여세요.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>공유 품질이 좋지 않습니다. 네트워크 연결을 확인하세요.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>회의실 디스플레이가 가득 찼습니다. 먼저 다른 사람에게 공유를 중지해 달라고 요청하세요.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>Base Unit에 연결된 디스플레이가 없습니다.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>진행자가 진행자 모드를 시작했습니다.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>진행자 모드 사용 중: 표시할 내용은 진행자가 결정합니다.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>진행자 모드가 종료되었습니다.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>이 애플리케이션에서는 화면 녹화가 허용되지 않습니다.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Wi-Fi 연결에 실패하여 유선 네트워크를 사용하고 있습니다.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>Wi-Fi 연결이 변경되었습니다.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Base Unit의 Wi-Fi 네트워크에 연결하지 못했습니다.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>Wi-Fi 비밀번호가 잘못되었습니다.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Base Unit 알림(코드 %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>전원 케이블이 분리되었습니다.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>덮개가 열렸습니다.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>컴퓨터가 절전 모드에서 깨어났습니다.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>Base Unit이 제때 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>연결할 수 없음</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>연결 끊김</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>Button과의 연결이 끊어졌습니다.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>시도 횟수 초과</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>암호를 너무 많이 잘못 입력했습니다. 잠시 기다린 후 다시 연결하세요.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Button 페어링</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Button을 다시 페어링하려면 Base Unit에 꽂으세요.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Base Unit에서 연결이 해제되었습니다.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>Base Unit의 Wi-Fi 네트워크 %1에 비밀번호가 필요합니다.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>Wi-Fi 네트워크 %1에 비밀번호가 필요합니다.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>Button이 연결되었습니다.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Button이 제거되었습니다.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>%1의 Wi-Fi 네트워크가 범위를 벗어났습니다.</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Button 문제</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>회의실에서 보낸 파일을 다운로드했습니다.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>암호가 변경되었습니다. 새 암호를 입력하세요.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>암호가 만료되었습니다.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>Wi-Fi를 전환할까요?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>%1에 연결하기 위해 이 컴퓨터가 Base Unit의 Wi-Fi 네트워크에 연결됩니다.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>전환</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>확장 데스크톱을 사용하려면 설치되지 않은 디스플레이 드라이버가 필요합니다.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>공유 중인 화면이 없어졌습니다.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>지금은 회의실 디스플레이를 볼 수 없습니다. 보고 있는 사람이 너무 많습니다.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>슬라이드 쇼가 감지되었습니다. 발표자 보기가 아닌 슬라이드 쇼 창을 공유하세요.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>로그 기록</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>회의실을 나가셨나요?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>회의실을 떠난 것 같습니다. Base Unit과의 연결을 끊을까요?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>아니요, 여기 있습니다</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 끊기</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>회의를 공유할까요?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1에서 회의가 진행 중입니다. 회의실 디스플레이에 회의를 표시할까요?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>나중에</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>공유</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>회의 애플리케이션의 이런 공유 방식은 회의실에 표시할 수 없습니다.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>이 창은 공유할 수 없습니다. 다른 창을 선택하거나 화면을 공유하세요.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>공유 중인 창이 닫혔습니다. 공유가 중지되었습니다.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>공유 중인 화면이 없어졌습니다. 공유가 중지되었습니다.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>공유 중인 창이 최소화되었습니다. 회의실에 표시하려면 창을 복원하세요.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>데스크톱 대화 상자에서 공유가 취소되었습니다.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>데스크톱이 화면 공유를 중지했습니다. 공유가 중지되었습니다.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>이 데스크톱에서는 Lumaportal이 화면을 캡처할 수 없습니다. 공유가 중지되었습니다.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>데스크톱이 허용하지 않으므로 회의실에서 이 컴퓨터를 제어할 수 없습니다.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>확장 데스크톱을 추가할 수 없어 내 화면을 공유합니다.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>확장 데스크톱을 추가할 수 없습니다. 회의실에는 계속 내 화면이 표시됩니다.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>확장 데스크톱이 꺼졌습니다. 회의실에 다시 내 화면이 표시됩니다.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>확장 데스크톱을 사용할 수 없습니다. 이 디스플레이는 두 번째 화면을 위해 넓힐 수 없습니다.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>이 Wayland 데스크톱에서는 확장 데스크톱을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>이 컴퓨터에서는 확장 데스크톱을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>데스크톱 대화 상자에서 원격 제어가 허용되지 않았습니다</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>확장 데스크톱이 꺼졌습니다. 재개하면 회의실에 다시 내 화면이 표시됩니다.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>회의실에서 보낸 파일을 %1에 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>컴퓨터가 절전 모드로 전환됩니다.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>데스크톱의 화면 공유 서비스가 응답하지 않았습니다. 다시 시도하려면 공유를 선택하세요.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>5분 동안 데스크톱 대화 상자에서 아무것도 선택하지 않아 대화 상자를 닫았습니다. 다시 선택하려면 공유를 선택하세요.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>이 창은 닫혔습니다. 다른 창을 선택하거나 화면을 공유하세요.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>이 화면이 없어졌습니다. 다른 화면이나 창을 선택하세요.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>이 창은 숨겨져서 공유되지 않습니다. 다른 창을 선택하거나 화면을 공유하세요.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>암호 입력</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>회의실 디스플레이에 표시된 4자리 숫자를 입력하세요.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>회의실 디스플레이에 표시된 암호를 입력하세요.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>회의실: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>사용 중</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>음소거됨</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>호스트가 사용 중</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>사용 안 함</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>회의실 장치</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>스피커</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>호스트 되기</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal을 시작할 수 없습니다. 잠금과 로컬 연결을 사용자 전용 폴더에 둘 수 없습니다(%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>회의실 디스플레이</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>익명 사용 통계 보내기</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>내가 있는 회의실에 자동으로 연결</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>모든 캘린더 계정의 회의 표시</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>회의실 디스플레이에 진행자 모드 사용</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>회의실 디스플레이의 회의 레이아웃</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>나란히 보기</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>화면 속 화면</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>창 크기(클라이언트가 다시 시작됨)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>크게</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>작게</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>새 창 크기는 다음에 클라이언트를 시작할 때 적용됩니다.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>회의실에서 공유 화면을 표시하지 않았습니다: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>이 버전의 Lumaportal이 알 수 없는 이유로 회의실에서 공유 화면을 표시하지 않았습니다(코드 %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>회의실에서 공유 화면을 표시하지 않았습니다.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>공유가 시작되지 않았습니다. 영상이 %1에 전달되지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>공유 종료됨</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>공유를 시작하는 중…</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>%1에 대한 연결이 중단되었습니다. 다시 시도하는 중…</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>%1에서 암호를 다시 요청합니다. 계속 공유하려면 암호를 입력하세요.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>%1에서 암호를 다시 요청합니다. 연결을 유지하려면 암호를 입력하세요.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>다시 연결하는 중</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: %1에 연결됨, 공유 시작 중</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: %1에 연결됨, 회의실에서 공유 화면을 표시하지 않았습니다</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: %1에 연결됨, 공유가 끝났습니다</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: %1에서의 공유가 일시 중지되었습니다</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: %1에 대한 연결이 중단되었습니다. 다시 시도하는 중</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: %1에서 암호를 다시 요청합니다</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>%1에서의 공유를 시작하는 중입니다. Lumaportal을 종료하면 공유가 끝납니다.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>%1에서의 공유가 일시 중지되었습니다. 재개하거나 중지하려면 알림 영역의 아이콘에서 Lumaportal을 여세요.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>%1에서의 공유를 시작하는 중입니다. 중지하려면 알림 영역의 아이콘에서 Lumaportal을 여세요.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>%1에 대한 연결이 중단되었습니다. Lumaportal이 다시 시도하고 있습니다. 알림 영역의 아이콘에서 여세요.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>%1에서 암호를 다시 요청합니다. 계속 공유하려면 알림 영역의 아이콘에서 Lumaportal을 열고 암호를 입력하세요.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>회의실에서 일시 중지된 공유를 디스플레이에서 내렸습니다.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>회의실에서 공유를 디스플레이에서 내렸습니다.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>회의실에서 일시 중지된 공유를 디스플레이에서 내렸습니다: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>회의실에서 공유를 디스플레이에서 내렸습니다: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>%1에 대한 연결이 끊어져 일시 중지된 공유가 끝났습니다.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>%1에 대한 연결이 끊어져 공유가 끝났습니다.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>화면이 잠겨 일시 중지된 공유가 끝났습니다.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>화면이 잠겨 공유가 끝났습니다.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>일시 중지된 공유가 끝났습니다. 영상이 더 이상 %1에 전달되지 않았습니다.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>공유가 끝났습니다. 영상이 더 이상 %1에 전달되지 않았습니다.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>데스크톱이 내 데스크톱에서 다른 데스크톱으로 전환되어 일시 중지된 공유가 끝났습니다.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>데스크톱이 내 데스크톱에서 다른 데스크톱으로 전환되어 공유가 끝났습니다.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>일시 중지된 공유가 끝났습니다.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>공유가 끝났습니다.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>공유 중인 창이 최소화되었습니다. 창을 복원하세요. 재개하면 회의실에 다시 표시됩니다.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>컴퓨터가 절전 모드로 전환되어 일시 중지된 공유가 끝났습니다. 그 후 %1에 대한 연결이 끊어졌습니다. 공유하려면 다시 연결하세요.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>컴퓨터가 절전 모드로 전환되어 공유가 끝났습니다. 그 후 %1에 대한 연결이 끊어졌습니다. 공유하려면 다시 연결하세요.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>컴퓨터가 절전 모드로 전환되어 일시 중지된 공유가 끝났습니다.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>컴퓨터가 절전 모드로 전환되어 공유가 끝났습니다.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1에서 세션을 끝내어 일시 중지된 공유도 끝났습니다.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1에서 세션을 끝내어 공유도 끝났습니다.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>다시 연결하려면 암호를 입력하세요.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1에서 세션을 끝냈습니다.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>공유를 중지하는 중: %1에서 공유를 내릴 때까지 기다리는 중…</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>%1에 대한 연결이 중단되었습니다. 공유 중지를 다시 시도하는 중…</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>%1에서 암호를 다시 요청합니다. 그곳에서의 공유를 중지하려면 암호를 입력하세요.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>공유 중지 중</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: %1에서의 공유를 중지하는 중</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1에서 아직 공유를 내리지 않았습니다. Lumaportal을 종료하면 %1에서 세션을 끝낼 때까지(30초 정도) 공유가 남아 있을 수 있습니다.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>%1에서 공유를 내리기 전에 연결이 중단되었습니다. Lumaportal을 종료하면 %1에서 세션을 끝낼 때까지(30초 정도) 공유가 그대로 남습니다.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>%1에서 암호를 다시 요청합니다. 공유가 아직 표시되어 있으며 암호를 입력하면 내려갑니다. Lumaportal을 종료하면 %1에서 세션을 끝낼 때까지(30초 정도) 공유가 그대로 남습니다.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Lumaportal을 종료할까요?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>%1에서 공유를 내리기 전에 연결이 중단되었습니다. 연결을 끊으면 %1에서 세션을 끝낼 때까지(30초 정도) 공유가 그대로 남습니다.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>%1에 공유가 아직 표시되어 있으며 암호를 입력하면 내려갑니다. 연결을 끊으면 %1에서 세션을 끝낼 때까지(30초 정도) 공유가 그대로 남습니다.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1에서 아직 공유를 내리지 않았습니다. 연결을 끊으면 %1에서 세션을 끝낼 때까지(30초 정도) 공유가 남아 있을 수 있습니다.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>%1 연결을 끊을까요?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>공유 중에 %1에 대한 연결이 중단되었습니다. Lumaportal을 종료하면 %1에서 세션을 끝낼 때(30초 정도) 공유가 끝납니다.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>%1에서 암호를 다시 요청합니다. 공유는 암호 입력을 기다리고 있습니다. Lumaportal을 종료하면 %1에서 세션을 끝낼 때(30초 정도) 공유가 끝납니다.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>공유 중에 %1에 대한 연결이 중단되었습니다. 연결을 끊으면 %1에서 세션을 끝낼 때(30초 정도) 공유가 끝납니다.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>%1에서 암호를 다시 요청합니다. 공유는 암호 입력을 기다리고 있습니다. 연결을 끊으면 %1에서 세션을 끝낼 때(30초 정도) 공유가 끝납니다.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>이제 %1에 연결되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1에서 공유를 내렸습니다.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>%1에 다시 연결되었습니다. 연결을 끊으면 공유가 중지됩니다.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1에서 여전히 공유를 내리지 않았습니다. 연결을 끊으면 %1에서 세션을 끝낼 때(30초 정도) 공유가 끝납니다.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>%1 연결이 중단되었습니다. 다시 시도하는 중 … 그런 다음 데스크톱 대화 상자에서 공유할 항목을 다시 묻습니다.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1에서 암호를 다시 요청합니다. 암호를 입력한 다음 데스크톱 대화 상자에서 공유할 항목을 다시 선택하세요.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>공유 화면이 더 이상 %1에 전달되지 않습니다. %1에서 세션을 끝낼 때까지(30초 정도) 마지막 화면이 표시될 수 있습니다.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>공유 화면이 더 이상 %1에 전달되지 않습니다. Lumaportal을 종료하면 %1에서 세션을 끝낼 때까지(30초 정도) 마지막 화면이 남아 있을 수 있습니다.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>공유 화면이 더 이상 %1에 전달되지 않습니다. 연결을 끊으면 %1에서 세션을 끝낼 때까지(30초 정도) 마지막 화면이 남아 있을 수 있습니다.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>%1에서의 공유가 시작되지 않았습니다. 아무것도 공유되지 않았습니다.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>창과 함께 데스크톱 대화 상자가 닫혔습니다. %1에 공유되는 것은 없습니다.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>데스크톱의 화면 공유 서비스가 응답하지 않아 %1에 마지막 화면이 표시되고 있습니다. 서비스가 다시 응답하면 공유가 저절로 이어집니다. 공유 중지를 누르면 공유가 끝납니다.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>데스크톱의 화면 공유 서비스가 응답하지 않아 %1에 이 컴퓨터의 화면이 표시되지 않습니다. 다시 시도하려면 공유를 선택하세요. 계속 그러면 데스크톱에서 로그아웃한 뒤 다시 로그인하세요.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>공유 멈춤</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1에 마지막 화면이 표시됨, 데스크톱의 화면 공유 서비스가 응답하지 않음</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>다시 선택</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>이전에 선택한 대로 창을 공유합니다</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>이전에 선택한 대로 창 “%1”을(를) 공유합니다</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>이전에 선택한 대로 화면을 공유합니다</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>데스크톱의 화면 공유 서비스가 응답하지 않아 %1에 이 컴퓨터의 화면이 표시되지 않았습니다. 이제 다시 응답합니다. 다시 시도하려면 공유를 선택하세요.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>공유하지 않고 다시 연결하려면 암호를 입력하세요.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: %1에서 공유를 끝냈습니다. 다시 연결하려면 암호를 입력하세요</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: %1에서 공유를 끝냈습니다. 다시 연결하는 중</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>공유 기능은 얼마나 만족스러우셨나요?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>별 5개 중 %1개</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>나중에</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>다른 화면 또는 창으로 전환</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>공유할 항목 선택</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>화면</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>창</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>공유할 창이 없습니다.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>선택할 창이 없습니다. [공유]를 누르면 전체 화면이 표시됩니다.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>화면 %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>지금 공유 중</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>없어짐</translation>
    </message>
</context>
<context>
    <name>UIController</name>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: 연결 중</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: %1에 연결 중</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: 연결됨, 공유 준비 완료</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: %1에 연결됨, 공유 준비 완료</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: 화면 공유 중</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: %1에서 화면 공유 중</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: 암호 필요</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: 연결되지 않음</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: 확장 데스크톱 공유 중</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: %1에서 확장 데스크톱 공유 중</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: 창 공유 중</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: %1에서 창 공유 중</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: 창 “%1” 공유 중</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: %1에서 창 “%2” 공유 중</translation>
    </message>
</context>
<context>
    <name>UserDialog</name>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>WhatsNewList</name>
    <message>
        <source>No news for this version.</source>
        <translation>이 버전에는 새로운 소식이 없습니다.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>피드백 이메일을 준비하고 있습니다. 잠시 기다려 주세요.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>message shown at application startup</name>
    <message>
        <source>Logging is enabled (level: %1). Log file is saved to %2.</source>
        <translation>로그 기록이 켜져 있습니다(수준: %1). 로그 파일은 %2에 저장됩니다.</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>진행자 모드 - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>사용 가능한 소스가 없습니다</translation>
    </message>
</context>
</TS>
