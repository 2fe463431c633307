#include "foundation/NSURLResponse.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "SuggestedFilename.h"
#include "foundation/NSURL.h"

OBJC_DEFINE_CLASS(NSURLResponse, "NSURLResponse", NSObject)
OBJC_DEFINE_CLASS(NSHTTPURLResponse, "NSHTTPURLResponse", NSURLResponse)

namespace {

std::string fieldValue(const std::map<std::string, std::string>& fields, const std::string& name) {
  for (const auto& [key, value] : fields)
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  return {};
}

// "Video/MP4; charset=x" -> "video/mp4".
std::string mimeTypeOf(const std::string& contentType) {
  std::string type = contentType.substr(0, contentType.find(';'));
  type.erase(
      std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }),
      type.end());
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return type;
}

long long lengthOf(const std::string& contentLength) {
  const char* begin = contentLength.data();
  const char* end = begin + contentLength.size();
  while (begin < end && *begin == ' ') ++begin;
  long long length = 0;
  const auto [stop, failure] = std::from_chars(begin, end, length);
  if (failure != std::errc() || length < 0) return NSURLResponseUnknownLength;
  for (const char* p = stop; p < end; ++p)
    if (*p != ' ') return NSURLResponseUnknownLength;
  return length;
}

}  // namespace

NSURLResponse::NSURLResponse(RefPtr<NSURL> url, std::string mimeType,
                             long long expectedContentLength, std::string contentDisposition)
    : url_(std::move(url)),
      mimeType_(std::move(mimeType)),
      expectedContentLength_(expectedContentLength),
      contentDisposition_(std::move(contentDisposition)) {}

std::string NSURLResponse::suggestedFilename() const {
  return foundation::suggestedFilename(foundation::contentDispositionFilename(contentDisposition_),
                                       url_.get(), mimeType_);
}

NSHTTPURLResponse::NSHTTPURLResponse(RefPtr<NSURL> url, long long statusCode,
                                     std::map<std::string, std::string> headerFields)
    : NSURLResponse(std::move(url), mimeTypeOf(fieldValue(headerFields, "Content-Type")),
                    lengthOf(fieldValue(headerFields, "Content-Length")),
                    fieldValue(headerFields, "Content-Disposition")),
      statusCode_(statusCode),
      headerFields_(std::move(headerFields)) {}

std::string NSHTTPURLResponse::valueForHTTPHeaderField(const std::string& name) const {
  return fieldValue(headerFields_, name);
}
