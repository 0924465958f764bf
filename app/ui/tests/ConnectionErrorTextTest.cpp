// Each way a connection fails, as the connection and the client core report it, becomes one
// sentence that says what happened and what to do, in English and in German; no technical text
// reaches the sentence, and the certificate case names the certificate.
#include "ui/ConnectionErrorText.h"
#include "ui/UIController.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using Failure = ConnectionErrorText::Failure;

// A row pairs one report with its failure and four fragments. Fragments are matched by
// case-sensitive containment, so the wording around them may change, but "Try again" and "try
// again" are different expectations: the capital one must open a sentence.
struct MessageCase {
    // Names the row in the trace when a check on it fails.
    const char* label;
    // Read as Latin-1, unlike the fragments, so keep it plain ASCII.
    const char* error;      // as reported
    Failure failure;
    const char* english;    // a part of the English sentence that tells what happened
    const char* englishTodo; // ... and a part that tells what to do
    // Decoded as UTF-8, because fragments such as "Prüfen Sie" hold umlauts.
    const char* german;
    const char* germanTodo;
};

// Several reports may lead to one failure: "WrongPasscode" and "Error code 5003" both mean
// WrongPasscode. Other has two rows because its sentence varies: a report with a code shows it, as
// in "(code 2001)", while an unrecognised name gets the general sentence.
const MessageCase kCases[] = {
    {"unreachable", "NetworkError", Failure::Unreachable, "cannot be reached", "Check that this computer is on",
     "nicht erreichbar", "Prüfen Sie"},
    {"unreachableAfterAttempts", "Network connection failed", Failure::Unreachable, "cannot be reached", "try again",
     "nicht erreichbar", "versuchen Sie es dann erneut"},
    {"timedOut", "Network connection timeout", Failure::TimedOut, "did not answer in time", "try again",
     "nicht rechtzeitig geantwortet", "versuchen Sie es dann erneut"},
    {"socketTimedOut", "SocketTimeoutError", Failure::TimedOut, "did not answer in time", "switched on",
     "nicht rechtzeitig geantwortet", "eingeschaltet"},
    {"refused", "ConnectionRefusedError", Failure::Refused, "refused the connection", "Check the address",
     "Verbindung abgelehnt", "Prüfen Sie die"},
    {"nameNotFound", "HostNotFoundError", Failure::NameNotFound, "No Base Unit has this name", "type the address",
     "Keine Base Unit hat diesen Namen", "geben Sie die"},
    {"certificate", "The Base Unit's certificate is not trusted", Failure::CertificateNotTrusted,
     "certificate is not trusted", "install the certificate authority", "Zertifikat der Base Unit",
     "Zertifizierungsstelle"},
    {"closedInSetUp", "The connection to the Base Unit was closed while it was set up", Failure::ClosedWhileSettingUp,
     "closed the connection before it was ready", "restart the Base Unit", "Verbindung geschlossen",
     "starten Sie die Base Unit neu"},
    {"remoteClosed", "RemoteHostClosedError", Failure::ClosedWhileSettingUp, "closed the connection", "Try again",
     "Verbindung geschlossen", "Versuchen Sie es erneut"},
    {"lost", "ConnectionLost", Failure::ConnectionLost, "was lost", "connect again", "unterbrochen",
     "verbinden Sie sich dann erneut"},
    {"wrongPasscode", "WrongPasscode", Failure::WrongPasscode, "passcode is wrong", "Try again",
     "Passcode ist falsch", "Versuchen Sie es erneut"},
    {"wrongPasscodeByCode", "Error code 5003", Failure::WrongPasscode, "passcode is wrong", "Try again",
     "Passcode ist falsch", "Versuchen Sie es erneut"},
    {"noAddress", "NoBaseUnitAddress", Failure::NoAddress, "address of this Base Unit is not known",
     "Type the address", "Adresse dieser Base Unit", "Geben Sie die"},
    {"notSupported", "Authentication_Module_No_Boxtype_Supported", Failure::NotSupported, "does not accept this version",
     "Update the client", "akzeptiert diese Version", "Aktualisieren Sie"},
    {"passcodeExpired", "PasscodeExpired", Failure::PasscodeExpired, "passcode was not entered in time",
     "enter the passcode shown on the room display", "nicht rechtzeitig eingegeben", "Passcode von der Raumanzeige"},
    {"passcodeNotSupported", "PasscodeNotSupported", Failure::PasscodeNotSupported,
     "passcode that this client cannot take", "ask your IT administrator", "nicht annehmen kann", "IT-Abteilung"},
    {"otherCode", "Error code 2001", Failure::Other, "ended the connection (code 2001)", "ask your IT administrator",
     "Verbindung beendet (Code 2001)", "IT-Abteilung"},
    {"unknown", "ProxyAuthenticationRequiredError", Failure::Other, "connection to the Base Unit failed",
     "ask your IT administrator", "ist fehlgeschlagen", "IT-Abteilung"},
};

class Messages : public ::testing::Test {
protected:
    // Runs once, ahead of the first test, and so before the translation is loaded from its ":/"
    // resource path.
    static void SetUpTestSuite() { UIController::initResources(); }
    // Keeps German from leaking into a later test if one ends with the translator installed.
    // Removing one that is not installed merely returns false.
    void TearDown() override { QCoreApplication::removeTranslator(&german); }
    QTranslator german;
};

TEST_F(Messages, EachFailureIsASentenceOfWhatHappenedAndWhatToDoInEnglishAndGerman)
{
    // Fatal, since without the translation every row would fail its German checks and hide the
    // real cause.
    ASSERT_TRUE(german.load(QStringLiteral(":/translations/lumaportal_de.qm")));
    QStringList englishTexts;
    for (const MessageCase& c : kCases) {
        SCOPED_TRACE(c.label);
        const QString error = QString::fromLatin1(c.error);
        EXPECT_EQ(ConnectionErrorText::classify(error), c.failure);
        // Taken while no translator is installed: the language is settled at the moment of the
        // call, so the same report gives German further down.
        const QString english = ConnectionErrorText::text(error);
        EXPECT_TRUE(english.contains(QString::fromUtf8(c.english))) << english.toStdString();
        EXPECT_TRUE(english.contains(QString::fromUtf8(c.englishTodo))) << english.toStdString();
        englishTexts << english;

        // Installed around this single call only, so that the next row's English text is again
        // untranslated.
        QCoreApplication::installTranslator(&german);
        const QString deutsch = ConnectionErrorText::text(error);
        QCoreApplication::removeTranslator(&german);
        EXPECT_TRUE(deutsch.contains(QString::fromUtf8(c.german))) << deutsch.toStdString();
        EXPECT_TRUE(deutsch.contains(QString::fromUtf8(c.germanTodo))) << deutsch.toStdString();
        // Qt falls back to the source text where a translation is missing, so equal texts would
        // mean an untranslated sentence.
        EXPECT_NE(deutsch, english);
        // A sentence for a person: never the technical name it came from.
        for (const QString& text : {english, deutsch}) {
            // Only one-word reports such as "HostNotFoundError" are technical names. A report in
            // plain words may share its wording with the sentence, as "certificate is not trusted"
            // does.
            if (!error.contains(QLatin1Char(' '))) {
                EXPECT_FALSE(text.contains(error)) << text.toStdString();
            }
            // Holds for reports with spaces too: "Error code 2001" may show its number but not the
            // word "Error".
            EXPECT_FALSE(text.contains(QLatin1String("Error"))) << text.toStdString();
            EXPECT_TRUE(text.endsWith('.')) << text.toStdString();
        }
    }
    // The failures that need something different done read differently.
    englishTexts.removeDuplicates();
    // The 18 rows cover 13 failures, and rows of one failure may share a sentence, so this is a
    // lower bound and not an exact count.
    EXPECT_GE(englishTexts.size(), 10);
}

TEST_F(Messages, ReportsAreReadWithoutRegardToCaseAndSpaces)
{
    // Lower case and a blank at either end still match "ConnectionRefusedError" from the table.
    EXPECT_EQ(ConnectionErrorText::classify(QStringLiteral(" connectionrefusederror ")), Failure::Refused);
    // Worded differently from the table's certificate report, yet it must reach the same failure.
    EXPECT_EQ(ConnectionErrorText::classify(QStringLiteral("Could not validate the certificate.")),
              Failure::CertificateNotTrusted);
    // A null report falls to the general failure.
    EXPECT_EQ(ConnectionErrorText::classify(QString()), Failure::Other);
    EXPECT_EQ(ConnectionErrorText::classify(QStringLiteral("Error code 0")), Failure::Other);
    // Code 0 is classified like code 2001, but its sentence must equal the one made from the
    // failure alone, which has no code to show.
    EXPECT_EQ(ConnectionErrorText::text(QStringLiteral("Error code 0")),
              ConnectionErrorText::text(Failure::Other)); // no "code 0" for a person
}

} // namespace
