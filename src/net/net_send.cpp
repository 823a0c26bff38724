/*
 * Vets a request before it is sent: first the address, then each header; the first failure decides
 * the error.
 */
#include "net/net_send.h"

#include "net/http_url.h"

Result<void> check_request(const NetRequest& request) {
    if (Result<HttpUrl> url = parse_http_url(request.url); !url) {
        return std::unexpected(url.error());
    }
    for (const NetHeader& header : request.headers)
        if (!is_sendable_header(header)) return std::unexpected(Error::InvalidCharacter);
    return {};
}
