#pragma once
// Text in a URL's query or in an RFC 8187 header value: UTF-8, every byte but letters,
// digits and "-_.~" written as %XX.

#include <string>
#include <string_view>

std::string percent_encoded(std::string_view text);
