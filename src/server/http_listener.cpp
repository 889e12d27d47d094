// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/http_listener.h"

#include <array>
#include <atomic>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <csignal>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

namespace torvane {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// What every answer says to a browser: nothing of it runs as a script, is framed, or is
// taken for another type than it says.
constexpr const char* kSecurityPolicy =
    "default-src 'none'; img-src 'self'; style-src 'self'; media-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

}  // namespace

// The state that every connection shares. The io_context runs on `settings.threads` threads. The
// counters are atomic because sessions on different strands change them at once.
struct HttpListener::State {
  State(ListenerSettings s, Handler h, BodyLimit b, Log l)
      : settings(std::move(s)),
        handler(std::move(h)),
        bodyLimit(std::move(b)),
        log(std::move(l)),
        ioc(settings.threads),
        acceptor(ioc),
        stopSignals(ioc, SIGINT, SIGTERM),
        drain(ioc) {}

  void Accept();
  void Drain();

  ListenerSettings settings;
  Handler handler;
  BodyLimit bodyLimit;
  Log log;
  net::io_context ioc;
  tcp::acceptor acceptor;
  net::signal_set stopSignals;
  net::steady_timer drain;
  // Raised and lowered by each Session's constructor and destructor. Accept compares it with
  // maxConnections.
  std::atomic<size_t> connections{0};
  // Requests handed to the handler whose answer has not yet been written. Drain waits for this to
  // reach zero before stopping.
  std::atomic<size_t> inFlight{0};
  std::atomic<bool> stopping{false};
};

namespace {

// One TCP connection, kept alive by the shared_ptrs its pending handlers hold. Its handlers run on
// the strand its socket was accepted onto, so they never run at once. The loop is ReadHeader,
// OnHeader, OnBody, then the handler; the handler's reply goes to Write and back to ReadHeader
// while the connection is kept alive. Failed and Refuse lead to Close.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(HttpListener::State& state, tcp::socket socket) : s_(state), stream_(std::move(socket)) {
    ++s_.connections;
    beast::error_code ec;
    const tcp::endpoint peer = stream_.socket().remote_endpoint(ec);
    peer_ = ec ? std::string("?") : peer.address().to_string();
  }
  ~Session() { --s_.connections; }

  void Start() {
    // Moves onto the socket's strand before the first read, so every later step of this session
    // runs there.
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
  }

 private:
  void ReadHeader() {
    // After Stop, a kept-alive connection reads no further request.
    if (s_.stopping) return Close();
    // A fresh parser for each request, because a Beast parser reads only one message.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(s_.settings.headerLimit));
    // The body's bound is set once the header says what the request is.
    parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
    // The deadline covers the whole request, header and body: a client that trickles it in
    // is cut off however steadily it trickles.
    stream_.expires_after(s_.settings.requestTimeout);
    started_ = std::chrono::steady_clock::now();
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, size_t) { self->OnHeader(ec); });
  }

  void OnHeader(beast::error_code ec) {
    if (ec) return Failed(ec);
    const auto& req = parser_->get();
    Describe(req);
    // The bound is chosen per route once the method and target are known, for example a larger
    // bound for tape uploads.
    const size_t limit = s_.bodyLimit(request_.method, request_.target);
    // A length declared beyond the bound is refused before a byte of the body is read; one
    // not declared (chunked) is cut where it passes the bound.
    if (parser_->content_length() && *parser_->content_length() > limit)
      return Refuse(413, "too_large", "the body is too large");
    parser_->body_limit(limit);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code e, size_t) { self->OnBody(e); });
  }

  void OnBody(beast::error_code ec) {
    if (ec) return Failed(ec);
    // No deadline while the handler works: the answer's write has its own.
    stream_.expires_never();
    auto& req = parser_->get();
    // Taken before the handler runs, because the answer may be written later from the reply.
    keepAlive_ = req.keep_alive();
    request_.body = QByteArray(req.body().data(), static_cast<qsizetype>(req.body().size()));
    // The copy into request_ means the parser's string can be freed now. This avoids holding two
    // copies of a large body while the handler works.
    req.body().clear();
    req.body().shrink_to_fit();
    ++s_.inFlight;
    // The handler may call the reply from any thread. The post brings Write back onto this
    // session's strand. `true` marks it as a handled request, so its write lowers inFlight.
    s_.handler(request_, [self = shared_from_this()](HttpResponse r) {
      net::post(self->stream_.get_executor(),
                [self, r = std::move(r)]() mutable { self->Write(std::move(r), true); });
    });
    // The handler took what it needs: the tape and the token are not kept for the log line.
    request_.body = QByteArray();
    request_.authorization.clear();
  }

  // Resets request_, so nothing from an earlier request on the same connection leaks into this
  // one.
  void Describe(const http::request_parser<http::string_body>::value_type& req) {
    request_ = HttpRequest{};
    request_.method = std::string(req.method_string());
    request_.target = std::string(req.target());
    request_.authorization = std::string(req[http::field::authorization]);
    request_.acceptLanguage = std::string(req[http::field::accept_language]);
    request_.contentType = std::string(req[http::field::content_type]);
    request_.forwardedFor = std::string(req["X-Forwarded-For"]);
    request_.peer = peer_;
    request_.client = peer_;
    if (!request_.forwardedFor.empty() && s_.settings.trustedProxies.count(peer_)) {
      // The proxy appends the address it saw: the last one is the one it vouches for.
      std::string last = request_.forwardedFor.substr(request_.forwardedFor.rfind(',') + 1);
      last.erase(0, last.find_first_not_of(' '));
      // An all-space value ends up empty. make_address then fails, and the client stays the peer.
      last.erase(last.find_last_not_of(' ') + 1);
      beast::error_code ec;
      // Text that is not an address leaves `client` as the peer. A valid one is stored in the
      // library's own canonical spelling.
      const net::ip::address address = net::ip::make_address(last, ec);
      if (!ec) request_.client = address.to_string();
    }
  }

  void Failed(beast::error_code ec) {
    // The log line can then name the method and target whenever the header was read.
    if (parser_ && parser_->is_header_done() && request_.method.empty()) Describe(parser_->get());
    // A chunked body that grows past the bound set in OnHeader fails here with body_limit.
    if (ec == http::error::body_limit) return Refuse(413, "too_large", "the body is too large");
    if (ec == http::error::header_limit)
      return Refuse(431, "header_too_large", "the header is too large");
    // Timeouts, resets and a client that closes cleanly get no answer; the connection is simply
    // closed.
    if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
        ec == net::error::operation_aborted || ec == net::error::connection_reset ||
        ec == net::error::eof)
      return Close();
    // Anything else is a request that is no HTTP.
    if (request_.method.empty()) request_.peer = request_.client = peer_;
    Refuse(400, "bad_request", "the request is no HTTP/1.1 request");
  }

  // Answers from the listener itself, outside the handler. The JSON has the same shape as the
  // handler's refusals. The connection is always closed afterwards, with lingering so the client
  // can still read the answer. `false` keeps inFlight unchanged, since it was never raised for
  // this request.
  void Refuse(int status, const char* code, const char* reason) {
    HttpResponse r;
    r.status = status;
    r.refusal = code;
    r.body = QByteArray("{\"error\":{\"code\":\"") + code + "\",\"reason\":\"" + reason + "\"}}\n";
    keepAlive_ = false;
    lingering_ = true;
    Write(std::move(r), false);
  }

  void Write(HttpResponse r, bool handled) {
    // Held by a shared_ptr that the completion handler captures, so the message outlives the
    // asynchronous write.
    auto res = std::make_shared<http::response<http::string_body>>();
    res->version(11);
    res->result(static_cast<unsigned>(r.status));
    res->set(http::field::content_type, r.contentType);
    res->set("Content-Security-Policy", kSecurityPolicy);
    res->set("X-Content-Type-Options", "nosniff");
    res->set("Referrer-Policy", "no-referrer");
    // The handler's own headers come after the fixed ones, and res->set replaces a field of the
    // same name.
    for (const auto& [name, value] : r.headers) res->set(name, value);
    res->body().assign(r.body.constData(), static_cast<size_t>(r.body.size()));
    // Once stopping, each answer tells the client the connection closes. The server then holds no
    // idle connections while it drains.
    res->keep_alive(keepAlive_ && !s_.stopping);
    res->prepare_payload();
    const size_t bytes = res->body().size();
    // The write gets the same deadline as a request, so a client that does not read its answer is
    // cut off.
    stream_.expires_after(s_.settings.requestTimeout);
    http::async_write(stream_, *res,
                      [self = shared_from_this(), res, r = std::move(r), bytes, handled](
                          beast::error_code ec, size_t) {
                        // The log is called once for each answer written or failed, with the time
                        // measured since the request's header read began.
                        self->s_.log(self->request_, r, bytes,
                                     std::chrono::steady_clock::now() - self->started_);
                        if (handled) --self->s_.inFlight;
                        if (ec || !res->keep_alive()) return self->Close();
                        self->ReadHeader();
                      });
  }

  // The send side is shut down first, so the client sees the end of the answer.
  void Close() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    if (!lingering_) return stream_.close();
    // A client refused halfway through its body is still sending it: what it sends is read and
    // dropped for a moment, so that the refusal reaches it instead of a reset connection.
    lingering_ = false;
    // If the peer keeps sending, the 2-second deadline ends the discard loop with a timeout error.
    stream_.expires_after(std::chrono::seconds(2));
    Discard();
  }

  // Reads into sink_ and throws the data away, over and over, until an error, end of stream or the
  // deadline closes the stream.
  void Discard() {
    stream_.async_read_some(net::buffer(sink_),
                            [self = shared_from_this()](beast::error_code ec, size_t) {
                              if (ec) return self->stream_.close();
                              self->Discard();
                            });
  }

  HttpListener::State& s_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::string peer_;
  HttpRequest request_;
  bool keepAlive_ = false;
  bool lingering_ = false;
  // 16 KiB scratch space used only by Discard.
  std::array<char, 16384> sink_{};
  std::chrono::steady_clock::time_point started_;
};

}  // namespace

void HttpListener::State::Accept() {
  // Each accepted socket gets a strand of its own; Session::Start relies on this to serialize its
  // work.
  acceptor.async_accept(net::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
    if (ec) {
      // An error while stopping, or after the acceptor closed, ends the accept loop. Any other
      // error falls through and accepts again.
      if (stopping || !acceptor.is_open()) return;
    } else if (connections >= settings.maxConnections) {
      // Full: the newcomer is closed at once rather than held without an answer.
      beast::error_code ignored;
      socket.close(ignored);
    } else {
      std::make_shared<Session>(*this, std::move(socket))->Start();
    }
    Accept();
  });
}

void HttpListener::State::Drain() {
  // Polled every 20 ms rather than signalled. ioc.stop makes every thread's run() return, so idle
  // keep-alive sessions are dropped and not waited for.
  if (inFlight == 0) return ioc.stop();
  drain.expires_after(std::chrono::milliseconds(20));
  drain.async_wait([this](beast::error_code) { Drain(); });
}

HttpListener::HttpListener(ListenerSettings settings, Handler handler, BodyLimit bodyLimit, Log log)
    : state_(std::make_unique<State>(std::move(settings), std::move(handler), std::move(bodyLimit),
                                     std::move(log))) {}

HttpListener::~HttpListener() = default;

// Must be called before Run. On failure `error` holds the address, and also the port and system
// message when the socket could not be set up.
bool HttpListener::Listen(std::string* error) {
  beast::error_code ec;
  const net::ip::address address = net::ip::make_address(state_->settings.address, ec);
  if (ec) {
    *error = "cannot read the address " + state_->settings.address;
    return false;
  }
  const tcp::endpoint endpoint(address, state_->settings.port);
  tcp::acceptor& a = state_->acceptor;
  a.open(endpoint.protocol(), ec);
  // Lets a restarted server bind the port again while old connections linger in TIME_WAIT.
  if (!ec) a.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) a.bind(endpoint, ec);
  if (!ec) a.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    *error = "cannot listen on " + state_->settings.address + ":" +
             std::to_string(state_->settings.port) + ": " + ec.message();
    return false;
  }
  return true;
}

// Valid after a successful Listen. With port 0 this is the port the system chose, which tests can
// read.
unsigned short HttpListener::Port() const {
  beast::error_code ec;
  return state_->acceptor.local_endpoint(ec).port();
}

// Blocks the calling thread, which is one of the `threads` workers. With threads = 2, one extra
// thread is started. With 1 or fewer, only the caller serves.
void HttpListener::Run() {
  State& s = *state_;
  // Stop cancels this wait, which then completes with operation_aborted; the `!ec` test keeps that
  // from calling Stop again.
  s.stopSignals.async_wait([this](beast::error_code ec, int) {
    if (!ec) Stop();
  });
  s.Accept();
  std::vector<std::thread> threads;
  for (int i = 1; i < s.settings.threads; ++i) threads.emplace_back([&s] { s.ioc.run(); });
  s.ioc.run();
  for (std::thread& t : threads) t.join();
}

void HttpListener::Stop() {
  State& s = *state_;
  // Posted so the closing runs on an io_context thread, not in the caller's. exchange makes a
  // second Stop, such as a signal after an explicit call, do nothing.
  net::post(s.ioc, [&s] {
    if (s.stopping.exchange(true)) return;
    beast::error_code ec;
    s.acceptor.close(ec);
    s.stopSignals.cancel(ec);
    s.Drain();
  });
}

}  // namespace torvane
