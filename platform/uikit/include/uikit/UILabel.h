#pragma once
// Labels: read-only text. A label takes no touches (user interaction is off by default).
//
// Threading: main thread only (asserted in debug builds).

#include <string>

#include "objc/Ref.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIView.h"

// The platform's values.
enum NSTextAlignment : long long {
  NSTextAlignmentLeft = 0,
  NSTextAlignmentCenter = 1,
  NSTextAlignmentRight = 2,
  NSTextAlignmentJustified = 3,
  NSTextAlignmentNatural = 4,
};

// Setting the text, the attributed text, the font or the number of lines invalidates the intrinsic
// content size.
class UILabel : public UIView {
  OBJC_CLASS_DECL
  UILabel();
  explicit UILabel(CGRect frame);

  // Empty by default. Setting it drops the attributed text.
  const std::string& text() const { return text_; }
  void setText(std::string text);
  // Null by default. Setting it also sets `text` to its string (null: empty). Once plain text is
  // set it is null again (the device answers an attributed form of the plain text instead).
  NSAttributedString* attributedText() const { return attributedText_.get(); }
  void setAttributedText(NSAttributedString* text);
  // Defaults to the system font at 17 points; setting null restores that.
  UIFont* font() const { return font_.get(); }
  void setFont(UIFont* font);
  // Defaults to black; setting null restores that.
  UIColor* textColor() const { return textColor_.get(); }
  void setTextColor(UIColor* color);
  // Defaults to 1; 0 means as many lines as the text needs.
  long long numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(long long lines);
  // Defaults to NSTextAlignmentNatural.
  NSTextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }
  // Whether the font shrinks to fit the label's width, down to minimumScaleFactor of its size.
  // Defaults to NO and 0.
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSizeToFitWidth_ = adjusts; }
  CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(CGFloat factor) { minimumScaleFactor_ = factor; }

  // The text measured (uikit/TextMeasure.h) in its font (an attributed text's own font where it
  // has one, else the label's): unwrapped, in at most numberOfLines lines. Zero for no text.
  CGSize intrinsicContentSize() const override;
  // The size the text takes when the label is `width` wide: wrapped at that width in at most
  // numberOfLines lines, or as intrinsicContentSize() for a label of one line.
  CGSize sizeThatFitsWidth(CGFloat width) const;

 private:
  CGFloat textPointSize() const;

  std::string text_;
  RefPtr<NSAttributedString> attributedText_;
  Ref<UIFont> font_;
  Ref<UIColor> textColor_;
  long long numberOfLines_ = 1;
  NSTextAlignment textAlignment_ = NSTextAlignmentNatural;
  bool adjustsFontSizeToFitWidth_ = false;
  CGFloat minimumScaleFactor_ = 0;
};
