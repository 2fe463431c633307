// What one download task reports: progress, the finished file, its response, and how it ends.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "DownloadFixture.h"
#include "foundation/NSError.h"
#include "foundation/NSURLResponse.h"

namespace urlsession_test {
namespace {

using DownloadTaskTest = DownloadFixture;

// Each call's delta is added to a running sum that must equal the cumulative figure it reports:
// deltas of 100 and 50 must carry totals of 100 and 150. A lost, repeated or reordered call breaks
// the match, and the last sum must reach the full length.
void expectConsistentProgress(const std::vector<Progress>& progress, int64_t length,
                              int64_t expected) {
  // A fatal assertion in a helper leaves only the helper, so the calling test still runs its
  // remaining checks.
  ASSERT_FALSE(progress.empty());
  int64_t total = 0;
  for (const Progress& p : progress) {
    EXPECT_GT(p.written, 0);
    total += p.written;
    EXPECT_EQ(p.totalWritten, total);
    EXPECT_EQ(p.totalExpected, expected);
  }
  EXPECT_EQ(total, length);
}

// Every progress call comes before the finish call, which comes before the completion.
void expectOrder(const std::vector<std::string>& calls) {
  // The size check keeps the index size - 2 from wrapping around on a shorter list. Three entries
  // also mean at least one progress call.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[calls.size() - 2], "finish");
  EXPECT_EQ(calls.back(), "complete");
  // Adding to i instead of subtracting from the unsigned size avoids a wrap. With five calls this
  // checks indexes 0 to 2.
  for (size_t i = 0; i + 2 < calls.size(); ++i) EXPECT_EQ(calls[i], "progress") << i;
}

// The length is no multiple of the server's 64 KiB piece: 45 full pieces are followed by one of
// 50,880 bytes, so a short last write is covered too.
TEST_F(DownloadTaskTest, ProgressAddsUpToTheAnnouncedLength) {
  constexpr int64_t kLength = 3'000'000;
  start(bodyURL(kLength));
  ASSERT_TRUE(waitForCompletions());

  // Comparing whole vectors checks the count as well as the value: exactly one completion, with no
  // error.
  EXPECT_EQ(record->completions(), std::vector<RefPtr<NSError>>{nullptr});
  expectConsistentProgress(record->progress(), kLength, kLength);
  expectOrder(record->calls());
  ASSERT_EQ(record->finishes().size(), 1u);
  EXPECT_EQ(record->finishes()[0].content, body(kLength));
}

// Without a Content-Length the total can't be known in advance, yet the written bytes must still
// add up to the real length, which the client learns only from the final chunk.
TEST_F(DownloadTaskTest, ChunkedBodyReportsUnknownExpectedLength) {
  constexpr int64_t kLength = 500'000;
  Ref<NSURLSessionDownloadTask> task = start(chunkedURL(kLength));
  ASSERT_TRUE(waitForCompletions());

  // The progress calls and the response each have their own constant for an unknown length, so
  // both are checked.
  expectConsistentProgress(record->progress(), kLength, NSURLSessionTransferSizeUnknown);
  EXPECT_EQ(task->response()->expectedContentLength(), NSURLResponseUnknownLength);
  EXPECT_EQ(record->finishes().at(0).content, body(kLength));
}

// The delegate reads the file inside the finish call, so existed and content describe that moment.
// The checks on the disk run after the completion, by which time the file must be gone.
TEST_F(DownloadTaskTest, FinishedFileLivesInTmpOnlyDuringTheCall) {
  start(bodyURL(200000));
  ASSERT_TRUE(waitForCompletions());

  ASSERT_EQ(record->finishes().size(), 1u);
  // finishes() returns a temporary vector, so the element is copied; a reference into it would
  // dangle after this statement.
  const Finish finish = record->finishes()[0];
  EXPECT_TRUE(finish.existed);
  EXPECT_EQ(finish.content, body(200000));
  const std::filesystem::path path(finish.path);
  EXPECT_EQ(path.parent_path(), device().tmpPath());
  EXPECT_TRUE(path.filename().string().starts_with("CFNetworkDownload_")) << path;
  EXPECT_EQ(path.extension(), ".tmp");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(tmpFiles().empty());
}

// A delegate keeps its download by moving the file to another name before the finish call returns.
// The clean-up that follows must leave the renamed file alone.
TEST_F(DownloadTaskTest, FileRenamedDuringTheCallIsKept) {
  std::filesystem::path renamed;
  // The hook runs after the delegate has recorded the content and before the completion, so
  // renamed is set by the time the test reads it.
  delegate->onFinish = [&](NSURL* location) {
    const std::string name = location->lastPathComponent() + ".mp4";
    // A failure here returns only from the lambda. The path then stays empty and the open check
    // below fails as well.
    ASSERT_TRUE(location->setResourceValue(name, NSURLNameKey, nullptr));
    renamed = std::filesystem::path(location->path()).parent_path() / name;
  };
  start(bodyURL(100000));
  ASSERT_TRUE(waitForCompletions());

  std::ifstream in(renamed, std::ios::binary);
  ASSERT_TRUE(in.is_open()) << renamed;
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), body(100000));
  EXPECT_EQ(tmpFiles(), std::vector<std::string>{renamed.filename().string()});
}

// A 404 is a complete HTTP answer, not a transport failure: the task ends without an error and its
// file holds the error page. Callers must look at the status code to tell the difference.
TEST_F(DownloadTaskTest, ErrorStatusStillFinishesWithItsBody) {
  Ref<NSURLSessionDownloadTask> task = start(url("/missing"));
  ASSERT_TRUE(waitForCompletions());

  EXPECT_EQ(record->completions(), std::vector<RefPtr<NSError>>{nullptr});
  ASSERT_EQ(record->finishes().size(), 1u);
  EXPECT_EQ(record->finishes()[0].content, kMissingPage);
  auto* response = static_cast<NSHTTPURLResponse*>(task->response().get());
  // The cast checks nothing itself, so the class is confirmed before the HTTP-only statusCode() is
  // called.
  ASSERT_TRUE(response && response->isKindOfClass(NSHTTPURLResponse::class_()));
  EXPECT_EQ(response->statusCode(), 404);
  EXPECT_EQ(response->MIMEType(), "text/html");
}

TEST_F(DownloadTaskTest, ResponseCarriesTheServersHeaders) {
  Ref<NSURLSessionDownloadTask> task = start(url("/named"));
  ASSERT_TRUE(waitForCompletions());

  auto* response = static_cast<NSHTTPURLResponse*>(task->response().get());
  ASSERT_TRUE(response);
  EXPECT_EQ(response->statusCode(), 200);
  EXPECT_EQ(response->MIMEType(), "video/mp4");
  EXPECT_EQ(response->expectedContentLength(), 1000);
  // The URL's last component is "named", so this name can only come from the Content-Disposition
  // header.
  EXPECT_EQ(response->suggestedFilename(), "clip.mp4");
  // The server sends the name as "Content-Disposition"; asking in lower case shows that the lookup
  // ignores case.
  EXPECT_EQ(response->valueForHTTPHeaderField("content-disposition"),
            "attachment; filename=\"clip.mp4\"");
  EXPECT_TRUE(response->URL()->isEqual(task->originalURL().get()));
}

// The route sends 16 KiB and then holds the connection open, so the task can't complete between
// the wait and the checks.
TEST_F(DownloadTaskTest, ResponseIsThereOnceTheHeadersHaveArrived) {
  Ref<NSURLSessionDownloadTask> task = start(url("/stall"));
  ASSERT_TRUE(
      testing_support::waitFor([&] { return task->response() != nullptr; }, "the response"));

  EXPECT_EQ(task->state(), NSURLSessionTaskState::running);
  EXPECT_TRUE(record->completions().empty());
  // The announced 1,048,576 bytes are expected here, though only 16,384 have been sent.
  EXPECT_EQ(task->response()->expectedContentLength(), static_cast<long long>(kDropLength));
}

// The server announces 1,048,576 bytes and closes after 262,144. A body shorter than announced
// must be an error, never a finished file, and the partial file must be removed.
TEST_F(DownloadTaskTest, ConnectionLostMidBodyFailsWithoutFinish) {
  Ref<NSURLSessionDownloadTask> task = start(url("/drop"));
  ASSERT_TRUE(waitForCompletions());

  const RefPtr<NSError> error = record->completions().at(0);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain(), NSURLErrorDomain);
  EXPECT_EQ(error->code(), NSURLErrorNetworkConnectionLost);
  EXPECT_TRUE(record->finishes().empty());
  // Pointers are compared: the task keeps the very error object that the delegate was given.
  EXPECT_EQ(task->error().get(), error.get());
  EXPECT_TRUE(tmpFiles().empty());
}

// A loopback port on which nothing listens.
int closedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays zero from the initialisation above, which asks the system to pick a free one.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  // The chosen port is known only to the system until it is read back here.
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  // The socket never listened and is now closed, so a connection to its port is refused.
  close(fd);
  return ntohs(address.sin_port);
}

TEST_F(DownloadTaskTest, TransportFailuresCompleteWithTheirURLErrors) {
  struct Case {
    std::string url;
    long long code;
  };
  // The reserved .invalid domain never resolves, the closed port refuses, the ftp scheme is not
  // supported, and the file was never created: each case fails at a different stage.
  const std::vector<Case> cases = {
      {"http://nonexistent.invalid/video.mp4", NSURLErrorCannotFindHost},
      {"http://127.0.0.1:" + std::to_string(closedPort()) + "/video.mp4",
       NSURLErrorCannotConnectToHost},
      {"ftp://127.0.0.1/video.mp4", NSURLErrorUnsupportedURL},
      {NSURL::fileURLWithPath((device().documentsPath() / "absent.mp4").string())->absoluteString(),
       NSURLErrorFileDoesNotExist},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    start(cases[i].url);
    // The record grows over the loop, so after case i it must hold i + 1 completions, and index i
    // belongs to this case.
    ASSERT_TRUE(waitForCompletions(i + 1)) << cases[i].url;
    const RefPtr<NSError> error = record->completions()[i];
    ASSERT_TRUE(error) << cases[i].url;
    EXPECT_EQ(error->domain(), NSURLErrorDomain);
    EXPECT_EQ(error->code(), cases[i].code)
        << cases[i].url << ": " << error->localizedDescription();
  }
  EXPECT_TRUE(record->finishes().empty());
  EXPECT_TRUE(tmpFiles().empty());
}

TEST_F(DownloadTaskTest, CancelCompletesAsCancelledWithoutFinish) {
  Ref<NSURLSessionDownloadTask> task = start(url("/stall"));
  // Waiting for the first bytes makes this a cancel in mid-transfer, with a partial file to clean
  // up. The stalled route keeps the task from finishing first.
  ASSERT_TRUE(
      testing_support::waitFor([&] { return !record->progress().empty(); }, "the first bytes"));
  task->cancel();
  ASSERT_TRUE(waitForCompletions());

  const RefPtr<NSError> error = record->completions().at(0);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain(), NSURLErrorDomain);
  EXPECT_EQ(error->code(), NSURLErrorCancelled);
  EXPECT_TRUE(record->finishes().empty());
  // There is no separate cancelled state; only the error tells this end from a success.
  EXPECT_EQ(task->state(), NSURLSessionTaskState::completed);
  EXPECT_TRUE(tmpFiles().empty());
}

TEST_F(DownloadTaskTest, CancelBeforeResumeCompletesAsCancelled) {
  // The task is made by hand because it must still be suspended when it is cancelled.
  session = newSession();
  RefPtr<NSURLSessionDownloadTask> task =
      session->downloadTaskWithURL(NSURL::URLWithString(bodyURL(1000)).get());
  EXPECT_EQ(task->state(), NSURLSessionTaskState::suspended);
  task->cancel();
  task->resume();  // too late: nothing starts
  ASSERT_TRUE(waitForCompletions());

  EXPECT_EQ(record->completions().at(0)->code(), NSURLErrorCancelled);
  // A task that never ran still owes its delegate a completion, and the exact list shows that the
  // late resume caused no transfer.
  EXPECT_EQ(record->calls(), std::vector<std::string>{"complete"});
}

TEST_F(DownloadTaskTest, FileURLsDownloadTheFile) {
  const std::filesystem::path file = device().documentsPath() / "clip.mp4";
  // The temporary stream is closed at the end of this statement, so the file is fully written
  // before the task reads it.
  std::ofstream(file, std::ios::binary) << body(300000);
  Ref<NSURLSessionDownloadTask> task =
      start(NSURL::fileURLWithPath(file.string())->absoluteString());
  ASSERT_TRUE(waitForCompletions());

  EXPECT_EQ(record->completions(), std::vector<RefPtr<NSError>>{nullptr});
  EXPECT_EQ(record->finishes().at(0).content, body(300000));
  expectConsistentProgress(record->progress(), 300000, 300000);
  RefPtr<NSURLResponse> response = task->response();
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->isKindOfClass(NSHTTPURLResponse::class_()));
  // No header gives a type here and the content is only the test pattern, which leaves the .mp4
  // name to supply it.
  EXPECT_EQ(response->MIMEType(), "video/mp4");
  EXPECT_EQ(response->suggestedFilename(), "clip.mp4");
  EXPECT_TRUE(std::filesystem::exists(file));  // the source stays
}

// The delegate answers neither progress, finish nor invalidation calls, so the session has to
// check for each before sending it.
TEST_F(DownloadTaskTest, DelegateHearsOnlyTheCallsItAnswers) {
  Ref<CompletionOnlyDelegate> quiet = make<CompletionOnlyDelegate>();
  Ref<NSURLSession> own = NSURLSession::sessionWithConfiguration(nullptr, quiet.get(), nullptr);
  own->downloadTaskWithURL(NSURL::URLWithString(bodyURL(300000)).get())->resume();
  ASSERT_TRUE(testing_support::waitFor([&] { return quiet->completions == 1; }, "the completion"));
  own->invalidateAndCancel();
  // The session drops its delegate once invalidation is done; waiting for that keeps it from still
  // working when the test ends.
  ASSERT_TRUE(testing_support::waitFor([&] { return !own->delegate(); }, "the invalidation"));
}

}  // namespace
}  // namespace urlsession_test
