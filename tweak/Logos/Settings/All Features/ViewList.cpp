#include "Logos/Settings/All Features/ViewList.h"

namespace vextor {

OBJC_DEFINE_CLASS(ViewList, "VextorViewList", NSObject)

}  // namespace vextor
