// The blocking form on WinHTTP, the system's own client: a session per request, no proxy
// for loopback hosts, redirects never followed, and the total limit kept by shrinking each
// wait to what is left of it.

#include <windows.h>
#include <winhttp.h>

#include <chrono>
#include <memory>
#include <string>

#include "net/net_send_client.h"

namespace {

using Clock = std::chrono::steady_clock;

// unique_ptr skips its deleter on null, so a failed open closes nothing. In send_checked_request
// the order of declaration closes the request before its connection and the connection before the
// session, on early returns too.
struct HandleCloser {
    void operator()(void* handle) const { WinHttpCloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// Asks for the length first, then fills a string of that size. The source length is passed, so no
// terminator is counted: the two bytes of "é" give one wchar_t. When the conversion fails the
// result is empty.
std::wstring widened(std::string_view text) {
    if (text.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(size > 0 ? size : 0), L'\0');
    if (size > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    }
    return wide;
}

std::string narrowed(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string text(size_t(size > 0 ? size : 0), '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), size, nullptr,
                            nullptr);
    }
    return text;
}

// Codes not listed, such as ERROR_WINHTTP_SECURE_FAILURE for a certificate problem, end as
// Unexpected.
Error request_error(DWORD err) {
    switch (err) {
        case ERROR_WINHTTP_INVALID_URL:
        case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
            return Error::InvalidUrl;
        case ERROR_WINHTTP_NAME_NOT_RESOLVED:
            return Error::NetworkUnreachable;
        case ERROR_WINHTTP_CANNOT_CONNECT:
            return Error::ConnectionRefused;
        case ERROR_WINHTTP_TIMEOUT:
            return Error::NetworkTimeout;
        case ERROR_WINHTTP_CONNECTION_ERROR:
        case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
            return Error::ConnectionLost;
        case ERROR_WINHTTP_OPERATION_CANCELLED:
            return Error::OperationAborted;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return Error::OutOfMemory;
        default:
            return Error::Unexpected;
    }
}

// Belongs straight after the call that failed, since later system calls can overwrite the thread's
// last error.
std::unexpected<Error> failed() {
    return std::unexpected(request_error(GetLastError()));
}

// A header of the answer, or nothing.
std::string header(void* request, DWORD which) {
    DWORD size = 0;
    WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                        &size, WINHTTP_NO_HEADER_INDEX);
    // Without a buffer the query is expected to fail and leave the bytes needed in `size`. A
    // header that is absent fails with another code and gives an empty string.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return {};
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, value.data(), &size,
                             WINHTTP_NO_HEADER_INDEX))
        return {};
    // Sizes are in bytes, and the terminator is counted in the first answer but not in the second:
    // "120" asks for 8 bytes, gets room for 5 characters, and reports 6 bytes written, so the
    // string is cut to 3.
    value.resize(size / sizeof(wchar_t));
    return narrowed(value);
}

// What is left of the total limit, in the milliseconds WinHTTP takes; at least 1, as 0
// would mean no limit at all.
int remaining_ms(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<long long>(1, left.count()));
}

}  // namespace

void prepare_sending() {}  // WinHTTP needs no set-up of its own

Result<NetResponse> send_checked_request(const NetRequest& request, const HttpUrl& url,
                                         const std::atomic<bool>* cancelled) {
    // Taken before anything opens, so that set-up counts against the total, and on a steady clock,
    // which a change of the system's time cannot move.
    const Clock::time_point deadline = Clock::now() + request.limits.total;

    // A proxy would look for a loopback host on its own machine instead of this one.
    const DWORD access = is_loopback_host(url.host) ? WINHTTP_ACCESS_TYPE_NO_PROXY
                                                    : WINHTTP_ACCESS_TYPE_DEFAULT_PROXY;
    const Handle session(
        WinHttpOpen(L"tovekin", access, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return failed();
    const int connect_ms = int(std::min(request.limits.connect, request.limits.total).count());
    const int total_ms = remaining_ms(deadline);
    // The four waits are for resolving, connecting, sending and receiving. The first two never
    // exceed the total: with connect at 5000 and total at 3000, connect_ms is 3000.
    WinHttpSetTimeouts(session.get(), connect_ms, connect_ms, total_ms, total_ms);

    const Handle connection(WinHttpConnect(session.get(), widened(url.host).c_str(), url.port, 0));
    if (!connection) return failed();
    const Handle handle(
        WinHttpOpenRequest(connection.get(), widened(net_method_name(request.method)).c_str(),
                           widened(url.path).c_str(), nullptr, WINHTTP_NO_REFERER,
                           WINHTTP_DEFAULT_ACCEPT_TYPES, url.secure ? WINHTTP_FLAG_SECURE : 0));
    if (!handle) return failed();
    DWORD no_redirects = WINHTTP_DISABLE_REDIRECTS;
    // WinHTTP follows redirects by default, so this has to be set before the request is sent.
    WinHttpSetOption(handle.get(), WINHTTP_OPTION_DISABLE_FEATURE, &no_redirects,
                     sizeof no_redirects);

    std::wstring headers;
    for (const NetHeader& each : request.headers) {
        // check_request has ruled out CR and LF inside a name or value, so each pair makes exactly
        // one line.
        headers += widened(each.name) + L": " + widened(each.value) + L"\r\n";
    }
    // A length of -1 lets WinHTTP measure the headers up to their terminator. The whole body goes
    // with this call, so its size is both the part given and the total.
    if (!WinHttpSendRequest(
            handle.get(), headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
            headers.empty() ? 0 : DWORD(-1L),
            request.body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(request.body.data()),
            DWORD(request.body.size()), DWORD(request.body.size()), 0))
        return failed();
    if (is_cancelled(cancelled)) return std::unexpected(Error::OperationAborted);
    if (!WinHttpReceiveResponse(handle.get(), nullptr)) return failed();

    NetResponse response;
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(handle.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return failed();
    response.status = int(status);
    // An absent header arrives here as an empty string: the content type and location stay empty,
    // and an empty Retry-After fails to parse and stays unset.
    note_response_header(response, "Content-Type",
                         header(handle.get(), WINHTTP_QUERY_CONTENT_TYPE));
    note_response_header(response, "Retry-After", header(handle.get(), WINHTTP_QUERY_RETRY_AFTER));
    note_response_header(response, "Location", header(handle.get(), WINHTTP_QUERY_LOCATION));

    char buffer[16 * 1024];
    for (;;) {
        if (is_cancelled(cancelled)) return std::unexpected(Error::OperationAborted);
        if (Clock::now() >= deadline) return std::unexpected(Error::NetworkTimeout);
        const int left = remaining_ms(deadline);
        // A fixed wait would start afresh with each read, so a server sending a few bytes at a
        // time could outlast the total. With 29000 of 30000 ms gone, this read waits at most 1000.
        WinHttpSetTimeouts(handle.get(), connect_ms, connect_ms, left, left);
        DWORD read = 0;
        if (!WinHttpReadData(handle.get(), buffer, sizeof buffer, &read)) return failed();
        if (read == 0) break;
        if (response.body.size() + read > request.limits.max_body) {
            return std::unexpected(Error::ResponseTooBig);
        }
        response.body.append(buffer, read);
    }
    return response;
}
