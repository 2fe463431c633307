#include "Logos/Settings/Cells/ArchiveUnsupported.h"

#include "foundation/NSLog.h"

namespace vextor {

void reportArchiveUnsupported() {
  NSLog("init(coder:) has not been implemented");
}

}  // namespace vextor
