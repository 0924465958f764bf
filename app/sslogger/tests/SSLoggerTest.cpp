// State dumps: unit nesting, escaping, files that python3's json reads, Qt object trees.
#include "sslogger/SSLogHelper.h"
#include "sslogger/SSLogger.h"

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringListModel>
#include <QUrl>

#include <cmath>
#include <filesystem>
#include <memory>

using SSLogger::SSUnit;

namespace {

class Gadget : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool flag MEMBER m_flag)
    Q_PROPERTY(int count MEMBER m_count)
    Q_PROPERTY(uint big MEMBER m_big)
    Q_PROPERTY(double ratio MEMBER m_ratio)
    Q_PROPERTY(double stamp MEMBER m_stamp)
    Q_PROPERTY(double broken MEMBER m_broken)
    Q_PROPERTY(QString label MEMBER m_label)
    Q_PROPERTY(QPoint point MEMBER m_point)
    Q_PROPERTY(QColor colour MEMBER m_colour)
    Q_PROPERTY(QUrl link MEMBER m_link)
    Q_PROPERTY(QStringList names MEMBER m_names)
    Q_PROPERTY(QRectF area MEMBER m_area)
    Q_PROPERTY(QSize extent MEMBER m_extent)
    Q_PROPERTY(QVariantMap ignored MEMBER m_ignored)
public:
    using QObject::QObject;
    bool m_flag = true;
    int m_count = -7;
    uint m_big = 4000000000u;
    double m_ratio = 0.5;
    double m_stamp = 17094921.0; // an input event's stamp 4.7 h after the X server started: no float holds it
    double m_broken = std::nan("");
    QString m_label = QStringLiteral("caf\u00e9 \"q\"");
    QPoint m_point{1, 2};
    QColor m_colour{Qt::red};
    QUrl m_link{QStringLiteral("http://127.0.0.1/a\\b")};
    QStringList m_names{QStringLiteral("x"), QStringLiteral("y")};
    QRectF m_area{1.0, 2.0, 10.0, 20.0};
    QSize m_extent{640, 480};
    QVariantMap m_ignored{{QStringLiteral("k"), 1}};
};

QJsonObject parse(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

} // namespace

TEST(SSUnit, NamedChildrenNestAndUnnamedChildrenMerge)
{
    auto merged = std::make_unique<SSUnit>("p");
    merged->addValue("a", 1);
    auto* unnamed = new SSUnit("");
    unnamed->addValue("b", 2);
    merged->addChild(unnamed);
    merged->addChild(nullptr);
    EXPECT_EQ(merged->toJsonObject(), parse(R"({"p":{"a":1,"b":2}})"));

    auto nested = std::make_unique<SSUnit>("p");
    nested->addValue("a", 1);
    auto* named = new SSUnit("c");
    named->addValue("b", 2);
    nested->addChild(named);
    EXPECT_EQ(nested->toJsonObject(), parse(R"({"p":{"a":1,"c":{"b":2}}})"));

    // A child's entry replaces the parent's value of the same key.
    auto clash = std::make_unique<SSUnit>("");
    clash->addValue("a", 1);
    auto* over = new SSUnit("");
    over->addValue("a", "child");
    clash->addChild(over);
    EXPECT_EQ(clash->toJsonObject(), parse(R"({"a":"child"})"));
}

TEST(SSUnit, ValueKinds)
{
    SSUnit unit("");
    unit.addValue("i", -3);
    unit.addValue("u", 4000000000u);
    unit.addValue("f", 1.5f);
    unit.addValue("nan", std::nanf(""));
    unit.addValue("inf", INFINITY);
    unit.addValue("d", 2.25);
    unit.addValue("b", false);
    unit.addValue("s", std::string("bytes"));
    unit.addValue("lit", "literal");
    unit.addValue("list", QStringList{"a", "b"});
    unit.addValue("vec", std::vector<std::string>{"c", "d"});
    unit.addValue("size", QSize(3, 4));
    unit.addValue("rect", QRect(QPoint(1, 2), QPoint(10, 20)));
    auto child = std::make_unique<SSUnit>("x");
    child->addValue("v", 1);
    unit.addValue("units", QList<SSUnit*>{child.get(), nullptr});
    unit.addValue("i", 9); // replaces
    EXPECT_EQ(unit.toJsonObject(),
              parse(R"({"i":9,"u":4000000000,"f":1.5,"d":2.25,"b":false,"s":"bytes","lit":"literal",
                        "list":["a","b"],"vec":["c","d"],"size":[3,4],"rect":[1,2,10,20],
                        "units":[{"x":{"v":1}}]})"));
}

TEST(SSUnit, EscapingKeepsEveryCharacterOutsideTheTable)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"a\\b", "a/b"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"one\ntwo", "one<br>two"},
        {"cr\r\nlf", "cr<br>lf"},
        {QString::fromUtf8("Gr\u00fc\u00dfe \u65e5\u672c \U0001F600"), QString::fromUtf8("Gr\u00fc\u00dfe \u65e5\u672c \U0001F600")},
        {"tab\there", "tab\there"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(SSUnit::escape(input), expected) << input.toStdString();
        SSUnit unit("");
        unit.addValue("q", input, true);
        unit.addValue("s", input.toStdString(), true);
        unit.addValue("raw", input, false);
        EXPECT_EQ(unit.values().value("q").toString(), expected);
        EXPECT_EQ(unit.values().value("s").toString(), expected);
        EXPECT_EQ(unit.values().value("raw").toString(), input);
    }
}

TEST(SSLoggerDump, FileIsJsonThatPythonReadsWithEveryCharacterKept)
{
    const std::string python = "/usr/bin/python3";
    if (!std::filesystem::exists(python))
        GTEST_SKIP() << "no python3";
    testsupport::TempDir dir;
    const QString path = QString::fromStdString(dir.file("dump.json"));

    const QString tricky = QString::fromUtf8("\u00e9\u4e2d\U0001F600 \x01\x1f\t\"\\ end");
    auto core = std::unique_ptr<SSUnit>(SSLogger::createUnit("core"));
    core->addValue("text", tricky);
    core->addValue("escaped", tricky, true);
    auto first = std::unique_ptr<SSUnit>(SSLogger::createUnit("settings"));
    first->addValue("old", 1);
    auto second = std::unique_ptr<SSUnit>(SSLogger::createUnit("settings"));
    second->addValue("new", 2);
    ASSERT_TRUE(SSLogger::dumpToFile(path, {core.get(), nullptr, first.get(), second.get()}));

    const auto result = testsupport::runProcess(
        python, {"-c",
                 "import json,sys\n"
                 "d=json.load(open(sys.argv[1],encoding='utf-8'))\n"
                 "sys.stdout.buffer.write(json.dumps(d,sort_keys=True,ensure_ascii=True).encode())",
                 path.toStdString()});
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const QJsonObject read = parse(QString::fromStdString(result.output));
    EXPECT_EQ(read.value("core").toObject().value("text").toString(), tricky);
    EXPECT_EQ(read.value("core").toObject().value("escaped").toString(), SSUnit::escape(tricky));
    EXPECT_EQ(read.value("settings").toObject(), parse(R"({"new":2})")); // the later unit wins

    EXPECT_FALSE(SSLogger::dumpToFile(QString::fromStdString(dir.file("missing/dir/x.json")), {core.get()}));
}

TEST(SSLoggerDump, QObjectTreeWithPropertiesListsAndChildren)
{
    QObject root;
    root.setObjectName("window");
    auto* gadget = new Gadget(&root);
    gadget->setObjectName("gadget");
    auto* anonymous = new QObject(&root);       // index 1: no name, records only via children
    auto* inner = new QStringListModel(QStringList{"only"}, anonymous);
    inner->setObjectName("inner");
    auto* model = new QStringListModel(QStringList{"first", "", "second"}, &root); // index 2
    (void)model;
    new QObject(&root); // index 3: nothing to record

    SSUnit top("");
    const int count = SSLogger::dumpQObject(&root, &top, 0);
    const QJsonObject window = top.toJsonObject().value("window").toObject();

    const QJsonObject g = window.value("gadget").toObject();
    EXPECT_EQ(g.value("flag"), QJsonValue(true));
    EXPECT_EQ(g.value("count").toInt(), -7);
    EXPECT_EQ(g.value("big").toDouble(), 4000000000.0);
    EXPECT_EQ(g.value("ratio").toDouble(), 0.5);
    EXPECT_EQ(g.value("stamp").toDouble(), 17094921.0);
    EXPECT_FALSE(g.contains("broken")); // NaN: counted, not added
    EXPECT_EQ(g.value("label").toString(), QString::fromUtf8("caf\u00e9 \"q\""));
    EXPECT_EQ(g.value("point").toString(), QString()); // Qt has no text for a point
    EXPECT_EQ(g.value("colour").toString(), "#ff0000");
    EXPECT_EQ(g.value("link").toString(), "http://127.0.0.1/a%5Cb");
    EXPECT_EQ(g.value("names").toArray(), QJsonArray({"x", "y"}));
    EXPECT_EQ(g.value("area").toArray(), QJsonArray({1, 2, 10, 21}));
    EXPECT_EQ(g.value("extent").toArray(), QJsonArray({640, 480}));
    EXPECT_FALSE(g.contains("ignored"));
    EXPECT_FALSE(g.contains("objectName"));

    EXPECT_EQ(window.value("#1").toObject(), parse(R"({"inner":{"#listData":["only"]}})"));
    EXPECT_EQ(window.value("#2").toObject().value("#listData").toArray(), QJsonArray({"first", "second"}));
    EXPECT_FALSE(window.contains("#3"));
    // gadget: 13 typed properties (broken counted, ignored not); two lists of rows.
    EXPECT_EQ(count, 15);
}

TEST(SSLoggerDump, NothingRecordedAddsNothingAndDebugUnitsNameByClass)
{
    QObject root;
    new QObject(&root);
    SSUnit top("");
    EXPECT_EQ(SSLogger::dumpQObject(&root, &top, 0), 0);
    EXPECT_TRUE(top.toJsonObject().isEmpty());
    EXPECT_EQ(SSLogger::dumpQObject(nullptr, &top, 0), 0);

    SSLogger::SSLogHelper helper;
    std::unique_ptr<SSUnit> plain(SSLogger::createUnit("x"));
    EXPECT_FALSE(plain->isDebug());
    helper.setDebug(true);
    std::unique_ptr<SSUnit> debugParent(SSLogger::createUnit(""));
    ASSERT_TRUE(debugParent->isDebug());
    QStringListModel model(QStringList{"row"});
    EXPECT_EQ(SSLogger::dumpQObject(&model, debugParent.get(), 4), 1);
    EXPECT_TRUE(debugParent->toJsonObject().contains("QStringListModel#4"));
}

#include "SSLoggerTest.moc"
