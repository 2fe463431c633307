#pragma once
// How a response's body is named for saving, and the small table of MIME types and extensions
// that naming and file: responses share. Pure functions; safe on any thread.

#include <string>

class NSURL;

namespace foundation {

// The longest name a file may have, in bytes.
inline constexpr size_t kMaxFilenameBytes = 255;

// The name a download is suggested to be saved under (see NSURLResponse::suggestedFilename):
// `dispositionName` (may be empty), else the URL's last path component, else its host, else
// "Unknown", the first that is still a usable name once made safe.
std::string suggestedFilename(const std::string& dispositionName, const NSURL* url,
                              const std::string& mimeType);

// The file name a Content-Disposition value gives: its filename* parameter (RFC 5987, UTF-8 or
// ISO-8859-1) before its filename parameter; empty when it has neither.
std::string contentDispositionFilename(const std::string& value);

// "video/mp4" -> "mp4" and back; empty when the table does not know the type or extension.
std::string extensionForMIMEType(const std::string& mimeType);
std::string mimeTypeForExtension(const std::string& extension);

}  // namespace foundation
