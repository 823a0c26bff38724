// The frame loop's calls in the browser: the page's fetch, whose promises settle between
// frames. Each call is an entry of a table on the JavaScript side, looked at by its number.
// The page and the service share one origin, which is all its connect-src allows.
// The JavaScript compares with == only: clang-format splits a === in two.

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "net/net_call.h"
#include "net/net_send.h"

struct NetCallState {
    int id = 0;                                // the table's entry; 0 once it is gone
    std::optional<Result<NetResponse>> ready;  // an error known before anything was sent
};

namespace {

// What an entry reports; the numbers are the table's.
enum class FetchState : int {
    Running = 0,
    Answered = 1,
    Unreachable = 2,  // the browser tells a refused connection from a missing host not apart
    TimedOut = 3,
    Cut = 4,
    TooBig = 5,
    Redirected = 6,  // the browser hides a redirect's target; it is never followed
    Unsendable = 7,  // a header the browser refuses
};

// Starts a fetch; `headers` holds a name and a value per line each. Returns the entry.
EM_JS(int, fetch_start,
      (const char* method, const char* url, const char* headers, const char* body, int body_size,
       int total_ms, double max_body),
      {
          const calls = Module.tovekinNetCalls || (Module.tovekinNetCalls = {next : 1, table : {}});
          const id = calls.next++;
          const call = {state : 0, status : 0, type : "", retry : "", location : "", body : null};
          calls.table[id] = call;
          const lines = UTF8ToString(headers).split("\n");
          const sent = new Headers();
          try {
              for (let i = 0; i + 1 < lines.length; i += 2)
                  sent.append(lines[i], lines[i + 1]);
          } catch (error) {
              call.state = 7;  // a value the browser will not send, such as one beyond Latin-1
              return id;
          }
          const controller = new AbortController();
          call.controller = controller;
          let timedOut = false;
          const timer = setTimeout(
              function() {
                  timedOut = true;
                  controller.abort();
              },
              total_ms);
          const options = {
              method : UTF8ToString(method),
              headers : sent,
              redirect : "manual",
              credentials : "same-origin",
              signal : controller.signal
          };
          if (body_size > 0) options.body = HEAPU8.slice(body, body + body_size);
          const settle = function(state) {
              clearTimeout(timer);
              if (call.state == 0) call.state = state;
          };
          fetch(UTF8ToString(url), options)
              .then(function(response) {
                  if (response.type == "opaqueredirect") return settle(6);
                  call.status = response.status;
                  call.type = response.headers.get("Content-Type") || "";
                  call.retry = response.headers.get("Retry-After") || "";
                  call.location = response.headers.get("Location") || "";
                  const reader = response.body ? response.body.getReader() : null;
                  const parts = [];
                  let size = 0;
                  const next = function() {
                      if (!reader) return Promise.resolve({done : true});
                      return reader.read();
                  };
                  const step = function(chunk) {
                      if (chunk.done) {
                          const whole = new Uint8Array(size);
                          let at = 0;
                          for (const part of parts) {
                              whole.set(part, at);
                              at += part.length;
                          }
                          call.body = whole;
                          return settle(1);
                      }
                      size += chunk.value.length;
                      if (size > max_body) {
                          settle(5);
                          controller.abort();
                          return;
                      }
                      parts.push(chunk.value);
                      return next().then(step);
                  };
                  return next().then(step);
              })
              .catch(function(error) {
                  if (timedOut) return settle(3);
                  settle(call.status ? 4 : 2);
              });
          return id;
      });

EM_JS(int, fetch_state, (int id), { return Module.tovekinNetCalls.table[id].state; });
EM_JS(int, fetch_status, (int id), { return Module.tovekinNetCalls.table[id].status; });
EM_JS(int, fetch_body_size, (int id), {
    const body = Module.tovekinNetCalls.table[id].body;
    return body ? body.length : 0;
});
EM_JS(void, fetch_copy_body, (int id, char* to), {
    const body = Module.tovekinNetCalls.table[id].body;
    if (body) HEAPU8.set(body, to);
});
// One of the headers kept (0 Content-Type, 1 Retry-After, 2 Location), in memory the
// caller frees.
EM_JS(char*, fetch_header, (int id, int which), {
    const call = Module.tovekinNetCalls.table[id];
    const text = [ call.type, call.retry, call.location ][which];
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    if (memory) stringToUTF8(text, memory, size);
    return memory;
});
// Drops the entry, stopping its fetch when it still runs.
EM_JS(void, fetch_forget, (int id), {
    const calls = Module.tovekinNetCalls;
    const call = calls && calls.table[id];
    if (!call) return;
    if (call.state == 0) call.controller.abort();
    delete calls.table[id];
});

std::string header_text(int id, int which) {
    const std::unique_ptr<char, decltype(&std::free)> text(fetch_header(id, which), &std::free);
    return text ? std::string(text.get()) : std::string();
}

Result<NetResponse> answered(int id) {
    NetResponse response;
    response.status = fetch_status(id);
    note_response_header(response, "Content-Type", header_text(id, 0));
    note_response_header(response, "Retry-After", header_text(id, 1));
    note_response_header(response, "Location", header_text(id, 2));
    response.body.resize(size_t(fetch_body_size(id)));
    fetch_copy_body(id, response.body.data());
    return response;
}

Result<NetResponse> finished(int id, FetchState state) {
    switch (state) {
        case FetchState::Answered:
            return answered(id);
        case FetchState::TimedOut:
            return std::unexpected(Error::NetworkTimeout);
        case FetchState::Cut:
            return std::unexpected(Error::ConnectionLost);
        case FetchState::TooBig:
            return std::unexpected(Error::ResponseTooBig);
        case FetchState::Redirected:
            return std::unexpected(Error::Unexpected);
        case FetchState::Unsendable:
            return std::unexpected(Error::InvalidCharacter);
        case FetchState::Unreachable:
        case FetchState::Running:
            break;
    }
    return std::unexpected(Error::NetworkUnreachable);
}

}  // namespace

NetCall start_call(NetRequest request) {
    auto state = std::make_shared<NetCallState>();
    if (Result<void> checked = check_request(request); !checked) {
        state->ready = std::unexpected(checked.error());
    } else {
        std::string headers;
        for (const NetHeader& header : request.headers) {
            headers += header.name + "\n" + header.value + "\n";
        }
        state->id = fetch_start(net_method_name(request.method), request.url.c_str(),
                                headers.c_str(), request.body.data(), int(request.body.size()),
                                int(request.limits.total.count()), double(request.limits.max_body));
    }
    // Dropping the call's last copy stops its fetch.
    NetCallState* raw = state.get();
    return NetCall{std::shared_ptr<NetCallState>(raw, [keep = std::move(state)](NetCallState* s) {
        if (s->id != 0) fetch_forget(s->id);
        s->id = 0;
    })};
}

std::optional<Result<NetResponse>> poll_call(NetCall& call) {
    if (!call.state) return std::nullopt;
    std::optional<Result<NetResponse>> result;
    if (call.state->ready) {
        result = std::move(call.state->ready);
    } else {
        const auto state = FetchState(fetch_state(call.state->id));
        if (state == FetchState::Running) return std::nullopt;
        result = finished(call.state->id, state);
    }
    call.state.reset();
    return result;
}

void cancel_call(NetCall& call) {
    call.state.reset();
}
