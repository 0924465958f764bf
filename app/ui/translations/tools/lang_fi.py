# Finnish texts of the user interface (every message), keyed by (context, source).
# Terms: see ../glossary/fi.md.
TEXTS = {
 ('AboutView', 'About Lumaportal'): 'Tietoja Lumaportalista',
 ('AboutView', 'Version %1'): 'Versio %1',
 ('AboutView', 'Built on %1'): 'Koottu %1',
 ('AboutView', 'Connected to %1 (%2, version %3)'): 'Yhdistetty kohteeseen %1 (%2, versio %3)',
 ('AboutView', "What's New"): 'Mitä uutta',
 ('AboutView', 'Close'): 'Sulje',
 ('AboutView', 'Settings'): 'Asetukset',
 ('BaseunitList', 'No Base Unit found nearby yet. Type the room name or the address above.'):
     'Lähistöltä ei ole vielä löytynyt Base Unitia. Kirjoita yllä olevaan kenttään huoneen nimi tai osoite.',
 ('BaseunitList', "This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above."):
     'Tämä tietokone ei ole yhteydessä verkkoon, joten Base Unitia ei löydy. Yhdistä neuvotteluhuoneen verkkoon tai kirjoita osoite yllä olevaan kenttään.',
 ('ConnectionErrorText', "The Base Unit cannot be reached. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unitiin ei saada yhteyttä. Tarkista, että tämä tietokone on neuvotteluhuoneen verkossa ja että Base Unit on päällä, ja yritä sitten uudelleen.',
 ('ConnectionErrorText', "The Base Unit did not answer in time. Check that this computer is on the meeting room's network and that the Base Unit is switched on, then try again."):
     'Base Unit ei vastannut ajoissa. Tarkista, että tämä tietokone on neuvotteluhuoneen verkossa ja että Base Unit on päällä, ja yritä sitten uudelleen.',
 ('ConnectionErrorText', 'The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.'):
     'Base Unit hylkäsi yhteyden. Tarkista huoneen näytöllä näkyvä osoite tai odota hetki ja yritä uudelleen.',
 ('ConnectionErrorText', 'No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.'):
     'Tällä nimellä tai osoitteella ei löydy Base Unitia. Tarkista kirjoitusasu tai kirjoita huoneen näytöllä näkyvä osoite.',
 ('ConnectionErrorText', "The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer."):
     'Base Unitin varmenteeseen ei luoteta, joten yhteys katkaistiin. Pyydä IT-tukea asentamaan Base Unitien varmenteiden myöntäjä tähän tietokoneeseen.',
 ('ConnectionErrorText', 'The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.'):
     'Base Unit sulki yhteyden ennen kuin se oli valmis. Yritä uudelleen. Jos ongelma toistuu, käynnistä Base Unit uudelleen.',
 ('ConnectionErrorText', 'The connection to the Base Unit was lost. Check the network, then connect again.'):
     'Yhteys Base Unitiin katkesi. Tarkista verkko ja yhdistä sitten uudelleen.',
 ('ConnectionErrorText', 'The passcode is wrong. Try again.'): 'Pääsykoodi on väärä. Yritä uudelleen.',
 ('ConnectionErrorText', 'The address of this Base Unit is not known on this network. Type the address shown on the room display.'):
     'Tämän Base Unitin osoitetta ei tunneta tässä verkossa. Kirjoita huoneen näytöllä näkyvä osoite.',
 ('ConnectionErrorText', 'This Base Unit does not accept this version of the client. Update the client or the Base Unit.'):
     'Tämä Base Unit ei hyväksy tätä asiakasohjelman versiota. Päivitä asiakasohjelma tai Base Unit.',
 ('ConnectionErrorText', 'This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.'):
     'Tämä Base Unit pyytää pääsykoodia, jota tämä asiakasohjelma ei voi ottaa vastaan; yhdistä toiseen Base Unitiin tai ota yhteyttä IT-tukeen.',
 ('ConnectionErrorText', 'The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.'):
     'Base Unit katkaisi yhteyden (koodi %1). Yritä uudelleen. Jos ongelma toistuu, ota yhteyttä IT-tukeen.',
 ('ConnectionErrorText', 'The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.'):
     'Yhteyden muodostaminen Base Unitiin epäonnistui. Yritä uudelleen. Jos ongelma toistuu, ota yhteyttä IT-tukeen.',
 ('MainView', 'Connecting'): 'Yhdistetään',
 ('MainView', 'Connected'): 'Yhdistetty',
 ('MainView', 'Sharing paused'): 'Jakaminen keskeytetty',
 ('MainView', 'Sharing'): 'Jaetaan',
 ('MainView', 'Passcode needed'): 'Pääsykoodi vaaditaan',
 ('MainView', 'Not connected'): 'Ei yhteyttä',
 ('MainView', 'About'): 'Tietoja',
 ('MainView', 'Connect to a meeting room'): 'Yhdistä neuvotteluhuoneeseen',
 ('MainView', 'Type the room name or the address shown on the room display, or pick a Base Unit below.'):
     'Kirjoita huoneen nimi tai huoneen näytöllä näkyvä osoite, tai valitse Base Unit alta.',
 ('MainView', 'Room name or address'): 'Huoneen nimi tai osoite',
 ('MainView', 'Connect'): 'Yhdistä',
 ('MainView', 'Base Units nearby'): 'Lähellä olevat Base Unitit',
 ('MainView', 'Connecting to %1 ...'): 'Yhdistetään kohteeseen %1...',
 ('MainView', 'Connecting ...'): 'Yhdistetään...',
 ('MainView', 'Cancel'): 'Peruuta',
 ('MainView', 'Sharing is paused'): 'Jakaminen on keskeytetty',
 ('MainView', 'You are sharing your screen'): 'Jaat näyttöäsi',
 ('MainView', 'Connected and ready to share'): 'Yhdistetty ja valmis jakamaan',
 ('MainView', 'Share'): 'Jaa',
 ('MainView', 'Stop'): 'Lopeta jakaminen',
 ('MainView', 'Resume'): 'Jatka',
 ('MainView', 'Pause'): 'Keskeytä',
 ('MainView', 'Switch screen or window'): 'Vaihda näyttöä tai ikkunaa',
 ('MainView', 'Choose a screen or window'): 'Valitse näyttö tai ikkuna',
 ('MainView', 'Show the room display'): 'Katso huoneen näyttöä',
 ('MainView', 'Disconnect'): 'Katkaise yhteys',
 ('MainView', 'You are sharing a window: %1'): 'Jaat ikkunaa: %1',
 ('MainView', 'the meeting room'): 'neuvotteluhuone',
 ('MainView', 'Stop sharing and quit?'): 'Lopetetaanko jakaminen ja ohjelma?',
 ('MainView', 'You are sharing your screen in %1. Quitting Lumaportal stops sharing.'):
     'Jaat näyttöäsi kohteeseen %1. Jos lopetat Lumaportalin, jakaminen päättyy.',
 ('MainView', 'Keep sharing'): 'Jatka jakamista',
 ('MainView', 'Quit'): 'Lopeta',
 ('MainView', 'Lumaportal is still sharing'): 'Lumaportal jakaa yhä',
 ('MainView', 'Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Näyttösi näkyy yhä kohteessa %1. Voit lopettaa jakamisen avaamalla Lumaportalin sen ilmoitusalueen kuvakkeesta.',
 ('MainView', 'Start again?'): 'Käynnistetäänkö uudelleen?',
 ('MainView', 'Lumaportal starts again in the new window size. The connection to %1 ends.'):
     'Lumaportal käynnistyy uudelleen uudessa ikkunakoossa. Yhteys kohteeseen %1 katkeaa.',
 ('MainView', 'Start again'): 'Käynnistä uudelleen',
 ('Notices', 'The sharing quality is poor. Check the network connection.'):
     'Jakamisen laatu on heikko. Tarkista verkkoyhteys.',
 ('Notices', 'The room display is full. Ask someone to stop sharing first.'):
     'Huoneen näyttö on täynnä. Pyydä ensin jotakuta lopettamaan jakaminen.',
 ('Notices', 'No display is attached to the Base Unit.'): 'Base Unitiin ei ole liitetty näyttöä.',
 ('Notices', 'The moderator has started moderation.'): 'Moderaattori aloitti moderoinnin.',
 ('Notices', 'Moderation is on: the moderator decides what is shown.'):
     'Moderointi on käytössä: moderaattori päättää, mitä näytetään.',
 ('Notices', 'Moderation has ended.'): 'Moderointi päättyi.',
 ('Notices', 'Screen recording is not allowed for this application.'):
     'Näytön tallentaminen ei ole sallittu tälle sovellukselle.',
 ('Notices', 'The wired network is in use because the Wi-Fi connection failed.'):
     'Käytössä on kiinteä verkko, koska Wi-Fi-yhteys epäonnistui.',
 ('Notices', 'The Wi-Fi connection changed.'): 'Wi-Fi-yhteys vaihtui.',
 ('Notices', 'Could not join the Wi-Fi network of the Base Unit.'):
     'Base Unitin Wi-Fi-verkkoon ei voitu liittyä.',
 ('Notices', 'The Wi-Fi password is wrong.'): 'Wi-Fi-salasana on väärä.',
 ('Notices', 'Something happened on the Base Unit (code %1).'): 'Base Unitin ilmoitus (koodi %1).',
 ('Notices', 'The power cable is unplugged.'): 'Virtajohto on irrotettu.',
 ('Notices', 'The lid was opened.'): 'Kansi avattiin.',
 ('Notices', 'The computer goes to sleep.'): 'Tietokone siirtyy lepotilaan.',
 ('Notices', 'The computer woke up.'): 'Tietokone heräsi lepotilasta.',
 ('Notices', 'The Base Unit did not answer in time.'): 'Base Unit ei vastannut ajoissa.',
 ('Notices', 'Could not connect'): 'Yhteyttä ei voitu muodostaa',
 ('Notices', 'OK'): 'OK',
 ('Notices', 'Connection lost'): 'Yhteys katkesi',
 ('Notices', 'The connection to the Button was lost.'): 'Yhteys Buttoniin katkesi.',
 ('Notices', 'Too many attempts'): 'Liian monta yritystä',
 ('Notices', 'The passcode was wrong too often. Wait a moment, then connect again.'):
     'Pääsykoodi oli väärin liian monta kertaa. Odota hetki ja yhdistä sitten uudelleen.',
 ('Notices', 'Pair the Button'): 'Pariliitä Button',
 ('Notices', 'Plug the Button into the Base Unit to pair it again.'):
     'Pariliitä Button uudelleen kytkemällä se Base Unitiin.',
 ('Notices', 'Disconnected from the Base Unit.'): 'Yhteys Base Unitiin katkaistiin.',
 ('Notices', 'The Wi-Fi network %1 of the Base Unit needs its password.'):
     'Base Unitin Wi-Fi-verkko %1 vaatii salasanan.',
 ('Notices', 'The Wi-Fi network %1 needs its password.'): 'Wi-Fi-verkko %1 vaatii salasanan.',
 ('Notices', 'A Button is plugged in.'): 'Button on kytketty.',
 ('Notices', 'The Button was removed.'): 'Button irrotettiin.',
 ('Notices', 'The Wi-Fi network of %1 is out of reach.'):
     'Kohteen %1 Wi-Fi-verkko on kantaman ulkopuolella.',
 ('Notices', 'Button problem'): 'Ongelma Buttonissa',
 ('Notices', '%1: %2'): '%1: %2',
 ('Notices', 'The file from the meeting room is downloaded.'): 'Tiedosto neuvotteluhuoneesta on ladattu.',
 ('Notices', 'Close'): 'Sulje',
 ('Notices', 'Open the File'): 'Avaa tiedosto',
 ('Notices', 'The passcode has changed. Enter the new one.'):
     'Pääsykoodi on vaihtunut. Anna uusi pääsykoodi.',
 ('Notices', 'The passcode has expired.'): 'Pääsykoodi on vanhentunut.',
 ('Notices', 'Switch Wi-Fi?'): 'Vaihdetaanko Wi-Fi-verkkoa?',
 ('Notices', "To reach %1 this computer joins the Base Unit's Wi-Fi network."):
     'Jotta kohde %1 voidaan tavoittaa, tämä tietokone liittyy Base Unitin Wi-Fi-verkkoon.',
 ('Notices', 'Cancel'): 'Peruuta',
 ('Notices', 'Switch'): 'Vaihda',
 ('Notices', 'The extended desktop needs a display driver that is not installed.'):
     'Laajennettu työpöytä vaatii näyttöohjaimen, jota ei ole asennettu.',
 ('Notices', 'The shared screen is gone.'): 'Jaettua näyttöä ei enää ole.',
 ('Notices', 'The room display cannot be viewed now: too many people are watching it.'):
     'Huoneen näyttöä ei voi nyt katsoa: liian moni katsoo sitä jo.',
 ('Notices', 'Slide show found: share the slide show window, not the presenter view.'):
     'Diaesitys löytyi: jaa diaesityksen ikkuna, älä esittäjän näkymää.',
 ('Notices', 'Logging'): 'Lokikirjaus',
 ('Notices', 'Did you leave the room?'): 'Lähditkö huoneesta?',
 ('Notices', 'It looks as if you walked away from the meeting room. Disconnect from the Base Unit?'):
     'Näyttää siltä, että olet poistunut neuvotteluhuoneesta. Katkaistaanko yhteys Base Unitiin?',
 ('Notices', 'No, I am here'): 'Ei, olen täällä',
 ('Notices', 'Disconnect'): 'Katkaise yhteys',
 ('Notices', 'Share your meeting?'): 'Jaetaanko kokous?',
 ('Notices', '%1 is in a meeting. Show the meeting on the room display?'):
     'Sovelluksessa %1 on käynnissä kokous. Näytetäänkö kokous huoneen näytöllä?',
 ('Notices', 'Not now'): 'Ei nyt',
 ('Notices', 'Share'): 'Jaa',
 ('Notices', 'This kind of sharing in the meeting application cannot be shown in the room.'):
     'Tällaista kokoussovelluksen jakamista ei voi näyttää huoneessa.',
 ('Notices', 'This window cannot be shared. Choose another window or share your screen.'):
     'Tätä ikkunaa ei voi jakaa. Valitse toinen ikkuna tai jaa näyttösi.',
 ('Notices', 'This window was closed. Choose another window or share your screen.'):
     'Tämä ikkuna suljettiin. Valitse toinen ikkuna tai jaa näyttösi.',
 ('Notices', 'This window was hidden, so it is not shared. Choose another window or share your screen.'):
     'Tämä ikkuna piilotettiin, joten sitä ei jaeta. Valitse toinen ikkuna tai jaa näyttösi.',
 ('Notices', 'This screen is gone. Choose another screen or window.'):
     'Tätä näyttöä ei enää ole. Valitse toinen näyttö tai ikkuna.',
 ('Notices', 'The shared window was closed. Sharing has stopped.'):
     'Jaettu ikkuna suljettiin. Jakaminen päättyi.',
 ('Notices', "Sharing was cancelled in the desktop's dialog."):
     'Jakaminen peruttiin työpöydän valintaikkunassa.',
 ('Notices', 'The desktop stopped the screen share. Sharing has stopped.'):
     'Työpöytä lopetti näytön jakamisen. Jakaminen on lopetettu.',
 ('Notices', 'This desktop does not let Lumaportal capture the screen. Sharing has stopped.'):
     'Tämä työpöytä ei anna Lumaportalin kaapata näyttöä. Jakaminen on lopetettu.',
 ('Notices', 'The shared screen is gone. Sharing has stopped.'):
     'Jaettua näyttöä ei enää ole. Jakaminen päättyi.',
 ('Notices', 'The shared window is minimized. Restore it to show it in the room.'):
     'Jaettu ikkuna on pienennetty. Palauta se, jotta se näkyy huoneessa.',
 ('Notices', 'The room cannot control this computer: the desktop does not allow it.'):
     'Huone ei voi ohjata tätä tietokonetta: työpöytä ei salli sitä.',
 ('PasscodeView', 'Enter the passcode'): 'Anna pääsykoodi',
 ('PasscodeView', 'Type the 4 digits shown on the room display.'):
     'Kirjoita huoneen näytöllä näkyvät 4 numeroa.',
 ('PasscodeView', 'Type the passcode shown on the room display.'):
     'Kirjoita huoneen näytöllä näkyvä pääsykoodi.',
 ('PasscodeView', 'Cancel'): 'Peruuta',
 ('PasscodeView', 'Connect'): 'Yhdistä',
 ('PeripheralPanel', 'In use'): 'Käytössä',
 ('PeripheralPanel', 'Muted'): 'Mykistetty',
 ('PeripheralPanel', "In use by the room's host"): 'Isännän käytössä',
 ('PeripheralPanel', 'Not in use'): 'Ei käytössä',
 ('PeripheralPanel', 'Room devices'): 'Huoneen laitteet',
 ('PeripheralPanel', 'Camera'): 'Kamera',
 ('PeripheralPanel', 'Speaker'): 'Kaiutin',
 ('PeripheralPanel', 'Microphone'): 'Mikrofoni',
 ('PeripheralPanel', 'Claim host'): 'Ryhdy isännäksi',
 ('QObject', 'Error'): 'Virhe',
 ('RoomDisplayWindow', 'Room Display'): 'Huoneen näyttö',
 ('SettingsView', 'Settings'): 'Asetukset',
 ('SettingsView', 'Send anonymous usage statistics'): 'Lähetä nimettömiä käyttötilastoja',
 ('SettingsView', 'Connect automatically to the room I am in'):
     'Yhdistä automaattisesti huoneeseen, jossa olen',
 ('SettingsView', 'Show the meetings of all my calendar accounts'): 'Näytä kaikkien kalenteritilieni kokoukset',
 ('SettingsView', 'Moderate the room display'): 'Moderoi huoneen näyttöä',
 ('SettingsView', 'Meeting layout on the room display'): 'Kokouksen asettelu huoneen näytöllä',
 ('SettingsView', 'Side by side'): 'Rinnakkain',
 ('SettingsView', 'Picture in picture'): 'Kuva kuvassa',
 ('SettingsView', 'Window size (the client starts again)'): 'Ikkunan koko (ohjelma käynnistyy uudelleen)',
 ('SettingsView', 'Large'): 'Suuri',
 ('SettingsView', 'Small'): 'Pieni',
 ('SettingsView', 'Close'): 'Sulje',
 ('SettingsView', 'The new window size shows when the client starts the next time.'):
     'Uusi ikkunakoko tulee käyttöön, kun ohjelma käynnistetään seuraavan kerran.',
 ('SmartRatingWindow', 'How well did sharing work for you?'): 'Kuinka hyvin jakaminen toimi?',
 ('SmartRatingWindow', '%1 of 5 stars'): 'Tähtiä: %1/5',
 ('SmartRatingWindow', 'Not now'): 'Ei nyt',
 ('SourcePicker', 'Switch to another screen or window'): 'Vaihda toiseen näyttöön tai ikkunaan',
 ('SourcePicker', 'Choose what to share'): 'Valitse, mitä jaetaan',
 ('SourcePicker', 'Screens'): 'Näytöt',
 ('SourcePicker', 'Windows'): 'Ikkunat',
 ('SourcePicker', 'No window to share.'): 'Ei jaettavia ikkunoita.',
 ('SourcePicker', 'Cancel'): 'Peruuta',
 ('SourcePicker', 'There is no window to choose. Share shows your whole screen.'):
     'Valittavia ikkunoita ei ole. Jaa-painike näyttää koko näyttösi.',
 ('UIController', 'About'): 'Tietoja',
 ('UIController', 'Quit'): 'Lopeta',
 ('UIController', 'Lumaportal: connecting'): 'Lumaportal: yhdistetään',
 ('UIController', 'Lumaportal: connecting to %1'): 'Lumaportal: yhdistetään kohteeseen %1',
 ('UIController', 'Lumaportal: connected, ready to share'): 'Lumaportal: yhdistetty, valmis jakamaan',
 ('UIController', 'Lumaportal: connected to %1, ready to share'):
     'Lumaportal: yhdistetty kohteeseen %1, valmis jakamaan',
 ('UIController', 'Lumaportal: sharing your screen'): 'Lumaportal: jaat näyttöäsi',
 ('UIController', 'Lumaportal: sharing your screen in %1'): 'Lumaportal: jaat näyttöäsi kohteeseen %1',
 ('UIController', 'Lumaportal: passcode needed'): 'Lumaportal: pääsykoodi vaaditaan',
 ('UIController', 'Lumaportal: not connected'): 'Lumaportal: ei yhteyttä',
 ('UserDialog', 'OK'): 'OK',
 ('WhatsNewList', 'No news for this version.'): 'Tässä versiossa ei ole uutuuksia.',
 ('main', 'Preparing EMail Feedback, please hold on for few seconds.'):
     'Palautesähköpostia valmistellaan, odota muutama sekunti.',
 ('main', 'OK'): 'OK',
 ('message shown at application startup', 'Logging is enabled (level: %1). Log file is saved to %2.'):
     'Lokikirjaus on käytössä (taso: %1). Lokitiedosto tallennetaan kohteeseen %2.',
 ('moderation', 'Moderation - '): 'Moderointi - ',
 ('moderation', 'No source available'): 'Lähdettä ei ole saatavilla',
 ('MainView', 'Sharing in %1 is paused. Quitting Lumaportal ends it.'):
     'Jakaminen kohteeseen %1 on keskeytetty. Jos lopetat Lumaportalin, jakaminen päättyy.',
 ('PasscodeView', 'Meeting room: %1'):
     'Neuvotteluhuone: %1',
 ('SourcePicker', 'Screen %1'):
     'Näyttö %1',
 ('SourcePicker', 'Whole screen'):
     'Koko näyttö',
 ('SourcePicker', 'Shared now'):
     'Jaetaan nyt',
 ('SourcePicker', 'Gone'): 'Ei enää saatavilla',
 ('MainView', 'You are sharing the extended desktop, the screen to the right of yours'):
     'Jaat laajennettua työpöytää, näyttöäsi oikealla puolella olevaa näyttöä',
 ('Notices', 'The extended desktop could not be added, so your screen is shared.'):
     'Laajennettua työpöytää ei voitu lisätä, joten näyttösi jaetaan.',
 ('Notices', 'The extended desktop could not be added. The room goes on showing your screen.'):
     'Laajennettua työpöytää ei voitu lisätä. Huone näyttää edelleen näyttösi.',
 ('Notices', 'The extended desktop is off. The room shows your screen again.'):
     'Laajennettu työpöytä on pois päältä. Huone näyttää taas näyttösi.',
 ('Notices', 'The extended desktop is off. The room shows your screen again when you resume.'):
     'Laajennettu työpöytä on pois päältä. Huone näyttää taas näyttösi, kun jatkat.',
 ('Notices', 'The extended desktop is not available: this display cannot be made larger for a second screen.'):
     'Laajennettu työpöytä ei ole käytettävissä: tätä näyttöä ei voi suurentaa toista näyttöä varten.',
 ('Notices', 'The extended desktop is not available on this Wayland desktop.'):
     'Laajennettu työpöytä ei ole käytettävissä tällä Wayland-työpöydällä.',
 ('Notices', 'The extended desktop is not available on this computer.'):
     'Laajennettu työpöytä ei ole käytettävissä tässä tietokoneessa.',
 ('UIController', 'Lumaportal: sharing the extended desktop'):
     'Lumaportal: jaat laajennettua työpöytää',
 ('UIController', 'Lumaportal: sharing the extended desktop in %1'):
     'Lumaportal: jaat laajennettua työpöytää kohteeseen %1',
 ('MainView', "Waiting for the desktop's dialog: choose what to share there."):
     'Odotetaan työpöydän valintaikkunaa: valitse siinä, mitä jaat.',
 ('MainView', 'You are sharing a window'):
     'Jaat ikkunaa',
 ('Notices', "Remote control was not allowed in the desktop's dialog"):
     'Etäohjausta ei sallittu työpöydän valintaikkunassa',
 ('MainView', 'This desktop shares whole screens only, not a single window.'):
     'Tämä työpöytä jakaa vain kokonaisia näyttöjä, ei yksittäistä ikkunaa.',
 ('MainView', 'Sharing the window "%2" in %1 is paused. Quitting Lumaportal ends it.'):
     'Ikkunan ”%2” jakaminen kohteeseen %1 on keskeytetty. Jos lopetat Lumaportalin, jakaminen päättyy.',
 ('MainView', 'You are sharing the window "%2" in %1. Quitting Lumaportal stops sharing.'):
     'Jaat ikkunaa ”%2” kohteeseen %1. Jos lopetat Lumaportalin, jakaminen päättyy.',
 ('MainView', 'Sharing a window in %1 is paused. Quitting Lumaportal ends it.'):
     'Ikkunan jakaminen kohteeseen %1 on keskeytetty. Jos lopetat Lumaportalin, jakaminen päättyy.',
 ('MainView', 'You are sharing a window in %1. Quitting Lumaportal stops sharing.'):
     'Jaat ikkunaa kohteeseen %1. Jos lopetat Lumaportalin, jakaminen päättyy.',
 ('MainView', 'Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.'):
     'Laajennetun työpöydän jakaminen kohteeseen %1 on keskeytetty. Jos lopetat Lumaportalin, jakaminen päättyy.',
 ('MainView', 'You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.'):
     'Jaat laajennettua työpöytää kohteeseen %1. Jos lopetat Lumaportalin, jakaminen päättyy.',
 ('MainView', 'The window "%2" is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Ikkuna ”%2” näkyy yhä kohteessa %1. Voit lopettaa jakamisen avaamalla Lumaportalin sen ilmoitusalueen kuvakkeesta.',
 ('MainView', 'A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Ikkuna näkyy yhä kohteessa %1. Voit lopettaa jakamisen avaamalla Lumaportalin sen ilmoitusalueen kuvakkeesta.',
 ('MainView', 'The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.'):
     'Laajennettu työpöytä näkyy yhä kohteessa %1. Voit lopettaa jakamisen avaamalla Lumaportalin sen ilmoitusalueen kuvakkeesta.',
 ('UIController', 'Lumaportal: sharing a window'):
     'Lumaportal: jaat ikkunaa',
 ('UIController', 'Lumaportal: sharing a window in %1'):
     'Lumaportal: jaat ikkunaa kohteeseen %1',
 ('UIController', 'Lumaportal: sharing the window "%1"'):
     'Lumaportal: jaat ikkunaa ”%1”',
 ('UIController', 'Lumaportal: sharing the window "%2" in %1'):
     'Lumaportal: jaat ikkunaa ”%2” kohteeseen %1',
 ('ShareRefusalText', 'The room did not show your share: "%1".'):
     'Huone ei näyttänyt jakoasi: ”%1”.',
 ('ShareRefusalText', 'The room did not show your share, for a reason this version of Lumaportal does not know (code %1).'):
     'Huone ei näyttänyt jakoasi syystä, jota tämä Lumaportal-versio ei tunne (koodi %1).',
 ('Notices', 'The file from the meeting room could not be saved in %1.'):
     'Neuvotteluhuoneen tiedostoa ei voitu tallentaa kansioon %1.',
 ('ShareStatus', 'Sharing ended'):
     'Jakaminen päättyi',
 ('ShareStatus', 'Starting to share …'):
     'Jakaminen alkaa …',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again …'):
     'Yhteys kohteeseen %1 katkesi; yritetään uudelleen …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to go on sharing.'):
     'Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen. Anna se, niin jakaminen jatkuu.',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stay connected.'):
     'Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen. Anna se, niin yhteys säilyy.',
 ('ShareStatus', 'Reconnecting'):
     'Yhdistetään uudelleen',
 ('ShareStatus', 'Lumaportal: connected to %1, starting to share'):
     'Lumaportal: yhdistetty kohteeseen %1, jakaminen alkaa',
 ('ShareStatus', 'Lumaportal: connected to %1; the room did not show your share'):
     'Lumaportal: yhdistetty kohteeseen %1; huone ei näyttänyt jakoasi',
 ('ShareStatus', 'Lumaportal: connected to %1; your share ended'):
     'Lumaportal: yhdistetty kohteeseen %1; jakosi päättyi',
 ('ShareStatus', 'Lumaportal: sharing in %1 is paused'):
     'Lumaportal: jakaminen kohteeseen %1 on keskeytetty',
 ('ShareStatus', 'Lumaportal: the connection to %1 was interrupted; trying again'):
     'Lumaportal: yhteys kohteeseen %1 katkesi; yritetään uudelleen',
 ('ShareStatus', 'Lumaportal: %1 asks for its passcode again'):
     'Lumaportal: yhteys kohteeseen %1 pyytää pääsykoodia uudelleen',
 ('ShareStatus', 'Your share in %1 is starting. Quitting Lumaportal ends it.'):
     'Jakosi kohteeseen %1 on alkamassa. Jos lopetat Lumaportalin, se päättyy.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Yhteys kohteeseen %1 katkesi jakamisen aikana. Jos lopetat Lumaportalin, jakaminen päättyy, kun %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.'):
     'Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen; jakosi odottaa sitä. Jos lopetat Lumaportalin, jakaminen päättyy, kun %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', 'Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.'):
     'Jakaminen kohteeseen %1 on keskeytetty. Voit jatkaa tai lopettaa sen avaamalla Lumaportalin sen ilmoitusalueen kuvakkeesta.',
 ('ShareStatus', 'Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.'):
     'Jakosi kohteeseen %1 on alkamassa. Voit lopettaa sen avaamalla Lumaportalin sen ilmoitusalueen kuvakkeesta.',
 ('ShareStatus', 'The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.'):
     'Yhteys kohteeseen %1 katkesi; Lumaportal yrittää uudelleen. Avaa se sen ilmoitusalueen kuvakkeesta.',
 ('ShareStatus', '%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.'):
     'Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen. Jatka jakamista avaamalla Lumaportal sen ilmoitusalueen kuvakkeesta ja antamalla koodi.',
 ('ShareStatus', 'The room took your paused share off its display.'):
     'Huone poisti keskeytetyn jakosi näytöltään.',
 ('ShareStatus', 'The room took your share off its display.'):
     'Huone poisti jakosi näytöltään.',
 ('ShareStatus', 'The room took your paused share off its display: "%1".'):
     'Huone poisti keskeytetyn jakosi näytöltään: ”%1”.',
 ('ShareStatus', 'The room took your share off its display: "%1".'):
     'Huone poisti jakosi näytöltään: ”%1”.',
 ('ShareStatus', 'The connection to %1 was lost, and your paused share ended.'):
     'Yhteys kohteeseen %1 menetettiin, ja keskeytetty jakosi päättyi.',
 ('ShareStatus', 'The connection to %1 was lost, and your share ended.'):
     'Yhteys kohteeseen %1 menetettiin, ja jakosi päättyi.',
 ('ShareStatus', 'Your paused share ended because the screen was locked.'):
     'Keskeytetty jakosi päättyi, koska näyttö lukittiin.',
 ('ShareStatus', 'Your share ended because the screen was locked.'):
     'Jakosi päättyi, koska näyttö lukittiin.',
 ('ShareStatus', 'Your paused share ended: its picture could no longer reach %1.'):
     'Keskeytetty jakosi päättyi: sen kuva ei enää päässyt kohteeseen %1.',
 ('ShareStatus', 'Your share ended: its picture could no longer reach %1.'):
     'Jakosi päättyi: sen kuva ei enää päässyt kohteeseen %1.',
 ('ShareStatus', 'Your paused share ended because the desktop switched away from yours.'):
     'Keskeytetty jakosi päättyi, koska työpöytä vaihtui pois omastasi.',
 ('ShareStatus', 'Your share ended because the desktop switched away from yours.'):
     'Jakosi päättyi, koska työpöytä vaihtui pois omastasi.',
 ('ShareStatus', 'Your paused share ended.'):
     'Keskeytetty jakosi päättyi.',
 ('ShareStatus', 'Your share ended.'):
     'Jakosi päättyi.',
 ('ShareStatus', 'The shared window is minimized. Restore it; the room shows it again when you resume.'):
     'Jaettu ikkuna on pienennetty. Palauta se; huone näyttää sen taas, kun jatkat.',
 ('ShareRefusalText', 'The room did not show your share.'):
     'Huone ei näyttänyt jakoasi.',
 ('ShareRefusalText', 'Your share did not start: its picture could not reach %1.'):
     'Jakosi ei alkanut: sen kuva ei päässyt kohteeseen %1.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your share ended. Check the network, then connect again.'):
     'Yhteys kohteeseen %1 menetettiin, ja jakosi päättyi. Tarkista verkko ja yhdistä sitten uudelleen.',
 ('ConnectionErrorText', 'The connection to %1 was lost, and your paused share ended. Check the network, then connect again.'):
     'Yhteys kohteeseen %1 menetettiin, ja keskeytetty jakosi päättyi. Tarkista verkko ja yhdistä sitten uudelleen.',
 ('QObject', 'Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).'):
     'Lumaportal ei voi käynnistyä: se ei voi pitää lukitustaan ja paikallisia yhteyksiään omassa yksityisessä kansiossasi (%1).',

 ('ShareStatus', 'Your share ended because the computer went to sleep.'):
     'Jakosi päättyi, koska tietokone siirtyi lepotilaan.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep.'):
     'Keskeytetty jakosi päättyi, koska tietokone siirtyi lepotilaan.',
 ('ShareStatus', 'Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Jakosi päättyi, koska tietokone siirtyi lepotilaan. Sen jälkeen yhteys kohteeseen %1 menetettiin; yhdistä uudelleen jakaaksesi.',
 ('ShareStatus', 'Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.'):
     'Keskeytetty jakosi päättyi, koska tietokone siirtyi lepotilaan. Sen jälkeen yhteys kohteeseen %1 menetettiin; yhdistä uudelleen jakaaksesi.',

 ('ShareStatus', '%1 ended the session, and your share with it.'):
     '%1 päätti istunnon, ja samalla jakosi päättyi.',
 ('ShareStatus', '%1 ended the session, and your paused share with it.'):
     '%1 päätti istunnon, ja samalla keskeytetty jakosi päättyi.',
 ('ShareStatus', 'Enter the passcode to connect again.'):
     'Anna pääsykoodi, niin yhteys muodostetaan uudelleen.',
 ('ConnectionErrorText', 'The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.'):
     'Pääsykoodia ei annettu ajoissa, joten yhteys katkaistiin. Muodosta yhteys uudelleen ja anna huoneen näytöllä näkyvä pääsykoodi.',
 ('ShareStatus', '%1 ended the session.'): '%1 päätti istunnon.',
 ('ShareStatus', 'Stopping your share: waiting for %1 to take it back …'):
     'Jakoa lopetetaan: odotetaan, että %1 poistaa sen näytöltään …',
 ('ShareStatus', 'Stopping the share'):
     'Jakoa lopetetaan',
 ('ShareStatus', 'Lumaportal: stopping your share in %1'):
     'Lumaportal: jakoasi kohteeseen %1 lopetetaan',
 ('ShareStatus', 'The connection to %1 was interrupted; trying again to stop your share …'):
     'Yhteys kohteeseen %1 katkesi; yritetään uudelleen lopettaa jakosi …',
 ('ShareStatus', '%1 asks for its passcode again. Enter it to stop your share there.'):
     'Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen. Anna se, niin jakosi siellä päättyy.',
 ('ShareStatus', '%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.'):
     '%1 ei ole vielä poistanut jakoasi näytöltään. Jos lopetat Lumaportalin, se voi jäädä sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Yhteys kohteeseen %1 katkesi, ennen kuin jakosi poistettiin näytöltä. Jos lopetat Lumaportalin, se jää sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', '%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.'):
     'Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen, ja jakosi on yhä siellä: se poistetaan, kun pääsykoodi on annettu. Jos lopetat Lumaportalin, se jää sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', 'Quit Lumaportal?'):
     'Lopetetaanko Lumaportal?',
 ('ShareStatus', 'The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Yhteys kohteeseen %1 katkesi, ennen kuin jakosi poistettiin näytöltä. Jos katkaiset yhteyden, se jää sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', '%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.'):
     'Jakosi on yhä näkyvissä kohteessa %1: se poistetaan, kun pääsykoodi on annettu. Jos katkaiset yhteyden, se jää sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', 'The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Yhteys kohteeseen %1 katkesi jakamisen aikana. Jos katkaiset yhteyden, jakaminen päättyy, kun %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', '%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.'):
     'Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen; jakosi odottaa sitä. Jos katkaiset yhteyden, jakaminen päättyy, kun %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', '%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.'):
     '%1 ei ole vielä poistanut jakoasi näytöltään. Jos katkaiset yhteyden, se voi jäädä sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', '%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.'):
     '%1 ei ole vieläkään poistanut jakoasi näytöltään. Jos katkaiset yhteyden, jako päättyy siellä, kun %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', 'Disconnect from %1?'):
     'Katkaistaanko yhteys kohteeseen %1?',
 ('ShareStatus', '%1 has taken your share back.'):
     '%1 on poistanut jakosi näytöltään.',
 ('ShareStatus', 'You are no longer connected to %1.'):
     'Et ole enää yhteydessä kohteeseen %1.',
 ('ShareStatus', 'The connection to %1 is back. Disconnecting stops your share.'):
     'Yhteys kohteeseen %1 on palannut. Jos katkaiset yhteyden, jakosi päättyy.',
 ('Notices', "The desktop's screen-sharing service did not answer. Share to try again."):
     'Työpöydän näytönjakopalvelu ei vastannut. Yritä uudelleen valitsemalla Jaa.',
 ('Notices', "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."):
     'Työpöydän valintaikkunasta ei valittu mitään viiteen minuuttiin, joten se suljettiin. Valitse uudelleen valitsemalla Jaa.',
 ('ShareStatus', "The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what to share."):
     'Yhteys kohteeseen %1 katkesi; yritetään uudelleen … Sen jälkeen työpöydän valintaikkuna kysyy uudelleen, mitä jaetaan.',
 ('ShareStatus', "%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share."):
     '%1 pyytää pääsykoodiaan uudelleen. Anna se ja valitse sitten työpöydän valintaikkunasta uudelleen, mitä jaetaan.',
 ('ShareStatus', "Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute."):
     'Jakosi kuva ei enää tavoita kohdetta %1. %1 voi näyttää viimeistä kuvaasi, kunnes istunto päättyy, noin puolen minuutin kuluessa.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute."):
     'Jakosi kuva ei enää tavoita kohdetta %1. Jos lopetat Lumaportalin, viimeinen kuva voi jäädä sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', "Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute."):
     'Jakosi kuva ei enää tavoita kohdetta %1. Jos katkaiset yhteyden, viimeinen kuva voi jäädä sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.',
 ('ShareStatus', 'Your share in %1 did not start: nothing was shared.'):
     'Jakosi kohteeseen %1 ei alkanut: mitään ei jaettu.',
 ('ShareStatus', "The desktop's dialog was closed with the window: nothing is shared in %1."):
     'Työpöydän valintaikkuna suljettiin ikkunan mukana: kohteeseen %1 ei jaeta mitään.',
 ('ShareStatus', 'Choose again'):
     'Valitse uudelleen',
 ('ShareStatus', 'Shares your screen, as chosen before'):
     'Jakaa näyttösi, kuten aiemmin valitsit',
 ('ShareStatus', 'Shares a window, as chosen before'):
     'Jakaa ikkunan, kuten aiemmin valitsit',
 ('ShareStatus', 'Shares the window "%1", as chosen before'):
     'Jakaa ikkunan ”%1”, kuten aiemmin valitsit',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share."):
     'Työpöydän näytönjakopalvelu ei vastaa, joten %1 näyttää viimeisen kuvasi. Jakaminen jatkuu itsestään, kun palvelu vastaa taas; Lopeta jakaminen päättää sen.',
 ('ShareStatus', "The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in."):
     'Työpöydän näytönjakopalvelu ei vastaa, joten %1 ei näytä mitään tästä tietokoneesta. Yritä uudelleen valitsemalla Jaa; jos tämä toistuu, kirjaudu ulos työpöydältä ja takaisin sisään.',
 ('ShareStatus', 'Sharing stalled'):
     'Jakaminen pysähtynyt',
 ('ShareStatus', "Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering"):
     'Lumaportal: %1 näyttää viimeisen kuvasi; työpöydän näytönjakopalvelu ei vastaa',
 ('ShareStatus', "The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again."):
     'Työpöydän näytönjakopalvelu ei vastannut, joten %1 ei näyttänyt mitään tästä tietokoneesta. Se vastaa taas: yritä uudelleen valitsemalla Jaa.',
 ('ShareStatus', 'Enter the passcode to connect again without sharing.'):
     'Anna pääsykoodi, niin yhteys muodostetaan uudelleen ilman jakamista.',
 ('ShareStatus', 'Lumaportal: %1 ended your share; enter the passcode to connect again'):
     'Lumaportal: %1 päätti jakosi; anna pääsykoodi, niin yhteys muodostetaan uudelleen',
 ('ShareStatus', 'Lumaportal: %1 ended your share; connecting again'):
     'Lumaportal: %1 päätti jakosi; yhdistetään uudelleen',
}
