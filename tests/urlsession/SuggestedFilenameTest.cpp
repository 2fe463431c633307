// The name a response suggests for saving its body: where it comes from, and that it is always a
// usable bare file name whatever the server or the URL says.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/NSURL.h"
#include "foundation/NSURLResponse.h"

namespace {

struct Case {
  const char* what;
  std::string disposition;  // the Content-Disposition value; empty for none
  std::string url;
  std::string contentType;
  std::string expected;
};

std::string suggestedName(const Case& c) {
  std::map<std::string, std::string> fields;
  if (!c.disposition.empty()) fields["Content-Disposition"] = c.disposition;
  if (!c.contentType.empty()) fields["Content-Type"] = c.contentType;
  return make<NSHTTPURLResponse>(NSURL::URLWithString(c.url), 200, fields)->suggestedFilename();
}

bool isValidUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = text[i];
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC2 ? 2
                                         : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// What every suggested name is, whatever it came from.
void expectUsableBareName(const std::string& name) {
  EXPECT_FALSE(name.empty());
  EXPECT_NE(name, ".");
  EXPECT_NE(name, "..");
  EXPECT_EQ(name.find('/'), std::string::npos) << name;
  EXPECT_EQ(name.find('\\'), std::string::npos) << name;
  EXPECT_LE(name.size(), 255u);
  EXPECT_TRUE(isValidUtf8(name)) << name;
  for (unsigned char c : name) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << static_cast<int>(c);
}

const std::string kLongStem(300, 'a');
std::string repeated(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

TEST(SuggestedFilenameTest, NamesComeFromTheServerTheURLOrTheHost) {
  const std::vector<Case> cases = {
      {"disposition first", "attachment; filename=\"clip.mp4\"", "http://h/v/other.mov",
       "video/mp4", "clip.mp4"},
      {"unquoted disposition", "attachment; filename=clip.mp4", "http://h/x", "", "clip.mp4"},
      {"extended disposition",
       "attachment; filename=\"fallback.txt\"; filename*=UTF-8''%E2%82%AC%20rates.txt",
       "http://h/x", "", "\u20ac rates.txt"},
      {"last path component", "", "http://h/videos/clip.mov?sig=1", "video/mp4", "clip.mov"},
      {"percent-decoded component", "", "http://h/my%20clip.mp4", "", "my clip.mp4"},
      {"extension from the type", "", "http://h/videos/clip", "video/mp4", "clip.mp4"},
      {"type parameters ignored", "", "http://h/index", "Text/HTML; charset=utf-8", "index.html"},
      {"unknown type adds nothing", "", "http://h/blob", "application/x-thing", "blob"},
      {"host for a root path", "", "http://localhost/", "video/mp4", "localhost.mp4"},
      {"a host may look like an extension", "", "http://example.com/", "video/mp4", "example.com"},
      {"nothing else: Unknown", "", "file:///", "", "Unknown"},
      {"Unknown gets the type's extension", "", "file:///", "image/png", "Unknown.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = suggestedName(c);
    EXPECT_EQ(name, c.expected);
    expectUsableBareName(name);
  }
}

TEST(SuggestedFilenameTest, HostileNamesStayBareAndInsideTheirFolder) {
  const std::vector<Case> cases = {
      {"climbing out", "attachment; filename=\"../../Library/Preferences/x.plist\"", "http://h/x",
       "", ".._.._Library_Preferences_x.plist"},
      {"absolute path", "attachment; filename=\"/etc/passwd\"", "http://h/x", "", "_etc_passwd"},
      {"folder in the name", "attachment; filename=\"a/b.mp4\"", "http://h/x", "", "a_b.mp4"},
      {"backslashes", "attachment; filename=\"..\\\\..\\\\win.ini\"", "http://h/x", "",
       ".._.._win.ini"},
      {"dot-dot falls back to the URL", "attachment; filename=\"..\"", "http://h/v/clip.mp4", "",
       "clip.mp4"},
      {"dot falls back to the URL", "attachment; filename=\".\"", "http://h/v/clip.mp4", "",
       "clip.mp4"},
      {"empty falls back to the URL", "attachment; filename=\"\"", "http://h/v/clip.mp4", "",
       "clip.mp4"},
      {"encoded separators in the URL", "", "http://h/..%2F..%2Fetc%2Fpasswd", "",
       ".._.._etc_passwd"},
      {"dot-dot component falls back to the host", "", "http://h/a/..", "video/mp4", "h.mp4"},
      {"control characters", "attachment; filename*=UTF-8''a%01b%7Fc%0A.mp4", "http://h/x", "",
       "a_b_c_.mp4"},
      {"NUL byte", "attachment; filename*=UTF-8''a%00b.mp4", "http://h/x", "", "a_b.mp4"},
      {"bytes that are not UTF-8", "attachment; filename*=UTF-8''a%FFb.mp4", "http://h/x", "",
       "a_b.mp4"},
      {"300-byte name keeps its extension", "attachment; filename=\"" + kLongStem + ".mp4\"",
       "http://h/x", "", std::string(251, 'a') + ".mp4"},
      {"300-byte name without extension", "", "http://h/" + kLongStem, "", std::string(255, 'a')},
      {"cut on a character boundary",
       "attachment; filename=\"" + repeated("\u00e9", 150) + ".mp4\"", "http://h/x", "",
       repeated("\u00e9", 125) + ".mp4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = suggestedName(c);
    EXPECT_EQ(name, c.expected);
    expectUsableBareName(name);
  }
}

TEST(SuggestedFilenameTest, ResponseReadsTypeAndLengthFromTheHeaders) {
  Ref<NSHTTPURLResponse> response =
      make<NSHTTPURLResponse>(NSURL::URLWithString("http://h/v.mp4"), 206,
                              std::map<std::string, std::string>{{"Content-Type", "Video/MP4"},
                                                                 {"Content-Length", "1234"}});
  EXPECT_EQ(response->statusCode(), 206);
  EXPECT_EQ(response->MIMEType(), "video/mp4");
  EXPECT_EQ(response->expectedContentLength(), 1234);
  EXPECT_EQ(response->valueForHTTPHeaderField("content-length"), "1234");

  Ref<NSHTTPURLResponse> unknown =
      make<NSHTTPURLResponse>(NSURL::URLWithString("http://h/v.mp4"), 200,
                              std::map<std::string, std::string>{{"Content-Length", "12x"}});
  EXPECT_EQ(unknown->expectedContentLength(), NSURLResponseUnknownLength);
  EXPECT_EQ(unknown->MIMEType(), "");
}

}  // namespace
