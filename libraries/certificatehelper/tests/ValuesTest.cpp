#include "certificatehelper/ASN1Integer.h"
#include "certificatehelper/ASN1String.h"
#include "certificatehelper/ASN1Time.h"
#include "certificatehelper/Exceptions.h"
#include "certificatehelper/Extension.h"

#include "testsupport/Process.h"

#include <openssl/asn1.h>
#include <openssl/objects.h>

#include <gtest/gtest.h>

using namespace certificatehelper;
using std::chrono::milliseconds;
using std::chrono::seconds;
using TimePoint = std::chrono::system_clock::time_point;

TEST(Asn1Values, IntegersFromTextAndNumbers)
{
    EXPECT_EQ(ASN1Integer(std::string("-42")).toString(), "-42");
    EXPECT_EQ(ASN1Integer(std::string("123456789012345678901234567890")).toString(), "123456789012345678901234567890");
    EXPECT_EQ(ASN1Integer(std::string("17abc")).toString(), "17");
    EXPECT_EQ(ASN1Integer().toString(), "0");
    ASN1Integer value(5L);
    const ASN1Integer copy = value;
    value.set(-7);
    EXPECT_EQ(value.toString(), "-7");
    EXPECT_EQ(copy.toString(), "5");
    EXPECT_THROW(ASN1Integer(std::string("")), RunTimeException);
    EXPECT_THROW(ASN1Integer(static_cast<ASN1_INTEGER*>(nullptr)), RunTimeException);
}

TEST(Asn1Values, TimesConvertInWholeSecondsAndPickTheirType)
{
    EXPECT_EQ(ASN1Time(TimePoint()).toTimePoint(), TimePoint());
    EXPECT_EQ(ASN1Time(TimePoint(milliseconds(1900))).toTimePoint(), TimePoint(seconds(1)));

    const TimePoint in2060 = TimePoint(seconds(2855000000LL)); // 2060-06-20
    const ASN1Time late(in2060);
    EXPECT_EQ(ASN1_STRING_type(late.get()), V_ASN1_GENERALIZEDTIME);
    EXPECT_EQ(late.toTimePoint(), in2060);
    EXPECT_EQ(ASN1_STRING_type(ASN1Time(TimePoint(seconds(1700000000))).get()), V_ASN1_UTCTIME);

    const TimePoint now = std::chrono::system_clock::now();
    const TimePoint second = std::chrono::time_point_cast<seconds>(now);
    EXPECT_TRUE(ASN1Time(second) == ASN1Time(second + milliseconds(500)));
    EXPECT_TRUE(ASN1Time(second) != ASN1Time(second + seconds(1)));
    const ASN1Time copy = late;
    EXPECT_TRUE(copy == late);

    const ASN1Time unset;
    EXPECT_THROW(unset.toTimePoint(), RunTimeException);
    EXPECT_THROW((void)(unset == late), RunTimeException);
}

TEST(Asn1Values, StringsStopAtNulOnInputOnly)
{
    EXPECT_EQ(ASN1String(std::string("ab\0cd", 5)).toString(), "ab");
    ASN1_STRING* raw = ASN1_OCTET_STRING_new();
    ASSERT_EQ(ASN1_STRING_set(raw, "x\0y", 3), 1);
    EXPECT_EQ(ASN1String(raw).toString(), std::string("x\0y", 3));
    EXPECT_TRUE(ASN1String("same") == ASN1String("same"));
    EXPECT_THROW(ASN1String(static_cast<ASN1_STRING*>(nullptr)), RunTimeException);
}

TEST(Extensions, BasicConstraintsValueIsDerThatOpensslParses)
{
    const Extension extension(Extension::basicConstraints, "critical,CA:TRUE");
    ASSERT_NE(extension.get(), nullptr);
    const std::string value = extension.getValue();
    EXPECT_EQ(value, std::string("\x30\x03\x01\x01\xff", 5));
    const auto parsed = testsupport::runProcess("openssl", {"asn1parse", "-inform", "DER"}, value, 30000);
    EXPECT_EQ(parsed.exitCode, 0) << parsed.error;
    EXPECT_NE(parsed.output.find("BOOLEAN"), std::string::npos) << parsed.output;

    EXPECT_TRUE(extension == Extension(Extension::basicConstraints, "CA:TRUE")); // flag not compared
    EXPECT_EQ(Extension(Extension::basicConstraints, "nonsense:value").get(), nullptr);
    EXPECT_EQ(Extension(Extension::subjectAltName, "DNS:example.test").getValue().substr(0, 1), "\x30");
    const Extension copy = extension;
    EXPECT_TRUE(copy == extension);
}

TEST(Extensions, OidToNidRegistersOnlyUnknownIdentifiers)
{
    EXPECT_EQ(oidToNid("2.5.29.19", "bcTest", "bc test"), 0);
    EXPECT_EQ(oidToNid("2.5.29.19", "bcTest2", "bc test 2"), 0); // cached, never retried
    const int fresh = oidToNid("1.3.6.1.4.1.99999.7.1", "lumaTestExt", "Luma test extension");
    EXPECT_NE(fresh, 0);
    EXPECT_EQ(oidToNid("1.3.6.1.4.1.99999.7.1", "other", "other"), fresh);
    EXPECT_EQ(OBJ_obj2nid(OBJ_txt2obj("1.3.6.1.4.1.99999.7.1", 1)), fresh);
}
