#include "SuggestedFilename.h"

#include <strings.h>

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/NSURL.h"
#include "foundation/UTF8.h"

namespace foundation {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kTypes = {{
    {"video/mp4", "mp4"},
    {"video/quicktime", "mov"},
    {"image/jpeg", "jpg"},
    {"image/png", "png"},
    {"text/html", "html"},
    {"text/plain", "txt"},
    {"application/json", "json"},
}};

constexpr std::string_view kFallbackName = "Unknown";

bool isControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The name with every path separator, control character and byte that is not UTF-8 turned into
// "_", so that it names one item inside whatever folder it is joined to.
std::string makeSafe(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (size_t at = 0; at < name.size();) {
    char32_t c = 0;
    const size_t length = utf8SequenceLength(name, at, &c);
    if (length == 0) {
      out += '_';
      ++at;
      continue;
    }
    if (c == '/' || c == '\\' || isControl(c))
      out += '_';
    else
      out.append(name.substr(at, length));
    at += length;
  }
  return out;
}

bool isUsable(const std::string& name) {
  return !name.empty() && name != "." && name != "..";
}

// As NSURL's pathExtension: after the last full stop, unless that is the first or last character.
std::string_view extensionOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return {};
  return name.substr(dot + 1);
}

// The largest cut at or before `length` that does not split a UTF-8 sequence.
size_t characterBoundary(std::string_view text, size_t length) {
  while (length > 0 && length < text.size() &&
         (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    --length;
  return length;
}

// At most kMaxFilenameBytes, cut on a character boundary; the stem is cut so that the extension
// stays, unless the extension alone would take most of the room.
std::string fitLength(std::string name) {
  if (name.size() <= kMaxFilenameBytes) return name;
  const std::string extension(extensionOf(name));
  if (!extension.empty() && extension.size() < kMaxFilenameBytes / 4) {
    std::string stem = name.substr(0, name.size() - extension.size() - 1);
    stem.resize(characterBoundary(stem, kMaxFilenameBytes - extension.size() - 1));
    return stem + "." + extension;
  }
  name.resize(characterBoundary(name, kMaxFilenameBytes));
  return name;
}

std::string trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
        hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string latin1ToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

// An RFC 5987 value: charset'language'percent-encoded text.
std::string decodeExtendedValue(std::string_view value) {
  const size_t first = value.find('\'');
  const size_t second = first == std::string_view::npos ? first : value.find('\'', first + 1);
  if (second == std::string_view::npos) return {};
  const std::string charset(value.substr(0, first));
  const std::string text = percentDecode(value.substr(second + 1));
  if (strcasecmp(charset.c_str(), "UTF-8") == 0) return text;
  if (strcasecmp(charset.c_str(), "ISO-8859-1") == 0) return latin1ToUtf8(text);
  return {};
}

// A quoted string with its backslash escapes undone, or a token as it stands.
std::string unquote(std::string_view value) {
  if (value.empty() || value.front() != '"') return std::string(value);
  std::string out;
  for (size_t i = 1; i < value.size() && value[i] != '"'; ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    out += value[i];
  }
  return out;
}

// The value split at semicolons that are not inside a quoted string.
std::vector<std::string_view> splitParameters(std::string_view value) {
  std::vector<std::string_view> parts;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    if (quoted && value[i] == '\\')
      ++i;
    else if (value[i] == '"')
      quoted = !quoted;
    else if (value[i] == ';' && !quoted) {
      parts.push_back(value.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(value.substr(std::min(start, value.size())));
  return parts;
}

// Adds the MIME type's extension where the name has none, then fits the name to its length.
std::string finish(std::string name, const std::string& mimeType) {
  if (extensionOf(name).empty()) {
    const std::string extension = extensionForMIMEType(mimeType);
    if (!extension.empty()) name += "." + extension;
  }
  return fitLength(std::move(name));
}

}  // namespace

std::string suggestedFilename(const std::string& dispositionName, const NSURL* url,
                              const std::string& mimeType) {
  std::vector<std::string> candidates = {dispositionName};
  if (url) {
    const std::string last = url->lastPathComponent();
    if (last != "/") candidates.push_back(last);
    candidates.push_back(url->host());
  }
  for (const std::string& candidate : candidates) {
    std::string safe = makeSafe(candidate);
    if (isUsable(safe)) return finish(std::move(safe), mimeType);
  }
  return finish(std::string(kFallbackName), mimeType);
}

std::string contentDispositionFilename(const std::string& value) {
  std::string plain;
  std::string extended;
  for (std::string_view parameter : splitParameters(value)) {
    const size_t equals = parameter.find('=');
    if (equals == std::string_view::npos) continue;  // the disposition type
    const std::string name = trim(parameter.substr(0, equals));
    const std::string text = trim(parameter.substr(equals + 1));
    if (strcasecmp(name.c_str(), "filename*") == 0)
      extended = decodeExtendedValue(text);
    else if (strcasecmp(name.c_str(), "filename") == 0)
      plain = unquote(text);
  }
  return extended.empty() ? plain : extended;
}

std::string extensionForMIMEType(const std::string& mimeType) {
  for (const auto& [type, extension] : kTypes)
    if (strcasecmp(mimeType.c_str(), std::string(type).c_str()) == 0) return std::string(extension);
  return {};
}

std::string mimeTypeForExtension(const std::string& extension) {
  for (const auto& [type, known] : kTypes)
    if (strcasecmp(extension.c_str(), std::string(known).c_str()) == 0) return std::string(type);
  return {};
}

}  // namespace foundation
