// Runs a table of requests through the browser's calls, polling them once per animation
// frame as the game's loop does, and writes one line per request into #results: its name,
// then the status and body, or the error's name. Then the community record kept in the
// page's storage and read back, and "done".

#include <emscripten.h>

#include <string>
#include <vector>

#include "community/community_store.h"
#include "net/net_call.h"

namespace {

struct Probe {
    const char* name;
    NetRequest request;
    NetCall call;
    std::string line;
};

std::vector<Probe>& probes() {
    static std::vector<Probe> all;
    return all;
}

EM_JS(void, show_results, (const char* text),
      { document.getElementById("results").textContent = UTF8ToString(text); });

NetRequest request(NetMethod method, const char* path, std::string body = {}) {
    NetRequest out;
    out.method = method;
    out.url = std::string(path);
    out.body = std::move(body);
    out.headers = {{"Authorization", "Bearer t0k"}, {"Content-Type", "application/json"}};
    return out;
}

// Addresses are made whole with the page's own origin.
EM_JS(char*, page_origin, (), {
    const text = window.location.origin;
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});

// Keeps a record in the page's storage and reads it back.
std::string stored_record_line() {
    CommunityRecord record;
    ServerAccount& account = account_for(record, "http://127.0.0.1:8480");
    account.token = "secret";
    remember_published(account, "@2", 5);
    const Result<std::string> place = default_community_place();
    if (!place) return error_name(place.error());
    if (Result<void> saved = save_community_record(*place, record); !saved) {
        return error_name(saved.error());
    }
    const Result<CommunityRecord> loaded = load_community_record(*place);
    if (!loaded) return error_name(loaded.error());
    return *loaded == record ? "kept " + *place : "changed";
}

void frame() {
    bool all_done = true;
    for (Probe& p : probes()) {
        if (!p.line.empty()) continue;
        std::optional<Result<NetResponse>> result = poll_call(p.call);
        if (!result) {
            all_done = false;
            continue;
        }
        if (*result) {
            p.line = std::string(p.name) + " " + std::to_string((*result)->status) + " " +
                     (*result)->body;
            if ((*result)->retry_after_seconds) {
                p.line += " retry " + std::to_string(*(*result)->retry_after_seconds);
            }
        } else {
            p.line = std::string(p.name) + " " + error_name(result->error());
        }
    }
    if (!all_done) return;
    std::string text;
    for (const Probe& p : probes())
        text += p.line + "\n";
    text += "store " + stored_record_line() + "\n";
    show_results((text + "done\n").c_str());
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    char* origin_text = page_origin();
    const std::string origin(origin_text);
    free(origin_text);
    const auto add = [&](const char* name, NetRequest r) {
        r.url = origin + r.url;
        probes().push_back(Probe{name, r, {}, {}});
    };
    add("get", request(NetMethod::Get, "/echo"));
    add("post", request(NetMethod::Post, "/echo", "{\"name\":\"ann\"}"));
    add("put", request(NetMethod::Put, "/echo", "new"));
    add("delete", request(NetMethod::Delete, "/echo"));
    add("missing", request(NetMethod::Get, "/missing"));
    add("busy", request(NetMethod::Post, "/busy"));
    add("moved", request(NetMethod::Get, "/moved"));
    NetRequest big = request(NetMethod::Get, "/big");
    big.limits.max_body = 1000;
    add("big", big);
    NetRequest slow = request(NetMethod::Get, "/silent");
    slow.limits.total = std::chrono::milliseconds(300);
    add("silent", slow);
    add("elsewhere", request(NetMethod::Get, ""));  // replaced below: another origin
    probes().back().request.url = "http://127.0.0.1:1/echo";
    add("injected", request(NetMethod::Get, "/echo"));
    probes().back().request.headers = {{"Authorization", "t0k\r\nX-Admin: yes"}};
    // A value of bytes beyond Latin-1, which the browser's Headers refuse.
    add("unsendable", request(NetMethod::Get, "/echo"));
    probes().back().request.headers = {{"X-Name", "\xe2\x82\xac"}};
    for (Probe& p : probes())
        p.call = start_call(p.request);
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
