// The traffic diagram: the page read back with python3's html.parser and its record array
// evaluated by node.
#include "Harness.h"
#include "simpleusb/SimpleUsbDiagram.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace susbtest;

namespace {
// Returns an empty string when the file cannot be opened, which the check on an empty page relies
// on.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(Diagram, DescriptionsTable)
{
    struct Case {
        // The count goes to describe apart from the bytes, so a row can present a 64-byte unit as
        // if fewer bytes had arrived.
        Unit bytes;
        uint32_t count;
        bool showData;
        std::string type, description;
    };
    std::vector<uint8_t> range(8);
    // A resend request's payload is two little-endian 32-bit ids, first and last, shown as
    // (17-17).
    susb_putLe32(range.data(), 17);
    susb_putLe32(range.data() + 4, 17);
    // The brackets show the packet id and the acknowledged id. A count of 11 is one short of the
    // 12-byte header, so nothing is decoded. In the row with count 13 the size field claims 50
    // bytes, but only 13 - 12 = 1 payload byte is there, hence "Data: h".
    const Case cases[] = {
        {unit('a', 5, 9), 64, false, "controlTransfer", "ACK [5,9]"},
        {unit('r', 40, 12, range), 64, false, "controlTransfer", "Resend request (17-17) [40,12]"},
        {unit('a', 5, 9), 11, false, "", "Invalid SimpleUSB packet"},
        {unit('d', 1042, 77, {'h', 'i'}), 64, false, "dataTransfer", "Data [1042,77]"},
        {unit('d', 1, 2, {'h', 'i'}), 64, true, "dataTransfer", "Data: hi [1,2]"},
        {unit('d', 1, 2, {'h', 'i'}, 64, 50), 13, true, "dataTransfer", "Data: h [1,2]"}, // never past the unit
        {unit('c', 1, 2), 64, false, "controlTransfer", "Connection request [1,2]"},
        {unit('C', 1, 2), 64, false, "controlTransfer", "Connection Reply [1,2]"},
        {unit('D', 3, 4), 64, false, "controlTransfer", "Disconnect [3,4]"},
        {unit('q', 3, 4), 64, false, "", "Unknown packet type [3,4]"},
    };
    for (const Case& c : cases) {
        // Starts empty, so the rows that expect no type also hold if describe leaves it alone.
        std::string type;
        EXPECT_EQ(SimpleUsbDiagram::describe(c.bytes.data(), c.count, c.showData, &type), c.description);
        EXPECT_EQ(type, c.type) << c.description;
    }
}

TEST(Diagram, PageReadsBackAndItsRecordsEvaluate)
{
    testsupport::TempDir dir;
    char previous[4096];
    // The pages are looked for in the temporary directory although the diagrams get only a name,
    // so the test changes into it and needs the old directory to return to.
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    std::vector<uint8_t> range(8);
    susb_putLe32(range.data(), 17);
    susb_putLe32(range.data() + 4, 17);
    {
        // The inner scopes end both diagrams before their pages are read.
        SimpleUsbDiagram diagram("dongle", false, 0);
        const Unit ack = unit('a', 5, 9), resend = unit('r', 40, 12, range);
        // Both values of the first argument are used, as the checks at the end look for a client
        // and a server record. The third unit is cut to 11 bytes to get a record for an invalid
        // packet.
        diagram.logReceivedTransfer(0, ack.data(), 64);
        diagram.logReceivedTransfer(1, resend.data(), 64);
        diagram.logReceivedTransfer(0, ack.data(), 11);
    }
    {
        // A name and payload text that try to leave their places.
        SimpleUsbDiagram hostile("x<b onclick=1>&\"'", true, 0);
        // Unescaped, this payload would close the string, the record array and then the script
        // element.
        const Unit data = unit('d', 1, 2, {'"', ']', '}', ')', ';', '<', '/', 's', 'c', 'r', 'i', 'p', 't', '>'});
        hostile.logReceivedTransfer(0, data.data(), 64);
    }
    ASSERT_EQ(::chdir(previous), 0);
    const std::string page = readFile(dir.file("dongle.html"));
    ASSERT_FALSE(page.empty());
    // Searching backwards from position 0 can match only there, so this tests the start of the
    // page.
    EXPECT_EQ(page.rfind("<!DOCTYPE html><html><head>", 0), 0u);
    EXPECT_NE(page.find("{ type: \"transfer\", initiator: \"client\", timestampTx: 0, timestampRx: "), std::string::npos);

    // Files each text under the innermost open tag and lists the src of each script, with an empty
    // entry for one that has none. The parser decodes character references, so the title and
    // heading come out as a browser would show them.
    const std::string parser = R"PY(
import html.parser, sys
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.stack = []; self.texts = {}; self.scripts = []
    def handle_starttag(self, tag, attrs):
        self.stack.append(tag)
        if tag == "script": self.scripts.append(dict(attrs).get("src", ""))
    def handle_endtag(self, tag):
        if self.stack and self.stack[-1] == tag: self.stack.pop()
    def handle_data(self, data):
        if self.stack: self.texts.setdefault(self.stack[-1], []).append(data)
p = P(); p.feed(open(sys.argv[1]).read()); p.close()
print("title=" + "".join(p.texts.get("title", [])))
print("h1=" + "".join(p.texts.get("h1", [])))
print("scripts=" + ",".join(p.scripts))
)PY";
    auto parsed = testsupport::runProcess("python3", {"-c", parser, dir.file("dongle.html")});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.error;
    EXPECT_NE(parsed.output.find("title=dongle - SimpleUSB diagram\n"), std::string::npos) << parsed.output;
    EXPECT_NE(parsed.output.find("h1=dongle\n"), std::string::npos);
    // The trailing comma is the empty entry of the inline script with the records; an injected
    // script element would add another entry.
    EXPECT_NE(parsed.output.find("scripts=../doc/konva-2.1.7.min.js,../doc/simpleusb-diagram.js,\n"), std::string::npos)
        << parsed.output;
    parsed = testsupport::runProcess("python3", {"-c", parser, dir.file("x<b onclick=1>&\"'.html")});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.error;
    // Equal to the raw name only if its special characters were escaped in the page and decoded by
    // the parser.
    EXPECT_NE(parsed.output.find("title=x<b onclick=1>&\"' - SimpleUSB diagram\n"), std::string::npos)
        << parsed.output;
    EXPECT_NE(parsed.output.find("scripts=../doc/konva-2.1.7.min.js,../doc/simpleusb-diagram.js,\n"), std::string::npos)
        << "one script for the records, no other";

    const std::string hostilePage = readFile(dir.file("x<b onclick=1>&\"'.html"));
    size_t closings = 0;
    for (size_t at = hostilePage.find("</script>"); at != std::string::npos; at = hostilePage.find("</script>", at + 1))
        ++closings;
    // Two scripts with a src and the inline one make three; the text in the payload would be a
    // fourth if it were written as it is.
    EXPECT_EQ(closings, 3u) << "the payload closes no script element";

    // Only the evaluation needs node, so the checks above have run by the time the test is
    // skipped.
    if (testsupport::findProgram("node").empty())
        GTEST_SKIP() << "node is not installed (scripts/install-deps)";
    // The slice keeps the array's own brackets. Its end is the last "]});" in the page, because
    // the hostile payload contains the same characters earlier. The 8 is the length of "{title: ".
    const std::string evaluate = R"JS(
const fs = require("fs");
const page = fs.readFileSync(process.argv[1], "utf8");
const start = page.indexOf("data: [") + "data: ".length, end = page.lastIndexOf("]});");
const records = eval("(" + page.slice(start, end + 1) + ")");
const title = eval("(" + page.slice(page.indexOf("{title: ") + 8, page.indexOf(",container: ")) + ")");
console.log(JSON.stringify({title: title, records: records}));
)JS";
    auto evaluated = testsupport::runProcess("node", {"-e", evaluate, dir.file("dongle.html")});
    ASSERT_EQ(evaluated.exitCode, 0) << evaluated.error;
    const std::string& out = evaluated.output;
    EXPECT_NE(out.find("\"title\":\"dongle\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"description\":\" ACK [5,9]\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"initiator\":\"server\",\"timestampTx\":"), std::string::npos) << out;
    EXPECT_NE(out.find("\"description\":\" Resend request (17-17) [40,12]\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"transferType\":\"\",\"description\":\" Invalid SimpleUSB packet\""), std::string::npos) << out;
    evaluated = testsupport::runProcess("node", {"-e", evaluate, dir.file("x<b onclick=1>&\"'.html")});
    ASSERT_EQ(evaluated.exitCode, 0) << evaluated.error;
    // JSON.stringify puts a backslash before the double quote; apart from that the name is
    // unchanged.
    EXPECT_NE(evaluated.output.find("\"title\":\"x<b onclick=1>&\\\"'\""), std::string::npos)
        << evaluated.output;
    // The payload comes back character for character, so its escaping loses nothing.
    EXPECT_NE(evaluated.output.find("\"description\":\" Data: \\\"]});</script> [1,2]\""), std::string::npos)
        << evaluated.output;
}
