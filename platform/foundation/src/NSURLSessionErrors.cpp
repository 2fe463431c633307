// The URL loading system's errors for what ends a transfer, with the platform's descriptions.

#include "NSURLSessionInternals.h"

namespace {

// Codes of the URL loading system that only the session reports.
constexpr long long kHTTPTooManyRedirects = -1007;
constexpr long long kSecureConnectionFailed = -1200;
constexpr long long kServerCertificateUntrusted = -1202;

const char* descriptionOf(long long code) {
  switch (code) {
    case NSURLErrorCancelled:
      return "cancelled";
    case NSURLErrorBadURL:
      return "unsupported URL";
    case NSURLErrorTimedOut:
      return "The request timed out.";
    case NSURLErrorUnsupportedURL:
      return "unsupported URL";
    case NSURLErrorCannotFindHost:
      return "A server with the specified hostname could not be found.";
    case NSURLErrorCannotConnectToHost:
      return "Could not connect to the server.";
    case NSURLErrorNetworkConnectionLost:
      return "The network connection was lost.";
    case kHTTPTooManyRedirects:
      return "too many HTTP redirects";
    case NSURLErrorBadServerResponse:
      return "The server returned an invalid response.";
    case NSURLErrorFileDoesNotExist:
      return "The requested URL was not found on this server.";
    case kSecureConnectionFailed:
      return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case kServerCertificateUntrusted:
      return "The certificate for this server is invalid.";
    case NSURLErrorCannotCreateFile:
      return "The file could not be created.";
    case NSURLErrorCannotWriteToFile:
      return "The file could not be written.";
    default:
      return "An unknown error occurred.";
  }
}

long long codeFor(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
      return NSURLErrorUnsupportedURL;
    case CURLE_URL_MALFORMAT:
      return NSURLErrorBadURL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return NSURLErrorCannotFindHost;
    case CURLE_COULDNT_CONNECT:
      return NSURLErrorCannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT:
      return NSURLErrorTimedOut;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return NSURLErrorNetworkConnectionLost;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
      return NSURLErrorBadServerResponse;
    case CURLE_TOO_MANY_REDIRECTS:
      return kHTTPTooManyRedirects;
    case CURLE_FILE_COULDNT_READ_FILE:
      return NSURLErrorFileDoesNotExist;
    case CURLE_PEER_FAILED_VERIFICATION:
      return kServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
      return kSecureConnectionFailed;
    case CURLE_WRITE_ERROR:
      return NSURLErrorCannotWriteToFile;
    default:
      return NSURLErrorUnknown;
  }
}

}  // namespace

namespace urlsession {

Ref<NSError> urlError(long long code) {
  return NSError::errorWithDomain(NSURLErrorDomain, code, descriptionOf(code));
}

Ref<NSError> cancelledError() {
  return urlError(NSURLErrorCancelled);
}

Ref<NSError> transferError(CURLcode code, const std::string& detail) {
  const long long urlCode = codeFor(code);
  if (urlCode != NSURLErrorUnknown || detail.empty()) return urlError(urlCode);
  // An error without a platform counterpart keeps curl's words, which say more than "unknown".
  return NSError::errorWithDomain(NSURLErrorDomain, urlCode, detail);
}

}  // namespace urlsession
