#include "network/Error.h"
#include "network/PosixSocket.h"
#include "network/Types.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace network;
using namespace network::error;

TEST(ErrorMapping, TextsOfEveryValue)
{
    const std::pair<int, const char*> table[] = {
        {0, "no error"},
        {1, "invalid socket"},
        {2, "address is not valid"},
        {3, "port is not valid"},
        {4, "connection was refused"},
        {5, "timeout exeeded"},
        {6, "established connection was aborted by the software in your host machine"},
        {7, "not connected"},
        {8, "in progress"},
        {9, "interupted"},
        {10, "connection aborted"},
        {11, "connection reset"},
        {12, "address is already in use"},
        {13, "buffer/pointer error"},
        {14, "protocol error"},
        {15, "uncaught error"},
        {16, "unknown error translation"},
        {-1, "unknown error translation"},
    };
    for (const auto& row : table)
        EXPECT_EQ(errorToString(static_cast<Error>(row.first)), row.second) << row.first;
}

TEST(ErrorMapping, ErrnoTable)
{
    const std::pair<int, Error> table[] = {
        {0, NoError},
        {EINTR, Interrupted},
        {EBADF, NotConnected},
        {ENOTCONN, NotConnected},
        {EACCES, InvalidSocket},
        {EINVAL, InvalidSocket},
        {EMFILE, InvalidSocket},
        {ENOTSOCK, InvalidSocket},
        {EPROTONOSUPPORT, InvalidSocket},
        {EAFNOSUPPORT, InvalidSocket},
        {ENOBUFS, InvalidSocket},
        {EFAULT, BufferError},
        {EAGAIN, AbortedByHost},
        {EINPROGRESS, InProgress},
        {EADDRINUSE, AddressInUse},
        {EADDRNOTAVAIL, InvalidAddress},
        {ECONNABORTED, ConnectionAborted},
        {EPIPE, ConnectionAborted},
        {ECONNRESET, ConnectionReset},
        {ETIMEDOUT, Timeout},
        {ECONNREFUSED, ConnectionRefused},
        {ENOSYS, UncaughtError},
        {EHOSTUNREACH, UncaughtError},
    };
    for (const auto& row : table)
        EXPECT_EQ(errorFromErrno(row.first), row.second) << row.first;
}

TEST(ErrorMapping, NativeNumbers)
{
    EXPECT_EQ(toNativeSocketKind(Udp), SOCK_DGRAM);
    EXPECT_EQ(toNativeSocketKind(Tcp), SOCK_STREAM);
    EXPECT_EQ(toNativeSocketKind(Raw), SOCK_RAW);
    EXPECT_EQ(toNativeSocketKind(7), 0);
    EXPECT_EQ(fromNativeSocketType(SOCK_DGRAM), Udp);
    EXPECT_EQ(fromNativeSocketType(SOCK_STREAM), Tcp);
    EXPECT_EQ(fromNativeSocketType(SOCK_SEQPACKET), Raw);
    EXPECT_EQ(toNativeFamily(IPv4), AF_INET);
    EXPECT_EQ(toNativeFamily(IPv6), AF_INET6);
    EXPECT_EQ(toNativeFamily(5), AF_UNSPEC);
    EXPECT_EQ(toNativeOptionLevel(SocketLevel), SOL_SOCKET);
    EXPECT_EQ(toNativeOptionLevel(TcpLevel), IPPROTO_TCP);
    EXPECT_EQ(toNativeOptionLevel(9), -1);
    EXPECT_EQ(toNativeOptionName(NoDelay), TCP_NODELAY);
    EXPECT_EQ(toNativeOptionName(ReuseAddress), SO_REUSEADDR);
    for (int unsupported : {int(TcpExtra), int(KeepAliveOption), int(IpExtra), 7, 100})
        EXPECT_EQ(toNativeOptionName(unsupported), 0) << unsupported;
}

TEST(ErrorMapping, TextsOfTheLastCall)
{
    PosixSocket socket;
    EXPECT_EQ(socket.getLastError(), NoError);
    EXPECT_EQ(socket.getLastErrorText(), "unknown error occured");

    // A host name is never looked up: resolution fails, and that maps to UncaughtError.
    EXPECT_TRUE(socket.resolve("localhost", 80, Tcp).empty());
    EXPECT_EQ(socket.getLastError(), UncaughtError);
    EXPECT_FALSE(socket.getLastErrorText().empty());
    EXPECT_NE(socket.getLastErrorText(), "unknown error occured");

    // A call on a socket that was never created: errno text.
    unsigned char byte = 0;
    EXPECT_LT(socket.receive(&byte, 1), 0);
    EXPECT_EQ(socket.getLastError(), NotConnected);
    EXPECT_EQ(socket.getLastErrorText(), "Bad file descriptor");
}
