#include "PlistLimits.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace foundation::detail {

namespace {

// --- binary ("bplist00"): a trailer, an offset table, and objects that refer to others by index.

constexpr std::string_view kBinaryMagic = "bplist00";
constexpr size_t kTrailerBytes = 32;

struct BinaryList {
  std::string_view bytes;
  unsigned offsetSize = 0;
  unsigned refSize = 0;
  uint64_t objectCount = 0;
  uint64_t topObject = 0;
  uint64_t tableOffset = 0;

  // A big-endian unsigned number of `size` (1 to 8) bytes at `at`; nothing when out of range.
  std::optional<uint64_t> number(uint64_t at, unsigned size) const {
    if (size == 0 || size > 8 || at > bytes.size() || bytes.size() - at < size) return std::nullopt;
    uint64_t value = 0;
    for (unsigned i = 0; i < size; ++i)
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  }

  std::optional<uint64_t> offsetOf(uint64_t object) const {
    if (object >= objectCount) return std::nullopt;
    return number(tableOffset + object * offsetSize, offsetSize);
  }

  struct Object {
    bool isContainer = false;
    std::vector<uint64_t> children;  // a dictionary's keys and values
  };
  // The object at index `object`; nothing when it cannot be read.
  std::optional<Object> object(uint64_t index) const {
    const std::optional<uint64_t> at = offsetOf(index);
    if (!at || *at >= bytes.size()) return std::nullopt;
    const unsigned char marker = static_cast<unsigned char>(bytes[*at]);
    const unsigned kind = marker >> 4;
    if (kind != 0xA && kind != 0xC && kind != 0xD) return Object{};  // not array, set, dictionary
    uint64_t count = marker & 0xF;
    uint64_t refs = *at + 1;
    if (count == 0xF) {  // the count follows as an integer object
      if (refs >= bytes.size()) return std::nullopt;
      const unsigned char intMarker = static_cast<unsigned char>(bytes[refs]);
      if (intMarker >> 4 != 0x1 || (intMarker & 0xF) > 3) return std::nullopt;
      const unsigned size = 1u << (intMarker & 0xF);
      const std::optional<uint64_t> n = number(refs + 1, size);
      if (!n) return std::nullopt;
      count = *n;
      refs += 1 + size;
    }
    if (count > bytes.size()) return std::nullopt;  // more references than bytes
    if (kind == 0xD) count *= 2;
    Object container{true, {}};
    container.children.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
      const std::optional<uint64_t> ref = number(refs + i * refSize, refSize);
      if (!ref || *ref >= objectCount) return std::nullopt;
      container.children.push_back(*ref);
    }
    return container;
  }
};

std::optional<BinaryList> binaryList(std::string_view bytes) {
  if (!bytes.starts_with(kBinaryMagic) || bytes.size() < kBinaryMagic.size() + kTrailerBytes)
    return std::nullopt;
  BinaryList list{bytes};
  const uint64_t trailer = bytes.size() - kTrailerBytes;
  list.offsetSize = static_cast<unsigned char>(bytes[trailer + 6]);
  list.refSize = static_cast<unsigned char>(bytes[trailer + 7]);
  list.objectCount = *list.number(trailer + 8, 8);
  list.topObject = *list.number(trailer + 16, 8);
  list.tableOffset = *list.number(trailer + 24, 8);
  if (list.offsetSize == 0 || list.offsetSize > 8 || list.refSize == 0 || list.refSize > 8 ||
      list.objectCount > bytes.size() || list.topObject >= list.objectCount)
    return std::nullopt;
  return list;
}

// Walks the objects depth first with a stack of its own, each object once: its depth and the
// number of values it parses to follow from its children's.
bool binaryFits(const BinaryList& list, const PlistLimits& limits) {
  enum class Mark : uint8_t { unseen, open, done };
  std::vector<Mark> marks(list.objectCount, Mark::unseen);
  std::vector<size_t> depths(list.objectCount, 0);
  std::vector<size_t> values(list.objectCount, 0);
  struct Frame {
    uint64_t index;
    BinaryList::Object object;
    size_t next = 0;
  };
  std::vector<Frame> stack;  // the open containers, the outermost first
  std::optional<BinaryList::Object> top = list.object(list.topObject);
  if (!top) return true;  // unreadable: the library says so
  marks[list.topObject] = Mark::open;
  stack.push_back({list.topObject, std::move(*top)});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next < frame.object.children.size()) {
      const uint64_t child = frame.object.children[frame.next++];
      if (marks[child] == Mark::open) return false;  // contains itself: endless
      if (marks[child] == Mark::done) continue;
      std::optional<BinaryList::Object> object = list.object(child);
      if (!object) return true;  // unreadable
      if (object->isContainer && stack.size() >= limits.depth) return false;
      marks[child] = Mark::open;
      stack.push_back({child, std::move(*object)});
      continue;
    }
    size_t depth = 0;
    size_t count = 1;
    for (uint64_t child : frame.object.children) {
      depth = std::max(depth, depths[child]);
      count += values[child];
      if (count > limits.values) return false;
    }
    depths[frame.index] = depth + (frame.object.isContainer ? 1 : 0);
    values[frame.index] = count;
    marks[frame.index] = Mark::done;
    stack.pop_back();
  }
  return depths[list.topObject] <= limits.depth;
}

// --- XML: elements counted from their tags.

// Where the text that is not markup and starts at `at` ends (a comment, character data, a
// declaration, a processing instruction); `at` when none starts there.
size_t skipNonMarkup(std::string_view text, size_t at) {
  constexpr std::pair<std::string_view, std::string_view> kParts[] = {
      {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
  for (const auto& [open, close] : kParts) {
    if (!text.substr(at).starts_with(open)) continue;
    const size_t end = text.find(close, at + open.size());
    return end == std::string_view::npos ? text.size() : end + close.size();
  }
  return at;
}

bool xmlFits(std::string_view text, const PlistLimits& limits) {
  size_t depth = 0;
  size_t values = 0;
  for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
    if (const size_t skipped = skipNonMarkup(text, at); skipped != at) {
      at = skipped;
      continue;
    }
    const size_t end = text.find('>', at);
    if (end == std::string_view::npos) return true;  // unreadable
    std::string_view tag = text.substr(at + 1, end - at - 1);
    at = end + 1;
    const bool closing = tag.starts_with('/');
    const bool empty = tag.ends_with('/');
    if (closing) tag.remove_prefix(1);
    const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
    const bool container = name == "array" || name == "dict";
    if (closing) {
      if (container && depth > 0) --depth;
      continue;
    }
    if (name != "plist" && name != "key" && ++values > limits.values) return false;
    if (container && depth + 1 > limits.depth) return false;
    if (container && !empty) ++depth;
  }
  return true;
}

}  // namespace

bool fitsWithin(std::string_view bytes, const PlistLimits& limits) {
  if (std::optional<BinaryList> list = binaryList(bytes)) return binaryFits(*list, limits);
  return xmlFits(bytes, limits);
}

}  // namespace foundation::detail
