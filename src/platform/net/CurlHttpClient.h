#pragma once

#include "platform/net/IHttpClient.h"

#include <memory>

namespace Orchardine::Platform
{

// HTTP through libcurl: one transfer thread runs every request at once on a multi handle, so a slow
// server holds back no other request, and Shutdown() (also run by the destructor) aborts the
// transfers in flight at once instead of waiting for their time-outs. Redirects are not followed.
class CurlHttpClient final : public IHttpClient
{
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    int Send(HttpRequest request, Callback onDone) override;
    void Cancel(int id) override;
    int Poll() override;
    std::size_t PendingCount() const override;
    void Shutdown() override;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace Orchardine::Platform
