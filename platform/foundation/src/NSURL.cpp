#include "foundation/NSURL.h"

#include <fcntl.h>
#include <uriparser/Uri.h>

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "foundation/NSError.h"

OBJC_DEFINE_CLASS(NSURL, "NSURL", NSObject)

namespace {

// Where the parts of a valid URL lie in its text (RFC 3986, appendix B): the path runs from after
// the scheme and the authority up to the query or the fragment.
struct Parts {
  std::string scheme;
  std::string host;
  size_t pathBegin = 0;
  size_t pathEnd = 0;
};

std::string rangeText(const UriTextRangeA& range) {
  if (!range.first || !range.afterLast) return {};
  return std::string(range.first, range.afterLast);
}

// Parts of `text`, or nothing when it is not a URI reference as RFC 3986 defines one.
std::optional<Parts> parse(std::string_view text) {
  UriUriA uri;
  const char* errorPos = nullptr;
  if (uriParseSingleUriExA(&uri, text.data(), text.data() + text.size(), &errorPos) != URI_SUCCESS)
    return std::nullopt;
  Parts parts;
  parts.scheme = rangeText(uri.scheme);
  parts.host = rangeText(uri.hostText);
  uriFreeUriMembersA(&uri);

  size_t at = parts.scheme.empty() ? 0 : parts.scheme.size() + 1;
  if (text.substr(at, 2) == "//") at = text.find_first_of("/?#", at + 2);
  if (at == std::string_view::npos) at = text.size();
  parts.pathBegin = at;
  parts.pathEnd = std::min(text.find_first_of("?#", at), text.size());
  return parts;
}

bool isHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Path text as a URL carries it: every byte that may not stand in a path is percent-encoded.
std::string percentEncodePath(std::string_view text) {
  static constexpr std::string_view kAllowed = "-._~!$&'()*+,;=:@/";
  std::string out;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || kAllowed.find(c) != std::string_view::npos) {
      out += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      out += escaped;
    }
  }
  return out;
}

// The raw path without its trailing slashes; a root path stays "/".
std::string_view trimTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

// The last component of a raw path: "/" for the root, empty for an empty path.
std::string_view lastComponent(std::string_view rawPath) {
  const std::string_view path = trimTrailingSlashes(rawPath);
  if (path == "/") return path;
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

Ref<NSURL> withRawPath(const std::string& text, const Parts& parts, const std::string& rawPath) {
  return make<NSURL>(text.substr(0, parts.pathBegin) + rawPath + text.substr(parts.pathEnd));
}

bool fail(RefPtr<NSError>* error, long long code, const std::string& description) {
  if (error) *error = NSError::errorWithDomain(NSCocoaErrorDomain, code, description);
  return false;
}

}  // namespace

NSURL::NSURL(std::string text) : text_(std::move(text)) {}

RefPtr<NSURL> NSURL::URLWithString(std::string_view text) {
  // The platform answers nil for an empty string too: there is nothing to locate.
  if (text.empty() || !parse(text)) return nullptr;
  return make<NSURL>(std::string(text));
}

Ref<NSURL> NSURL::fileURLWithPath(const std::string& path) {
  std::error_code ignored;
  std::filesystem::path absolute = path.empty() ? std::filesystem::current_path(ignored)
                                                : std::filesystem::absolute(path, ignored);
  std::string text = absolute.string();
  // As on the platform, a path naming an existing folder gets a trailing slash.
  if (text.back() != '/' && std::filesystem::is_directory(absolute, ignored)) text += '/';
  return make<NSURL>("file://" + percentEncodePath(text));
}

std::string NSURL::scheme() const {
  const auto parts = parse(text_);
  return parts ? parts->scheme : std::string();
}

std::string NSURL::host() const {
  const auto parts = parse(text_);
  return parts ? percentDecode(parts->host) : std::string();
}

std::string NSURL::path() const {
  const auto parts = parse(text_);
  if (!parts) return {};
  const std::string_view raw =
      std::string_view(text_).substr(parts->pathBegin, parts->pathEnd - parts->pathBegin);
  return percentDecode(trimTrailingSlashes(raw));
}

std::string NSURL::lastPathComponent() const {
  const auto parts = parse(text_);
  if (!parts) return {};
  const std::string_view raw =
      std::string_view(text_).substr(parts->pathBegin, parts->pathEnd - parts->pathBegin);
  return percentDecode(lastComponent(raw));
}

std::string NSURL::pathExtension() const {
  const std::string name = lastPathComponent();
  const size_t dot = name.rfind('.');
  // A name that starts with its only full stop (".profile") has no extension.
  if (dot == std::string::npos || dot == 0 || name == "/") return {};
  return name.substr(dot + 1);
}

bool NSURL::isFileURL() const {
  const std::string s = scheme();
  return s.size() == 4 && strncasecmp(s.c_str(), "file", 4) == 0;
}

Ref<NSURL> NSURL::URLByAppendingPathComponent(const std::string& component) const {
  const auto parts = parse(text_);
  if (!parts) return make<NSURL>(text_);
  std::string rawPath = text_.substr(parts->pathBegin, parts->pathEnd - parts->pathBegin);
  const std::string encoded = percentEncodePath(component);
  const bool slashBetween =
      (!rawPath.empty() && rawPath.back() == '/') || (!encoded.empty() && encoded.front() == '/');
  if (!slashBetween) rawPath += '/';
  return withRawPath(text_, *parts, rawPath + encoded);
}

Ref<NSURL> NSURL::URLByDeletingLastPathComponent() const {
  const auto parts = parse(text_);
  if (!parts) return make<NSURL>(text_);
  const std::string_view raw =
      std::string_view(text_).substr(parts->pathBegin, parts->pathEnd - parts->pathBegin);
  const std::string_view path = trimTrailingSlashes(raw);
  if (path.empty() || path == "/") return make<NSURL>(text_);  // the root stays the root
  const size_t slash = path.rfind('/');
  // A relative path of one component leaves the current folder, as the platform writes it.
  const std::string parent =
      slash == std::string_view::npos ? "./" : std::string(path.substr(0, slash + 1));
  return withRawPath(text_, *parts, parent);
}

bool NSURL::isEqual(const NSURL* other) const {
  return other && other->text_ == text_;
}

bool NSURL::setResourceValue(const std::string& value, std::string_view key,
                             RefPtr<NSError>* error) const {
  if (key != NSURLNameKey)
    return fail(error, NSFeatureUnsupportedError,
                "The resource value " + std::string(key) + " is not writable.");
  if (!isFileURL())
    return fail(error, NSFeatureUnsupportedError, "Only a file URL has writable resource values.");
  // A bare name keeps the item in its folder.
  if (value.empty() || value == "." || value == ".." || value.find('/') != std::string::npos ||
      value.find('\0') != std::string::npos)
    return fail(error, NSFileWriteInvalidFileNameError,
                "\u201c" + value + "\u201d is not a valid file name.");

  const std::filesystem::path from = path();
  const std::filesystem::path to = from.parent_path() / value;
  std::error_code status;
  if (from.filename() == value) {
    if (std::filesystem::symlink_status(from, status).type() !=
        std::filesystem::file_type::not_found)
      return true;
    return fail(error, NSFileNoSuchFileError,
                "The file \u201c" + value + "\u201d doesn\u2019t exist.");
  }
  // RENAME_NOREPLACE checks and renames in one step, so a name taken meanwhile is never replaced.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  int failure = errno;
  if (failure == EINVAL || failure == ENOSYS) {  // a file system without the flag
    if (std::filesystem::symlink_status(to, status).type() != std::filesystem::file_type::not_found)
      failure = EEXIST;
    else if (std::rename(from.c_str(), to.c_str()) == 0)
      return true;
    else
      failure = errno;
  }
  if (failure == EEXIST)
    return fail(error, NSFileWriteFileExistsError,
                "An item named \u201c" + value + "\u201d already exists.");
  if (failure == ENOENT)
    return fail(error, NSFileNoSuchFileError,
                "The file \u201c" + from.filename().string() + "\u201d doesn\u2019t exist.");
  return fail(error, NSFileWriteUnknownError, std::strerror(failure));
}
