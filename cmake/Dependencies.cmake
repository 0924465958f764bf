# Third-party packages, found once for the whole tree.
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Qml Quick Svg Xml Concurrent DBus)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(PkgConfig REQUIRED)
find_package(OpenSSL 3.0 REQUIRED)
