#pragma once
// Results of requests as a failed check shows them: the error's name, or the status and
// body.

#include <ostream>

#include "files/error.h"
#include "net/net_request.h"

inline void PrintTo(Error error, std::ostream* out) {
    *out << error_name(error);
}

inline void PrintTo(const NetResponse& response, std::ostream* out) {
    *out << "HTTP " << response.status << " [" << response.body.substr(0, 200) << "]";
}

inline void PrintTo(const Result<NetResponse>& result, std::ostream* out) {
    if (result) {
        PrintTo(*result, out);
    } else {
        PrintTo(result.error(), out);
    }
}
