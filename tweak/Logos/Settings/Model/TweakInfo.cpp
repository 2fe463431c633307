#include "Logos/Settings/Model/TweakInfo.h"

#include "objc/message.h"

namespace vextor {

OBJC_DEFINE_CLASS(TweakInfo, "_TtC14VextorAppDylib9TweakInfo", NSObject,
                  objc::method<&TweakInfo::init>("init"),
                  objc::method<&TweakInfo::shortDescriptionObject>("shortDescription"))

Ref<TweakInfo> TweakInfo::create() {
  RefPtr<NSObject> allocated = class_createInstance(class_());
  return msgSend<Ref<TweakInfo>>(allocated, sel<"init">());
}

RefPtr<NSObject> TweakInfo::init() {
  tweak_ = Tweaks::byte;
  version_ = "v1.1";
  appVersion_ = "v0.3.2";
  return superSend<RefPtr<NSObject>>(this, sel<"init">());
}

std::string TweakInfo::fullDescription() const {
  return title(tweak_) + " " + version_ + "\nFor " + forApp(tweak_) + " " + appVersion_;
}

std::string TweakInfo::shortDescription() const {
  return title(tweak_) + " " + version_ + " " + emoji(tweak_);
}

RefPtr<NSString> TweakInfo::shortDescriptionObject() const {
  return NSString::stringWithUTF8String(shortDescription());
}

}  // namespace vextor
