// The blocking form's checks and failures alike on every system client; the sending itself
// is the client's (net_send_curl.cpp, net_send_windows.cpp).

#include <new>

#include "net/net_send.h"
#include "net/net_send_client.h"

Result<NetResponse> send_request(const NetRequest& request,
                                 const std::atomic<bool>* cancelled) try {
    if (Result<void> checked = check_request(request); !checked) {
        return std::unexpected(checked.error());
    }
    const Result<HttpUrl> url = parse_http_url(request.url);
    if (!url) return std::unexpected(url.error());
    return send_checked_request(request, *url, cancelled);
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
