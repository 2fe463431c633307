#pragma once
// The product identity record: this tweak's catalogue entry, its version and the host version it
// was made for. Known to the runtime as _TtC14VextorAppDylib9TweakInfo, so hook code can create it
// by name and send it `init` and `shortDescription`. Never changes once initialised.

#include <string>

#include "Logos/Settings/Model/Tweaks.h"
#include "foundation/NSString.h"
#include "objc/NSObject.h"

namespace vextor {

class TweakInfo : public NSObject {
  OBJC_CLASS_DECL
  // Allocates the record through the runtime and sends it `init`.
  static Ref<TweakInfo> create();

  // "Vextor v1.1", a line feed, "For Byte v0.3.2".
  virtual std::string fullDescription() const;
  // "Vextor v1.1 " followed by the product's emoji.
  virtual std::string shortDescription() const;

  Tweaks tweak() const { return tweak_; }
  const std::string& version() const { return version_; }
  const std::string& appVersion() const { return appVersion_; }

  // By message: sets the fields, then runs NSObject's initialiser.
  RefPtr<NSObject> init();
  // By message, `shortDescription` answers the same text as an NSString.
  RefPtr<NSString> shortDescriptionObject() const;

 private:
  Tweaks tweak_ = Tweaks::byte;
  std::string version_;
  std::string appVersion_;
};

}  // namespace vextor
