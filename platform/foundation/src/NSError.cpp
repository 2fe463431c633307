#include "foundation/NSError.h"

OBJC_DEFINE_CLASS(NSError, "NSError", NSObject)

NSError::NSError(std::string domain, long long code, std::string description)
    : domain_(std::move(domain)), code_(code), description_(std::move(description)) {}

Ref<NSError> NSError::errorWithDomain(std::string_view domain, long long code,
                                      std::string description) {
  return make<NSError>(std::string(domain), code, std::move(description));
}

std::string NSError::localizedDescription() const {
  if (!description_.empty()) return description_;
  return "The operation couldn\u2019t be completed. (" + domain_ + " error " +
         std::to_string(code_) + ".)";
}
