#pragma once
// Animations that a layer runs (uikit/CALayer.h): the base animation with its duration and timing
// function, and the transition, which animates a change of the layer's content as a whole (a
// fade from the old text of a label to the new one). The stand-in draws nothing: an animation is
// a record of what runs and for how long.
//
// Threading: main thread only.

#include <string>

#include "objc/NSObject.h"
#include "objc/Ref.h"

// Names of the timing functions (the platform's values).
inline constexpr const char* kCAMediaTimingFunctionLinear = "linear";
inline constexpr const char* kCAMediaTimingFunctionEaseIn = "easeIn";
inline constexpr const char* kCAMediaTimingFunctionEaseOut = "easeOut";
inline constexpr const char* kCAMediaTimingFunctionEaseInEaseOut = "easeInEaseOut";
inline constexpr const char* kCAMediaTimingFunctionDefault = "default";

// Types of transitions (the platform's values).
inline constexpr const char* kCATransitionFade = "fade";
inline constexpr const char* kCATransitionMoveIn = "moveIn";
inline constexpr const char* kCATransitionPush = "push";
inline constexpr const char* kCATransitionReveal = "reveal";

// How an animation's progress follows time, known by its name. Immutable.
class CAMediaTimingFunction : public NSObject {
  OBJC_CLASS_DECL
  // functionWithName: with one of the names above.
  static Ref<CAMediaTimingFunction> functionWithName(std::string name);

  const std::string& name() const { return name_; }

  explicit CAMediaTimingFunction(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
};

class CAAnimation : public NSObject {
  OBJC_CLASS_DECL
  CAAnimation() = default;

  // In seconds. Defaults to 0, which a layer runs for 0.25 s, as the device does.
  double duration() const { return duration_; }
  void setDuration(double seconds) { duration_ = seconds; }
  // Defaults to null: linear pacing.
  CAMediaTimingFunction* timingFunction() const { return timingFunction_.get(); }
  void setTimingFunction(CAMediaTimingFunction* function) { timingFunction_ = function; }

 private:
  double duration_ = 0;
  RefPtr<CAMediaTimingFunction> timingFunction_;
};

class CATransition : public CAAnimation {
  OBJC_CLASS_DECL
  CATransition() = default;

  // One of the kCATransition types. Defaults to kCATransitionFade.
  const std::string& type() const { return type_; }
  void setType(std::string type) { type_ = std::move(type); }

 private:
  std::string type_ = kCATransitionFade;
};
