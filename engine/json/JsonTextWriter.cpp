#include "engine/json/JsonTextWriter.h"

#include <cstdint>

namespace Engine {
namespace {

constexpr std::string_view cReplacement = "\xEF\xBF\xBD";

// How the bytes at text[i] read as UTF-8, the way the JSON library's decoder reads them: a
// whole sequence (its length, bad = false), or a bad one to replace by one mark (the bytes it
// takes: the lead and the continuation bytes that fit so far; at least 1).
struct Utf8Read {
    size_t length;
    bool bad;
};

Utf8Read ReadUtf8(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) return {1, false};
    size_t length;
    uint8_t low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else return {1, true};
    for (size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) return {k, true}; // cut short at the end
        const uint8_t next = byte(i + k);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return {k, true};
    }
    return {length, false};
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char cHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<uint8_t>(text[i]);
        switch (c) {
        case '"': out += "\\\""; ++i; continue;
        case '\\': out += "\\\\"; ++i; continue;
        case '\b': out += "\\b"; ++i; continue;
        case '\f': out += "\\f"; ++i; continue;
        case '\n': out += "\\n"; ++i; continue;
        case '\r': out += "\\r"; ++i; continue;
        case '\t': out += "\\t"; ++i; continue;
        default: break;
        }
        if (c < 0x20) {
            out += "\\u00";
            out += cHex[c >> 4];
            out += cHex[c & 0xF];
            ++i;
            continue;
        }
        const Utf8Read read = ReadUtf8(text, i);
        if (read.bad)
            out += cReplacement;
        else
            out.append(text.data() + i, read.length);
        i += read.length;
    }
    out += '"';
}

} // namespace Engine
