# Arabic texts of the user interface (every message), keyed by (context, source).
# Terms: see ../glossary/ar.md.
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'حول Lumaportal',
 ('AboutView', 'Version %1'): 'الإصدار %1',
 ('AboutView', 'Built on %1'): 'تاريخ البناء: %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): 'متصل بـ %1 (%2، الإصدار %3)',
 ('AboutView', "What's New"): 'ما الجديد',
 ('AboutView', 'Close'): 'إغلاق',
 ('AboutView', 'Settings'): 'الإعدادات',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     'لم يتم العثور على أي وحدة Base Unit قريبة بعد. اكتب اسم الغرفة أو العنوان في الأعلى.',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     'هذا الكمبيوتر غير متصل بأي شبكة، لذا لا يمكن العثور على أي وحدة Base Unit. اتصل بشبكة غرفة الاجتماعات، أو اكتب العنوان في الأعلى.',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'تعذّر الوصول إلى وحدة Base Unit. تأكد من أن هذا الكمبيوتر متصل بشبكة غرفة الاجتماعات وأن وحدة Base Unit قيد التشغيل، ثم حاول مرة أخرى.',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'لم تستجب وحدة Base Unit في الوقت المحدد. تأكد من أن هذا الكمبيوتر متصل بشبكة غرفة الاجتماعات وأن وحدة Base Unit قيد التشغيل، ثم حاول مرة أخرى.',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'رفضت وحدة Base Unit الاتصال. تحقق من العنوان المعروض على شاشة الغرفة، أو انتظر قليلًا ثم حاول مرة أخرى.',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     'لا توجد وحدة Base Unit بهذا الاسم أو العنوان. تحقق من الكتابة، أو اكتب العنوان المعروض على شاشة الغرفة.',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'شهادة وحدة Base Unit غير موثوق بها، لذا تم إيقاف الاتصال. اطلب من مسؤول تقنية المعلومات تثبيت المرجع المصدق لوحدات Base Unit لديكم على هذا الكمبيوتر.',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'أغلقت وحدة Base Unit الاتصال قبل أن تصبح جاهزة. حاول مرة أخرى؛ وإذا تكرر ذلك، فأعد تشغيل وحدة Base Unit.',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'انقطع الاتصال بوحدة Base Unit. تحقق من الشبكة، ثم اتصل مرة أخرى.',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): 'رمز المرور غير صحيح. حاول مرة أخرى.',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     'عنوان وحدة Base Unit هذه غير معروف على هذه الشبكة. اكتب العنوان المعروض على شاشة الغرفة.',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     'لا تقبل وحدة Base Unit هذه هذا الإصدار من برنامج العميل. حدّث برنامج العميل أو وحدة Base Unit.',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     'تطلب وحدة Base Unit هذه نوعًا من رمز المرور لا يستطيع برنامج العميل هذا قبوله؛ اتصل بوحدة Base Unit أخرى أو استعن بمسؤول تقنية المعلومات.',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'أنهت وحدة Base Unit الاتصال (الرمز %1). حاول مرة أخرى؛ وإذا تكرر ذلك، فاستعن بمسؤول تقنية المعلومات.',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'فشل الاتصال بوحدة Base Unit. حاول مرة أخرى؛ وإذا تكرر ذلك، فاستعن بمسؤول تقنية المعلومات.',
 ('MainView', 'Connecting'): 'جارٍ الاتصال',
 ('MainView', 'Connected'): 'متصل',
 ('MainView', 'Sharing paused'): 'المشاركة متوقفة مؤقتًا',
 ('MainView', 'Sharing'): 'المشاركة جارية',
 ('MainView', 'Passcode needed'): 'رمز المرور مطلوب',
 ('MainView', 'Not connected'): 'غير متصل',
 ('MainView', 'About'): 'حول',
 ('MainView', 'Connect to a meeting room'): 'الاتصال بغرفة اجتماعات',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     'اكتب اسم الغرفة أو العنوان المعروض على شاشة الغرفة، أو اختر وحدة Base Unit من القائمة أدناه.',
 ('MainView', 'Room name or address'): 'اسم الغرفة أو العنوان',
 ('MainView', 'Connect'): 'اتصال',
 ('MainView', 'Base Units nearby'): 'وحدات Base Unit القريبة',
 ('MainView', 'Connecting to %1 ...'): 'جارٍ الاتصال بـ %1...',
 ('MainView', 'Connecting ...'): 'جارٍ الاتصال...',
 ('MainView', 'Cancel'): 'إلغاء',
 ('MainView', 'Sharing is paused'): 'المشاركة متوقفة مؤقتًا',
 ('MainView', 'You are sharing your screen'): 'أنت تشارك شاشتك',
 ('MainView', 'Connected and ready to share'): 'متصل وجاهز للمشاركة',
 ('MainView', 'Share'): 'مشاركة',
 ('MainView', 'Stop'): 'إيقاف المشاركة',
 ('MainView', 'Resume'): 'استئناف',
 ('MainView', 'Pause'): 'إيقاف مؤقت',
 ('MainView', 'Switch screen or window'): 'بدّل الشاشة أو النافذة',
 ('MainView', 'Choose a screen or window'): 'اختر شاشة أو نافذة',
 ('MainView', 'Show the room display'): 'عرض شاشة الغرفة',
 ('MainView', 'Disconnect'): 'قطع الاتصال',
 ('MainView', 'You are sharing a window: %1'): 'أنت تشارك نافذة: %1',
 ('MainView', 'the meeting room'): 'غرفة الاجتماعات',
 ('MainView', 'Stop sharing and quit?'): 'إيقاف المشاركة والإنهاء؟',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     'أنت تشارك شاشتك في %1. سيؤدي إنهاء Lumaportal إلى إيقاف المشاركة.',
 ('MainView', 'Keep sharing'): 'متابعة المشاركة',
 ('MainView', 'Quit'): 'إنهاء',
 ('MainView', 'Lumaportal is still sharing'): 'لا يزال Lumaportal يشارك',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'لا تزال شاشتك معروضة في %1. لإيقاف المشاركة، افتح Lumaportal من أيقونته في علبة النظام.',
 ('MainView', 'Start again?'): 'إعادة التشغيل؟',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'سيُعاد تشغيل Lumaportal بحجم النافذة الجديد. سينتهي الاتصال مع %1.',
 ('MainView', 'Start again'): 'إعادة التشغيل',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     'جودة المشاركة ضعيفة. تحقق من اتصال الشبكة.',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     'شاشة الغرفة ممتلئة. اطلب من أحد المشاركين إيقاف المشاركة أولًا.',
 ('Notices', 'No display is attached to the Base Unit.'): 'لا توجد شاشة موصولة بوحدة Base Unit.',
 ('Notices', 'The moderator has started moderation.'): 'بدأ المشرف وضع الإشراف.',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'):
     'وضع الإشراف مفعّل: يقرر المشرف ما يُعرض.',
 ('Notices', 'Moderation has ended.'): 'انتهى وضع الإشراف.',
 ('Notices', 'Screen recording is not allowed for this application.'):
     'تسجيل الشاشة غير مسموح به لهذا التطبيق.',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'يتم استخدام الشبكة السلكية لأن اتصال Wi-Fi فشل.',
 ('Notices', 'The Wi-Fi connection changed.'): 'تغيّر اتصال Wi-Fi.',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'):
     'تعذّر الانضمام إلى شبكة Wi-Fi الخاصة بوحدة Base Unit.',
 ('Notices', 'The Wi-Fi password is wrong.'): 'كلمة مرور Wi-Fi غير صحيحة.',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'إشعار من وحدة Base Unit (الرمز %1).',
 ('Notices', 'The power cable is unplugged.'): 'كابل الطاقة غير موصول.',
 ('Notices', 'The lid was opened.'): 'تم فتح غطاء الكمبيوتر.',
 ('Notices', 'The computer goes to sleep.'): 'ينتقل الكمبيوتر إلى وضع السكون.',
 ('Notices', 'The computer woke up.'): 'استيقظ الكمبيوتر من وضع السكون.',
 ('Notices', 'The Base Unit did not answer in time.'): 'لم تستجب وحدة Base Unit في الوقت المحدد.',
 ('Notices', 'Could not connect'): 'تعذّر الاتصال',
 ('Notices', 'OK'): 'موافق',
 ('Notices', 'Connection lost'): 'انقطع الاتصال',
 ('Notices', 'The connection to the Button was lost.'): 'انقطع الاتصال بجهاز Button.',
 ('Notices', 'Too many attempts'): 'محاولات كثيرة جدًا',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     'تم إدخال رمز مرور غير صحيح مرات كثيرة جدًا. انتظر قليلًا، ثم اتصل مرة أخرى.',
 ('Notices', 'Pair the Button'): 'إقران جهاز Button',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'):
     'أدخل جهاز Button في وحدة Base Unit لإقرانه مرة أخرى.',
 ('Notices', 'Disconnected from the Base Unit.'): 'تم قطع الاتصال بوحدة Base Unit.',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'تحتاج شبكة Wi-Fi %1 الخاصة بوحدة Base Unit إلى كلمة مرور.',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'تحتاج شبكة Wi-Fi %1 إلى كلمة مرور.',
 ('Notices', 'A Button is plugged in.'): 'تم توصيل جهاز Button.',
 ('Notices', 'The Button was removed.'): 'تمت إزالة جهاز Button.',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): 'شبكة Wi-Fi الخاصة بـ %1 خارج النطاق.',
 ('Notices', 'Button problem'): 'مشكلة في جهاز Button',
 ('Notices', '%1: %2'): '%1: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): 'تم تنزيل الملف من غرفة الاجتماعات.',
 ('Notices', 'Close'): 'إغلاق',
 ('Notices', 'Open the File'): 'فتح الملف',
 ('Notices', 'The passcode has changed. Enter the new one.'): 'تغيّر رمز المرور. أدخل الرمز الجديد.',
 ('Notices', 'The passcode has expired.'): 'انتهت صلاحية رمز المرور.',
 ('Notices', 'Switch Wi-Fi?'): 'تبديل شبكة Wi-Fi؟',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     'للوصول إلى %1، سينضم هذا الكمبيوتر إلى شبكة Wi-Fi الخاصة بوحدة Base Unit.',
 ('Notices', 'Cancel'): 'إلغاء',
 ('Notices', 'Switch'): 'تبديل',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     'يحتاج سطح المكتب الموسّع إلى برنامج تشغيل شاشة غير مثبّت.',
 ('Notices', 'The shared screen is gone.'): 'لم تعد الشاشة المشتركة موجودة.',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     'لا يمكن عرض شاشة الغرفة الآن: عدد من يشاهدونها كبير جدًا.',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     'تم العثور على عرض شرائح: شارك نافذة عرض الشرائح، وليس طريقة عرض مقدم العرض.',
 ('Notices', 'Logging'): 'السجل',
 ('Notices', 'Did you leave the room?'): 'هل غادرت الغرفة؟',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     'يبدو أنك غادرت غرفة الاجتماعات. هل تريد قطع الاتصال بوحدة Base Unit؟',
 ('Notices', 'No, I am here'): 'لا، أنا هنا',
 ('Notices', 'Disconnect'): 'قطع الاتصال',
 ('Notices', 'Share your meeting?'): 'هل تريد مشاركة اجتماعك؟',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     'يوجد اجتماع جارٍ في %1. هل تريد عرض الاجتماع على شاشة الغرفة؟',
 ('Notices', 'Not now'): 'ليس الآن',
 ('Notices', 'Share'): 'مشاركة',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     'لا يمكن عرض هذا النوع من المشاركة في تطبيق الاجتماعات داخل الغرفة.',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     'لا يمكن مشاركة هذه النافذة. اختر نافذة أخرى أو شارك شاشتك.',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     'تم إغلاق هذه النافذة. اختر نافذة أخرى أو شارك شاشتك.',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     'تم إخفاء هذه النافذة، لذلك لن تتم مشاركتها. اختر نافذة أخرى أو شارك شاشتك.',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     'لم تعد هذه الشاشة موجودة. اختر شاشة أخرى أو نافذة.',
 ('Notices', 'The shared window was closed. Sharing has stopped.'):
     'تم إغلاق النافذة المشتركة. توقفت المشاركة.',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     'تم إلغاء المشاركة في مربع حوار سطح المكتب.',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     'أوقف سطح المكتب مشاركة الشاشة. توقفت المشاركة.',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     'لا يسمح سطح المكتب هذا لـ Lumaportal بالتقاط الشاشة. توقفت المشاركة.',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'):
     'لم تعد الشاشة المشتركة موجودة. توقفت المشاركة.',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     'النافذة المشتركة مصغّرة. استعدها لعرضها في الغرفة.',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     'لا يمكن للغرفة التحكم في هذا الكمبيوتر: سطح المكتب لا يسمح بذلك.',
 ('PasscodeView', 'Enter the passcode'): 'أدخل رمز المرور',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'):
     'اكتب الأرقام الأربعة المعروضة على شاشة الغرفة.',
 ('PasscodeView', 'Type the passcode shown on the room display.'): 'اكتب رمز المرور المعروض على شاشة الغرفة.',
 ('PasscodeView', 'Cancel'): 'إلغاء',
 ('PasscodeView', 'Connect'): 'اتصال',
 ('PeripheralPanel', 'In use'): 'قيد الاستخدام',
 ('PeripheralPanel', 'Muted'): 'مكتوم',
 ('PeripheralPanel', "In use by the room's host"): 'يستخدمه المضيف',
 ('PeripheralPanel', 'Not in use'): 'غير مستخدم',
 ('PeripheralPanel', 'Room devices'): 'أجهزة الغرفة',
 ('PeripheralPanel', 'Camera'): 'الكاميرا',
 ('PeripheralPanel', 'Speaker'): 'مكبر الصوت',
 ('PeripheralPanel', 'Microphone'): 'الميكروفون',
 ('PeripheralPanel', 'Claim host'): 'تولّي دور المضيف',
 ('QObject', 'Error'): 'خطأ',
 ('RoomDisplayWindow', 'Room Display'): 'شاشة الغرفة',
 ('SettingsView', 'Settings'): 'الإعدادات',
 ('SettingsView', 'Send anonymous usage statistics'): 'إرسال إحصاءات استخدام مجهولة الهوية',
 ('SettingsView', 'Connect automatically to the room I am in'): 'الاتصال تلقائيًا بالغرفة التي أوجد فيها',
 ('SettingsView', 'Show the meetings of all my calendar accounts'):
     'عرض اجتماعات جميع حسابات التقويم الخاصة بي',
 ('SettingsView', 'Moderate the room display'): 'الإشراف على شاشة الغرفة',
 ('SettingsView', 'Meeting layout on the room display'): 'تخطيط الاجتماع على شاشة الغرفة',
 ('SettingsView', 'Side by side'): 'جنبًا إلى جنب',
 ('SettingsView', 'Picture in picture'): 'صورة داخل صورة',
 ('SettingsView', 'Window size (the client starts again)'): 'حجم النافذة (يُعاد تشغيل البرنامج)',
 ('SettingsView', 'Large'): 'كبير',
 ('SettingsView', 'Small'): 'صغير',
 ('SettingsView', 'Close'): 'إغلاق',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     'يُطبَّق حجم النافذة الجديد عند تشغيل البرنامج في المرة القادمة.',
 ('SmartRatingWindow', 'How well did sharing work for you?'): 'ما مدى جودة المشاركة بالنسبة إليك؟',
 ('SmartRatingWindow', '%1 of 5 stars'): '%1 من 5 نجوم',
 ('SmartRatingWindow', 'Not now'): 'ليس الآن',
 ('SourcePicker', 'Switch to another screen or window'): 'التبديل إلى شاشة أو نافذة أخرى',
 ('SourcePicker', 'Choose what to share'): 'اختر ما تريد مشاركته',
 ('SourcePicker', 'Screens'): 'الشاشات',
 ('SourcePicker', 'Windows'): 'النوافذ',
 ('SourcePicker', 'No window to share.'): 'لا توجد نافذة لمشاركتها.',
 ('SourcePicker', 'Cancel'): 'إلغاء',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     'لا توجد نافذة للاختيار. يعرض زر «مشاركة» شاشتك بالكامل.',
 ('UIController', 'About'): 'حول',
 ('UIController', 'Quit'): 'إنهاء',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal: جارٍ الاتصال',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal: جارٍ الاتصال بـ %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal: متصل وجاهز للمشاركة',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal: متصل بـ %1 وجاهز للمشاركة',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal: أنت تشارك شاشتك',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal: أنت تشارك شاشتك في %1',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal: رمز المرور مطلوب',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal: غير متصل',
 ('UserDialog', 'OK'): 'موافق',
 ('WhatsNewList', 'No news for this version.'): 'لا يوجد جديد في هذا الإصدار.',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     'جارٍ تحضير رسالة الملاحظات بالبريد الإلكتروني، يُرجى الانتظار بضع ثوانٍ.',
 ('main', 'OK'): 'موافق',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     'التسجيل في السجل مفعّل (المستوى: %1). يُحفظ ملف السجل في %2.',
 ('moderation', 'Moderation - '): 'الإشراف - ',
 ('moderation', 'No source available'): 'لا يوجد مصدر متاح',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     'المشاركة في %1 متوقفة مؤقتًا. سيؤدي إنهاء Lumaportal إلى إيقافها.',
 ('PasscodeView', 'Meeting room: %1'):
     'غرفة الاجتماعات: %1',
 ('SourcePicker', 'Screen %1'):
     'الشاشة %1',
 ('SourcePicker', 'Whole screen'):
     'الشاشة بالكامل',
 ('SourcePicker', 'Shared now'):
     'تتم مشاركتها الآن',
 ('SourcePicker', 'Gone'): 'لم تعد موجودة',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     'أنت تشارك سطح المكتب الموسّع، الشاشة الموجودة على يمين شاشتك',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     'تعذّرت إضافة سطح المكتب الموسّع، لذا تتم مشاركة شاشتك.',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     'تعذّرت إضافة سطح المكتب الموسّع. تواصل الغرفة عرض شاشتك.',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     'تم إيقاف سطح المكتب الموسّع. تعرض الغرفة شاشتك مرة أخرى.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     'تم إيقاف سطح المكتب الموسّع. تعرض الغرفة شاشتك مرة أخرى عند الاستئناف.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     'سطح المكتب الموسّع غير متاح: لا يمكن تكبير هذه الشاشة لإضافة شاشة ثانية.',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     'سطح المكتب الموسّع غير متاح على سطح مكتب Wayland هذا.',
 ('Notices', 'The extended desktop is not available on this computer.'):
     'سطح المكتب الموسّع غير متاح على هذا الكمبيوتر.',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: أنت تشارك سطح المكتب الموسّع',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: أنت تشارك سطح المكتب الموسّع في %1',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'في انتظار مربع حوار سطح المكتب: اختر هناك ما تريد مشاركته.',
 ('MainView', 'You are sharing a window'):
     'أنت تشارك نافذة',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     'لم يُسمح بالتحكم عن بُعد في مربع حوار سطح المكتب',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'يشارك سطح المكتب هذا الشاشات الكاملة فقط، وليس نافذة واحدة.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     'مشاركة النافذة «%2» في %1 متوقفة مؤقتًا. سيؤدي إنهاء Lumaportal إلى إيقافها.',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     'أنت تشارك النافذة «%2» في %1. سيؤدي إنهاء Lumaportal إلى إيقاف المشاركة.',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     'مشاركة نافذة في %1 متوقفة مؤقتًا. سيؤدي إنهاء Lumaportal إلى إيقافها.',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     'أنت تشارك نافذة في %1. سيؤدي إنهاء Lumaportal إلى إيقاف المشاركة.',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     'مشاركة سطح المكتب الموسّع في %1 متوقفة مؤقتًا. سيؤدي إنهاء Lumaportal إلى إيقافها.',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     'أنت تشارك سطح المكتب الموسّع في %1. سيؤدي إنهاء Lumaportal إلى إيقاف المشاركة.',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'لا تزال النافذة «%2» معروضة في %1. لإيقاف المشاركة، افتح Lumaportal من أيقونته في علبة النظام.',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'لا تزال نافذة معروضة في %1. لإيقاف المشاركة، افتح Lumaportal من أيقونته في علبة النظام.',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'لا يزال سطح المكتب الموسّع معروضًا في %1. لإيقاف المشاركة، افتح Lumaportal من أيقونته في علبة النظام.',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: أنت تشارك نافذة',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: أنت تشارك نافذة في %1',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: أنت تشارك النافذة «%1»',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: أنت تشارك النافذة «%2» في %1',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     'لم تعرض الغرفة ما تشاركه: "%1".',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'لم تعرض الغرفة ما تشاركه، لسبب لا يعرفه هذا الإصدار من Lumaportal (الرمز %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     'تعذّر حفظ الملف من غرفة الاجتماعات في %1.',
 ('ShareStatus', 'Sharing ended'):
     'انتهت المشاركة',
 ('ShareStatus', 'Starting to share …'):
     'جارٍ بدء المشاركة…',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     'انقطع الاتصال بـ %1؛ جارٍ إعادة المحاولة…',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     'يطلب الاتصال بـ %1 رمز المرور مرة أخرى. أدخله لمواصلة المشاركة.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     'يطلب الاتصال بـ %1 رمز المرور مرة أخرى. أدخله للبقاء متصلاً.',
 ('ShareStatus', 'Reconnecting'):
     'جارٍ إعادة الاتصال',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: متصل بـ %1، جارٍ بدء المشاركة',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: متصل بـ %1؛ لم تعرض الغرفة ما تشاركه',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: متصل بـ %1؛ انتهت مشاركتك',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: المشاركة في %1 متوقفة مؤقتًا',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: انقطع الاتصال بـ %1؛ جارٍ إعادة المحاولة',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: يطلب الاتصال بـ %1 رمز المرور مرة أخرى',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     'مشاركتك في %1 قيد البدء. سيؤدي إنهاء Lumaportal إلى إيقافها.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'انقطع الاتصال بـ %1 أثناء المشاركة. سيؤدي إنهاء Lumaportal إلى إيقاف المشاركة عندما ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'يطلب الاتصال بـ %1 رمز المرور مرة أخرى؛ ومشاركتك بانتظاره. سيؤدي إنهاء Lumaportal إلى إيقاف المشاركة عندما ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     'المشاركة في %1 متوقفة مؤقتًا. لاستئنافها أو إيقافها، افتح Lumaportal من أيقونته في علبة النظام.',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     'مشاركتك في %1 قيد البدء. لإيقافها، افتح Lumaportal من أيقونته في علبة النظام.',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     'انقطع الاتصال بـ %1؛ يحاول Lumaportal مرة أخرى. افتحه من أيقونته في علبة النظام.',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     'يطلب الاتصال بـ %1 رمز المرور مرة أخرى. لمواصلة المشاركة، افتح Lumaportal من أيقونته في علبة النظام وأدخله.',
 ('ShareStatus', 'The room took your paused share off its display.'):
     'أزالت الغرفة مشاركتك المتوقفة مؤقتًا من شاشتها.',
 ('ShareStatus', 'The room took your share off its display.'):
     'أزالت الغرفة مشاركتك من شاشتها.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     'أزالت الغرفة مشاركتك المتوقفة مؤقتًا من شاشتها: "%1".',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     'أزالت الغرفة مشاركتك من شاشتها: "%1".',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     'فُقد الاتصال بـ %1، وانتهت مشاركتك المتوقفة مؤقتًا.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     'فُقد الاتصال بـ %1، وانتهت مشاركتك.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     'انتهت مشاركتك المتوقفة مؤقتًا لأن الشاشة قُفلت.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     'انتهت مشاركتك لأن الشاشة قُفلت.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     'انتهت مشاركتك المتوقفة مؤقتًا: لم تعد صورتها تصل إلى %1.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     'انتهت مشاركتك: لم تعد صورتها تصل إلى %1.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'انتهت مشاركتك المتوقفة مؤقتًا لأن سطح المكتب تحوّل عن سطح مكتبك.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'انتهت مشاركتك لأن سطح المكتب تحوّل عن سطح مكتبك.',
 ('ShareStatus', 'Your paused share ended.'):
     'انتهت مشاركتك المتوقفة مؤقتًا.',
 ('ShareStatus', 'Your share ended.'):
     'انتهت مشاركتك.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     'النافذة المشتركة مصغّرة. استعدها؛ ستعرضها الغرفة مرة أخرى عند الاستئناف.',
 ('ShareRefusalText', 'The room did not show your share.'):
     'لم تعرض الغرفة ما تشاركه.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     'لم تبدأ مشاركتك: تعذّر وصول صورتها إلى %1.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     'فُقد الاتصال بـ %1، وانتهت مشاركتك. تحقق من الشبكة، ثم اتصل مرة أخرى.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     'فُقد الاتصال بـ %1، وانتهت مشاركتك المتوقفة مؤقتًا. تحقق من الشبكة، ثم اتصل مرة أخرى.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'لا يمكن تشغيل Lumaportal: لا يمكنه الاحتفاظ بقفله واتصالاته المحلية في مجلد خاص بك (%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'انتهت مشاركتك لأن الكمبيوتر دخل في وضع السكون.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'انتهت مشاركتك المتوقفة مؤقتًا لأن الكمبيوتر دخل في وضع السكون.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'انتهت مشاركتك لأن الكمبيوتر دخل في وضع السكون. ومنذ ذلك الحين فُقد الاتصال بـ %1؛ اتصل مرة أخرى للمشاركة.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'انتهت مشاركتك المتوقفة مؤقتًا لأن الكمبيوتر دخل في وضع السكون. ومنذ ذلك الحين فُقد الاتصال بـ %1؛ اتصل مرة أخرى للمشاركة.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     'أنهى %1 الجلسة، وانتهت معها مشاركتك.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     'أنهى %1 الجلسة، وانتهت معها مشاركتك المتوقفة مؤقتًا.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'أدخل رمز المرور للاتصال مرة أخرى.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     'لم يُدخَل رمز المرور في الوقت المحدد، لذا تم إيقاف الاتصال. اتصل مرة أخرى وأدخل رمز المرور المعروض على شاشة الغرفة.',
 ('ShareStatus', '%1 ended the session.'): 'أنهى %1 الجلسة.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     'جارٍ إيقاف مشاركتك: بانتظار أن يسحبها %1 من شاشته…',
 ('ShareStatus', 'Stopping the share'):
     'جارٍ إيقاف المشاركة',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: جارٍ إيقاف مشاركتك في %1',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     'انقطع الاتصال بـ %1؛ جارٍ إعادة محاولة إيقاف مشاركتك…',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     'يطلب الاتصال بـ %1 رمز المرور مرة أخرى. أدخله لإيقاف مشاركتك هناك.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     'لم يسحب %1 مشاركتك بعد. قد يؤدي إنهاء Lumaportal إلى بقائها هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'انقطع الاتصال بـ %1 قبل أن يسحب مشاركتك. سيؤدي إنهاء Lumaportal إلى بقائها هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'يطلب الاتصال بـ %1 رمز المرور مرة أخرى ولا تزال مشاركتك هناك: ستُسحب بمجرد إدخال رمز المرور. سيؤدي إنهاء Lumaportal إلى بقائها هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', 'Quit Lumaportal?'):
     'إنهاء Lumaportal؟',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'انقطع الاتصال بـ %1 قبل أن يسحب مشاركتك. سيؤدي قطع الاتصال إلى بقائها هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'لا تزال مشاركتك معروضة في %1: ستُسحب بمجرد إدخال رمز المرور. سيؤدي قطع الاتصال إلى بقائها هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'انقطع الاتصال بـ %1 أثناء المشاركة. سيؤدي قطع الاتصال إلى إيقاف المشاركة عندما ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'يطلب الاتصال بـ %1 رمز المرور مرة أخرى؛ ومشاركتك بانتظاره. سيؤدي قطع الاتصال إلى إيقاف المشاركة عندما ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     'لم يسحب %1 مشاركتك بعد. قد يؤدي قطع الاتصال إلى بقائها هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     'لم يسحب %1 مشاركتك حتى الآن. يؤدي قطع الاتصال إلى إنهائها هناك عندما ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', 'Disconnect from %1?'):
     'قطع الاتصال بـ %1؟',
 ('ShareStatus', '%1 has taken your share back.'):
     'سحب %1 مشاركتك.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     'لم تعد متصلًا بـ %1.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     'عاد الاتصال بـ %1. يؤدي قطع الاتصال إلى إيقاف مشاركتك.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'لم تستجب خدمة مشاركة الشاشة في سطح المكتب. اختر «مشاركة» للمحاولة مرة أخرى.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'لم يُختر شيء في مربع حوار سطح المكتب لمدة خمس دقائق، فأُغلق. اختر «مشاركة» للاختيار مرة أخرى.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     'انقطع الاتصال بـ %1؛ تجري المحاولة مرة أخرى … بعد ذلك يسألك مربع حوار سطح المكتب مرة أخرى عمّا تريد مشاركته.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     'يطلب %1 رمز المرور مرة أخرى. أدخله، ثم اختر مرة أخرى في مربع حوار سطح المكتب ما تريد مشاركته.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     'لم تعد صورة مشاركتك تصل إلى %1. قد يعرض %1 آخر صورة لك حتى تنتهي الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     'لم تعد صورة مشاركتك تصل إلى %1. قد يؤدي إنهاء Lumaportal إلى بقاء آخر صورة هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     'لم تعد صورة مشاركتك تصل إلى %1. قد يؤدي قطع الاتصال إلى بقاء آخر صورة هناك حتى ينهي %1 الجلسة، خلال نصف دقيقة تقريبًا.',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     'لم تبدأ مشاركتك في %1: لم تتم مشاركة أي شيء.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'أُغلق مربع حوار سطح المكتب مع النافذة: لا تتم مشاركة أي شيء في %1.',
 ('ShareStatus', 'Choose again'):
     'اختر مرة أخرى',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     'يشارك شاشتك، كما اخترت من قبل',
 ('ShareStatus', 'Shares a window, as chosen before'):
     'يشارك نافذة، كما اخترت من قبل',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     'يشارك النافذة «%1»، كما اخترت من قبل',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'خدمة مشاركة الشاشة في سطح المكتب لا تستجيب، لذا تعرض %1 آخر صورة لك. تستمر المشاركة من تلقاء نفسها عندما تستجيب الخدمة مجددًا؛ «إيقاف المشاركة» ينهيها.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'خدمة مشاركة الشاشة في سطح المكتب لا تستجيب، لذا لا تعرض %1 شيئًا من هذا الكمبيوتر. اختر «مشاركة» للمحاولة مرة أخرى؛ وإذا تكرر ذلك، فسجّل الخروج من سطح المكتب ثم سجّل الدخول مجددًا.',
 ('ShareStatus', 'Sharing stalled'):
     'المشاركة متعثرة',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: تعرض %1 آخر صورة لك؛ خدمة مشاركة الشاشة في سطح المكتب لا تستجيب',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'لم تستجب خدمة مشاركة الشاشة في سطح المكتب، لذا لم تعرض %1 شيئًا من هذا الكمبيوتر. إنها تستجيب الآن: اختر «مشاركة» للمحاولة مرة أخرى.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     'أدخل رمز المرور للاتصال مرة أخرى دون مشاركة.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: أنهى %1 مشاركتك؛ أدخل رمز المرور للاتصال مرة أخرى',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: أنهى %1 مشاركتك؛ جارٍ الاتصال مرة أخرى',
}
