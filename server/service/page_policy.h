#pragma once
// What the page is served with.

// The Content-Security-Policy: everything from its own origin, no inline scripts or styles,
// no eval (WebAssembly compiles without it), no framing.

#include <string_view>

constexpr std::string_view PAGE_CONTENT_SECURITY_POLICY =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
    "img-src 'self' data: blob:; connect-src 'self'; worker-src 'self'; manifest-src 'self'; "
    "media-src 'self' blob:; font-src 'self'; object-src 'none'; base-uri 'none'; "
    "form-action 'self'; frame-ancestors 'none'";

// The header that tells the page it is served by the community service, so that it offers
// community levels; a page on a plain file host sees none and asks the API nothing.
constexpr std::string_view PAGE_COMMUNITY_MARK = "X-Tovekin-Community";
