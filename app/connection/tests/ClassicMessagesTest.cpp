/*
 * Checks the XML texts the classic protocol writes and how it reads those it receives, with no
 * connection or peer: strings go straight into the functions of the classic namespace. Written
 * messages are either compared character by character or parsed again with QDomDocument and read
 * back field by field. On the reading side, parseMessage gives a kind plus the fields that belong
 * to it, and the tests check the kind before they rely on the fields. Add-to-display answers take
 * a second step, from the parsed fields to an outcome with a reason and a text.
 */
#include "connection/ClassicMessages.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Finds an Action directly under the root, whatever the root is called. An Action nested in Notify
// is not found: the result is then a null element whose attributes read as empty strings, so the
// caller's comparisons fail without a crash.
QDomElement parseAction(const QString& text)
{
    // The returned element holds its own reference to its node, so its attributes can still be
    // read once this local document is gone.
    QDomDocument document;
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and do not
    // compile in a function that returns one.
    EXPECT_TRUE(document.setContent(text)) << text.toStdString();
    return document.documentElement().firstChildElement(QStringLiteral("Action"));
}

TEST(ClassicMessagesWritten, FixedTextsAreExactAndWellFormed)
{
    // Compared as whole strings, so the quote style and the order of the attributes are fixed as
    // well, which a comparison of parsed XML would let change.
    EXPECT_EQ(classic::addToDisplayMessage(true),
              QStringLiteral("<Velto><Action command='addToDisplay' meOnly='true'/></Velto>"));
    EXPECT_EQ(classic::addToDisplayMessage(false),
              QStringLiteral("<Velto><Action command='addToDisplay' meOnly='false'/></Velto>"));
    EXPECT_EQ(classic::removeFromDisplayMessage(), QStringLiteral("<Velto><Action command='removeFromDisplay'/></Velto>"));
    EXPECT_EQ(classic::handshakeMessage(QStringLiteral("anna"), QStringLiteral("04.32.00.0013")),
              QStringLiteral("<Velto><Action command='handshake' userName='anna' version='04.32.00.0013'/></Velto>"));

    // A user name with an apostrophe and markup still gives a well-formed handshake that reads back.
    const QString user = QStringLiteral("l'atelier <r&d> \"x\"");
    // Compared after parsing, since XML allows several spellings of the same escaped character;
    // what counts is that the name comes back unchanged.
    const QDomElement action = parseAction(classic::handshakeMessage(user, QStringLiteral("04.32.00.0013")));
    EXPECT_EQ(action.attribute(QStringLiteral("command")), QStringLiteral("handshake"));
    EXPECT_EQ(action.attribute(QStringLiteral("userName")), user);
    EXPECT_EQ(action.attribute(QStringLiteral("version")), QStringLiteral("04.32.00.0013"));
}

TEST(ClassicMessagesWritten, BuiltDocumentsCarryTheirFields)
{
    QDomDocument status;
    ASSERT_TRUE(status.setContent(classic::statusNotificationMessage(
        QStringLiteral("unknown"), QStringLiteral("unknown"), QStringLiteral("unknown"), QStringLiteral("a&b"))));
    // This message has its Action and Result inside Notify, one level deeper than parseAction
    // looks, so the document is walked by hand.
    const QDomElement notify = status.documentElement().firstChildElement(QStringLiteral("Notify"));
    EXPECT_EQ(status.documentElement().tagName(), QStringLiteral("Velto"));
    EXPECT_EQ(notify.firstChildElement(QStringLiteral("Action")).attribute(QStringLiteral("command")),
              QStringLiteral("getStatus"));
    const QDomElement result = notify.firstChildElement(QStringLiteral("Result"));
    EXPECT_EQ(result.attribute(QStringLiteral("serialNumber")), QStringLiteral("unknown"));
    EXPECT_EQ(result.attribute(QStringLiteral("userName")), QStringLiteral("a&b"));

    // Both values hold a character with a meaning in XML, a less-than sign and a double quote, so
    // they read back intact only if the writer escapes them.
    const QDomElement show = parseAction(classic::showMessageMessage(QStringLiteral("T<"), QStringLiteral("M\"")));
    EXPECT_EQ(show.attribute(QStringLiteral("command")), QStringLiteral("showMessage"));
    EXPECT_EQ(show.attribute(QStringLiteral("title")), QStringLiteral("T<"));
    EXPECT_EQ(show.attribute(QStringLiteral("message")), QStringLiteral("M\""));

    // The executed result copies the received Action with its attributes and children.
    const classic::ReceivedMessage prefix = classic::parseMessage(
        QStringLiteral("<Velto><Action command=\"setPrefix\" prefix=\"ab12\" extra=\"1\"><Child a=\"b\"/></Action></Velto>"));
    // Fatal, because the answer below is built from the action of this parsed message.
    ASSERT_EQ(prefix.kind, classic::ReceivedMessage::SetPrefix);
    QDomDocument answer;
    ASSERT_TRUE(answer.setContent(classic::executedResultMessage(prefix.action, true)));
    const QDomElement answered = answer.documentElement().firstChildElement(QStringLiteral("Notify"));
    const QDomElement copy = answered.firstChildElement(QStringLiteral("Action"));
    EXPECT_EQ(copy.attribute(QStringLiteral("prefix")), QStringLiteral("ab12"));
    EXPECT_EQ(copy.attribute(QStringLiteral("extra")), QStringLiteral("1"));
    EXPECT_EQ(copy.firstChildElement(QStringLiteral("Child")).attribute(QStringLiteral("a")), QStringLiteral("b"));
    EXPECT_EQ(answered.firstChildElement(QStringLiteral("Result")).attribute(QStringLiteral("executed")),
              QStringLiteral("true"));
    // Fixes the order within Notify: the element right after the copied Action is the Result.
    EXPECT_TRUE(copy.nextSiblingElement().tagName() == QStringLiteral("Result"));
}

TEST(ClassicMessagesRead, MessagesAreClassifiedByRootsFirstChild)
{
    using K = classic::ReceivedMessage::Kind;
    struct Case {
        const char* text;
        K kind;
    };
    // The second row shows that the root's name does not matter, and the XML declaration in a
    // later row does not count as the first child. A notification needs both its Action and its
    // Result: getStatus without a Result is ignored, and so is a Result alone. Broken or empty
    // text also ends as Ignored.
    const std::vector<Case> cases = {
        {"<Velto><Action command='setPrefix' prefix='ab12'/></Velto>", K::SetPrefix},
        {"<Other><Action command='setPrefix' prefix='ab12'/></Other>", K::SetPrefix},
        {"<Velto><Action command='getStatus'/></Velto>", K::GetStatus},
        {"<Velto><Notify><Action command='getStatus'/><Result/></Notify></Velto>", K::StatusNotification},
        {"<Velto><Notify><Action command='addToDisplay'/><Result executed='true'/></Notify></Velto>",
         K::AddToDisplayAnswer},
        {"<Velto><Notify><Action command='getProjectorStatus'/><Result status='on'/></Notify></Velto>",
         K::ProjectorStatus},
        {"<?xml version='1.0'?><Velto><Action command='getStatus'/></Velto>", K::GetStatus},
        {"<Velto><Notify><Action command='getStatus'/></Notify></Velto>", K::Ignored},
        {"<Velto><Notify><Result/></Notify></Velto>", K::Ignored},
        {"<Velto><Action command='unknown'/></Velto>", K::Ignored},
        {"<Velto><Thing command='getStatus'/></Velto>", K::Ignored},
        {"<Velto/>", K::Ignored},
        {"<Velto><Action", K::Ignored},
        {"<Alive/>", K::Ignored},
        {"", K::Ignored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(classic::parseMessage(QString::fromUtf8(c.text)).kind, c.kind);
    }
}

TEST(ClassicMessagesRead, StatusFieldsAndTheirDefaults)
{
    // The four texts differ from one another and from the empty default, and every boolean is
    // true, so a text read from the wrong attribute or a field not read at all shows up.
    const classic::ReceivedMessage full = classic::parseMessage(QStringLiteral(
        "<Velto><Notify><Action command='getStatus'/><Result baseUnitVersionNumber='1.2' "
        "versionOfClientSoftwareOnBaseUnit='3.4' versionOfButtonFirmwareOnBaseUnit='5.6' supportsH264='true' "
        "supportsGracefulReconnection='true' lowMemoryMode='true' meetingRoomName='Room' onDisplay='true'/>"
        "</Notify></Velto>"));
    EXPECT_EQ(full.status.baseUnitVersionNumber, QStringLiteral("1.2"));
    EXPECT_EQ(full.status.versionOfClientSoftwareOnBaseUnit, QStringLiteral("3.4"));
    EXPECT_EQ(full.status.versionOfButtonFirmwareOnBaseUnit, QStringLiteral("5.6"));
    EXPECT_TRUE(full.status.supportsH264);
    EXPECT_TRUE(full.status.supportsGracefulReconnection);
    EXPECT_TRUE(full.status.lowMemoryMode);
    EXPECT_EQ(full.status.meetingRoomName, QStringLiteral("Room"));
    EXPECT_TRUE(full.status.onDisplay);

    // Absent fields: empty texts and false; booleans are true only for exactly "true".
    const classic::ReceivedMessage bare = classic::parseMessage(QStringLiteral(
        "<Velto><Notify><Action command='getStatus'/><Result supportsH264='TRUE' onDisplay='yes'/></Notify></Velto>"));
    EXPECT_TRUE(bare.status.baseUnitVersionNumber.isEmpty());
    EXPECT_TRUE(bare.status.meetingRoomName.isEmpty());
    EXPECT_FALSE(bare.status.supportsH264);
    EXPECT_FALSE(bare.status.supportsGracefulReconnection);
    EXPECT_FALSE(bare.status.lowMemoryMode);
    EXPECT_FALSE(bare.status.onDisplay);
}

TEST(ClassicMessagesRead, AddToDisplayAnswers)
{
    // The result member is raw attribute text pasted into the Result element; the other members
    // are the outcome expected from it.
    struct Case {
        const char* result;
        bool onDisplay;
        int reason;
        const char* text;
    };
    // Only the exact text 'true' is a success, so 'True' with error 2 is refused with 3002. A
    // refusal without an error gives 3002 too, error 3 gives 3004, and both the unparsable 'x' and
    // the number 7 fall back to 3003.
    const std::vector<Case> cases = {
        {"executed='true'", true, 0, ""},
        {"executed='false'", false, 3002, "Screen is full"},
        {"", false, 3002, "Screen is full"},
        {"executed='false' error='3'", false, 3004, "Update in progress"},
        {"executed='false' error='x'", false, 3003, "Sharing not allowed"},
        {"executed='false' error='7'", false, 3003, "Sharing not allowed"},
        {"executed='True' error='2'", false, 3002, "Screen is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // The empty row leaves a Result with no attributes, which still has to be recognised as an
        // answer.
        const classic::ReceivedMessage m = classic::parseMessage(
            QStringLiteral("<Velto><Notify><Action command='addToDisplay'/><Result %1/></Notify></Velto>")
                .arg(QString::fromUtf8(c.result)));
        ASSERT_EQ(m.kind, classic::ReceivedMessage::AddToDisplayAnswer);
        const classic::DisplayOutcome outcome = classic::addToDisplayOutcome(m.executed, m.error);
        EXPECT_EQ(outcome.onDisplay, c.onDisplay);
        EXPECT_EQ(outcome.reason, c.reason);
        // Qt treats a null and an empty QString as equal, so the success row accepts either.
        EXPECT_EQ(outcome.text, QString::fromUtf8(c.text));
    }
}

TEST(ClassicMessagesRead, KeepAlivesAreNotLoggedAndPrefixesAreChecked)
{
    EXPECT_FALSE(classic::shouldLogMessage(QStringLiteral("<Alive/>")));
    EXPECT_TRUE(classic::shouldLogMessage(QStringLiteral("<Velto><Action command='getStatus'/></Velto>")));

    struct Case {
        QString prefix;
        bool accepted;
    };
    // Descriptors put the prefix before a slash and an XML element, as in ab12/<AdminConnection/>,
    // so a slash or markup inside the prefix would blur where it ends. The last two rows are
    // strings of one character each, DEL and NUL; the NUL one has length 1 and is not an empty
    // prefix.
    const std::vector<Case> cases = {
        {QStringLiteral("ab12"), true},   {QStringLiteral("AB-12_x.y"), true}, {QStringLiteral("a/b"), false},
        {QStringLiteral("a<b"), false},   {QStringLiteral("a>b"), false},      {QStringLiteral("a&b"), false},
        {QStringLiteral("a\"b"), false},  {QStringLiteral("a'b"), false},      {QStringLiteral("a\nb"), false},
        {QString(QChar(0x7F)), false},    {QString(QChar(0)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix.toStdString());
        EXPECT_EQ(classic::isAcceptablePrefix(c.prefix), c.accepted);
    }
}

} // namespace
