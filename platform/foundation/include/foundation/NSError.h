#pragma once
// Errors as the platform reports them: a domain, a code and a description. Immutable; safe to
// share between threads.

#include <string>
#include <string_view>

#include "objc/NSObject.h"

class NSError : public NSObject {
  OBJC_CLASS_DECL
  // A new error; an empty description gives the platform's generic one (see localizedDescription).
  static Ref<NSError> errorWithDomain(std::string_view domain, long long code,
                                      std::string description = {});

  const std::string& domain() const { return domain_; }
  long long code() const { return code_; }
  // The description given at creation, else "The operation couldn’t be completed. (<domain>
  // error <code>.)" as the platform words it.
  std::string localizedDescription() const;

  NSError() = default;
  NSError(std::string domain, long long code, std::string description);

 private:
  std::string domain_;
  long long code_ = 0;
  std::string description_;
};

// The domains are constants, never destroyed: threads still running at exit build errors too.

// Errors of the URL loading system.
inline constexpr std::string_view NSURLErrorDomain = "NSURLErrorDomain";
inline constexpr long long NSURLErrorUnknown = -1;
inline constexpr long long NSURLErrorCancelled = -999;
inline constexpr long long NSURLErrorBadURL = -1000;
inline constexpr long long NSURLErrorTimedOut = -1001;
inline constexpr long long NSURLErrorUnsupportedURL = -1002;
inline constexpr long long NSURLErrorCannotFindHost = -1003;
inline constexpr long long NSURLErrorCannotConnectToHost = -1004;
inline constexpr long long NSURLErrorNetworkConnectionLost = -1005;
inline constexpr long long NSURLErrorNotConnectedToInternet = -1009;
inline constexpr long long NSURLErrorBadServerResponse = -1011;
inline constexpr long long NSURLErrorFileDoesNotExist = -1100;
inline constexpr long long NSURLErrorCannotCreateFile = -3000;
inline constexpr long long NSURLErrorCannotWriteToFile = -3003;

// Errors of file operations (file manager, resource values, data reading and writing).
inline constexpr std::string_view NSCocoaErrorDomain = "NSCocoaErrorDomain";
inline constexpr long long NSFileNoSuchFileError = 4;
inline constexpr long long NSFileReadUnknownError = 256;
inline constexpr long long NSFileWriteUnknownError = 512;
inline constexpr long long NSFileWriteInvalidFileNameError = 514;
inline constexpr long long NSFileWriteFileExistsError = 516;
inline constexpr long long NSFeatureUnsupportedError = 3328;
