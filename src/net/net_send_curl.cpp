// The blocking form on libcurl: one easy handle per request, no signals (it runs on
// threads), no redirects followed, http and https only.

#include <curl/curl.h>

#include <cerrno>
#include <memory>
#include <mutex>

#include "net/net_send_client.h"

namespace {

// What the callbacks share through libcurl's `user` pointer. It lives on the stack of
// send_checked_request and outlasts curl_easy_perform, which runs the callbacks on the same
// thread, so it needs no lock.
struct Transfer {
    NetResponse response;
    size_t max_body = 0;
    bool too_big = false;
    const std::atomic<bool>* cancelled = nullptr;
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never exceeds max_body: with a limit of 10 and 8 bytes
    // held, a chunk of 2 fits and one of 3 is refused.
    if (t.response.body.size() + n > t.max_body) {
        t.too_big = true;
        return 0;  // anything short of n stops the transfer
    }
    t.response.body.append(data, n);
    return n;
}

size_t on_header(char* data, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    // A new status line (after a 100 Continue) starts the headers again.
    if (line.starts_with("HTTP/")) t.response = NetResponse{};
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        note_response_header(t.response, line.substr(0, colon), line.substr(colon + 1));
    }
    return size * count;
}

// A result other than 0 ends the transfer with CURLE_ABORTED_BY_CALLBACK, which transfer_error
// turns into OperationAborted.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const Transfer& t = *static_cast<const Transfer*>(user);
    return is_cancelled(t.cancelled) ? 1 : 0;
}

Error transfer_error(CURLcode code, CURL* curl, const Transfer& t) {
    // Comes first because the short count from on_body ends the transfer as CURLE_WRITE_ERROR,
    // which the switch would report as Unexpected.
    if (t.too_big) return Error::ResponseTooBig;
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return Error::InvalidUrl;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return Error::NetworkUnreachable;
        case CURLE_COULDNT_CONNECT: {
            long os_error = 0;
            // libcurl has one code for a failed connect; the system's errno tells a refusal from,
            // say, a missing route.
            curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &os_error);
            return os_error == ECONNREFUSED ? Error::ConnectionRefused : Error::NetworkUnreachable;
        }
        case CURLE_OPERATION_TIMEDOUT:
            return Error::NetworkTimeout;
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return Error::ConnectionLost;
        case CURLE_FILESIZE_EXCEEDED:
            return Error::ResponseTooBig;
        case CURLE_ABORTED_BY_CALLBACK:
            return Error::OperationAborted;
        case CURLE_OUT_OF_MEMORY:
            return Error::OutOfMemory;
        default:
            return Error::Unexpected;
    }
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

void prepare_sending() {
    static std::once_flag initialised;
    // The first caller runs the set-up while others arriving meanwhile wait for it; later calls,
    // one before each request, do nothing.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Result<NetResponse> send_checked_request(const NetRequest& request, const HttpUrl& url,
                                         const std::atomic<bool>* cancelled) {
    prepare_sending();

    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return std::unexpected(Error::SystemResources);
    CURL* c = curl.get();
    Transfer t;
    t.max_body = request.limits.max_body;
    t.cancelled = cancelled;

    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(request.limits.connect.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(request.limits.total.count()));
    // Judges the size the server states. on_body counts the bytes after decompression, so it also
    // stops an answer that states no length or grows when decoded.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.limits.max_body));
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");  // what this libcurl decodes
    if (is_loopback_host(url.host)) curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    // libcurl calls on_progress only with this switched off; otherwise `cancelled` would go
    // unread.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    switch (request.method) {
        case NetMethod::Get:
            curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
            break;
        case NetMethod::Post:
            curl_easy_setopt(c, CURLOPT_POST, 1L);
            break;
        case NetMethod::Put:
        case NetMethod::Delete:
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, net_method_name(request.method));
            break;
    }
    // POST and PUT set a body even when it is empty, so a length of 0 is sent; DELETE sets one
    // only when there is something to send. The size is given apart so that NUL bytes pass.
    // libcurl does not copy the body, so `request` must stay unchanged until the transfer ends.
    if (request.method != NetMethod::Get &&
        (request.method != NetMethod::Delete || !request.body.empty())) {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }

    std::unique_ptr<curl_slist, SlistDeleter> headers;
    const auto append = [&](const std::string& line) {
        curl_slist* list = curl_slist_append(headers.get(), line.c_str());
        if (!list) return false;
        // Unless the list was empty, `list` is the head that `headers` already owns, and reset
        // alone would free it while keeping the pointer. When an append fails, the old list is
        // still owned here and is freed on return.
        headers.release();  // the same list, one longer
        headers.reset(list);
        return true;
    };
    // The body goes at once, without waiting for a 100 Continue the server may never send.
    if (!append("Expect:")) return std::unexpected(Error::OutOfMemory);
    for (const NetHeader& header : request.headers)
        if (!append(header.name + ": " + header.value)) return std::unexpected(Error::OutOfMemory);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode code = curl_easy_perform(c);
    // A status such as 404 still counts as CURLE_OK, so it comes back as an answer and not as an
    // error.
    if (code != CURLE_OK) return std::unexpected(transfer_error(code, c, t));
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = int(status);
    return std::move(t.response);
}
