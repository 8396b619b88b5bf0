/*
 * Probes the network with one small request and reports a single yes or no. The routine sends the
 * request, then looks once a frame at a shared answer that the response callback fills in.
 */
#include "core/startup/NetworkConnection.h"

#include "platform/net/HttpClient.h"

#include <memory>

namespace Orchardine
{

Platform::Routine NetworkConnection::CheckConnection(SimpleBoolCallback onChecked)
{
    // An unset function counts as having a network, so the request decides.
    if (systemReportsNetwork && !systemReportsNetwork())
    {
        // The failure is reported after half a second of real time, whatever the time scale.
        co_await Platform::WaitForSecondsRealtime(0.5);
        if (onChecked) onChecked(false);
        co_return;
    }
    Platform::HttpRequest request;
    request.method = "HEAD";
    request.url = SERVER_URL;
    request.timeoutSeconds = TIMEOUT_SECONDS;
    // Shared with the callback: the routine may be stopped before the answer comes.
    struct Answer
    {
        bool answered = false;
        bool reachable = false;
    };
    auto answer = std::make_shared<Answer>();
    // The main loop hands out the answer.
    Platform::HttpClient::Shared()->Send(request,
                                         [answer](const Platform::HttpResponse& response)
                                         {
                                             answer->answered = true;
                                             // Any status but 200 counts as unreachable, even
                                             // another success such as 204.
                                             answer->reachable =
                                                 response.IsSuccess() && response.status == 200;
                                         });
    while (!answer->answered)
        co_await Platform::NextFrame();
    if (onChecked) onChecked(answer->reachable);
}

} // namespace Orchardine
