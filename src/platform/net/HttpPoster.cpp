/*
 * Sends queued POSTs one at a time with libcurl on a worker thread. Post puts a request in the
 * queue under the mutex and then polls its shared outcome on the frame loop; Run takes requests
 * from the front, performs them without holding the lock and publishes each result. Destruction
 * requests a stop, which wakes an idle worker and aborts a running transfer, and then the worker's
 * own destructor joins it.
 */
#include "platform/net/HttpPoster.h"

#include <curl/curl.h>

#include <mutex>

namespace mox::platform::net {

namespace {

std::once_flag curlReady;

// curl takes a count other than the one it offered as a write error, so the unwanted answer body
// is reported as fully consumed.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

/// Ends a transfer as soon as the poster is told to stop, so that its close never waits for a
/// server that does not answer.
int StopWhenAsked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(stop)->stop_requested() ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

HttpPoster::HttpPoster(Runtime::FrameLoop& loop, long timeoutMs) : _loop(loop), _timeoutMs(timeoutMs) {
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Started last, when the members Run uses exist; _worker is also declared last, so it is
    // joined before they are destroyed.
    _worker = std::jthread([this](std::stop_token stop) { Run(stop); });
}

HttpPoster::~HttpPoster() {
    _worker.request_stop();
    _queued.notify_all();
}

Runtime::Task<HttpResult> HttpPoster::Post(Endpoint endpoint, std::string contentType, std::string body) {
    auto outcome = std::make_shared<ForeignCompletion<HttpResult>>();
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(
            {endpoint.Url(), endpoint.Loopback, std::move(contentType), std::move(body), outcome,
             std::make_shared<Runtime::PendingOperations::Operation>(
                 Runtime::PendingOperations::BeginWatched(Runtime::PendingOperations::Kind::Network))});
    }
    _queued.notify_one();
    co_await _loop.WaitUntil([outcome] { return outcome->IsDone(); });
    co_return outcome->Take();
}

void HttpPoster::Run(std::stop_token stop) {
    while (true) {
        Request request;
        {
            std::unique_lock lock(_mutex);
            // After a stop this returns whether the queue holds anything, so the worker leaves
            // only once it is empty; requests still waiting go through Perform, where
            // StopWhenAsked aborts them.
            if (!_queued.wait(lock, stop, [this] { return !_requests.empty(); })) return;
            request = std::move(_requests.front());
            _requests.pop_front();
        }
        request.Outcome->Complete(Perform(request, stop));
        request.Pending->Finish();
    }
}

HttpResult HttpPoster::Perform(const Request& request, const std::stop_token& stop) const {
    HttpResult result;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.Error = "curl could not start";
        return result;
    }
    const std::string contentType = "Content-Type: " + request.ContentType;
    // curl keeps only the pointer to this list, so it must outlive curl_easy_perform.
    std::unique_ptr<curl_slist, ListDeleter> headers(curl_slist_append(nullptr, contentType.c_str()));
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty proxy turns every proxy off, whatever the environment says.
    if (request.Loopback) curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, _timeoutMs);
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // curl does not copy the body, which request keeps alive here; the explicit size lets it
    // contain zero bytes.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.Body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);
    // Without this curl never calls StopWhenAsked.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &StopWhenAsked);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::stop_token*>(&stop));

    const CURLcode code = curl_easy_perform(handle);
    // A timeout or a stop ends here with Status still 0.
    if (code != CURLE_OK) {
        result.Error = curl_easy_strerror(code);
        return result;
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.Status);
    // Redirects are not followed, so a 302 counts as a failure with Status 302.
    result.Ok = result.Status >= 200 && result.Status < 300;
    if (!result.Ok) result.Error = "the server answered HTTP " + std::to_string(result.Status);
    return result;
}

} // namespace mox::platform::net
