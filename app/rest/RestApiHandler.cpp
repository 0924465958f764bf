#include "rest/RestApiHandler.h"

#include <QMetaType>

namespace client {

RestApiHandler::RestApiHandler()
{
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<std::map<std::string, std::string>>("std::map<std::string, std::string>");
}

RestApiHandler::~RestApiHandler() = default;

std::string RestApiHandler::shareStartRefusal() { return std::string(); }
std::string RestApiHandler::shareCommandRefusal(const std::string&) { return std::string(); }

void RestApiHandler::handOverCommand(const std::string&) {}

} // namespace client
