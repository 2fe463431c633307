#pragma once
// The metadata of a URL load's response: where it came from, what it holds and how long it is, and
// for HTTP its status and header fields. Immutable; safe to share between threads.

#include <map>
#include <string>

#include "objc/NSObject.h"

class NSURL;

// expectedContentLength when the length is not known.
inline constexpr long long NSURLResponseUnknownLength = -1;

class NSURLResponse : public NSObject {
  OBJC_CLASS_DECL
  // The URL the response came from (the last one, after redirects).
  RefPtr<NSURL> URL() const { return url_; }
  // The body's type without its parameters, in lower case ("video/mp4"); empty when not known.
  const std::string& MIMEType() const { return mimeType_; }
  // The body's length as announced, or NSURLResponseUnknownLength.
  long long expectedContentLength() const { return expectedContentLength_; }
  // A bare file name to save the body under, never empty, "." or "..", nor longer than 255 bytes:
  // the Content-Disposition filename, else the URL's last path component, else its host, else
  // "Unknown"; separators become "_", and an extension from the MIME type is added where the name
  // has none.
  std::string suggestedFilename() const;

  // `contentDisposition` is the Content-Disposition header's value (HTTP only).
  NSURLResponse(RefPtr<NSURL> url, std::string mimeType, long long expectedContentLength,
                std::string contentDisposition = {});

 private:
  RefPtr<NSURL> url_;
  std::string mimeType_;
  long long expectedContentLength_;
  std::string contentDisposition_;
};

class NSHTTPURLResponse : public NSURLResponse {
  OBJC_CLASS_DECL
  long long statusCode() const { return statusCode_; }
  // Every header field as received: names keep their case; a repeated field's values are joined
  // with ", ".
  const std::map<std::string, std::string>& allHeaderFields() const { return headerFields_; }
  // The value of the field named `name` in any case; empty when there is none.
  std::string valueForHTTPHeaderField(const std::string& name) const;

  // The MIME type, the expected length and the suggested name come from the header fields.
  NSHTTPURLResponse(RefPtr<NSURL> url, long long statusCode,
                    std::map<std::string, std::string> headerFields);

 private:
  long long statusCode_;
  std::map<std::string, std::string> headerFields_;
};
