#include "Logos/Settings/Cells/Fonts.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace vextor {

void setFontIfFound(UILabel* label, const std::string& name, CGFloat size) {
  if (RefPtr<UIFont> font = UIFont::fontWithName(name, size); font && label) label->setFont(font);
}

}  // namespace vextor
