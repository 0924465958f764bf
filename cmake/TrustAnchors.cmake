# The client's built-in trust anchors, supplied at build time:
#   -DLUMA_BASEUNIT_CA=<pem>       the product CA that issues Base Unit certificates (":/caCertificate")
#   -DLUMA_ROOMDOCK_CHAIN=<pem>    the room dock's chain certificate (":/flux9_ChainCertificate")
# Both default to a placeholder CA whose private key was destroyed when it was made: a default build
# trusts no Base Unit until the deployment names its CA (machine-scope installer values
# "BaseUnitCACertificate" and "RoomDockChainCertificate").
include_guard(GLOBAL)

set(LUMA_PLACEHOLDER_CA "${CMAKE_SOURCE_DIR}/app/connection/resources/placeholderCaCertificate.pem")
set(LUMA_BASEUNIT_CA "${LUMA_PLACEHOLDER_CA}" CACHE FILEPATH
    "PEM certificate(s) of the CA that issues Base Unit certificates, built in as :/caCertificate")
set(LUMA_ROOMDOCK_CHAIN "${LUMA_PLACEHOLDER_CA}" CACHE FILEPATH
    "PEM chain certificate of the room dock, built in as :/flux9_ChainCertificate")

# luma_trust_resource(<out var> <qrc name> <alias> <pem>): a resource file <qrc name>.qrc in the current
# binary folder that carries a copy of <pem> as ":/<alias>"; its path goes to <out var>. The copy follows
# the source file (configure_file), and the build stops at configure time when the file is not a
# certificate or carries a private key.
function(luma_trust_resource out qrcName alias pem)
  if(NOT EXISTS "${pem}")
    message(FATAL_ERROR "${alias}: ${pem} does not exist")
  endif()
  file(READ "${pem}" text)
  if(NOT text MATCHES "-----BEGIN CERTIFICATE-----")
    message(FATAL_ERROR "${alias}: ${pem} holds no PEM certificate")
  endif()
  if(text MATCHES "PRIVATE KEY")
    message(FATAL_ERROR "${alias}: ${pem} holds a private key; only certificates may be built in")
  endif()
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/trust")
  configure_file("${pem}" "${folder}/${alias}.pem" COPYONLY)
  file(CONFIGURE OUTPUT "${folder}/${qrcName}.qrc"
       CONTENT "<RCC>\n  <qresource prefix=\"/\">\n    <file alias=\"${alias}\">${alias}.pem</file>\n  </qresource>\n</RCC>\n")
  set(${out} "${folder}/${qrcName}.qrc" PARENT_SCOPE)
endfunction()
