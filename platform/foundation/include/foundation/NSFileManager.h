#pragma once
// The file system as the app sees it: the folders of its container and operations on items.
// Safe to use from any thread.

#include <string>
#include <vector>

#include "foundation/NSURL.h"
#include "objc/NSObject.h"

class NSError;

// The platform's values.
enum NSSearchPathDirectory : unsigned long long { NSDocumentDirectory = 9 };
enum NSSearchPathDomainMask : unsigned long long { NSUserDomainMask = 1 };

class NSFileManager : public NSObject {
  OBJC_CLASS_DECL
  // The process's shared file manager.
  static Ref<NSFileManager> defaultManager();

  // For NSDocumentDirectory in NSUserDomainMask: the current device's Documents folder, as a
  // folder URL (ending in "/"). Empty for any other folder or domain.
  std::vector<Ref<NSURL>> URLsForDirectory(NSSearchPathDirectory directory,
                                           NSSearchPathDomainMask domains) const;
  // Whether an item exists at the path, following a final symbolic link.
  bool fileExistsAtPath(const std::string& path) const;
  // Removes the item the file URL names, a folder with everything in it. Fails with an error
  // (NSCocoaErrorDomain) when there is nothing there or it cannot be removed.
  bool removeItemAtURL(const NSURL* url, RefPtr<NSError>* error) const;
};
