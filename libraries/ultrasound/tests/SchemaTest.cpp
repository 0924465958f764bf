// The schema as protoc itself reads it: compiled to a descriptor set, decoded to text by a second
// protoc, and compared with what the helper and the client agree on.
#include <testsupport/Process.h>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

namespace {

using google::protobuf::FieldDescriptorProto;

google::protobuf::FileDescriptorSet decodedSchema()
{
    const std::string folder = testsupport::sourceDir() + "/libraries/ultrasound/src/grpc";
    const testsupport::ProcessResult compiled = testsupport::runProcess(
        "protoc", {"--proto_path=" + folder, "--proto_path=/usr/include", "--descriptor_set_out=/dev/stdout", "sonichandoff.proto"});
    EXPECT_EQ(compiled.exitCode, 0) << compiled.error;
    const testsupport::ProcessResult decoded = testsupport::runProcess(
        "protoc", {"--proto_path=/usr/include", "--decode=google.protobuf.FileDescriptorSet", "google/protobuf/descriptor.proto"},
        compiled.output);
    EXPECT_EQ(decoded.exitCode, 0) << decoded.error;
    google::protobuf::FileDescriptorSet set;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(decoded.output, &set)) << decoded.output;
    return set;
}

} // namespace

TEST(UltrasoundSchema, ProtocReadsTheAgreedMessagesAndService)
{
    const google::protobuf::FileDescriptorSet set = decodedSchema();
    ASSERT_EQ(set.file_size(), 1);
    const google::protobuf::FileDescriptorProto& file = set.file(0);
    EXPECT_EQ(file.name(), "sonichandoff.proto");
    EXPECT_EQ(file.package(), "ultrasound");
    EXPECT_EQ(file.syntax(), "proto3");
    ASSERT_EQ(file.dependency_size(), 1);
    EXPECT_EQ(file.dependency(0), "google/protobuf/empty.proto");
    EXPECT_FALSE(file.has_options());

    struct Field {
        const char* message;
        const char* name;
        int number;
        FieldDescriptorProto::Type type;
        const char* typeName;
        FieldDescriptorProto::Label label;
    };
    const Field expected[] = {
        {"Mode", "mode", 1, FieldDescriptorProto::TYPE_ENUM, ".ultrasound.Mode.EnumMode", FieldDescriptorProto::LABEL_OPTIONAL},
        {"UltrasoundMsg", "timestamp", 1, FieldDescriptorProto::TYPE_UINT64, "", FieldDescriptorProto::LABEL_OPTIONAL},
        {"UltrasoundMsg", "message", 2, FieldDescriptorProto::TYPE_BYTES, "", FieldDescriptorProto::LABEL_OPTIONAL},
        {"CurrentTime", "timestamp", 1, FieldDescriptorProto::TYPE_UINT64, "", FieldDescriptorProto::LABEL_OPTIONAL},
        {"Duration", "duration", 1, FieldDescriptorProto::TYPE_UINT64, "", FieldDescriptorProto::LABEL_OPTIONAL},
        {"History", "ultrasoundMsg", 1, FieldDescriptorProto::TYPE_MESSAGE, ".ultrasound.UltrasoundMsg", FieldDescriptorProto::LABEL_REPEATED},
        {"Version", "version", 1, FieldDescriptorProto::TYPE_STRING, "", FieldDescriptorProto::LABEL_OPTIONAL},
    };
    std::map<std::string, int> fieldsPerMessage;
    for (const Field& f : expected)
        ++fieldsPerMessage[f.message];
    ASSERT_EQ(file.message_type_size(), int(fieldsPerMessage.size()));
    for (const auto& message : file.message_type()) {
        ASSERT_TRUE(fieldsPerMessage.count(message.name())) << message.name();
        EXPECT_EQ(message.field_size(), fieldsPerMessage[message.name()]) << message.name();
        EXPECT_FALSE(message.has_options()) << message.name();
        for (const auto& field : message.field()) {
            const Field* want = nullptr;
            for (const Field& f : expected) {
                if (message.name() == f.message && field.name() == f.name)
                    want = &f;
            }
            ASSERT_NE(want, nullptr) << message.name() << "." << field.name();
            EXPECT_EQ(field.number(), want->number) << field.name();
            EXPECT_EQ(field.type(), want->type) << field.name();
            EXPECT_EQ(field.type_name(), want->typeName) << field.name();
            EXPECT_EQ(field.label(), want->label) << field.name();
            EXPECT_FALSE(field.has_oneof_index()) << field.name();
        }
        if (message.name() == "Mode") {
            ASSERT_EQ(message.enum_type_size(), 1);
            const auto& mode = message.enum_type(0);
            EXPECT_EQ(mode.name(), "EnumMode");
            ASSERT_EQ(mode.value_size(), 2);
            EXPECT_EQ(std::make_tuple(mode.value(0).name(), mode.value(0).number()), std::make_tuple(std::string("Standard"), 0));
            EXPECT_EQ(std::make_tuple(mode.value(1).name(), mode.value(1).number()), std::make_tuple(std::string("PowerSaving"), 1));
        } else {
            EXPECT_EQ(message.enum_type_size(), 0) << message.name();
        }
    }

    struct Rpc {
        const char* name;
        const char* input;
        const char* output;
        bool serverStreaming;
    };
    const Rpc rpcs[] = {
        {"startListening", ".ultrasound.Mode", ".ultrasound.UltrasoundMsg", true},
        {"stopListening", ".google.protobuf.Empty", ".google.protobuf.Empty", false},
        {"getCurrentTime", ".google.protobuf.Empty", ".ultrasound.CurrentTime", false},
        {"getHistory", ".ultrasound.Duration", ".ultrasound.History", false},
        {"getVersion", ".google.protobuf.Empty", ".ultrasound.Version", false},
        {"quit", ".google.protobuf.Empty", ".google.protobuf.Empty", false},
    };
    ASSERT_EQ(file.service_size(), 1);
    const auto& service = file.service(0);
    EXPECT_EQ(service.name(), "SonicHandoff");
    ASSERT_EQ(service.method_size(), int(std::size(rpcs)));
    for (int i = 0; i < service.method_size(); ++i) {
        const auto& method = service.method(i);
        EXPECT_EQ(method.name(), rpcs[i].name) << "declaration order";
        EXPECT_EQ(method.input_type(), rpcs[i].input) << method.name();
        EXPECT_EQ(method.output_type(), rpcs[i].output) << method.name();
        EXPECT_EQ(method.server_streaming(), rpcs[i].serverStreaming) << method.name();
        EXPECT_FALSE(method.client_streaming()) << method.name();
    }
}
