#pragma once
// The settings rows, header and footer are built in code only; nothing builds them from an archive.
// Their `initWithCoder:` reports the programming error through this and yields no object.

namespace vextor {

// Logs "init(coder:) has not been implemented".
void reportArchiveUnsupported();

}  // namespace vextor
