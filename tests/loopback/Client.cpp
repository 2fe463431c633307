#include "Client.h"

#include <cctype>
#include <future>
#include <memory>
#include <thread>

namespace loopback_test {

namespace {

struct Receiver {
  Reply reply;
  std::atomic<size_t>* received;
};

size_t onHeader(char* data, size_t, size_t count, void* user) {
  std::string line(data, count);
  if (const size_t colon = line.find(':'); colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of("\r\n") + 1);
    static_cast<Receiver*>(user)->reply.headers[name] = value;
  }
  return count;
}

size_t onBody(char* data, size_t, size_t count, void* user) {
  Receiver& r = *static_cast<Receiver*>(user);
  r.reply.body.append(data, count);
  ++r.reply.arrivals;
  if (r.received) *r.received += count;
  return count;
}

}  // namespace

std::string Reply::header(const std::string& name) const {
  auto it = headers.find(name);
  return it == headers.end() ? "(none)" : it->second;
}

Reply get(const std::string& url, std::atomic<size_t>* received) {
  Receiver receiver{{}, received};
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &receiver);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &receiver);
  const Clock::time_point start = Clock::now();
  receiver.reply.result = curl_easy_perform(easy);
  receiver.reply.took = Clock::now() - start;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &receiver.reply.status);
  curl_easy_cleanup(easy);
  return receiver.reply;
}

::testing::AssertionResult endsWithin(std::chrono::milliseconds deadline,
                                      std::function<void()> work) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ended = done->get_future();
  std::thread([done, work = std::move(work)] {
    work();
    done->set_value();
  }).detach();
  if (ended.wait_for(deadline) == std::future_status::ready) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "still running after " << deadline.count() << " ms";
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  for (const auto end = Clock::now() + deadline; Clock::now() < end;) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

}  // namespace loopback_test
