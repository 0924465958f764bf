<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>À propos de Lumaportal</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>Compilé le %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>Connecté à %1 (%2, version %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Nouveautés</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>Aucune Base Unit trouvée à proximité pour l&apos;instant. Saisissez le nom de la salle ou l&apos;adresse ci-dessus.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>Cet ordinateur n&apos;est connecté à aucun réseau&#xa0;: aucune Base Unit ne peut donc être trouvée. Connectez-vous au réseau de la salle de réunion ou saisissez l&apos;adresse ci-dessus.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>La Base Unit est injoignable. Vérifiez que cet ordinateur est connecté au réseau de la salle de réunion et que la Base Unit est allumée, puis réessayez.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>La Base Unit n&apos;a pas répondu à temps. Vérifiez que cet ordinateur est connecté au réseau de la salle de réunion et que la Base Unit est allumée, puis réessayez.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>La Base Unit a refusé la connexion. Vérifiez l&apos;adresse affichée sur l&apos;écran de la salle, ou patientez un instant et réessayez.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>Aucune Base Unit ne porte ce nom ou cette adresse. Vérifiez l&apos;orthographe, ou saisissez l&apos;adresse affichée sur l&apos;écran de la salle.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Le certificat de la Base Unit n&apos;est pas approuvé&#xa0;: la connexion a donc été interrompue. Demandez à votre administrateur informatique d&apos;installer sur cet ordinateur l&apos;autorité de certification de vos Base Units.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>La Base Unit a fermé la connexion avant d&apos;être prête. Réessayez&#xa0;; si le problème persiste, redémarrez la Base Unit.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>La connexion à la Base Unit a été perdue. Vérifiez le réseau, puis reconnectez-vous.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>Le code est incorrect. Réessayez.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>L&apos;adresse de cette Base Unit est inconnue sur ce réseau. Saisissez l&apos;adresse affichée sur l&apos;écran de la salle.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>Cette Base Unit n&apos;accepte pas cette version du client. Mettez à jour le client ou la Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>La Base Unit a mis fin à la connexion (code %1). Réessayez&#xa0;; si le problème persiste, contactez votre administrateur informatique.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>La connexion à la Base Unit a échoué. Réessayez&#xa0;; si le problème persiste, contactez votre administrateur informatique.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>Cette Base Unit demande un type de code que ce client ne peut pas accepter&#xa0;; connectez-vous à une autre Base Unit ou contactez votre administrateur informatique.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>La connexion à %1 a été perdue, et votre partage en pause s’est terminé. Vérifiez le réseau, puis reconnectez-vous.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>La connexion à %1 a été perdue, et votre partage s’est terminé. Vérifiez le réseau, puis reconnectez-vous.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>Le code n&apos;a pas été saisi à temps&#xa0;: la connexion a donc été interrompue. Reconnectez-vous et saisissez le code affiché sur l&apos;écran de la salle.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>Connexion en cours</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>Partage en pause</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Partage en cours</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>Code requis</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>Se connecter à une salle de réunion</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>Saisissez le nom de la salle ou l&apos;adresse affichée sur l&apos;écran de la salle, ou choisissez une Base Unit ci-dessous.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>Nom de la salle ou adresse</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>Base Units à proximité</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Connexion à %1 ...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Connexion en cours ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>Le partage est en pause</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Vous partagez votre écran</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>Connecté et prêt à partager</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter le partage</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>Changer d&apos;écran ou de fenêtre</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Choisir un écran ou une fenêtre</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>Afficher l&apos;écran de la salle</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>Vous partagez une fenêtre&#xa0;: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>la salle de réunion</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>Arrêter le partage et quitter&#xa0;?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Vous partagez votre écran dans %1. Si vous quittez Lumaportal, le partage s&apos;arrête.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>Continuer le partage</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal partage toujours</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Votre écran est toujours affiché dans %1. Pour arrêter le partage, ouvrez Lumaportal depuis son icône dans la zone de notification.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>Redémarrer&#xa0;?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal redémarre avec la nouvelle taille de fenêtre. La connexion à %1 sera fermée.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Le partage dans %1 est en pause. Si vous quittez Lumaportal, il s&apos;arrête.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>Vous partagez le bureau étendu, l&apos;écran à droite du vôtre</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>En attente de la boîte de dialogue du bureau&#xa0;: choisissez-y ce que vous partagez.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>Vous partagez une fenêtre</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>Ce bureau ne partage que des écrans entiers, pas une seule fenêtre.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Le partage de la fenêtre «&#xa0;%2&#xa0;» dans %1 est en pause. Si vous quittez Lumaportal, il s&apos;arrête.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Vous partagez la fenêtre «&#xa0;%2&#xa0;» dans %1. Si vous quittez Lumaportal, le partage s&apos;arrête.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Le partage d&apos;une fenêtre dans %1 est en pause. Si vous quittez Lumaportal, il s&apos;arrête.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Vous partagez une fenêtre dans %1. Si vous quittez Lumaportal, le partage s&apos;arrête.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Le partage du bureau étendu dans %1 est en pause. Si vous quittez Lumaportal, il s&apos;arrête.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Vous partagez le bureau étendu dans %1. Si vous quittez Lumaportal, le partage s&apos;arrête.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>La fenêtre «&#xa0;%2&#xa0;» est toujours affichée dans %1. Pour arrêter le partage, ouvrez Lumaportal depuis son icône dans la zone de notification.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Une fenêtre est toujours affichée dans %1. Pour arrêter le partage, ouvrez Lumaportal depuis son icône dans la zone de notification.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Le bureau étendu est toujours affiché dans %1. Pour arrêter le partage, ouvrez Lumaportal depuis son icône dans la zone de notification.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>La qualité du partage est mauvaise. Vérifiez la connexion réseau.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>L&apos;écran de la salle est plein. Demandez d&apos;abord à quelqu&apos;un d&apos;arrêter son partage.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>Aucun écran n&apos;est branché sur la Base Unit.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>Le modérateur a activé la modération.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>La modération est active&#xa0;: le modérateur décide de ce qui est affiché.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>La modération est terminée.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>L&apos;enregistrement de l&apos;écran n&apos;est pas autorisé pour cette application.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Le réseau filaire est utilisé, car la connexion Wi-Fi a échoué.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>La connexion Wi-Fi a changé.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Impossible de rejoindre le réseau Wi-Fi de la Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>Le mot de passe Wi-Fi est incorrect.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Un événement s&apos;est produit sur la Base Unit (code %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>Le câble d&apos;alimentation est débranché.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>Le couvercle a été ouvert.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>L&apos;ordinateur est sorti de veille.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>La Base Unit n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Connexion impossible</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Connexion perdue</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>La connexion au Button a été perdue.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>Trop de tentatives</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>Le code a été incorrect trop souvent. Patientez un instant, puis reconnectez-vous.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Associer le Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Branchez le Button sur la Base Unit pour l&apos;associer à nouveau.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Déconnecté de la Base Unit.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>Le réseau Wi-Fi %1 de la Base Unit demande son mot de passe.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>Le réseau Wi-Fi %1 demande son mot de passe.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>Un Button est branché.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Le Button a été retiré.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>Le réseau Wi-Fi de %1 est hors de portée.</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Problème avec le Button</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>Le fichier de la salle de réunion a été téléchargé.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>Ouvrir le fichier</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>Le code a changé. Saisissez le nouveau code.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>Le code a expiré.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>Changer de réseau Wi-Fi&#xa0;?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>Pour atteindre %1, cet ordinateur rejoint le réseau Wi-Fi de la Base Unit.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Changer</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>Le bureau étendu nécessite un pilote d&apos;affichage qui n&apos;est pas installé.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>L&apos;écran partagé n&apos;est plus disponible.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>L&apos;écran de la salle ne peut pas être affiché pour l&apos;instant&#xa0;: trop de personnes le regardent déjà.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>Diaporama détecté&#xa0;: partagez la fenêtre du diaporama, pas le mode Présentateur.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Journalisation</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>Avez-vous quitté la salle&#xa0;?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>Il semble que vous ayez quitté la salle de réunion. Se déconnecter de la Base Unit&#xa0;?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>Non, je suis là</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>Partager votre réunion&#xa0;?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>%1 est en réunion. Afficher la réunion sur l&apos;écran de la salle&#xa0;?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Pas maintenant</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>Ce type de partage dans l&apos;application de réunion ne peut pas être affiché dans la salle.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>Cette fenêtre ne peut pas être partagée. Choisissez une autre fenêtre ou partagez votre écran.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>La fenêtre partagée a été fermée. Le partage est arrêté.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>L&apos;écran partagé n&apos;est plus disponible. Le partage est arrêté.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>La fenêtre partagée est réduite. Restaurez-la pour l&apos;afficher dans la salle.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>Le partage a été annulé dans la boîte de dialogue du bureau.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>Le bureau a arrêté le partage d&apos;écran. Le partage est arrêté.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>Ce bureau ne permet pas à Lumaportal de capturer l&apos;écran. Le partage est arrêté.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>La salle ne peut pas contrôler cet ordinateur&#xa0;: le bureau ne le permet pas.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>Le bureau étendu n&apos;a pas pu être ajouté&#xa0;: votre écran est donc partagé.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>Le bureau étendu n&apos;a pas pu être ajouté. La salle continue d&apos;afficher votre écran.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>Le bureau étendu est désactivé. La salle affiche de nouveau votre écran.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>Le bureau étendu n&apos;est pas disponible&#xa0;: cet affichage ne peut pas être agrandi pour un second écran.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>Le bureau étendu n&apos;est pas disponible sur ce bureau Wayland.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>Le bureau étendu n&apos;est pas disponible sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>Le contrôle à distance n&apos;a pas été autorisé dans la boîte de dialogue du bureau</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>Le bureau étendu est désactivé. La salle affichera de nouveau votre écran quand vous reprendrez.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>Le fichier de la salle de réunion n’a pas pu être enregistré dans %1.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>L&apos;ordinateur se met en veille.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>Le service de partage d’écran du bureau n’a pas répondu. Choisissez Partager pour réessayer.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>Rien n’a été choisi dans la boîte de dialogue du bureau pendant cinq minutes : elle a été fermée. Choisissez Partager pour choisir à nouveau.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>Cette fenêtre a été fermée. Choisissez une autre fenêtre ou partagez votre écran.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>Cet écran n&apos;est plus disponible. Choisissez un autre écran ou une fenêtre.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>Cette fenêtre a été masquée, elle n&apos;est donc pas partagée. Choisissez une autre fenêtre ou partagez votre écran.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>Saisissez le code</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>Saisissez les 4 chiffres affichés sur l&apos;écran de la salle.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>Saisissez le code affiché sur l&apos;écran de la salle.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>Salle de réunion&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>Utilisé</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Coupé</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>Utilisé par l&apos;hôte</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Non utilisé</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>Appareils de la salle</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Haut-parleur</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>Devenir hôte</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal ne peut pas démarrer : il ne peut pas garder son verrou et ses connexions locales dans un dossier privé qui vous appartient (%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>Écran de la salle</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>Envoyer des statistiques d&apos;utilisation anonymes</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>Me connecter automatiquement à la salle où je me trouve</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>Afficher les réunions de tous mes comptes de calendrier</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>Modérer l&apos;écran de la salle</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>Disposition des réunions sur l&apos;écran de la salle</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Côte à côte</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Image dans l&apos;image</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>Taille de la fenêtre (le client redémarre)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Petite</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>La nouvelle taille de fenêtre s&apos;appliquera au prochain démarrage du client.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>La salle n’a pas affiché votre partage&#xa0;: «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>La salle n’a pas affiché votre partage, pour une raison que cette version de Lumaportal ne connaît pas (code %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>La salle n’a pas affiché votre partage.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>Votre partage n’a pas démarré&#xa0;: son image n’a pas pu parvenir à %1.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>Partage terminé</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>Démarrage du partage …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>La connexion à %1 a été interrompue&#xa0;; nouvelle tentative …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>La connexion à %1 demande à nouveau le code. Saisissez-le pour continuer à partager.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>La connexion à %1 demande à nouveau le code. Saisissez-le pour rester connecté.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Reconnexion</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal&#xa0;: connecté à %1, démarrage du partage</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal&#xa0;: connecté à %1&#xa0;; la salle n’a pas affiché votre partage</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal&#xa0;: connecté à %1&#xa0;; votre partage est terminé</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal&#xa0;: le partage dans %1 est en pause</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal&#xa0;: la connexion à %1 a été interrompue&#xa0;; nouvelle tentative</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal&#xa0;: la connexion à %1 demande à nouveau le code</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>Votre partage dans %1 démarre. Si vous quittez Lumaportal, il s’arrête.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Le partage dans %1 est en pause. Pour le reprendre ou l’arrêter, ouvrez Lumaportal depuis son icône dans la zone de notification.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Votre partage dans %1 démarre. Pour l’arrêter, ouvrez Lumaportal depuis son icône dans la zone de notification.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>La connexion à %1 a été interrompue&#xa0;; Lumaportal réessaie. Ouvrez-le depuis son icône dans la zone de notification.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>La connexion à %1 demande à nouveau le code. Pour continuer à partager, ouvrez Lumaportal depuis son icône dans la zone de notification et saisissez-le.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>La salle a retiré votre partage en pause de son écran.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>La salle a retiré votre partage de son écran.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>La salle a retiré votre partage en pause de son écran&#xa0;: «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>La salle a retiré votre partage de son écran&#xa0;: «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>La connexion à %1 a été perdue, et votre partage en pause s’est terminé.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>La connexion à %1 a été perdue, et votre partage s’est terminé.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>Votre partage en pause s’est terminé parce que l’écran a été verrouillé.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>Votre partage s’est terminé parce que l’écran a été verrouillé.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>Votre partage en pause s’est terminé&#xa0;: son image ne parvenait plus à %1.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>Votre partage s’est terminé&#xa0;: son image ne parvenait plus à %1.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>Votre partage en pause s’est terminé parce que le bureau a basculé vers un autre que le vôtre.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>Votre partage s’est terminé parce que le bureau a basculé vers un autre que le vôtre.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>Votre partage en pause s’est terminé.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>Votre partage s’est terminé.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>La fenêtre partagée est réduite. Restaurez-la&#xa0;; la salle l’affichera à nouveau quand vous reprendrez.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Votre partage en pause s’est terminé parce que l’ordinateur s’est mis en veille. Depuis, la connexion à %1 a été perdue&#xa0;; reconnectez-vous pour partager.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Votre partage s’est terminé parce que l’ordinateur s’est mis en veille. Depuis, la connexion à %1 a été perdue&#xa0;; reconnectez-vous pour partager.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>Votre partage en pause s’est terminé parce que l’ordinateur s’est mis en veille.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>Votre partage s’est terminé parce que l’ordinateur s’est mis en veille.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 a mis fin à la session, et à votre partage en pause avec elle.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 a mis fin à la session, et à votre partage avec elle.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>Saisissez le code pour vous reconnecter.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 a mis fin à la session.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>Arrêt de votre partage&#xa0;: en attente de son retrait par %1 …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>La connexion à %1 a été interrompue&#xa0;; nouvelle tentative d’arrêt de votre partage …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>La connexion à %1 demande à nouveau le code. Saisissez-le pour y arrêter votre partage.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>Arrêt du partage</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal&#xa0;: arrêt de votre partage dans %1</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 n’a pas encore retiré votre partage. Si vous quittez Lumaportal, il peut y rester jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>La connexion à %1 a été interrompue avant le retrait de votre partage. Si vous quittez Lumaportal, il y restera jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>La connexion à %1 demande à nouveau le code et votre partage y est toujours affiché&#xa0;: il sera retiré dès que le code sera saisi. Si vous quittez Lumaportal, il y restera jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Quitter Lumaportal&#xa0;?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>La connexion à %1 a été interrompue avant le retrait de votre partage. Si vous vous déconnectez, il y restera jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Votre partage est toujours affiché dans %1&#xa0;: il sera retiré dès que le code sera saisi. Si vous vous déconnectez, il y restera jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 n’a pas encore retiré votre partage. Si vous vous déconnectez, il peut y rester jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>Se déconnecter de %1&#xa0;?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>La connexion à %1 a été interrompue pendant votre partage. Si vous quittez Lumaportal, le partage s’arrêtera lorsque %1 mettra fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>La connexion à %1 demande à nouveau le code&#xa0;; votre partage l’attend. Si vous quittez Lumaportal, le partage s’arrêtera lorsque %1 mettra fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>La connexion à %1 a été interrompue pendant votre partage. Si vous vous déconnectez, le partage s’arrêtera lorsque %1 mettra fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>La connexion à %1 demande à nouveau le code&#xa0;; votre partage l’attend. Si vous vous déconnectez, le partage s’arrêtera lorsque %1 mettra fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>Vous n’êtes plus connecté à %1.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 a retiré votre partage.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>La connexion à %1 est rétablie. Si vous vous déconnectez, votre partage s’arrête.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 n’a toujours pas retiré votre partage. Si vous vous déconnectez, il y prend fin lorsque %1 met fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>La connexion à %1 a été interrompue ; nouvelle tentative … La boîte de dialogue du bureau demandera ensuite à nouveau quoi partager.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>La connexion à %1 demande à nouveau le code. Saisissez-le, puis choisissez à nouveau dans la boîte de dialogue du bureau ce que vous partagez.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>L’image de votre partage n’atteint plus %1. %1 peut afficher votre dernière image jusqu’à la fin de la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>L’image de votre partage n’atteint plus %1. Si vous quittez Lumaportal, la dernière image peut y rester jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>L’image de votre partage n’atteint plus %1. Si vous vous déconnectez, la dernière image peut y rester jusqu’à ce que %1 mette fin à la session, d’ici une demi-minute environ.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>Votre partage dans %1 n’a pas démarré&#xa0;: rien n’a été partagé.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>La boîte de dialogue du bureau a été fermée avec la fenêtre&#xa0;: rien n’est partagé dans %1.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>Le service de partage d’écran du bureau ne répond pas&#xa0;: %1 affiche donc votre dernière image. Le partage reprend de lui-même dès qu’il répond à nouveau&#xa0;; Arrêter le partage y met fin.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>Le service de partage d’écran du bureau ne répond pas&#xa0;: %1 n’affiche donc rien de cet ordinateur. Choisissez Partager pour réessayer&#xa0;; si cela se reproduit, fermez la session du bureau et rouvrez-la.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>Partage figé</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal&#xa0;: %1 affiche votre dernière image&#xa0;; le service de partage d’écran du bureau ne répond pas</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>Choisir à nouveau</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>Partage une fenêtre, comme choisi auparavant</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>Partage la fenêtre «&#xa0;%1&#xa0;», comme choisi auparavant</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>Partage votre écran, comme choisi auparavant</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>Le service de partage d’écran du bureau n’a pas répondu&#xa0;: %1 n’a donc rien affiché de cet ordinateur. Il répond de nouveau&#xa0;: choisissez Partager pour réessayer.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>Saisissez le code pour vous reconnecter sans partager.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal&#xa0;: %1 a mis fin à votre partage&#xa0;; saisissez le code pour vous reconnecter</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal&#xa0;: %1 a mis fin à votre partage&#xa0;; reconnexion en cours</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>Le partage a-t-il bien fonctionné pour vous&#xa0;?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>%1 sur 5 étoiles</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Pas maintenant</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>Passer à un autre écran ou une autre fenêtre</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>Choisir ce que vous partagez</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>Écrans</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Fenêtres</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>Aucune fenêtre à partager.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>Aucune fenêtre à choisir. «&#xa0;Partager&#xa0;» affiche tout votre écran.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Écran %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>Écran entier</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>Partagé maintenant</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Plus disponible</translation>
    </message>
</context>
<context>
    <name>UIController</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal&#xa0;: connexion en cours</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal&#xa0;: connexion à %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal&#xa0;: connecté, prêt à partager</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal&#xa0;: connecté à %1, prêt à partager</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal&#xa0;: partage de votre écran</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal&#xa0;: partage de votre écran dans %1</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal&#xa0;: code requis</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal&#xa0;: non connecté</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal&#xa0;: partage du bureau étendu</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal&#xa0;: partage du bureau étendu dans %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal&#xa0;: partage d&apos;une fenêtre</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal&#xa0;: partage d&apos;une fenêtre dans %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal&#xa0;: partage de la fenêtre «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal&#xa0;: partage de la fenêtre «&#xa0;%2&#xa0;» dans %1</translation>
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
        <translation>Aucune nouveauté pour cette version.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>Préparation du commentaire par e-mail, veuillez patienter quelques secondes.</translation>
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
        <translation>La journalisation est activée (niveau&#xa0;: %1). Le fichier journal est enregistré dans %2.</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>Modération - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>Aucune source disponible</translation>
    </message>
</context>
</TS>
