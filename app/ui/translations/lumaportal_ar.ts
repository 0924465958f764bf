<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>حول Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>الإصدار %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>تاريخ البناء: %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>متصل بـ %1 (%2، الإصدار %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>ما الجديد</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>لم يتم العثور على أي وحدة Base Unit قريبة بعد. اكتب اسم الغرفة أو العنوان في الأعلى.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>هذا الكمبيوتر غير متصل بأي شبكة، لذا لا يمكن العثور على أي وحدة Base Unit. اتصل بشبكة غرفة الاجتماعات، أو اكتب العنوان في الأعلى.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>تعذّر الوصول إلى وحدة Base Unit. تأكد من أن هذا الكمبيوتر متصل بشبكة غرفة الاجتماعات وأن وحدة Base Unit قيد التشغيل، ثم حاول مرة أخرى.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>لم تستجب وحدة Base Unit في الوقت المحدد. تأكد من أن هذا الكمبيوتر متصل بشبكة غرفة الاجتماعات وأن وحدة Base Unit قيد التشغيل، ثم حاول مرة أخرى.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>رفضت وحدة Base Unit الاتصال. تحقق من العنوان المعروض على شاشة الغرفة، أو انتظر قليلًا ثم حاول مرة أخرى.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>لا توجد وحدة Base Unit بهذا الاسم أو العنوان. تحقق من الكتابة، أو اكتب العنوان المعروض على شاشة الغرفة.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>شهادة وحدة Base Unit غير موثوق بها، لذا تم إيقاف الاتصال. اطلب من مسؤول تقنية المعلومات تثبيت المرجع المصدق لوحدات Base Unit لديكم على هذا الكمبيوتر.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>أغلقت وحدة Base Unit الاتصال قبل أن تصبح جاهزة. حاول مرة أخرى؛ وإذا تكرر ذلك، فأعد تشغيل وحدة Base Unit.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>انقطع الاتصال بوحدة Base Unit. تحقق من الشبكة، ثم اتصل مرة أخرى.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>رمز المرور غير صحيح. حاول مرة أخرى.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>عنوان وحدة Base Unit هذه غير معروف على هذه الشبكة. اكتب العنوان المعروض على شاشة الغرفة.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>لا تقبل وحدة Base Unit هذه هذا الإصدار من برنامج العميل. حدّث برنامج العميل أو وحدة Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>أنهت وحدة Base Unit الاتصال (الرمز %1). حاول مرة أخرى؛ وإذا تكرر ذلك، فاستعن بمسؤول تقنية المعلومات.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>فشل الاتصال بوحدة Base Unit. حاول مرة أخرى؛ وإذا تكرر ذلك، فاستعن بمسؤول تقنية المعلومات.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>تطلب وحدة Base Unit هذه نوعًا من رمز المرور لا يستطيع برنامج العميل هذا قبوله؛ اتصل بوحدة Base Unit أخرى أو استعن بمسؤول تقنية المعلومات.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>فُقد الاتصال بـ %1، وانتهت مشاركتك المتوقفة مؤقتًا. تحقق من الشبكة، ثم اتصل مرة أخرى.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>فُقد الاتصال بـ %1، وانتهت مشاركتك. تحقق من الشبكة، ثم اتصل مرة أخرى.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>لم يُدخَل رمز المرور في الوقت المحدد، لذا تم إيقاف الاتصال. اتصل مرة أخرى وأدخل رمز المرور المعروض على شاشة الغرفة.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>جارٍ الاتصال</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>المشاركة متوقفة مؤقتًا</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>المشاركة جارية</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>رمز المرور مطلوب</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>About</source>
        <translation>حول</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>الاتصال بغرفة اجتماعات</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>اكتب اسم الغرفة أو العنوان المعروض على شاشة الغرفة، أو اختر وحدة Base Unit من القائمة أدناه.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>اسم الغرفة أو العنوان</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>وحدات Base Unit القريبة</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>جارٍ الاتصال بـ %1...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>جارٍ الاتصال...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>المشاركة متوقفة مؤقتًا</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>أنت تشارك شاشتك</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>متصل وجاهز للمشاركة</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>مشاركة</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>إيقاف المشاركة</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>استئناف</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>بدّل الشاشة أو النافذة</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>اختر شاشة أو نافذة</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>عرض شاشة الغرفة</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>قطع الاتصال</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>أنت تشارك نافذة: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>غرفة الاجتماعات</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>إيقاف المشاركة والإنهاء؟</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>أنت تشارك شاشتك في %1. سيؤدي إنهاء Lumaportal إلى إيقاف المشاركة.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>متابعة المشاركة</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>لا يزال Lumaportal يشارك</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>لا تزال شاشتك معروضة في %1. لإيقاف المشاركة، افتح Lumaportal من أيقونته في علبة النظام.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>إعادة التشغيل؟</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>سيُعاد تشغيل Lumaportal بحجم النافذة الجديد. سينتهي الاتصال مع %1.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>إعادة التشغيل</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>المشاركة في %1 متوقفة مؤقتًا. سيؤدي إنهاء Lumaportal إلى إيقافها.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>أنت تشارك سطح المكتب الموسّع، الشاشة الموجودة على يمين شاشتك</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>في انتظار مربع حوار سطح المكتب: اختر هناك ما تريد مشاركته.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>أنت تشارك نافذة</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>يشارك سطح المكتب هذا الشاشات الكاملة فقط، وليس نافذة واحدة.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>مشاركة النافذة «%2» في %1 متوقفة مؤقتًا. سيؤدي إنهاء Lumaportal إلى إيقافها.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>أنت تشارك النافذة «%2» في %1. سيؤدي إنهاء Lumaportal إلى إيقاف المشاركة.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>مشاركة نافذة في %1 متوقفة مؤقتًا. سيؤدي إنهاء Lumaportal إلى إيقافها.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>أنت تشارك نافذة في %1. سيؤدي إنهاء Lumaportal إلى إيقاف المشاركة.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>مشاركة سطح المكتب الموسّع في %1 متوقفة مؤقتًا. سيؤدي إنهاء Lumaportal إلى إيقافها.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>أنت تشارك سطح المكتب الموسّع في %1. سيؤدي إنهاء Lumaportal إلى إيقاف المشاركة.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>لا تزال النافذة «%2» معروضة في %1. لإيقاف المشاركة، افتح Lumaportal من أيقونته في علبة النظام.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>لا تزال نافذة معروضة في %1. لإيقاف المشاركة، افتح Lumaportal من أيقونته في علبة النظام.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>لا يزال سطح المكتب الموسّع معروضًا في %1. لإيقاف المشاركة، افتح Lumaportal من أيقونته في علبة النظام.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>جودة المشاركة ضعيفة. تحقق من اتصال الشبكة.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>شاشة الغرفة ممتلئة. اطلب من أحد المشاركين إيقاف المشاركة أولًا.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>لا توجد شاشة موصولة بوحدة Base Unit.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>بدأ المشرف وضع الإشراف.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>وضع الإشراف مفعّل: يقرر المشرف ما يُعرض.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>انتهى وضع الإشراف.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>تسجيل الشاشة غير مسموح به لهذا التطبيق.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>يتم استخدام الشبكة السلكية لأن اتصال Wi-Fi فشل.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>تغيّر اتصال Wi-Fi.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>تعذّر الانضمام إلى شبكة Wi-Fi الخاصة بوحدة Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>كلمة مرور Wi-Fi غير صحيحة.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>إشعار من وحدة Base Unit (الرمز %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>كابل الطاقة غير موصول.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>تم فتح غطاء الكمبيوتر.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>استيقظ الكمبيوتر من وضع السكون.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>لم تستجب وحدة Base Unit في الوقت المحدد.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>تعذّر الاتصال</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>انقطع الاتصال</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>انقطع الاتصال بجهاز Button.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>محاولات كثيرة جدًا</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>تم إدخال رمز مرور غير صحيح مرات كثيرة جدًا. انتظر قليلًا، ثم اتصل مرة أخرى.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>إقران جهاز Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>أدخل جهاز Button في وحدة Base Unit لإقرانه مرة أخرى.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>تم قطع الاتصال بوحدة Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>تحتاج شبكة Wi-Fi %1 الخاصة بوحدة Base Unit إلى كلمة مرور.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>تحتاج شبكة Wi-Fi %1 إلى كلمة مرور.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>تم توصيل جهاز Button.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>تمت إزالة جهاز Button.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>شبكة Wi-Fi الخاصة بـ %1 خارج النطاق.</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>مشكلة في جهاز Button</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>تم تنزيل الملف من غرفة الاجتماعات.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>فتح الملف</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>تغيّر رمز المرور. أدخل الرمز الجديد.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>انتهت صلاحية رمز المرور.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>تبديل شبكة Wi-Fi؟</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>للوصول إلى %1، سينضم هذا الكمبيوتر إلى شبكة Wi-Fi الخاصة بوحدة Base Unit.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>تبديل</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>يحتاج سطح المكتب الموسّع إلى برنامج تشغيل شاشة غير مثبّت.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>لم تعد الشاشة المشتركة موجودة.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>لا يمكن عرض شاشة الغرفة الآن: عدد من يشاهدونها كبير جدًا.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>تم العثور على عرض شرائح: شارك نافذة عرض الشرائح، وليس طريقة عرض مقدم العرض.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>السجل</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>هل غادرت الغرفة؟</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>يبدو أنك غادرت غرفة الاجتماعات. هل تريد قطع الاتصال بوحدة Base Unit؟</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>لا، أنا هنا</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>قطع الاتصال</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>هل تريد مشاركة اجتماعك؟</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>يوجد اجتماع جارٍ في %1. هل تريد عرض الاجتماع على شاشة الغرفة؟</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>ليس الآن</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>مشاركة</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>لا يمكن عرض هذا النوع من المشاركة في تطبيق الاجتماعات داخل الغرفة.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>لا يمكن مشاركة هذه النافذة. اختر نافذة أخرى أو شارك شاشتك.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>تم إغلاق النافذة المشتركة. توقفت المشاركة.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>لم تعد الشاشة المشتركة موجودة. توقفت المشاركة.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>النافذة المشتركة مصغّرة. استعدها لعرضها في الغرفة.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>تم إلغاء المشاركة في مربع حوار سطح المكتب.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>أوقف سطح المكتب مشاركة الشاشة. توقفت المشاركة.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>لا يسمح سطح المكتب هذا لـ Lumaportal بالتقاط الشاشة. توقفت المشاركة.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>لا يمكن للغرفة التحكم في هذا الكمبيوتر: سطح المكتب لا يسمح بذلك.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>تعذّرت إضافة سطح المكتب الموسّع، لذا تتم مشاركة شاشتك.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>تعذّرت إضافة سطح المكتب الموسّع. تواصل الغرفة عرض شاشتك.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>تم إيقاف سطح المكتب الموسّع. تعرض الغرفة شاشتك مرة أخرى.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>سطح المكتب الموسّع غير متاح: لا يمكن تكبير هذه الشاشة لإضافة شاشة ثانية.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>سطح المكتب الموسّع غير متاح على سطح مكتب Wayland هذا.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>سطح المكتب الموسّع غير متاح على هذا الكمبيوتر.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>لم يُسمح بالتحكم عن بُعد في مربع حوار سطح المكتب</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>تم إيقاف سطح المكتب الموسّع. تعرض الغرفة شاشتك مرة أخرى عند الاستئناف.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>تعذّر حفظ الملف من غرفة الاجتماعات في %1.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>ينتقل الكمبيوتر إلى وضع السكون.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>لم تستجب خدمة مشاركة الشاشة في سطح المكتب. اختر «مشاركة» للمحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>لم يُختر شيء في مربع حوار سطح المكتب لمدة خمس دقائق، فأُغلق. اختر «مشاركة» للاختيار مرة أخرى.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>تم إغلاق هذه النافذة. اختر نافذة أخرى أو شارك شاشتك.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>لم تعد هذه الشاشة موجودة. اختر شاشة أخرى أو نافذة.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>تم إخفاء هذه النافذة، لذلك لن تتم مشاركتها. اختر نافذة أخرى أو شارك شاشتك.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>أدخل رمز المرور</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>اكتب الأرقام الأربعة المعروضة على شاشة الغرفة.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>اكتب رمز المرور المعروض على شاشة الغرفة.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>غرفة الاجتماعات: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>قيد الاستخدام</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>مكتوم</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>يستخدمه المضيف</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>غير مستخدم</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>أجهزة الغرفة</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>الكاميرا</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>مكبر الصوت</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>الميكروفون</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>تولّي دور المضيف</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>لا يمكن تشغيل Lumaportal: لا يمكنه الاحتفاظ بقفله واتصالاته المحلية في مجلد خاص بك (%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>شاشة الغرفة</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>إرسال إحصاءات استخدام مجهولة الهوية</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>الاتصال تلقائيًا بالغرفة التي أوجد فيها</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>عرض اجتماعات جميع حسابات التقويم الخاصة بي</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>الإشراف على شاشة الغرفة</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>تخطيط الاجتماع على شاشة الغرفة</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>جنبًا إلى جنب</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>صورة داخل صورة</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>حجم النافذة (يُعاد تشغيل البرنامج)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>كبير</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>صغير</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>يُطبَّق حجم النافذة الجديد عند تشغيل البرنامج في المرة القادمة.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>لم تعرض الغرفة ما تشاركه: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>لم تعرض الغرفة ما تشاركه، لسبب لا يعرفه هذا الإصدار من Lumaportal (الرمز %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>لم تعرض الغرفة ما تشاركه.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>لم تبدأ مشاركتك: تعذّر وصول صورتها إلى %1.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>انتهت المشاركة</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>جارٍ بدء المشاركة…</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>انقطع الاتصال بـ %1؛ جارٍ إعادة المحاولة…</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>يطلب الاتصال بـ %1 رمز المرور مرة أخرى. أدخله لمواصلة المشاركة.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>يطلب الاتصال بـ %1 رمز المرور مرة أخرى. أدخله للبقاء متصلاً.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>جارٍ إعادة الاتصال</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: متصل بـ %1، جارٍ بدء المشاركة</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: متصل بـ %1؛ لم تعرض الغرفة ما تشاركه</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: متصل بـ %1؛ انتهت مشاركتك</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: المشاركة في %1 متوقفة مؤقتًا</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: انقطع الاتصال بـ %1؛ جارٍ إعادة المحاولة</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: يطلب الاتصال بـ %1 رمز المرور مرة أخرى</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>مشاركتك في %1 قيد البدء. سيؤدي إنهاء Lumaportal إلى إيقافها.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>المشاركة في %1 متوقفة مؤقتًا. لاستئنافها أو إيقافها، افتح Lumaportal من أيقونته في علبة النظام.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>مشاركتك في %1 قيد البدء. لإيقافها، افتح Lumaportal من أيقونته في علبة النظام.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>انقطع الاتصال بـ %1؛ يحاول Lumaportal مرة أخرى. افتحه من أيقونته في علبة النظام.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>يطلب الاتصال بـ %1 رمز المرور مرة أخرى. لمواصلة المشاركة، افتح Lumaportal من أيقونته في علبة النظام وأدخله.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>أزالت الغرفة مشاركتك المتوقفة مؤقتًا من شاشتها.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>أزالت الغرفة مشاركتك من شاشتها.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>أزالت الغرفة مشاركتك المتوقفة مؤقتًا من شاشتها: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>أزالت الغرفة مشاركتك من شاشتها: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>فُقد الاتصال بـ %1، وانتهت مشاركتك المتوقفة مؤقتًا.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>فُقد الاتصال بـ %1، وانتهت مشاركتك.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>انتهت مشاركتك المتوقفة مؤقتًا لأن الشاشة قُفلت.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>انتهت مشاركتك لأن الشاشة قُفلت.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>انتهت مشاركتك المتوقفة مؤقتًا: لم تعد صورتها تصل إلى %1.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>انتهت مشاركتك: لم تعد صورتها تصل إلى %1.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>انتهت مشاركتك المتوقفة مؤقتًا لأن سطح المكتب تحوّل عن سطح مكتبك.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>انتهت مشاركتك لأن سطح المكتب تحوّل عن سطح مكتبك.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>انتهت مشاركتك المتوقفة مؤقتًا.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>انتهت مشاركتك.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>النافذة المشتركة مصغّرة. استعدها؛ ستعرضها الغرفة مرة أخرى عند الاستئناف.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>انتهت مشاركتك المتوقفة مؤقتًا لأن الكمبيوتر دخل في وضع السكون. ومنذ ذلك الحين فُقد الاتصال بـ %1؛ اتصل مرة أخرى للمشاركة.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>انتهت مشاركتك لأن الكمبيوتر دخل في وضع السكون. ومنذ ذلك الحين فُقد الاتصال بـ %1؛ اتصل مرة أخرى للمشاركة.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>انتهت مشاركتك المتوقفة مؤقتًا لأن الكمبيوتر دخل في وضع السكون.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>انتهت مشاركتك لأن الكمبيوتر دخل في وضع السكون.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>أنهى %1 الجلسة، وانتهت معها مشاركتك المتوقفة مؤقتًا.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>أنهى %1 الجلسة، وانتهت معها مشاركتك.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>أدخل رمز المرور للاتصال مرة أخرى.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>أنهى %1 الجلسة.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>جارٍ إيقاف مشاركتك: بانتظار أن يسحبها %1 من شاشته…</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>انقطع الاتصال بـ %1؛ جارٍ إعادة محاولة إيقاف مشاركتك…</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>يطلب الاتصال بـ %1 رمز المرور مرة أخرى. أدخله لإيقاف مشاركتك هناك.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>جارٍ إيقاف المشاركة</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: جارٍ إيقاف مشاركتك في %1</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>لم يسحب %1 مشاركتك بعد. قد يؤدي إنهاء Lumaportal إلى بقائها هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>انقطع الاتصال بـ %1 قبل أن يسحب مشاركتك. سيؤدي إنهاء Lumaportal إلى بقائها هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>يطلب الاتصال بـ %1 رمز المرور مرة أخرى ولا تزال مشاركتك هناك: ستُسحب بمجرد إدخال رمز المرور. سيؤدي إنهاء Lumaportal إلى بقائها هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>إنهاء Lumaportal؟</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>انقطع الاتصال بـ %1 قبل أن يسحب مشاركتك. سيؤدي قطع الاتصال إلى بقائها هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>لا تزال مشاركتك معروضة في %1: ستُسحب بمجرد إدخال رمز المرور. سيؤدي قطع الاتصال إلى بقائها هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>لم يسحب %1 مشاركتك بعد. قد يؤدي قطع الاتصال إلى بقائها هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>قطع الاتصال بـ %1؟</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>انقطع الاتصال بـ %1 أثناء المشاركة. سيؤدي إنهاء Lumaportal إلى إيقاف المشاركة عندما ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>يطلب الاتصال بـ %1 رمز المرور مرة أخرى؛ ومشاركتك بانتظاره. سيؤدي إنهاء Lumaportal إلى إيقاف المشاركة عندما ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>انقطع الاتصال بـ %1 أثناء المشاركة. سيؤدي قطع الاتصال إلى إيقاف المشاركة عندما ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>يطلب الاتصال بـ %1 رمز المرور مرة أخرى؛ ومشاركتك بانتظاره. سيؤدي قطع الاتصال إلى إيقاف المشاركة عندما ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>لم تعد متصلًا بـ %1.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>سحب %1 مشاركتك.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>عاد الاتصال بـ %1. يؤدي قطع الاتصال إلى إيقاف مشاركتك.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>لم يسحب %1 مشاركتك حتى الآن. يؤدي قطع الاتصال إلى إنهائها هناك عندما ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>انقطع الاتصال بـ %1؛ تجري المحاولة مرة أخرى … بعد ذلك يسألك مربع حوار سطح المكتب مرة أخرى عمّا تريد مشاركته.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>يطلب %1 رمز المرور مرة أخرى. أدخله، ثم اختر مرة أخرى في مربع حوار سطح المكتب ما تريد مشاركته.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>لم تعد صورة مشاركتك تصل إلى %1. قد يعرض %1 آخر صورة لك حتى تنتهي الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>لم تعد صورة مشاركتك تصل إلى %1. قد يؤدي إنهاء Lumaportal إلى بقاء آخر صورة هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>لم تعد صورة مشاركتك تصل إلى %1. قد يؤدي قطع الاتصال إلى بقاء آخر صورة هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>لم تبدأ مشاركتك في %1: لم تتم مشاركة أي شيء.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>أُغلق مربع حوار سطح المكتب مع النافذة: لا تتم مشاركة أي شيء في %1.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>خدمة مشاركة الشاشة في سطح المكتب لا تستجيب، لذا تعرض %1 آخر صورة لك. تستمر المشاركة من تلقاء نفسها عندما تستجيب الخدمة مجددًا؛ «إيقاف المشاركة» ينهيها.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>خدمة مشاركة الشاشة في سطح المكتب لا تستجيب، لذا لا تعرض %1 شيئًا من هذا الكمبيوتر. اختر «مشاركة» للمحاولة مرة أخرى؛ وإذا تكرر ذلك، فسجّل الخروج من سطح المكتب ثم سجّل الدخول مجددًا.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>المشاركة متعثرة</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: تعرض %1 آخر صورة لك؛ خدمة مشاركة الشاشة في سطح المكتب لا تستجيب</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>اختر مرة أخرى</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>يشارك نافذة، كما اخترت من قبل</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>يشارك النافذة «%1»، كما اخترت من قبل</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>يشارك شاشتك، كما اخترت من قبل</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>لم تستجب خدمة مشاركة الشاشة في سطح المكتب، لذا لم تعرض %1 شيئًا من هذا الكمبيوتر. إنها تستجيب الآن: اختر «مشاركة» للمحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>أدخل رمز المرور للاتصال مرة أخرى دون مشاركة.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: أنهى %1 مشاركتك؛ أدخل رمز المرور للاتصال مرة أخرى</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: أنهى %1 مشاركتك؛ جارٍ الاتصال مرة أخرى</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>ما مدى جودة المشاركة بالنسبة إليك؟</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 من 5 نجوم</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>ليس الآن</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>التبديل إلى شاشة أو نافذة أخرى</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>اختر ما تريد مشاركته</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>الشاشات</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>النوافذ</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>لا توجد نافذة لمشاركتها.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>لا توجد نافذة للاختيار. يعرض زر «مشاركة» شاشتك بالكامل.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>الشاشة %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>الشاشة بالكامل</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>تتم مشاركتها الآن</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>لم تعد موجودة</translation>
    </message>
</context>
<context>
    <name>UIController</name>
    <message>
        <source>About</source>
        <translation>حول</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: جارٍ الاتصال</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: جارٍ الاتصال بـ %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: متصل وجاهز للمشاركة</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: متصل بـ %1 وجاهز للمشاركة</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: أنت تشارك شاشتك</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: أنت تشارك شاشتك في %1</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: رمز المرور مطلوب</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: غير متصل</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: أنت تشارك سطح المكتب الموسّع</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: أنت تشارك سطح المكتب الموسّع في %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: أنت تشارك نافذة</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: أنت تشارك نافذة في %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: أنت تشارك النافذة «%1»</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: أنت تشارك النافذة «%2» في %1</translation>
    </message>
</context>
<context>
    <name>UserDialog</name>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>WhatsNewList</name>
    <message>
        <source>No news for this version.</source>
        <translation>لا يوجد جديد في هذا الإصدار.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>جارٍ تحضير رسالة الملاحظات بالبريد الإلكتروني، يُرجى الانتظار بضع ثوانٍ.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>message shown at application startup</name>
    <message>
        <source>Logging is enabled (level: %1). Log file is saved to %2.</source>
        <translation>التسجيل في السجل مفعّل (المستوى: %1). يُحفظ ملف السجل في %2.</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>الإشراف - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>لا يوجد مصدر متاح</translation>
    </message>
</context>
</TS>
