<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi" sourcelanguage="en">
<context>
    <name>AboutView</name>
    <message>
        <source>About Lumaportal</source>
        <translation>Tietoja Lumaportalista</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versio %1</translation>
    </message>
    <message>
        <source>Built on %1</source>
        <translation>Koottu %1</translation>
    </message>
    <message>
        <source>Connected to %1 (%2, version %3)</source>
        <translation>Yhdistetty kohteeseen %1 (%2, versio %3)</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Mitä uutta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Asetukset</translation>
    </message>
</context>
<context>
    <name>BaseunitList</name>
    <message>
        <source>No Base Unit found nearby yet. Type the room name or the address above.</source>
        <translation>Lähistöltä ei ole vielä löytynyt Base Unitia. Kirjoita yllä olevaan kenttään huoneen nimi tai osoite.</translation>
    </message>
    <message>
        <source>This computer is not on a network, so no Base Unit can be found. Connect to the meeting room&apos;s network, or type the address above.</source>
        <translation>Tämä tietokone ei ole yhteydessä verkkoon, joten Base Unitia ei löydy. Yhdistä neuvotteluhuoneen verkkoon tai kirjoita osoite yllä olevaan kenttään.</translation>
    </message>
</context>
<context>
    <name>ConnectionErrorText</name>
    <message>
        <source>The Base Unit cannot be reached. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unitiin ei saada yhteyttä. Tarkista, että tämä tietokone on neuvotteluhuoneen verkossa ja että Base Unit on päällä, ja yritä sitten uudelleen.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time. Check that this computer is on the meeting room&apos;s network and that the Base Unit is switched on, then try again.</source>
        <translation>Base Unit ei vastannut ajoissa. Tarkista, että tämä tietokone on neuvotteluhuoneen verkossa ja että Base Unit on päällä, ja yritä sitten uudelleen.</translation>
    </message>
    <message>
        <source>The Base Unit refused the connection. Check the address shown on the room display, or wait a moment and try again.</source>
        <translation>Base Unit hylkäsi yhteyden. Tarkista huoneen näytöllä näkyvä osoite tai odota hetki ja yritä uudelleen.</translation>
    </message>
    <message>
        <source>No Base Unit has this name or address. Check the spelling, or type the address shown on the room display.</source>
        <translation>Tällä nimellä tai osoitteella ei löydy Base Unitia. Tarkista kirjoitusasu tai kirjoita huoneen näytöllä näkyvä osoite.</translation>
    </message>
    <message>
        <source>The Base Unit&apos;s certificate is not trusted, so the connection was stopped. Ask your IT administrator to install the certificate authority of your Base Units on this computer.</source>
        <translation>Base Unitin varmenteeseen ei luoteta, joten yhteys katkaistiin. Pyydä IT-tukea asentamaan Base Unitien varmenteiden myöntäjä tähän tietokoneeseen.</translation>
    </message>
    <message>
        <source>The Base Unit closed the connection before it was ready. Try again; if it keeps happening, restart the Base Unit.</source>
        <translation>Base Unit sulki yhteyden ennen kuin se oli valmis. Yritä uudelleen. Jos ongelma toistuu, käynnistä Base Unit uudelleen.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit was lost. Check the network, then connect again.</source>
        <translation>Yhteys Base Unitiin katkesi. Tarkista verkko ja yhdistä sitten uudelleen.</translation>
    </message>
    <message>
        <source>The passcode is wrong. Try again.</source>
        <translation>Pääsykoodi on väärä. Yritä uudelleen.</translation>
    </message>
    <message>
        <source>The address of this Base Unit is not known on this network. Type the address shown on the room display.</source>
        <translation>Tämän Base Unitin osoitetta ei tunneta tässä verkossa. Kirjoita huoneen näytöllä näkyvä osoite.</translation>
    </message>
    <message>
        <source>This Base Unit does not accept this version of the client. Update the client or the Base Unit.</source>
        <translation>Tämä Base Unit ei hyväksy tätä asiakasohjelman versiota. Päivitä asiakasohjelma tai Base Unit.</translation>
    </message>
    <message>
        <source>The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Base Unit katkaisi yhteyden (koodi %1). Yritä uudelleen. Jos ongelma toistuu, ota yhteyttä IT-tukeen.</translation>
    </message>
    <message>
        <source>The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.</source>
        <translation>Yhteyden muodostaminen Base Unitiin epäonnistui. Yritä uudelleen. Jos ongelma toistuu, ota yhteyttä IT-tukeen.</translation>
    </message>
    <message>
        <source>This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base Unit or ask your IT administrator.</source>
        <translation>Tämä Base Unit pyytää pääsykoodia, jota tämä asiakasohjelma ei voi ottaa vastaan; yhdistä toiseen Base Unitiin tai ota yhteyttä IT-tukeen.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended. Check the network, then connect again.</source>
        <translation>Yhteys kohteeseen %1 menetettiin, ja keskeytetty jakosi päättyi. Tarkista verkko ja yhdistä sitten uudelleen.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended. Check the network, then connect again.</source>
        <translation>Yhteys kohteeseen %1 menetettiin, ja jakosi päättyi. Tarkista verkko ja yhdistä sitten uudelleen.</translation>
    </message>
    <message>
        <source>The passcode was not entered in time, so the connection was stopped. Connect again and enter the passcode shown on the room display.</source>
        <translation>Pääsykoodia ei annettu ajoissa, joten yhteys katkaistiin. Muodosta yhteys uudelleen ja anna huoneen näytöllä näkyvä pääsykoodi.</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Connecting</source>
        <translation>Yhdistetään</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Yhdistetty</translation>
    </message>
    <message>
        <source>Sharing paused</source>
        <translation>Jakaminen keskeytetty</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Jaetaan</translation>
    </message>
    <message>
        <source>Passcode needed</source>
        <translation>Pääsykoodi vaaditaan</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Ei yhteyttä</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Tietoja</translation>
    </message>
    <message>
        <source>Connect to a meeting room</source>
        <translation>Yhdistä neuvotteluhuoneeseen</translation>
    </message>
    <message>
        <source>Type the room name or the address shown on the room display, or pick a Base Unit below.</source>
        <translation>Kirjoita huoneen nimi tai huoneen näytöllä näkyvä osoite, tai valitse Base Unit alta.</translation>
    </message>
    <message>
        <source>Room name or address</source>
        <translation>Huoneen nimi tai osoite</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Yhdistä</translation>
    </message>
    <message>
        <source>Base Units nearby</source>
        <translation>Lähellä olevat Base Unitit</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Yhdistetään kohteeseen %1...</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Yhdistetään...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Sharing is paused</source>
        <translation>Jakaminen on keskeytetty</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Jaat näyttöäsi</translation>
    </message>
    <message>
        <source>Connected and ready to share</source>
        <translation>Yhdistetty ja valmis jakamaan</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Jaa</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Lopeta jakaminen</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Jatka</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Keskeytä</translation>
    </message>
    <message>
        <source>Switch screen or window</source>
        <translation>Vaihda näyttöä tai ikkunaa</translation>
    </message>
    <message>
        <source>Choose a screen or window</source>
        <translation>Valitse näyttö tai ikkuna</translation>
    </message>
    <message>
        <source>Show the room display</source>
        <translation>Katso huoneen näyttöä</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Katkaise yhteys</translation>
    </message>
    <message>
        <source>You are sharing a window: %1</source>
        <translation>Jaat ikkunaa: %1</translation>
    </message>
    <message>
        <source>the meeting room</source>
        <translation>neuvotteluhuone</translation>
    </message>
    <message>
        <source>Stop sharing and quit?</source>
        <translation>Lopetetaanko jakaminen ja ohjelma?</translation>
    </message>
    <message>
        <source>You are sharing your screen in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Jaat näyttöäsi kohteeseen %1. Jos lopetat Lumaportalin, jakaminen päättyy.</translation>
    </message>
    <message>
        <source>Keep sharing</source>
        <translation>Jatka jakamista</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Lopeta</translation>
    </message>
    <message>
        <source>Lumaportal is still sharing</source>
        <translation>Lumaportal jakaa yhä</translation>
    </message>
    <message>
        <source>Your screen is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Näyttösi näkyy yhä kohteessa %1. Voit lopettaa jakamisen avaamalla Lumaportalin sen ilmoitusalueen kuvakkeesta.</translation>
    </message>
    <message>
        <source>Start again?</source>
        <translation>Käynnistetäänkö uudelleen?</translation>
    </message>
    <message>
        <source>Lumaportal starts again in the new window size. The connection to %1 ends.</source>
        <translation>Lumaportal käynnistyy uudelleen uudessa ikkunakoossa. Yhteys kohteeseen %1 katkeaa.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Käynnistä uudelleen</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Jakaminen kohteeseen %1 on keskeytetty. Jos lopetat Lumaportalin, jakaminen päättyy.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop, the screen to the right of yours</source>
        <translation>Jaat laajennettua työpöytää, näyttöäsi oikealla puolella olevaa näyttöä</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s dialog: choose what to share there.</source>
        <translation>Odotetaan työpöydän valintaikkunaa: valitse siinä, mitä jaat.</translation>
    </message>
    <message>
        <source>You are sharing a window</source>
        <translation>Jaat ikkunaa</translation>
    </message>
    <message>
        <source>This desktop shares whole screens only, not a single window.</source>
        <translation>Tämä työpöytä jakaa vain kokonaisia näyttöjä, ei yksittäistä ikkunaa.</translation>
    </message>
    <message>
        <source>Sharing the window &quot;%2&quot; in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Ikkunan ”%2” jakaminen kohteeseen %1 on keskeytetty. Jos lopetat Lumaportalin, jakaminen päättyy.</translation>
    </message>
    <message>
        <source>You are sharing the window &quot;%2&quot; in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Jaat ikkunaa ”%2” kohteeseen %1. Jos lopetat Lumaportalin, jakaminen päättyy.</translation>
    </message>
    <message>
        <source>Sharing a window in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Ikkunan jakaminen kohteeseen %1 on keskeytetty. Jos lopetat Lumaportalin, jakaminen päättyy.</translation>
    </message>
    <message>
        <source>You are sharing a window in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Jaat ikkunaa kohteeseen %1. Jos lopetat Lumaportalin, jakaminen päättyy.</translation>
    </message>
    <message>
        <source>Sharing the extended desktop in %1 is paused. Quitting Lumaportal ends it.</source>
        <translation>Laajennetun työpöydän jakaminen kohteeseen %1 on keskeytetty. Jos lopetat Lumaportalin, jakaminen päättyy.</translation>
    </message>
    <message>
        <source>You are sharing the extended desktop in %1. Quitting Lumaportal stops sharing.</source>
        <translation>Jaat laajennettua työpöytää kohteeseen %1. Jos lopetat Lumaportalin, jakaminen päättyy.</translation>
    </message>
    <message>
        <source>The window &quot;%2&quot; is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Ikkuna ”%2” näkyy yhä kohteessa %1. Voit lopettaa jakamisen avaamalla Lumaportalin sen ilmoitusalueen kuvakkeesta.</translation>
    </message>
    <message>
        <source>A window is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Ikkuna näkyy yhä kohteessa %1. Voit lopettaa jakamisen avaamalla Lumaportalin sen ilmoitusalueen kuvakkeesta.</translation>
    </message>
    <message>
        <source>The extended desktop is still shown in %1. To stop sharing, open Lumaportal from its icon in the tray.</source>
        <translation>Laajennettu työpöytä näkyy yhä kohteessa %1. Voit lopettaa jakamisen avaamalla Lumaportalin sen ilmoitusalueen kuvakkeesta.</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>The sharing quality is poor. Check the network connection.</source>
        <translation>Jakamisen laatu on heikko. Tarkista verkkoyhteys.</translation>
    </message>
    <message>
        <source>The room display is full. Ask someone to stop sharing first.</source>
        <translation>Huoneen näyttö on täynnä. Pyydä ensin jotakuta lopettamaan jakaminen.</translation>
    </message>
    <message>
        <source>No display is attached to the Base Unit.</source>
        <translation>Base Unitiin ei ole liitetty näyttöä.</translation>
    </message>
    <message>
        <source>The moderator has started moderation.</source>
        <translation>Moderaattori aloitti moderoinnin.</translation>
    </message>
    <message>
        <source>Moderation is on: the moderator decides what is shown.</source>
        <translation>Moderointi on käytössä: moderaattori päättää, mitä näytetään.</translation>
    </message>
    <message>
        <source>Moderation has ended.</source>
        <translation>Moderointi päättyi.</translation>
    </message>
    <message>
        <source>Screen recording is not allowed for this application.</source>
        <translation>Näytön tallentaminen ei ole sallittu tälle sovellukselle.</translation>
    </message>
    <message>
        <source>The wired network is in use because the Wi-Fi connection failed.</source>
        <translation>Käytössä on kiinteä verkko, koska Wi-Fi-yhteys epäonnistui.</translation>
    </message>
    <message>
        <source>The Wi-Fi connection changed.</source>
        <translation>Wi-Fi-yhteys vaihtui.</translation>
    </message>
    <message>
        <source>Could not join the Wi-Fi network of the Base Unit.</source>
        <translation>Base Unitin Wi-Fi-verkkoon ei voitu liittyä.</translation>
    </message>
    <message>
        <source>The Wi-Fi password is wrong.</source>
        <translation>Wi-Fi-salasana on väärä.</translation>
    </message>
    <message>
        <source>Something happened on the Base Unit (code %1).</source>
        <translation>Base Unitin ilmoitus (koodi %1).</translation>
    </message>
    <message>
        <source>The power cable is unplugged.</source>
        <translation>Virtajohto on irrotettu.</translation>
    </message>
    <message>
        <source>The lid was opened.</source>
        <translation>Kansi avattiin.</translation>
    </message>
    <message>
        <source>The computer woke up.</source>
        <translation>Tietokone heräsi lepotilasta.</translation>
    </message>
    <message>
        <source>The Base Unit did not answer in time.</source>
        <translation>Base Unit ei vastannut ajoissa.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Yhteyttä ei voitu muodostaa</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Yhteys katkesi</translation>
    </message>
    <message>
        <source>The connection to the Button was lost.</source>
        <translation>Yhteys Buttoniin katkesi.</translation>
    </message>
    <message>
        <source>Too many attempts</source>
        <translation>Liian monta yritystä</translation>
    </message>
    <message>
        <source>The passcode was wrong too often. Wait a moment, then connect again.</source>
        <translation>Pääsykoodi oli väärin liian monta kertaa. Odota hetki ja yhdistä sitten uudelleen.</translation>
    </message>
    <message>
        <source>Pair the Button</source>
        <translation>Pariliitä Button</translation>
    </message>
    <message>
        <source>Plug the Button into the Base Unit to pair it again.</source>
        <translation>Pariliitä Button uudelleen kytkemällä se Base Unitiin.</translation>
    </message>
    <message>
        <source>Disconnected from the Base Unit.</source>
        <translation>Yhteys Base Unitiin katkaistiin.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 of the Base Unit needs its password.</source>
        <translation>Base Unitin Wi-Fi-verkko %1 vaatii salasanan.</translation>
    </message>
    <message>
        <source>The Wi-Fi network %1 needs its password.</source>
        <translation>Wi-Fi-verkko %1 vaatii salasanan.</translation>
    </message>
    <message>
        <source>A Button is plugged in.</source>
        <translation>Button on kytketty.</translation>
    </message>
    <message>
        <source>The Button was removed.</source>
        <translation>Button irrotettiin.</translation>
    </message>
    <message>
        <source>The Wi-Fi network of %1 is out of reach.</source>
        <translation>Kohteen %1 Wi-Fi-verkko on kantaman ulkopuolella.</translation>
    </message>
    <message>
        <source>Button problem</source>
        <translation>Ongelma Buttonissa</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The file from the meeting room is downloaded.</source>
        <translation>Tiedosto neuvotteluhuoneesta on ladattu.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>Open the File</source>
        <translation>Avaa tiedosto</translation>
    </message>
    <message>
        <source>The passcode has changed. Enter the new one.</source>
        <translation>Pääsykoodi on vaihtunut. Anna uusi pääsykoodi.</translation>
    </message>
    <message>
        <source>The passcode has expired.</source>
        <translation>Pääsykoodi on vanhentunut.</translation>
    </message>
    <message>
        <source>Switch Wi-Fi?</source>
        <translation>Vaihdetaanko Wi-Fi-verkkoa?</translation>
    </message>
    <message>
        <source>To reach %1 this computer joins the Base Unit&apos;s Wi-Fi network.</source>
        <translation>Jotta kohde %1 voidaan tavoittaa, tämä tietokone liittyy Base Unitin Wi-Fi-verkkoon.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Vaihda</translation>
    </message>
    <message>
        <source>The extended desktop needs a display driver that is not installed.</source>
        <translation>Laajennettu työpöytä vaatii näyttöohjaimen, jota ei ole asennettu.</translation>
    </message>
    <message>
        <source>The shared screen is gone.</source>
        <translation>Jaettua näyttöä ei enää ole.</translation>
    </message>
    <message>
        <source>The room display cannot be viewed now: too many people are watching it.</source>
        <translation>Huoneen näyttöä ei voi nyt katsoa: liian moni katsoo sitä jo.</translation>
    </message>
    <message>
        <source>Slide show found: share the slide show window, not the presenter view.</source>
        <translation>Diaesitys löytyi: jaa diaesityksen ikkuna, älä esittäjän näkymää.</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Lokikirjaus</translation>
    </message>
    <message>
        <source>Did you leave the room?</source>
        <translation>Lähditkö huoneesta?</translation>
    </message>
    <message>
        <source>It looks as if you walked away from the meeting room. Disconnect from the Base Unit?</source>
        <translation>Näyttää siltä, että olet poistunut neuvotteluhuoneesta. Katkaistaanko yhteys Base Unitiin?</translation>
    </message>
    <message>
        <source>No, I am here</source>
        <translation>Ei, olen täällä</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Katkaise yhteys</translation>
    </message>
    <message>
        <source>Share your meeting?</source>
        <translation>Jaetaanko kokous?</translation>
    </message>
    <message>
        <source>%1 is in a meeting. Show the meeting on the room display?</source>
        <translation>Sovelluksessa %1 on käynnissä kokous. Näytetäänkö kokous huoneen näytöllä?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ei nyt</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Jaa</translation>
    </message>
    <message>
        <source>This kind of sharing in the meeting application cannot be shown in the room.</source>
        <translation>Tällaista kokoussovelluksen jakamista ei voi näyttää huoneessa.</translation>
    </message>
    <message>
        <source>This window cannot be shared. Choose another window or share your screen.</source>
        <translation>Tätä ikkunaa ei voi jakaa. Valitse toinen ikkuna tai jaa näyttösi.</translation>
    </message>
    <message>
        <source>The shared window was closed. Sharing has stopped.</source>
        <translation>Jaettu ikkuna suljettiin. Jakaminen päättyi.</translation>
    </message>
    <message>
        <source>The shared screen is gone. Sharing has stopped.</source>
        <translation>Jaettua näyttöä ei enää ole. Jakaminen päättyi.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it to show it in the room.</source>
        <translation>Jaettu ikkuna on pienennetty. Palauta se, jotta se näkyy huoneessa.</translation>
    </message>
    <message>
        <source>Sharing was cancelled in the desktop&apos;s dialog.</source>
        <translation>Jakaminen peruttiin työpöydän valintaikkunassa.</translation>
    </message>
    <message>
        <source>The desktop stopped the screen share. Sharing has stopped.</source>
        <translation>Työpöytä lopetti näytön jakamisen. Jakaminen on lopetettu.</translation>
    </message>
    <message>
        <source>This desktop does not let Lumaportal capture the screen. Sharing has stopped.</source>
        <translation>Tämä työpöytä ei anna Lumaportalin kaapata näyttöä. Jakaminen on lopetettu.</translation>
    </message>
    <message>
        <source>The room cannot control this computer: the desktop does not allow it.</source>
        <translation>Huone ei voi ohjata tätä tietokonetta: työpöytä ei salli sitä.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added, so your screen is shared.</source>
        <translation>Laajennettua työpöytää ei voitu lisätä, joten näyttösi jaetaan.</translation>
    </message>
    <message>
        <source>The extended desktop could not be added. The room goes on showing your screen.</source>
        <translation>Laajennettua työpöytää ei voitu lisätä. Huone näyttää edelleen näyttösi.</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again.</source>
        <translation>Laajennettu työpöytä on pois päältä. Huone näyttää taas näyttösi.</translation>
    </message>
    <message>
        <source>The extended desktop is not available: this display cannot be made larger for a second screen.</source>
        <translation>Laajennettu työpöytä ei ole käytettävissä: tätä näyttöä ei voi suurentaa toista näyttöä varten.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this Wayland desktop.</source>
        <translation>Laajennettu työpöytä ei ole käytettävissä tällä Wayland-työpöydällä.</translation>
    </message>
    <message>
        <source>The extended desktop is not available on this computer.</source>
        <translation>Laajennettu työpöytä ei ole käytettävissä tässä tietokoneessa.</translation>
    </message>
    <message>
        <source>Remote control was not allowed in the desktop&apos;s dialog</source>
        <translation>Etäohjausta ei sallittu työpöydän valintaikkunassa</translation>
    </message>
    <message>
        <source>The extended desktop is off. The room shows your screen again when you resume.</source>
        <translation>Laajennettu työpöytä on pois päältä. Huone näyttää taas näyttösi, kun jatkat.</translation>
    </message>
    <message>
        <source>The file from the meeting room could not be saved in %1.</source>
        <translation>Neuvotteluhuoneen tiedostoa ei voitu tallentaa kansioon %1.</translation>
    </message>
    <message>
        <source>The computer goes to sleep.</source>
        <translation>Tietokone siirtyy lepotilaan.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer. Share to try again.</source>
        <translation>Työpöydän näytönjakopalvelu ei vastannut. Yritä uudelleen valitsemalla Jaa.</translation>
    </message>
    <message>
        <source>Nothing was chosen in the desktop&apos;s dialog for five minutes, so it was closed. Share to choose again.</source>
        <translation>Työpöydän valintaikkunasta ei valittu mitään viiteen minuuttiin, joten se suljettiin. Valitse uudelleen valitsemalla Jaa.</translation>
    </message>
    <message>
        <source>This window was closed. Choose another window or share your screen.</source>
        <translation>Tämä ikkuna suljettiin. Valitse toinen ikkuna tai jaa näyttösi.</translation>
    </message>
    <message>
        <source>This screen is gone. Choose another screen or window.</source>
        <translation>Tätä näyttöä ei enää ole. Valitse toinen näyttö tai ikkuna.</translation>
    </message>
    <message>
        <source>This window was hidden, so it is not shared. Choose another window or share your screen.</source>
        <translation>Tämä ikkuna piilotettiin, joten sitä ei jaeta. Valitse toinen ikkuna tai jaa näyttösi.</translation>
    </message>
</context>
<context>
    <name>PasscodeView</name>
    <message>
        <source>Enter the passcode</source>
        <translation>Anna pääsykoodi</translation>
    </message>
    <message>
        <source>Type the 4 digits shown on the room display.</source>
        <translation>Kirjoita huoneen näytöllä näkyvät 4 numeroa.</translation>
    </message>
    <message>
        <source>Type the passcode shown on the room display.</source>
        <translation>Kirjoita huoneen näytöllä näkyvä pääsykoodi.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Yhdistä</translation>
    </message>
    <message>
        <source>Meeting room: %1</source>
        <translation>Neuvotteluhuone: %1</translation>
    </message>
</context>
<context>
    <name>PeripheralPanel</name>
    <message>
        <source>In use</source>
        <translation>Käytössä</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Mykistetty</translation>
    </message>
    <message>
        <source>In use by the room&apos;s host</source>
        <translation>Isännän käytössä</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Ei käytössä</translation>
    </message>
    <message>
        <source>Room devices</source>
        <translation>Huoneen laitteet</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Kaiutin</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofoni</translation>
    </message>
    <message>
        <source>Claim host</source>
        <translation>Ryhdy isännäksi</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Virhe</translation>
    </message>
    <message>
        <source>Lumaportal cannot start: it cannot keep its lock and local connections in a private folder of yours (%1).</source>
        <translation>Lumaportal ei voi käynnistyä: se ei voi pitää lukitustaan ja paikallisia yhteyksiään omassa yksityisessä kansiossasi (%1).</translation>
    </message>
</context>
<context>
    <name>RoomDisplayWindow</name>
    <message>
        <source>Room Display</source>
        <translation>Huoneen näyttö</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Asetukset</translation>
    </message>
    <message>
        <source>Send anonymous usage statistics</source>
        <translation>Lähetä nimettömiä käyttötilastoja</translation>
    </message>
    <message>
        <source>Connect automatically to the room I am in</source>
        <translation>Yhdistä automaattisesti huoneeseen, jossa olen</translation>
    </message>
    <message>
        <source>Show the meetings of all my calendar accounts</source>
        <translation>Näytä kaikkien kalenteritilieni kokoukset</translation>
    </message>
    <message>
        <source>Moderate the room display</source>
        <translation>Moderoi huoneen näyttöä</translation>
    </message>
    <message>
        <source>Meeting layout on the room display</source>
        <translation>Kokouksen asettelu huoneen näytöllä</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Rinnakkain</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Kuva kuvassa</translation>
    </message>
    <message>
        <source>Window size (the client starts again)</source>
        <translation>Ikkunan koko (ohjelma käynnistyy uudelleen)</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Suuri</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pieni</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>The new window size shows when the client starts the next time.</source>
        <translation>Uusi ikkunakoko tulee käyttöön, kun ohjelma käynnistetään seuraavan kerran.</translation>
    </message>
</context>
<context>
    <name>ShareRefusalText</name>
    <message>
        <source>The room did not show your share: &quot;%1&quot;.</source>
        <translation>Huone ei näyttänyt jakoasi: ”%1”.</translation>
    </message>
    <message>
        <source>The room did not show your share, for a reason this version of Lumaportal does not know (code %1).</source>
        <translation>Huone ei näyttänyt jakoasi syystä, jota tämä Lumaportal-versio ei tunne (koodi %1).</translation>
    </message>
    <message>
        <source>The room did not show your share.</source>
        <translation>Huone ei näyttänyt jakoasi.</translation>
    </message>
    <message>
        <source>Your share did not start: its picture could not reach %1.</source>
        <translation>Jakosi ei alkanut: sen kuva ei päässyt kohteeseen %1.</translation>
    </message>
</context>
<context>
    <name>ShareStatus</name>
    <message>
        <source>Sharing ended</source>
        <translation>Jakaminen päättyi</translation>
    </message>
    <message>
        <source>Starting to share …</source>
        <translation>Jakaminen alkaa …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again …</source>
        <translation>Yhteys kohteeseen %1 katkesi; yritetään uudelleen …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to go on sharing.</source>
        <translation>Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen. Anna se, niin jakaminen jatkuu.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stay connected.</source>
        <translation>Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen. Anna se, niin yhteys säilyy.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Yhdistetään uudelleen</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, starting to share</source>
        <translation>Lumaportal: yhdistetty kohteeseen %1, jakaminen alkaa</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; the room did not show your share</source>
        <translation>Lumaportal: yhdistetty kohteeseen %1; huone ei näyttänyt jakoasi</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1; your share ended</source>
        <translation>Lumaportal: yhdistetty kohteeseen %1; jakosi päättyi</translation>
    </message>
    <message>
        <source>Lumaportal: sharing in %1 is paused</source>
        <translation>Lumaportal: jakaminen kohteeseen %1 on keskeytetty</translation>
    </message>
    <message>
        <source>Lumaportal: the connection to %1 was interrupted; trying again</source>
        <translation>Lumaportal: yhteys kohteeseen %1 katkesi; yritetään uudelleen</translation>
    </message>
    <message>
        <source>Lumaportal: %1 asks for its passcode again</source>
        <translation>Lumaportal: yhteys kohteeseen %1 pyytää pääsykoodia uudelleen</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. Quitting Lumaportal ends it.</source>
        <translation>Jakosi kohteeseen %1 on alkamassa. Jos lopetat Lumaportalin, se päättyy.</translation>
    </message>
    <message>
        <source>Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Jakaminen kohteeseen %1 on keskeytetty. Voit jatkaa tai lopettaa sen avaamalla Lumaportalin sen ilmoitusalueen kuvakkeesta.</translation>
    </message>
    <message>
        <source>Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.</source>
        <translation>Jakosi kohteeseen %1 on alkamassa. Voit lopettaa sen avaamalla Lumaportalin sen ilmoitusalueen kuvakkeesta.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; Lumaportal is trying again. Open it from its icon in the tray.</source>
        <translation>Yhteys kohteeseen %1 katkesi; Lumaportal yrittää uudelleen. Avaa se sen ilmoitusalueen kuvakkeesta.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. To go on sharing, open Lumaportal from its icon in the tray and enter it.</source>
        <translation>Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen. Jatka jakamista avaamalla Lumaportal sen ilmoitusalueen kuvakkeesta ja antamalla koodi.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display.</source>
        <translation>Huone poisti keskeytetyn jakosi näytöltään.</translation>
    </message>
    <message>
        <source>The room took your share off its display.</source>
        <translation>Huone poisti jakosi näytöltään.</translation>
    </message>
    <message>
        <source>The room took your paused share off its display: &quot;%1&quot;.</source>
        <translation>Huone poisti keskeytetyn jakosi näytöltään: ”%1”.</translation>
    </message>
    <message>
        <source>The room took your share off its display: &quot;%1&quot;.</source>
        <translation>Huone poisti jakosi näytöltään: ”%1”.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your paused share ended.</source>
        <translation>Yhteys kohteeseen %1 menetettiin, ja keskeytetty jakosi päättyi.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost, and your share ended.</source>
        <translation>Yhteys kohteeseen %1 menetettiin, ja jakosi päättyi.</translation>
    </message>
    <message>
        <source>Your paused share ended because the screen was locked.</source>
        <translation>Keskeytetty jakosi päättyi, koska näyttö lukittiin.</translation>
    </message>
    <message>
        <source>Your share ended because the screen was locked.</source>
        <translation>Jakosi päättyi, koska näyttö lukittiin.</translation>
    </message>
    <message>
        <source>Your paused share ended: its picture could no longer reach %1.</source>
        <translation>Keskeytetty jakosi päättyi: sen kuva ei enää päässyt kohteeseen %1.</translation>
    </message>
    <message>
        <source>Your share ended: its picture could no longer reach %1.</source>
        <translation>Jakosi päättyi: sen kuva ei enää päässyt kohteeseen %1.</translation>
    </message>
    <message>
        <source>Your paused share ended because the desktop switched away from yours.</source>
        <translation>Keskeytetty jakosi päättyi, koska työpöytä vaihtui pois omastasi.</translation>
    </message>
    <message>
        <source>Your share ended because the desktop switched away from yours.</source>
        <translation>Jakosi päättyi, koska työpöytä vaihtui pois omastasi.</translation>
    </message>
    <message>
        <source>Your paused share ended.</source>
        <translation>Keskeytetty jakosi päättyi.</translation>
    </message>
    <message>
        <source>Your share ended.</source>
        <translation>Jakosi päättyi.</translation>
    </message>
    <message>
        <source>The shared window is minimized. Restore it; the room shows it again when you resume.</source>
        <translation>Jaettu ikkuna on pienennetty. Palauta se; huone näyttää sen taas, kun jatkat.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Keskeytetty jakosi päättyi, koska tietokone siirtyi lepotilaan. Sen jälkeen yhteys kohteeseen %1 menetettiin; yhdistä uudelleen jakaaksesi.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep. Since then the connection to %1 was lost; connect again to share.</source>
        <translation>Jakosi päättyi, koska tietokone siirtyi lepotilaan. Sen jälkeen yhteys kohteeseen %1 menetettiin; yhdistä uudelleen jakaaksesi.</translation>
    </message>
    <message>
        <source>Your paused share ended because the computer went to sleep.</source>
        <translation>Keskeytetty jakosi päättyi, koska tietokone siirtyi lepotilaan.</translation>
    </message>
    <message>
        <source>Your share ended because the computer went to sleep.</source>
        <translation>Jakosi päättyi, koska tietokone siirtyi lepotilaan.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your paused share with it.</source>
        <translation>%1 päätti istunnon, ja samalla keskeytetty jakosi päättyi.</translation>
    </message>
    <message>
        <source>%1 ended the session, and your share with it.</source>
        <translation>%1 päätti istunnon, ja samalla jakosi päättyi.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again.</source>
        <translation>Anna pääsykoodi, niin yhteys muodostetaan uudelleen.</translation>
    </message>
    <message>
        <source>%1 ended the session.</source>
        <translation>%1 päätti istunnon.</translation>
    </message>
    <message>
        <source>Stopping your share: waiting for %1 to take it back …</source>
        <translation>Jakoa lopetetaan: odotetaan, että %1 poistaa sen näytöltään …</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again to stop your share …</source>
        <translation>Yhteys kohteeseen %1 katkesi; yritetään uudelleen lopettaa jakosi …</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it to stop your share there.</source>
        <translation>Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen. Anna se, niin jakosi siellä päättyy.</translation>
    </message>
    <message>
        <source>Stopping the share</source>
        <translation>Jakoa lopetetaan</translation>
    </message>
    <message>
        <source>Lumaportal: stopping your share in %1</source>
        <translation>Lumaportal: jakoasi kohteeseen %1 lopetetaan</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 ei ole vielä poistanut jakoasi näytöltään. Jos lopetat Lumaportalin, se voi jäädä sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Yhteys kohteeseen %1 katkesi, ennen kuin jakosi poistettiin näytöltä. Jos lopetat Lumaportalin, se jää sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again and still has your share: it is taken back once the passcode is entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen, ja jakosi on yhä siellä: se poistetaan, kun pääsykoodi on annettu. Jos lopetat Lumaportalin, se jää sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>Quit Lumaportal?</source>
        <translation>Lopetetaanko Lumaportal?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted before it took your share back. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Yhteys kohteeseen %1 katkesi, ennen kuin jakosi poistettiin näytöltä. Jos katkaiset yhteyden, se jää sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there until %1 ends the session, within about half a minute.</source>
        <translation>Jakosi on yhä näkyvissä kohteessa %1: se poistetaan, kun pääsykoodi on annettu. Jos katkaiset yhteyden, se jää sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, within about half a minute.</source>
        <translation>%1 ei ole vielä poistanut jakoasi näytöltään. Jos katkaiset yhteyden, se voi jäädä sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>Disconnect from %1?</source>
        <translation>Katkaistaanko yhteys kohteeseen %1?</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Yhteys kohteeseen %1 katkesi jakamisen aikana. Jos lopetat Lumaportalin, jakaminen päättyy, kun %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen; jakosi odottaa sitä. Jos lopetat Lumaportalin, jakaminen päättyy, kun %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted while you were sharing. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Yhteys kohteeseen %1 katkesi jakamisen aikana. Jos katkaiset yhteyden, jakaminen päättyy, kun %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when %1 ends the session, within about half a minute.</source>
        <translation>Yhteys kohteeseen %1 pyytää pääsykoodia uudelleen; jakosi odottaa sitä. Jos katkaiset yhteyden, jakaminen päättyy, kun %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>You are no longer connected to %1.</source>
        <translation>Et ole enää yhteydessä kohteeseen %1.</translation>
    </message>
    <message>
        <source>%1 has taken your share back.</source>
        <translation>%1 on poistanut jakosi näytöltään.</translation>
    </message>
    <message>
        <source>The connection to %1 is back. Disconnecting stops your share.</source>
        <translation>Yhteys kohteeseen %1 on palannut. Jos katkaiset yhteyden, jakosi päättyy.</translation>
    </message>
    <message>
        <source>%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within about half a minute.</source>
        <translation>%1 ei ole vieläkään poistanut jakoasi näytöltään. Jos katkaiset yhteyden, jako päättyy siellä, kun %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>The connection to %1 was interrupted; trying again … The desktop&apos;s dialog then asks again what to share.</source>
        <translation>Yhteys kohteeseen %1 katkesi; yritetään uudelleen … Sen jälkeen työpöydän valintaikkuna kysyy uudelleen, mitä jaetaan.</translation>
    </message>
    <message>
        <source>%1 asks for its passcode again. Enter it, then choose again in the desktop&apos;s dialog what to share.</source>
        <translation>%1 pyytää pääsykoodiaan uudelleen. Anna se ja valitse sitten työpöydän valintaikkunasta uudelleen, mitä jaetaan.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. %1 may show your last picture until it ends the session, within about half a minute.</source>
        <translation>Jakosi kuva ei enää tavoita kohdetta %1. %1 voi näyttää viimeistä kuvaasi, kunnes istunto päättyy, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Quitting Lumaportal may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Jakosi kuva ei enää tavoita kohdetta %1. Jos lopetat Lumaportalin, viimeinen kuva voi jäädä sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>Your share&apos;s picture no longer reaches %1. Disconnecting may leave its last picture there until %1 ends the session, within about half a minute.</source>
        <translation>Jakosi kuva ei enää tavoita kohdetta %1. Jos katkaiset yhteyden, viimeinen kuva voi jäädä sinne, kunnes %1 päättää istunnon, noin puolen minuutin kuluessa.</translation>
    </message>
    <message>
        <source>Your share in %1 did not start: nothing was shared.</source>
        <translation>Jakosi kohteeseen %1 ei alkanut: mitään ei jaettu.</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog was closed with the window: nothing is shared in %1.</source>
        <translation>Työpöydän valintaikkuna suljettiin ikkunan mukana: kohteeseen %1 ei jaeta mitään.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on by itself when it answers again; Stop ends the share.</source>
        <translation>Työpöydän näytönjakopalvelu ei vastaa, joten %1 näyttää viimeisen kuvasi. Jakaminen jatkuu itsestään, kun palvelu vastaa taas; Lopeta jakaminen päättää sen.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service is not answering, so %1 shows nothing from this computer. Share to try again; if it keeps happening, log out of the desktop and back in.</source>
        <translation>Työpöydän näytönjakopalvelu ei vastaa, joten %1 ei näytä mitään tästä tietokoneesta. Yritä uudelleen valitsemalla Jaa; jos tämä toistuu, kirjaudu ulos työpöydältä ja takaisin sisään.</translation>
    </message>
    <message>
        <source>Sharing stalled</source>
        <translation>Jakaminen pysähtynyt</translation>
    </message>
    <message>
        <source>Lumaportal: %1 shows your last picture; the desktop&apos;s screen-sharing service is not answering</source>
        <translation>Lumaportal: %1 näyttää viimeisen kuvasi; työpöydän näytönjakopalvelu ei vastaa</translation>
    </message>
    <message>
        <source>Choose again</source>
        <translation>Valitse uudelleen</translation>
    </message>
    <message>
        <source>Shares a window, as chosen before</source>
        <translation>Jakaa ikkunan, kuten aiemmin valitsit</translation>
    </message>
    <message>
        <source>Shares the window &quot;%1&quot;, as chosen before</source>
        <translation>Jakaa ikkunan ”%1”, kuten aiemmin valitsit</translation>
    </message>
    <message>
        <source>Shares your screen, as chosen before</source>
        <translation>Jakaa näyttösi, kuten aiemmin valitsit</translation>
    </message>
    <message>
        <source>The desktop&apos;s screen-sharing service did not answer, so %1 showed nothing from this computer. It answers again: Share to try again.</source>
        <translation>Työpöydän näytönjakopalvelu ei vastannut, joten %1 ei näyttänyt mitään tästä tietokoneesta. Se vastaa taas: yritä uudelleen valitsemalla Jaa.</translation>
    </message>
    <message>
        <source>Enter the passcode to connect again without sharing.</source>
        <translation>Anna pääsykoodi, niin yhteys muodostetaan uudelleen ilman jakamista.</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; enter the passcode to connect again</source>
        <translation>Lumaportal: %1 päätti jakosi; anna pääsykoodi, niin yhteys muodostetaan uudelleen</translation>
    </message>
    <message>
        <source>Lumaportal: %1 ended your share; connecting again</source>
        <translation>Lumaportal: %1 päätti jakosi; yhdistetään uudelleen</translation>
    </message>
</context>
<context>
    <name>SmartRatingWindow</name>
    <message>
        <source>How well did sharing work for you?</source>
        <translation>Kuinka hyvin jakaminen toimi?</translation>
    </message>
    <message>
        <source>%1 of 5 stars</source>
        <translation>Tähtiä: %1/5</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ei nyt</translation>
    </message>
</context>
<context>
    <name>SourcePicker</name>
    <message>
        <source>Switch to another screen or window</source>
        <translation>Vaihda toiseen näyttöön tai ikkunaan</translation>
    </message>
    <message>
        <source>Choose what to share</source>
        <translation>Valitse, mitä jaetaan</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>Näytöt</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Ikkunat</translation>
    </message>
    <message>
        <source>No window to share.</source>
        <translation>Ei jaettavia ikkunoita.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>There is no window to choose. Share shows your whole screen.</source>
        <translation>Valittavia ikkunoita ei ole. Jaa-painike näyttää koko näyttösi.</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Näyttö %1</translation>
    </message>
    <message>
        <source>Whole screen</source>
        <translation>Koko näyttö</translation>
    </message>
    <message>
        <source>Shared now</source>
        <translation>Jaetaan nyt</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation>Ei enää saatavilla</translation>
    </message>
</context>
<context>
    <name>UIController</name>
    <message>
        <source>About</source>
        <translation>Tietoja</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Lopeta</translation>
    </message>
    <message>
        <source>Lumaportal: connecting</source>
        <translation>Lumaportal: yhdistetään</translation>
    </message>
    <message>
        <source>Lumaportal: connecting to %1</source>
        <translation>Lumaportal: yhdistetään kohteeseen %1</translation>
    </message>
    <message>
        <source>Lumaportal: connected, ready to share</source>
        <translation>Lumaportal: yhdistetty, valmis jakamaan</translation>
    </message>
    <message>
        <source>Lumaportal: connected to %1, ready to share</source>
        <translation>Lumaportal: yhdistetty kohteeseen %1, valmis jakamaan</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen</source>
        <translation>Lumaportal: jaat näyttöäsi</translation>
    </message>
    <message>
        <source>Lumaportal: sharing your screen in %1</source>
        <translation>Lumaportal: jaat näyttöäsi kohteeseen %1</translation>
    </message>
    <message>
        <source>Lumaportal: passcode needed</source>
        <translation>Lumaportal: pääsykoodi vaaditaan</translation>
    </message>
    <message>
        <source>Lumaportal: not connected</source>
        <translation>Lumaportal: ei yhteyttä</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop</source>
        <translation>Lumaportal: jaat laajennettua työpöytää</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the extended desktop in %1</source>
        <translation>Lumaportal: jaat laajennettua työpöytää kohteeseen %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window</source>
        <translation>Lumaportal: jaat ikkunaa</translation>
    </message>
    <message>
        <source>Lumaportal: sharing a window in %1</source>
        <translation>Lumaportal: jaat ikkunaa kohteeseen %1</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%1&quot;</source>
        <translation>Lumaportal: jaat ikkunaa ”%1”</translation>
    </message>
    <message>
        <source>Lumaportal: sharing the window &quot;%2&quot; in %1</source>
        <translation>Lumaportal: jaat ikkunaa ”%2” kohteeseen %1</translation>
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
        <translation>Tässä versiossa ei ole uutuuksia.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Preparing EMail Feedback, please hold on for few seconds.</source>
        <translation>Palautesähköpostia valmistellaan, odota muutama sekunti.</translation>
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
        <translation>Lokikirjaus on käytössä (taso: %1). Lokitiedosto tallennetaan kohteeseen %2.</translation>
    </message>
</context>
<context>
    <name>moderation</name>
    <message>
        <source>Moderation - </source>
        <translation>Moderointi - </translation>
    </message>
    <message>
        <source>No source available</source>
        <translation>Lähdettä ei ole saatavilla</translation>
    </message>
</context>
</TS>
