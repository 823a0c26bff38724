/*
 * Takes http and https addresses apart into scheme, host, port and path, and writes them back as
 * text. parse_http_url does the checking, cutting at "://", then at the first '/' or '?', then at
 * the port's colon, and stops at the first broken rule. normal_server_url runs the parser and the
 * formatter in turn, so case, a default port and trailing slashes make no difference to its
 * result. The loopback test compares exactly and so relies on the lower-case host the parser
 * leaves.
 */
#include "net/http_url.h"

#include <charconv>

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = lower(c);
    return out;
}

// Upper case is missing here and in the IPv6 set because hosts are lowered before they are
// checked.
bool is_host_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool is_ipv6_char(char c) {
    return (c >= 'a' && c <= 'f') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

// Bytes no address holds unencoded: controls, space, DEL, and bytes above ASCII.
bool has_unsendable_byte(std::string_view text) {
    for (unsigned char c : text)
        if (c <= ' ' || c >= 0x7f) return true;
    return false;
}

std::unexpected<Error> invalid() {
    return std::unexpected(Error::InvalidUrl);
}

}  // namespace

Result<HttpUrl> parse_http_url(std::string_view url) {
    HttpUrl out;
    const size_t scheme_end = url.find("://");
    if (scheme_end == std::string_view::npos) return invalid();
    const std::string scheme = lowered(url.substr(0, scheme_end));
    if (scheme == "https") {
        out.secure = true;
    } else if (scheme != "http") {
        return invalid();
    }
    std::string_view rest = url.substr(scheme_end + 3);
    // Tested before the split, so one pass covers host, port and path alike.
    if (has_unsendable_byte(rest) || rest.find('#') != std::string_view::npos) return invalid();
    const size_t authority_end = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authority_end);
    // substr throws when its start is npos, so an address without a path needs its own case.
    const std::string_view path =
        authority_end == std::string_view::npos ? "" : rest.substr(authority_end);
    if (!path.starts_with('/')) out.path = '/';
    out.path += path;
    if (authority.find('@') != std::string_view::npos) return invalid();

    std::string_view port_text;
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return invalid();
        // The '[' at index 0 puts close at 1 or more, so close - 1 cannot wrap; "[]" gives an
        // empty host.
        out.host = lowered(authority.substr(1, close - 1));
        if (out.host.empty()) return invalid();
        for (char c : out.host)
            if (!is_ipv6_char(c)) return invalid();
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return invalid();
            port_text = after.substr(1);
            if (port_text.empty()) return invalid();
        }
    } else {
        // An IPv6 address without brackets, such as "::1", is cut at its first colon and fails on
        // the empty host.
        const size_t colon = authority.find(':');
        out.host = lowered(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            port_text = authority.substr(colon + 1);
            if (port_text.empty()) return invalid();
        }
        if (out.host.empty() || out.host.front() == '.' || out.host.front() == '-')
            return invalid();
        for (char c : out.host)
            if (!is_host_name_char(c)) return invalid();
    }
    out.port = out.secure ? 443 : 80;
    if (!port_text.empty()) {
        unsigned port = 0;
        const auto [end, ec] =
            std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
        // from_chars stops at the first non-digit, so "80x" is caught by the end pointer. The
        // range is tested before narrowing: 65616 would otherwise turn into port 80.
        if (ec != std::errc() || end != port_text.data() + port_text.size() || port == 0 ||
            port > 65535)
            return invalid();
        out.port = uint16_t(port);
    }
    return out;
}

std::string format_http_url(const HttpUrl& url) {
    std::string out = url.secure ? "https://" : "http://";
    // Only a bracketed host can get a colon past the parser.
    const bool ipv6 = url.host.find(':') != std::string::npos;
    if (ipv6) out += '[';
    out += url.host;
    if (ipv6) out += ']';
    if (url.port != (url.secure ? 443 : 80)) {
        out += ':';
        out += std::to_string(url.port);
    }
    out += url.path;
    return out;
}

Result<std::string> normal_server_url(std::string_view url) {
    Result<HttpUrl> parsed = parse_http_url(url);
    if (!parsed) return std::unexpected(parsed.error());
    if (parsed->path.find('?') != std::string::npos) return invalid();
    // "/x//" becomes "/x" and "/" becomes empty, so an endpoint path can bring its own '/'.
    while (parsed->path.ends_with('/'))
        parsed->path.pop_back();
    return format_http_url(*parsed);
}

std::string server_endpoint(std::string_view server, std::string_view path) {
    return std::string(server) + std::string(path);
}

bool is_loopback_host(std::string_view host) {
    if (host == "localhost" || host == "::1") return true;
    if (!host.starts_with("127.")) return false;
    // "127.example.com" has the prefix too, but is a name that may resolve anywhere; its letters
    // rule it out.
    for (char c : host)
        if (c != '.' && (c < '0' || c > '9')) return false;
    return true;
}

bool carries_secrets_safely(const HttpUrl& url) {
    return url.secure || is_loopback_host(url.host);
}
