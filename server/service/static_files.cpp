/*
 * Answers a request for a page file by checking the path's text, resolving it on disk and
 * confirming that the result is still under the web folder. It then picks the content type, swaps
 * in a compressed copy if the browser accepts one and the copy exists, and sets the cache headers.
 * The size and time of the file chosen make the ETag, so that choice has to come before the tag,
 * and the tag before the 304 answer. Every refusal on the way is the same 404.
 */
#include "service/static_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/utf8.h"
#include "service/api_error.h"
#include "service/page_policy.h"

namespace {

struct ContentType {
    std::string_view extension;
    std::string_view type;
    bool compressible;
};

// Each extension starts with its only dot, so a name can end with at most one of them and the
// order of rows does not matter. The flag decides whether copies are looked for; formats that are
// already compressed have it off.
constexpr ContentType CONTENT_TYPES[] = {
    {".html", "text/html; charset=utf-8", true},
    {".js", "text/javascript; charset=utf-8", true},
    {".mjs", "text/javascript; charset=utf-8", true},
    {".css", "text/css; charset=utf-8", true},
    {".json", "application/json", true},
    {".webmanifest", "application/manifest+json", true},
    {".wasm", "application/wasm", true},
    {".svg", "image/svg+xml", true},
    {".txt", "text/plain; charset=utf-8", true},
    {".data", "application/octet-stream", true},
    {".png", "image/png", false},
    {".jpg", "image/jpeg", false},
    {".ico", "image/x-icon", false},
    {".woff2", "font/woff2", false},
    {".ttf", "font/ttf", true},
};

struct Encoding {
    std::string_view token;      // as in Accept-Encoding
    std::string_view extension;  // the copy's suffix
};
// The order decides: the first encoding that is both accepted and present on disk is sent, and the
// browser's own q weights do not rank them.
constexpr Encoding ENCODINGS[] = {{"br", ".br"}, {"gzip", ".gz"}};  // best first

constexpr std::string_view SERVICE_WORKER_NAMES[] = {"sw.js", "service-worker.js"};

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A path made only of plain names: no empty, "." or ".." segment, no dot file, no
// backslash or NUL, valid UTF-8.
bool is_plain_path(std::string_view path) {
    if (!path.starts_with('/') || !is_valid_utf8(path)) return false;
    size_t at = 1;
    while (at <= path.size()) {
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string_view segment = path.substr(at, end - at);
        // One test on the first character covers ".", ".." and dot files. An empty segment comes
        // from "//" or a trailing slash, and also from "/" alone, which is why the caller turns
        // that into "/index.html" beforehand.
        if (segment.empty() || segment.front() == '.') return false;
        // The cast matters where char is signed: bytes of a multi-byte UTF-8 character would be
        // negative there and be taken for control characters.
        for (char c : segment)
            if (c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
        at = end + 1;
    }
    return true;
}

// Whether the Accept-Encoding header takes the encoding (not with q=0).
bool accepts(std::string_view header, std::string_view token) {
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find(',', at);
        if (end == std::string_view::npos) end = header.size();
        std::string_view item = header.substr(at, end - at);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        const size_t semicolon = item.find(';');
        std::string_view name = item.substr(0, semicolon);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        // The first item that names the encoding or "*" settles the answer. For "gzip;q=0, br",
        // gzip is refused and br accepted.
        if (name == token || name == "*") {
            const std::string_view params =
                semicolon == std::string_view::npos ? "" : item.substr(semicolon + 1);
            // "q=0" is also the start of "q=0.5", so a match followed by a dot does not count as a
            // refusal.
            const bool refused = params.find("q=0") != std::string_view::npos &&
                                 params.find("q=0.") == std::string_view::npos;
            return !refused;
        }
        at = end + 1;
    }
    return false;
}

// Nullopt means that the file could not be opened. An empty file gives an empty string.
std::optional<std::string> read_whole(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

bool is_regular(const std::filesystem::path& path, struct stat& info) {
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

HttpResponse not_found() {
    return error_response(api_error(Error::NotFound));
}

}  // namespace

// Counts hex digits back from the last dot, then looks at the character before them.
// "app-3f2a9c1b.js" has 8 digits after '-' and passes; "app-3f2a.js" has too few, and
// "app3f2a9c1b.js" has 'p' where the separator should be. A stem made of digits alone is refused
// before that look, as there is no character in front to read.
bool is_versioned_name(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view stem = name.substr(0, dot);
    size_t digits = 0;
    while (digits < stem.size() && is_hex(stem[stem.size() - 1 - digits]))
        ++digits;
    if (digits < 8 || digits == stem.size()) return false;
    const char before = stem[stem.size() - 1 - digits];
    return before == '.' || before == '-';
}

HttpResponse serve_static_file(std::string_view web_root, const HttpRequest& request) {
    std::string path = request.path == "/" ? "/index.html" : request.path;
    if (web_root.empty() || !is_plain_path(path)) return not_found();
    std::error_code error;
    // Both paths are resolved through their links before they are compared. canonical fails for
    // something that does not exist, so a missing file ends as a 404 as well.
    const std::filesystem::path root = std::filesystem::canonical(std::string(web_root), error);
    if (error) return not_found();
    // The leading slash must go: joining an absolute path would replace the root instead of
    // extending it.
    const std::filesystem::path wanted = root / std::filesystem::path(path.substr(1));
    const std::filesystem::path file = std::filesystem::canonical(wanted, error);
    // Symbolic links may not lead outside the folder either.
    const std::string root_text = root.string() + "/";
    // The slash at the end of root_text keeps a sibling out: with the root "/srv/web", the file
    // "/srv/web-old/a.js" would otherwise pass as a prefix match.
    if (error || !file.string().starts_with(root_text)) return not_found();
    struct stat info {};
    if (!is_regular(file, info)) return not_found();  // no listings of folders

    const std::string name = file.filename().string();
    const ContentType* type = nullptr;
    for (const ContentType& entry : CONTENT_TYPES)
        if (name.ends_with(entry.extension)) type = &entry;

    HttpResponse response;
    set_header(response, "Content-Type", type ? type->type : "application/octet-stream");
    std::filesystem::path chosen = file;
    if (type && type->compressible) {
        // Set even when the plain file is sent, because a shared cache must know that another
        // browser could get a different body.
        set_header(response, "Vary", "Accept-Encoding");
        const std::string_view accepted = header_value(request, "Accept-Encoding").value_or("");
        for (const Encoding& encoding : ENCODINGS) {
            std::filesystem::path copy = file;
            // += appends without a separator, so "app.js" becomes "app.js.br"; /= would look for a
            // folder.
            copy += std::string(encoding.extension);
            struct stat copy_info {};
            if (accepts(accepted, encoding.token) && is_regular(copy, copy_info)) {
                set_header(response, "Content-Encoding", encoding.token);
                chosen = copy;
                // From here the tag describes the copy, so the plain and compressed bodies get
                // tags from their own size and time.
                info = copy_info;
                break;
            }
        }
    }
    bool service_worker = false;
    for (std::string_view worker : SERVICE_WORKER_NAMES)
        service_worker |= name == worker;
    // The long lifetime is 365 days in seconds. "no-cache" still lets the browser store the file
    // but makes it ask again before each use, which the ETag below can answer without a body.
    if (is_versioned_name(name) && !service_worker)
        set_header(response, "Cache-Control", "public, max-age=31536000, immutable");
    else
        set_header(response, "Cache-Control", "no-cache");
    // Revalidation by size and time of the copy sent.
    std::string tag = "\"";
    tag += std::to_string(info.st_size);
    tag += '-';
    tag += std::to_string(int64_t(info.st_mtim.tv_sec));
    tag += '-';
    tag += std::to_string(int64_t(info.st_mtim.tv_nsec));
    tag += '"';
    set_header(response, "ETag", tag);
    if (type && type->type.starts_with("text/html")) {
        set_header(response, "Content-Security-Policy", PAGE_CONTENT_SECURITY_POLICY);
        set_header(response, PAGE_COMMUNITY_MARK, "1");
    }
    // The header must equal the tag as a whole, quotes included; an absent header never does. The
    // 304 keeps the headers set so far and leaves before the file is read.
    if (header_value(request, "If-None-Match") == std::optional<std::string_view>(tag)) {
        response.status = 304;
        return response;
    }
    std::optional<std::string> bytes = read_whole(chosen);
    if (!bytes) return not_found();
    response.body = std::move(*bytes);
    return response;
}
