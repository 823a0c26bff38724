#pragma once
// The page's files from the web folder: only regular files under it (no "..", no dot
// files, no listings), their brotli or gzip copies when the browser takes them, the
// right types, and cache headers: long and immutable for names carrying a version,
// revalidated for everything else (index.html and the service worker among them).

#include <string_view>

#include "service/http_message.h"

HttpResponse serve_static_file(std::string_view web_root, const HttpRequest& request);

// Whether the name carries a version (a hash or number of 8 or more hex digits before the
// extension, after '.' or '-'), so its content never changes.
bool is_versioned_name(std::string_view name);
