# French texts of the user interface (every message), keyed by (context, source).
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'À propos de Lumaportal',
 ('AboutView', 'Version %1'): 'Version %1',
 ('AboutView', 'Built on %1'): 'Compilé le %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): 'Connecté à %1 (%2, version %3)',
 ('AboutView', "What's New"): 'Nouveautés',
 ('AboutView', 'Close'): 'Fermer',
 ('AboutView', 'Settings'): 'Paramètres',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     "Aucune Base Unit trouvée à proximité pour l'instant. Saisissez le nom de la salle ou l'adresse ci-dessus.",
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     "Cet ordinateur n'est connecté à aucun réseau\xa0: aucune Base Unit ne peut donc être trouvée. Connectez-vous au réseau de la salle de réunion ou saisissez l'adresse ci-dessus.",
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'La Base Unit est injoignable. Vérifiez que cet ordinateur est connecté au réseau de la salle de réunion et que la Base Unit est allumée, puis réessayez.',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     "La Base Unit n'a pas répondu à temps. Vérifiez que cet ordinateur est connecté au réseau de la salle de réunion et que la Base Unit est allumée, puis réessayez.",
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     "La Base Unit a refusé la connexion. Vérifiez l'adresse affichée sur l'écran de la salle, ou patientez un instant et réessayez.",
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     "Aucune Base Unit ne porte ce nom ou cette adresse. Vérifiez l'orthographe, ou saisissez l'adresse affichée sur l'écran de la salle.",
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     "Le certificat de la Base Unit n'est pas approuvé\xa0: la connexion a donc été interrompue. Demandez à votre administrateur informatique d'installer sur cet ordinateur l'autorité de certification de vos Base Units.",
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     "La Base Unit a fermé la connexion avant d'être prête. Réessayez\xa0; si le problème persiste, redémarrez la Base Unit.",
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'La connexion à la Base Unit a été perdue. Vérifiez le réseau, puis reconnectez-vous.',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): 'Le code est incorrect. Réessayez.',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     "L'adresse de cette Base Unit est inconnue sur ce réseau. Saisissez l'adresse affichée sur l'écran de la salle.",
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     "Cette Base Unit n'accepte pas cette version du client. Mettez à jour le client ou la Base Unit.",
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     'Cette Base Unit demande un type de code que ce client ne peut pas accepter\xa0; connectez-vous à une autre Base Unit ou contactez votre administrateur informatique.',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'La Base Unit a mis fin à la connexion (code %1). Réessayez\xa0; si le problème persiste, contactez votre administrateur informatique.',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'La connexion à la Base Unit a échoué. Réessayez\xa0; si le problème persiste, contactez votre administrateur informatique.',
 ('MainView', 'Connecting'): 'Connexion en cours',
 ('MainView', 'Connected'): 'Connecté',
 ('MainView', 'Sharing paused'): 'Partage en pause',
 ('MainView', 'Sharing'): 'Partage en cours',
 ('MainView', 'Passcode needed'): 'Code requis',
 ('MainView', 'Not connected'): 'Non connecté',
 ('MainView', 'About'): 'À propos',
 ('MainView', 'Connect to a meeting room'): 'Se connecter à une salle de réunion',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     "Saisissez le nom de la salle ou l'adresse affichée sur l'écran de la salle, ou choisissez une Base Unit ci-dessous.",
 ('MainView', 'Room name or address'): 'Nom de la salle ou adresse',
 ('MainView', 'Connect'): 'Se connecter',
 ('MainView', 'Base Units nearby'): 'Base Units à proximité',
 ('MainView', 'Connecting to %1 ...'): 'Connexion à %1 ...',
 ('MainView', 'Connecting ...'): 'Connexion en cours ...',
 ('MainView', 'Cancel'): 'Annuler',
 ('MainView', 'Sharing is paused'): 'Le partage est en pause',
 ('MainView', 'You are sharing your screen'): 'Vous partagez votre écran',
 ('MainView', 'Connected and ready to share'): 'Connecté et prêt à partager',
 ('MainView', 'Share'): 'Partager',
 ('MainView', 'Stop'): 'Arrêter le partage',
 ('MainView', 'Resume'): 'Reprendre',
 ('MainView', 'Pause'): 'Pause',
 ('MainView', 'Switch screen or window'): "Changer d'écran ou de fenêtre",
 ('MainView', 'Choose a screen or window'): 'Choisir un écran ou une fenêtre',
 ('MainView', 'Show the room display'): "Afficher l'écran de la salle",
 ('MainView', 'Disconnect'): 'Se déconnecter',
 ('MainView', 'You are sharing a window: %1'): 'Vous partagez une fenêtre\xa0: %1',
 ('MainView', 'the meeting room'): 'la salle de réunion',
 ('MainView', 'Stop sharing and quit?'): 'Arrêter le partage et quitter\xa0?',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     "Vous partagez votre écran dans %1. Si vous quittez Lumaportal, le partage s'arrête.",
 ('MainView', 'Keep sharing'): 'Continuer le partage',
 ('MainView', 'Quit'): 'Quitter',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal partage toujours',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Votre écran est toujours affiché dans %1. Pour arrêter le partage, ouvrez Lumaportal depuis son icône dans la zone de notification.',
 ('MainView', 'Start again?'): 'Redémarrer\xa0?',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal redémarre avec la nouvelle taille de fenêtre. La connexion à %1 sera fermée.',
 ('MainView', 'Start again'): 'Redémarrer',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     'La qualité du partage est mauvaise. Vérifiez la connexion réseau.',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     "L'écran de la salle est plein. Demandez d'abord à quelqu'un d'arrêter son partage.",
 ('Notices', 'No display is attached to the Base Unit.'): "Aucun écran n'est branché sur la Base Unit.",
 ('Notices', 'The moderator has started moderation.'): 'Le modérateur a activé la modération.',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'):
     'La modération est active\xa0: le modérateur décide de ce qui est affiché.',
 ('Notices', 'Moderation has ended.'): 'La modération est terminée.',
 ('Notices', 'Screen recording is not allowed for this application.'):
     "L'enregistrement de l'écran n'est pas autorisé pour cette application.",
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'Le réseau filaire est utilisé, car la connexion Wi-Fi a échoué.',
 ('Notices', 'The Wi-Fi connection changed.'): 'La connexion Wi-Fi a changé.',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'):
     'Impossible de rejoindre le réseau Wi-Fi de la Base Unit.',
 ('Notices', 'The Wi-Fi password is wrong.'): 'Le mot de passe Wi-Fi est incorrect.',
 ('Notices', 'Something happened on the Base Unit (code %1).'):
     "Un événement s'est produit sur la Base Unit (code %1).",
 ('Notices', 'The power cable is unplugged.'): "Le câble d'alimentation est débranché.",
 ('Notices', 'The lid was opened.'): 'Le couvercle a été ouvert.',
 ('Notices', 'The computer goes to sleep.'): "L'ordinateur se met en veille.",
 ('Notices', 'The computer woke up.'): "L'ordinateur est sorti de veille.",
 ('Notices', 'The Base Unit did not answer in time.'): "La Base Unit n'a pas répondu à temps.",
 ('Notices', 'Could not connect'): 'Connexion impossible',
 ('Notices', 'OK'): 'OK',
 ('Notices', 'Connection lost'): 'Connexion perdue',
 ('Notices', 'The connection to the Button was lost.'): 'La connexion au Button a été perdue.',
 ('Notices', 'Too many attempts'): 'Trop de tentatives',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     'Le code a été incorrect trop souvent. Patientez un instant, puis reconnectez-vous.',
 ('Notices', 'Pair the Button'): 'Associer le Button',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'):
     "Branchez le Button sur la Base Unit pour l'associer à nouveau.",
 ('Notices', 'Disconnected from the Base Unit.'): 'Déconnecté de la Base Unit.',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'Le réseau Wi-Fi %1 de la Base Unit demande son mot de passe.',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'Le réseau Wi-Fi %1 demande son mot de passe.',
 ('Notices', 'A Button is plugged in.'): 'Un Button est branché.',
 ('Notices', 'The Button was removed.'): 'Le Button a été retiré.',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'): 'Le réseau Wi-Fi de %1 est hors de portée.',
 ('Notices', 'Button problem'): 'Problème avec le Button',
 ('Notices', '%1: %2'): '%1\xa0: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): 'Le fichier de la salle de réunion a été téléchargé.',
 ('Notices', 'Close'): 'Fermer',
 ('Notices', 'Open the File'): 'Ouvrir le fichier',
 ('Notices', 'The passcode has changed. Enter the new one.'): 'Le code a changé. Saisissez le nouveau code.',
 ('Notices', 'The passcode has expired.'): 'Le code a expiré.',
 ('Notices', 'Switch Wi-Fi?'): 'Changer de réseau Wi-Fi\xa0?',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     'Pour atteindre %1, cet ordinateur rejoint le réseau Wi-Fi de la Base Unit.',
 ('Notices', 'Cancel'): 'Annuler',
 ('Notices', 'Switch'): 'Changer',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     "Le bureau étendu nécessite un pilote d'affichage qui n'est pas installé.",
 ('Notices', 'The shared screen is gone.'): "L'écran partagé n'est plus disponible.",
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     "L'écran de la salle ne peut pas être affiché pour l'instant\xa0: trop de personnes le regardent déjà.",
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     'Diaporama détecté\xa0: partagez la fenêtre du diaporama, pas le mode Présentateur.',
 ('Notices', 'Logging'): 'Journalisation',
 ('Notices', 'Did you leave the room?'): 'Avez-vous quitté la salle\xa0?',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     'Il semble que vous ayez quitté la salle de réunion. Se déconnecter de la Base Unit\xa0?',
 ('Notices', 'No, I am here'): 'Non, je suis là',
 ('Notices', 'Disconnect'): 'Se déconnecter',
 ('Notices', 'Share your meeting?'): 'Partager votre réunion\xa0?',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     "%1 est en réunion. Afficher la réunion sur l'écran de la salle\xa0?",
 ('Notices', 'Not now'): 'Pas maintenant',
 ('Notices', 'Share'): 'Partager',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     "Ce type de partage dans l'application de réunion ne peut pas être affiché dans la salle.",
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     'Cette fenêtre ne peut pas être partagée. Choisissez une autre fenêtre ou partagez votre écran.',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     'Cette fenêtre a été fermée. Choisissez une autre fenêtre ou partagez votre écran.',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     "Cette fenêtre a été masquée, elle n'est donc pas partagée. Choisissez une autre fenêtre ou partagez votre écran.",
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     "Cet écran n'est plus disponible. Choisissez un autre écran ou une fenêtre.",
 ('Notices', 'The shared window was closed. Sharing has stopped.'):
     'La fenêtre partagée a été fermée. Le partage est arrêté.',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     'Le partage a été annulé dans la boîte de dialogue du bureau.',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     "Le bureau a arrêté le partage d'écran. Le partage est arrêté.",
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     "Ce bureau ne permet pas à Lumaportal de capturer l'écran. Le partage est arrêté.",
 ('Notices', 'The shared screen is gone. Sharing has stopped.'):
     "L'écran partagé n'est plus disponible. Le partage est arrêté.",
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     "La fenêtre partagée est réduite. Restaurez-la pour l'afficher dans la salle.",
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     'La salle ne peut pas contrôler cet ordinateur\xa0: le bureau ne le permet pas.',
 ('PasscodeView', 'Enter the passcode'): 'Saisissez le code',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'):
     "Saisissez les 4 chiffres affichés sur l'écran de la salle.",
 ('PasscodeView', 'Type the passcode shown on the room display.'):
     "Saisissez le code affiché sur l'écran de la salle.",
 ('PasscodeView', 'Cancel'): 'Annuler',
 ('PasscodeView', 'Connect'): 'Se connecter',
 ('PeripheralPanel', 'In use'): 'Utilisé',
 ('PeripheralPanel', 'Muted'): 'Coupé',
 ('PeripheralPanel', "In use by the room's host"): "Utilisé par l'hôte",
 ('PeripheralPanel', 'Not in use'): 'Non utilisé',
 ('PeripheralPanel', 'Room devices'): 'Appareils de la salle',
 ('PeripheralPanel', 'Camera'): 'Caméra',
 ('PeripheralPanel', 'Speaker'): 'Haut-parleur',
 ('PeripheralPanel', 'Microphone'): 'Microphone',
 ('PeripheralPanel', 'Claim host'): 'Devenir hôte',
 ('QObject', 'Error'): 'Erreur',
 ('RoomDisplayWindow', 'Room Display'): 'Écran de la salle',
 ('SettingsView', 'Settings'): 'Paramètres',
 ('SettingsView', 'Send anonymous usage statistics'): "Envoyer des statistiques d'utilisation anonymes",
 ('SettingsView', 'Connect automatically to the room I am in'):
     'Me connecter automatiquement à la salle où je me trouve',
 ('SettingsView', 'Show the meetings of all my calendar accounts'):
     'Afficher les réunions de tous mes comptes de calendrier',
 ('SettingsView', 'Moderate the room display'): "Modérer l'écran de la salle",
 ('SettingsView', 'Meeting layout on the room display'): "Disposition des réunions sur l'écran de la salle",
 ('SettingsView', 'Side by side'): 'Côte à côte',
 ('SettingsView', 'Picture in picture'): "Image dans l'image",
 ('SettingsView', 'Window size (the client starts again)'): 'Taille de la fenêtre (le client redémarre)',
 ('SettingsView', 'Large'): 'Grande',
 ('SettingsView', 'Small'): 'Petite',
 ('SettingsView', 'Close'): 'Fermer',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     "La nouvelle taille de fenêtre s'appliquera au prochain démarrage du client.",
 ('SmartRatingWindow', 'How well did sharing work for you?'): 'Le partage a-t-il bien fonctionné pour vous\xa0?',
 ('SmartRatingWindow', '%1 of 5 stars'): '%1 sur 5 étoiles',
 ('SmartRatingWindow', 'Not now'): 'Pas maintenant',
 ('SourcePicker', 'Switch to another screen or window'): 'Passer à un autre écran ou une autre fenêtre',
 ('SourcePicker', 'Choose what to share'): 'Choisir ce que vous partagez',
 ('SourcePicker', 'Screens'): 'Écrans',
 ('SourcePicker', 'Windows'): 'Fenêtres',
 ('SourcePicker', 'No window to share.'): 'Aucune fenêtre à partager.',
 ('SourcePicker', 'Cancel'): 'Annuler',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     'Aucune fenêtre à choisir. «\xa0Partager\xa0» affiche tout votre écran.',
 ('UIController', 'About'): 'À propos',
 ('UIController', 'Quit'): 'Quitter',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal\xa0: connexion en cours',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal\xa0: connexion à %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal\xa0: connecté, prêt à partager',
 ('UIController', 'Lumaportal: connected to %1, ready to share'): 'Lumaportal\xa0: connecté à %1, prêt à partager',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal\xa0: partage de votre écran',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal\xa0: partage de votre écran dans %1',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal\xa0: code requis',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal\xa0: non connecté',
 ('UserDialog', 'OK'): 'OK',
 ('WhatsNewList', 'No news for this version.'): 'Aucune nouveauté pour cette version.',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     'Préparation du commentaire par e-mail, veuillez patienter quelques secondes.',
 ('main', 'OK'): 'OK',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     'La journalisation est activée (niveau\xa0: %1). Le fichier journal est enregistré dans %2.',
 ('moderation', 'Moderation - '): 'Modération - ',
 ('moderation', 'No source available'): 'Aucune source disponible',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     "Le partage dans %1 est en pause. Si vous quittez Lumaportal, il s'arrête.",
 ('PasscodeView', 'Meeting room: %1'):
     'Salle de réunion\xa0: %1',
 ('SourcePicker', 'Screen %1'):
     'Écran %1',
 ('SourcePicker', 'Whole screen'):
     'Écran entier',
 ('SourcePicker', 'Shared now'):
     'Partagé maintenant',
 ('SourcePicker', 'Gone'): 'Plus disponible',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     "Vous partagez le bureau étendu, l'écran à droite du vôtre",
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     "Le bureau étendu n'a pas pu être ajouté\xa0: votre écran est donc partagé.",
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     "Le bureau étendu n'a pas pu être ajouté. La salle continue d'afficher votre écran.",
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     'Le bureau étendu est désactivé. La salle affiche de nouveau votre écran.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     'Le bureau étendu est désactivé. La salle affichera de nouveau votre écran quand vous reprendrez.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     "Le bureau étendu n'est pas disponible\xa0: cet affichage ne peut pas être agrandi pour un second écran.",
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     "Le bureau étendu n'est pas disponible sur ce bureau Wayland.",
 ('Notices', 'The extended desktop is not available on this computer.'):
     "Le bureau étendu n'est pas disponible sur cet ordinateur.",
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal\xa0: partage du bureau étendu',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal\xa0: partage du bureau étendu dans %1',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'En attente de la boîte de dialogue du bureau\xa0: choisissez-y ce que vous partagez.',
 ('MainView', 'You are sharing a window'):
     'Vous partagez une fenêtre',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     "Le contrôle à distance n'a pas été autorisé dans la boîte de dialogue du bureau",
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'Ce bureau ne partage que des écrans entiers, pas une seule fenêtre.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     "Le partage de la fenêtre «\xa0%2\xa0» dans %1 est en pause. Si vous quittez Lumaportal, il s'arrête.",
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     "Vous partagez la fenêtre «\xa0%2\xa0» dans %1. Si vous quittez Lumaportal, le partage s'arrête.",
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     "Le partage d'une fenêtre dans %1 est en pause. Si vous quittez Lumaportal, il s'arrête.",
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     "Vous partagez une fenêtre dans %1. Si vous quittez Lumaportal, le partage s'arrête.",
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     "Le partage du bureau étendu dans %1 est en pause. Si vous quittez Lumaportal, il s'arrête.",
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     "Vous partagez le bureau étendu dans %1. Si vous quittez Lumaportal, le partage s'arrête.",
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'La fenêtre «\xa0%2\xa0» est toujours affichée dans %1. Pour arrêter le partage, ouvrez Lumaportal depuis son icône dans la zone de notification.',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Une fenêtre est toujours affichée dans %1. Pour arrêter le partage, ouvrez Lumaportal depuis son icône dans la zone de notification.',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Le bureau étendu est toujours affiché dans %1. Pour arrêter le partage, ouvrez Lumaportal depuis son icône dans la zone de notification.',
 ('UIController', 'Lumaportal: sharing a window'):
     "Lumaportal\xa0: partage d'une fenêtre",
 ('UIController', 'Lumaportal: sharing a window in %1'):
     "Lumaportal\xa0: partage d'une fenêtre dans %1",
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal\xa0: partage de la fenêtre «\xa0%1\xa0»',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal\xa0: partage de la fenêtre «\xa0%2\xa0» dans %1',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     'La salle n’a pas affiché votre partage\xa0: «\xa0%1\xa0».',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'La salle n’a pas affiché votre partage, pour une raison que cette version de Lumaportal ne connaît pas (code %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     'Le fichier de la salle de réunion n’a pas pu être enregistré dans %1.',
 ('ShareStatus', 'Sharing ended'):
     'Partage terminé',
 ('ShareStatus', 'Starting to share …'):
     'Démarrage du partage …',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     'La connexion à %1 a été interrompue\xa0; nouvelle tentative …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     'La connexion à %1 demande à nouveau le code. Saisissez-le pour continuer à partager.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     'La connexion à %1 demande à nouveau le code. Saisissez-le pour rester connecté.',
 ('ShareStatus', 'Reconnecting'):
     'Reconnexion',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal\xa0: connecté à %1, démarrage du partage',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal\xa0: connecté à %1\xa0; la salle n’a pas affiché votre partage',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal\xa0: connecté à %1\xa0; votre partage est terminé',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal\xa0: le partage dans %1 est en pause',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal\xa0: la connexion à %1 a été interrompue\xa0; nouvelle tentative',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal\xa0: la connexion à %1 demande à nouveau le code',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     'Votre partage dans %1 démarre. Si vous quittez Lumaportal, il s’arrête.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'La connexion à %1 a été interrompue pendant votre partage. Si vous quittez Lumaportal, le partage s’arrêtera lorsque %1 mettra fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'La connexion à %1 demande à nouveau le code\xa0; votre partage l’attend. Si vous quittez Lumaportal, le partage s’arrêtera lorsque %1 mettra fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     'Le partage dans %1 est en pause. Pour le reprendre ou l’arrêter, ouvrez Lumaportal depuis son icône dans la zone de notification.',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     'Votre partage dans %1 démarre. Pour l’arrêter, ouvrez Lumaportal depuis son icône dans la zone de notification.',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     'La connexion à %1 a été interrompue\xa0; Lumaportal réessaie. Ouvrez-le depuis son icône dans la zone de notification.',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     'La connexion à %1 demande à nouveau le code. Pour continuer à partager, ouvrez Lumaportal depuis son icône dans la zone de notification et saisissez-le.',
 ('ShareStatus', 'The room took your paused share off its display.'):
     'La salle a retiré votre partage en pause de son écran.',
 ('ShareStatus', 'The room took your share off its display.'):
     'La salle a retiré votre partage de son écran.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     'La salle a retiré votre partage en pause de son écran\xa0: «\xa0%1\xa0».',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     'La salle a retiré votre partage de son écran\xa0: «\xa0%1\xa0».',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     'La connexion à %1 a été perdue, et votre partage en pause s’est terminé.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     'La connexion à %1 a été perdue, et votre partage s’est terminé.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     'Votre partage en pause s’est terminé parce que l’écran a été verrouillé.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     'Votre partage s’est terminé parce que l’écran a été verrouillé.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     'Votre partage en pause s’est terminé\xa0: son image ne parvenait plus à %1.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     'Votre partage s’est terminé\xa0: son image ne parvenait plus à %1.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'Votre partage en pause s’est terminé parce que le bureau a basculé vers un autre que le vôtre.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'Votre partage s’est terminé parce que le bureau a basculé vers un autre que le vôtre.',
 ('ShareStatus', 'Your paused share ended.'):
     'Votre partage en pause s’est terminé.',
 ('ShareStatus', 'Your share ended.'):
     'Votre partage s’est terminé.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     'La fenêtre partagée est réduite. Restaurez-la\xa0; la salle l’affichera à nouveau quand vous reprendrez.',
 ('ShareRefusalText', 'The room did not show your share.'):
     'La salle n’a pas affiché votre partage.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     'Votre partage n’a pas démarré\xa0: son image n’a pas pu parvenir à %1.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     'La connexion à %1 a été perdue, et votre partage s’est terminé. Vérifiez le réseau, puis reconnectez-vous.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     'La connexion à %1 a été perdue, et votre partage en pause s’est terminé. Vérifiez le réseau, puis reconnectez-vous.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal ne peut pas démarrer : il ne peut pas garder son verrou et ses connexions locales dans un dossier privé qui vous appartient (%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'Votre partage s’est terminé parce que l’ordinateur s’est mis en veille.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'Votre partage en pause s’est terminé parce que l’ordinateur s’est mis en veille.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Votre partage s’est terminé parce que l’ordinateur s’est mis en veille. Depuis, la connexion à %1 a été perdue\xa0; reconnectez-vous pour partager.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Votre partage en pause s’est terminé parce que l’ordinateur s’est mis en veille. Depuis, la connexion à %1 a été perdue\xa0; reconnectez-vous pour partager.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 a mis fin à la session, et à votre partage avec elle.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 a mis fin à la session, et à votre partage en pause avec elle.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'Saisissez le code pour vous reconnecter.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     "Le code n'a pas été saisi à temps\xa0: la connexion a donc été interrompue. Reconnectez-vous et saisissez le code affiché sur l'écran de la salle.",
 ('ShareStatus', '%1 ended the session.'): '%1 a mis fin à la session.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     'Arrêt de votre partage\xa0: en attente de son retrait par %1 …',
 ('ShareStatus', 'Stopping the share'):
     'Arrêt du partage',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal\xa0: arrêt de votre partage dans %1',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     'La connexion à %1 a été interrompue\xa0; nouvelle tentative d’arrêt de votre partage …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     'La connexion à %1 demande à nouveau le code. Saisissez-le pour y arrêter votre partage.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 n’a pas encore retiré votre partage. Si vous quittez Lumaportal, il peut y rester jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'La connexion à %1 a été interrompue avant le retrait de votre partage. Si vous quittez Lumaportal, il y restera jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'La connexion à %1 demande à nouveau le code et votre partage y est toujours affiché\xa0: il sera retiré dès que le code sera saisi. Si vous quittez Lumaportal, il y restera jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', 'Quit Lumaportal?'):
     'Quitter Lumaportal\xa0?',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'La connexion à %1 a été interrompue avant le retrait de votre partage. Si vous vous déconnectez, il y restera jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Votre partage est toujours affiché dans %1\xa0: il sera retiré dès que le code sera saisi. Si vous vous déconnectez, il y restera jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'La connexion à %1 a été interrompue pendant votre partage. Si vous vous déconnectez, le partage s’arrêtera lorsque %1 mettra fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'La connexion à %1 demande à nouveau le code\xa0; votre partage l’attend. Si vous vous déconnectez, le partage s’arrêtera lorsque %1 mettra fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 n’a pas encore retiré votre partage. Si vous vous déconnectez, il peut y rester jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 n’a toujours pas retiré votre partage. Si vous vous déconnectez, il y prend fin lorsque %1 met fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', 'Disconnect from %1?'):
     'Se déconnecter de %1\xa0?',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 a retiré votre partage.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     'Vous n’êtes plus connecté à %1.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     'La connexion à %1 est rétablie. Si vous vous déconnectez, votre partage s’arrête.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'Le service de partage d’écran du bureau n’a pas répondu. Choisissez Partager pour réessayer.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'Rien n’a été choisi dans la boîte de dialogue du bureau pendant cinq minutes : elle a été fermée. Choisissez Partager pour choisir à nouveau.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     'La connexion à %1 a été interrompue ; nouvelle tentative … La boîte de dialogue du bureau demandera ensuite à nouveau quoi partager.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     'La connexion à %1 demande à nouveau le code. Saisissez-le, puis choisissez à nouveau dans la boîte de dialogue du bureau ce que vous partagez.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     'L’image de votre partage n’atteint plus %1. %1 peut afficher votre dernière image jusqu’à la fin de la session, d’ici une demi-minute environ.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     'L’image de votre partage n’atteint plus %1. Si vous quittez Lumaportal, la dernière image peut y rester jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     'L’image de votre partage n’atteint plus %1. Si vous vous déconnectez, la dernière image peut y rester jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     'Votre partage dans %1 n’a pas démarré\xa0: rien n’a été partagé.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'La boîte de dialogue du bureau a été fermée avec la fenêtre\xa0: rien n’est partagé dans %1.',
 ('ShareStatus', 'Choose again'):
     'Choisir à nouveau',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     'Partage votre écran, comme choisi auparavant',
 ('ShareStatus', 'Shares a window, as chosen before'):
     'Partage une fenêtre, comme choisi auparavant',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     'Partage la fenêtre «\xa0%1\xa0», comme choisi auparavant',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'Le service de partage d’écran du bureau ne répond pas\xa0: %1 affiche donc votre dernière image. Le partage reprend de lui-même dès qu’il répond à nouveau\xa0; Arrêter le partage y met fin.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'Le service de partage d’écran du bureau ne répond pas\xa0: %1 n’affiche donc rien de cet ordinateur. Choisissez Partager pour réessayer\xa0; si cela se reproduit, fermez la session du bureau et rouvrez-la.',
 ('ShareStatus', 'Sharing stalled'):
     'Partage figé',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal\xa0: %1 affiche votre dernière image\xa0; le service de partage d’écran du bureau ne répond pas',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'Le service de partage d’écran du bureau n’a pas répondu\xa0: %1 n’a donc rien affiché de cet ordinateur. Il répond de nouveau\xa0: choisissez Partager pour réessayer.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     'Saisissez le code pour vous reconnecter sans partager.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal\xa0: %1 a mis fin à votre partage\xa0; saisissez le code pour vous reconnecter',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal\xa0: %1 a mis fin à votre partage\xa0; reconnexion en cours',
}
