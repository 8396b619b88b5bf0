#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace Orchardine::Testing
{

// A server on 127.0.0.1 that takes connections (the kernel completes them) and never answers; a
// test may accept them on Socket() itself.
class SilentServer
{
public:
    SilentServer()
    {
        sock = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            listen(sock, 64) == 0 && getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(sock); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    int Socket() const { return sock; }

private:
    int sock = -1;
    int port = 0;
};

} // namespace Orchardine::Testing
