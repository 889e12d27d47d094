// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/webm_encoder.h"

#if TORVANE_VIDEO_EXPORT

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace torvane {
namespace {

// Chosen for speed: a ten-minute game must encode in well under a minute on two cores.
// Realtime VP9 at its fastest still keeps the board's flat colours and hard edges.
constexpr const char* kVideoSpeed = "8";     // cpu-used
// With bit_rate set to 0 in OpenVideo, libvpx runs in constant-quality mode at this crf instead of
// aiming at a bit rate.
constexpr const char* kVideoQuality = "24";  // crf; lower is better
// A key picture about every five seconds at the game's pace: how far back a player's seek
// in the video may have to decode.
constexpr int kKeyFrameEvery = 172;
// Target bit rate of the Opus stream in bits per second, given to the audio codec as its bit_rate.
constexpr int64_t kAudioBitRate = 64'000;
// Size of the buffer libavformat fills before each call to WriteToDevice; allocated with av_malloc
// in Open and released by IoFree.
constexpr int kIoBufferBytes = 64 * 1024;
// Frames drawn ahead of the encoder, of each kind: what the memory holds, whatever the
// game's length.
constexpr int kFramesWaiting = 4;

// Formats an FFmpeg error code as "what: message", with the message taken from av_strerror.
QString AvError(const char* what, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return QStringLiteral("%1: %2").arg(QString::fromUtf8(what), QString::fromUtf8(text));
}

// unique_ptr deleters over FFmpeg's free functions, so that whatever an Open step has already made
// is released when a later step returns early.
struct CodecFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct IoFree {
  void operator()(AVIOContext* io) const {
    // Frees the buffer the context holds at that moment, which need not be the one handed to it in
    // Open; the null check guards a deleter run on an empty pointer.
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
// Frees only the format context; with custom IO the AVIO context behind pb is released separately,
// by io_.
struct FormatFree {
  void operator()(AVFormatContext* f) const { avformat_free_context(f); }
};
struct ResampleFree {
  void operator()(SwrContext* s) const { swr_free(&s); }
};

#if LIBAVFORMAT_VERSION_MAJOR >= 61
using IoBytes = const uint8_t*;
#else
using IoBytes = uint8_t*;
#endif

// AVIO write callback: succeeds only when the device takes every byte, and any short write becomes
// AVERROR(EIO), which the muxer records as an IO error.
int WriteToDevice(void* opaque, IoBytes bytes, int size) {
  auto* device = static_cast<QIODevice*>(opaque);
  return device->write(reinterpret_cast<const char*>(bytes), size) == size ? size : AVERROR(EIO);
}

// AVIO seek callback: AVSEEK_FORCE is masked off, AVSEEK_SIZE reports the device's size without
// moving, and SEEK_CUR and SEEK_END are made absolute before seeking. Example: SEEK_CUR with
// offset -8 at position 100 seeks to 92 and returns 92.
int64_t SeekDevice(void* opaque, int64_t offset, int whence) {
  auto* device = static_cast<QIODevice*>(opaque);
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return device->size();
    case SEEK_SET:
      break;
    case SEEK_CUR:
      offset += device->pos();
      break;
    case SEEK_END:
      offset += device->size();
      break;
    default:
      return AVERROR(EINVAL);
  }
  return device->seek(offset) ? offset : AVERROR(EIO);
}

// The game's frames are drawn and scaled on the caller's thread while a worker encodes and
// writes the ones before: the codecs and the file are the worker's once they are open, and
// a few frames at most wait between the two.
class FfmpegWebm : public WebmEncoder {
 public:
  explicit FfmpegWebm(const VideoFormat& format) : format_(format) {}
  ~FfmpegWebm() override;

  QString Open(QIODevice& device);
  bool AddPicture(const QImage& picture, int64_t fromMs, int64_t untilMs) override;
  bool AddSound(std::span<const int16_t> samples) override;
  bool Finish() override;
  QString Error() const override { return error_; }

 private:
  // A frame for a codec, or with no frame that codec's end; with no codec, the worker's.
  struct Job {
    AVFrame* frame = nullptr;
    AVCodecContext* codec = nullptr;
    int64_t untilMs = 0;
  };
  using Pool = std::deque<AVFrame*>;

  QString OpenVideo();
  QString OpenAudio();
  QString MakePool(std::vector<std::unique_ptr<AVFrame, FrameFree>>& frames, Pool& pool,
                   const AVFrame& like);
  // Keeps only the first error, so Error() reports the call that failed first; it always returns
  // false so callers can return it directly.
  bool Fail(const QString& why) {
    if (error_.isEmpty()) error_ = why;
    return false;
  }
  // A free frame of `pool`, once the worker has one back; none after the worker failed.
  AVFrame* Take(Pool& pool);
  void Hand(const Job& job);
  bool HandSound(int samples);
  void Work();
  // The worker's: sends `frame` (none: the end) and writes every packet the codec has.
  bool Encode(AVCodecContext& codec, const AVFrame* frame, int64_t untilMs);
  void StopWorker();

  VideoFormat format_;
  QString error_;
  // Declared before file_ so that, with members destroyed in reverse order, the format context
  // that points at this AVIO context through pb goes first.
  std::unique_ptr<AVIOContext, IoFree> io_;
  std::unique_ptr<AVFormatContext, FormatFree> file_;
  std::unique_ptr<AVCodecContext, CodecFree> video_;
  std::unique_ptr<AVCodecContext, CodecFree> audio_;
  AVStream* videoStream_ = nullptr;
  AVStream* audioStream_ = nullptr;
  std::unique_ptr<SwsContext, ScaleFree> scale_;
  // The owners of every pooled frame; freePictures_, freeSounds_ and the jobs hold only raw
  // pointers into these.
  std::vector<std::unique_ptr<AVFrame, FrameFree>> pictures_;
  std::vector<std::unique_ptr<AVFrame, FrameFree>> sounds_;
  std::unique_ptr<AVPacket, PacketFree> packet_;
  QImage converted_;
  AVFrame* sound_ = nullptr;  // being filled
  // How many samples of sound_ are already filled, from 0 up to the codec's frame_size.
  int soundFill_ = 0;
  // Pts of the next sound frame, counted in samples because the audio time base is
  // 1/kVideoAudioRate.
  int64_t soundPts_ = 0;
  bool finished_ = false;

  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  Pool freePictures_;
  Pool freeSounds_;
  // Shared with the worker under mutex_; set once, from encodeError_, after the worker's first
  // failure.
  QString workerError_;
  // The worker's own: when each picture still in the codec ends, its packet's duration.
  std::deque<std::pair<int64_t, int64_t>> pictureEnds_;
  QString encodeError_;
};

// Joins the worker before any member is destroyed, because the worker still uses the codecs, the
// file and the frames.
FfmpegWebm::~FfmpegWebm() {
  StopWorker();
}

void FfmpegWebm::StopWorker() {
  if (!worker_.joinable()) return;
  // A job with no codec is the worker's signal to return; it is queued after any earlier jobs, so
  // those are handled first.
  Hand({});
  worker_.join();
}

// Allocates kFramesWaiting frames shaped like `like` into `frames` and lists each in `pool`; this
// caps how many frames of one kind can be waiting for the worker.
QString FfmpegWebm::MakePool(std::vector<std::unique_ptr<AVFrame, FrameFree>>& frames, Pool& pool,
                             const AVFrame& like) {
  for (int i = 0; i < kFramesWaiting; ++i) {
    frames.emplace_back(av_frame_alloc());
    AVFrame* f = frames.back().get();
    if (!f) return QStringLiteral("out of memory");
    f->format = like.format;
    f->width = like.width;
    f->height = like.height;
    f->nb_samples = like.nb_samples;
    f->sample_rate = like.sample_rate;
    // Only the audio template has samples, so only audio frames get a channel layout.
    if (like.nb_samples > 0)
      if (const int e = av_channel_layout_copy(&f->ch_layout, &like.ch_layout); e < 0)
        return AvError("Opus", e);
    if (const int e = av_frame_get_buffer(f, 0); e < 0) return AvError("frames", e);
    pool.push_back(f);
  }
  return {};
}

// Blocks until the worker returns a frame to `pool`; once the worker has failed, its error becomes
// this encoder's error and no frame is given, even if one is free.
AVFrame* FfmpegWebm::Take(Pool& pool) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !pool.empty() || !workerError_.isEmpty(); });
  if (!workerError_.isEmpty()) {
    Fail(workerError_);
    return nullptr;
  }
  AVFrame* f = pool.front();
  pool.pop_front();
  return f;
}

// Notifies after unlocking, and notifies all because both the worker (in Work) and the caller (in
// Take) wait on the same condition variable.
void FfmpegWebm::Hand(const Job& job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(job);
  }
  changed_.notify_all();
}

// Worker loop: takes jobs in order, encodes each, then puts its frame back in its pool.
void FfmpegWebm::Work() {
  bool failed = false;
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return !jobs_.empty(); });
      job = jobs_.front();
      jobs_.pop_front();
    }
    if (!job.codec) return;
    // After the first failure, later jobs are no longer encoded, but their frames still go back to
    // their pools so Take does not block forever.
    if (!failed) failed = !Encode(*job.codec, job.frame, job.untilMs);
    {
      std::lock_guard lock(mutex_);
      if (job.frame) (job.codec == video_.get() ? freePictures_ : freeSounds_).push_back(job.frame);
      // encodeError_ is the worker's alone; it is copied under the lock so that Take and Finish
      // can read it.
      if (failed && workerError_.isEmpty()) workerError_ = encodeError_;
    }
    changed_.notify_all();
  }
}

// Order matters: IO context, then the WebM context, then both streams (video first, then audio),
// then the header. The worker starts last, so everything before it runs on the caller's thread,
// and an early return leaves no thread to join.
QString FfmpegWebm::Open(QIODevice& device) {
  // What goes wrong is said once, by the caller; the codecs' chatter is not for a player.
  av_log_set_level(AV_LOG_ERROR);
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
  if (!buffer) return QStringLiteral("out of memory");
  io_.reset(
      avio_alloc_context(buffer, kIoBufferBytes, 1, &device, nullptr, WriteToDevice, SeekDevice));
  if (!io_) {
    av_free(buffer);
    return QStringLiteral("out of memory");
  }
  AVFormatContext* file = nullptr;
  if (const int e = avformat_alloc_output_context2(&file, nullptr, "webm", nullptr); e < 0)
    return AvError("WebM", e);
  file_.reset(file);
  file_->pb = io_.get();
  file_->flags |= AVFMT_FLAG_CUSTOM_IO;
  if (QString why = OpenVideo(); !why.isEmpty()) return why;
  if (QString why = OpenAudio(); !why.isEmpty()) return why;
  packet_.reset(av_packet_alloc());
  if (!packet_) return QStringLiteral("out of memory");
  if (const int e = avformat_write_header(file_.get(), nullptr); e < 0)
    return AvError("WebM header", e);
  // From here on, the codecs, the file and packet_ are used only by the worker until it is joined.
  worker_ = std::thread([this] { Work(); });
  return {};
}

// Sets up the VP9 stream at the format's size times scale. It also makes the scaler and the pool
// of pictures.
QString FfmpegWebm::OpenVideo() {
  const AVCodec* codec = avcodec_find_encoder_by_name("libvpx-vp9");
  if (!codec) return QStringLiteral("this FFmpeg has no VP9 encoder (libvpx-vp9)");
  video_.reset(avcodec_alloc_context3(codec));
  if (!video_) return QStringLiteral("out of memory");
  AVCodecContext& c = *video_;
  // Example: a 320×180 picture at scale 2 is encoded as 640×360.
  c.width = format_.picture.width() * format_.scale;
  c.height = format_.picture.height() * format_.scale;
  c.pix_fmt = AV_PIX_FMT_YUV420P;  // what every browser plays
  // Pts are in milliseconds, so AddPicture's times are used as they are.
  c.time_base = {1, 1000};
  c.gop_size = kKeyFrameEvery;
  // The other core draws and scales the next frames; a second codec thread there only
  // costs more in waiting for each other than it gains.
  c.thread_count = 1;
  c.bit_rate = 0;
  // Puts the codec's headers in extradata when the container asks for global headers.
  if (file_->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "deadline", "realtime", 0);
  av_dict_set(&options, "cpu-used", kVideoSpeed, 0);
  av_dict_set(&options, "crf", kVideoQuality, 0);
  av_dict_set(&options, "tile-columns", "1", 0);
  // No look-ahead: each picture's packet can come out as soon as it is sent.
  av_dict_set(&options, "lag-in-frames", "0", 0);
  // Blocks that did not change at all (most of the sea and the sky) are not coded again.
  av_dict_set(&options, "static-thresh", "1", 0);
  const int e = avcodec_open2(&c, codec, &options);
  av_dict_free(&options);
  if (e < 0) return AvError("VP9", e);
  videoStream_ = avformat_new_stream(file_.get(), nullptr);
  if (!videoStream_) return QStringLiteral("out of memory");
  // This is only a starting value; the muxer may change the stream's time base when the header is
  // written, which is why Encode rescales each packet.
  videoStream_->time_base = c.time_base;
  if (const int p = avcodec_parameters_from_context(videoStream_->codecpar, &c); p < 0)
    return AvError("VP9", p);

  // Point sampling copies each source pixel into a whole block, keeping pixels sharp. BGRA is how
  // QImage's 32-bit formats are laid out in memory on little-endian machines.
  scale_.reset(sws_getContext(format_.picture.width(), format_.picture.height(), AV_PIX_FMT_BGRA,
                              c.width, c.height, c.pix_fmt, SWS_POINT, nullptr, nullptr, nullptr));
  if (!scale_) return QStringLiteral("out of memory");
  AVFrame like{};
  like.format = c.pix_fmt;
  like.width = c.width;
  like.height = c.height;
  return MakePool(pictures_, freePictures_, like);
}

// Sets up the Opus stream: mono 16-bit samples at kVideoAudioRate, with pts counted in samples.
QString FfmpegWebm::OpenAudio() {
  const AVCodec* codec = avcodec_find_encoder_by_name("libopus");
  if (!codec) return QStringLiteral("this FFmpeg has no Opus encoder (libopus)");
  audio_.reset(avcodec_alloc_context3(codec));
  if (!audio_) return QStringLiteral("out of memory");
  AVCodecContext& c = *audio_;
  c.sample_rate = kVideoAudioRate;
  c.sample_fmt = AV_SAMPLE_FMT_S16;
  av_channel_layout_default(&c.ch_layout, 1);
  c.bit_rate = kAudioBitRate;
  c.time_base = {1, kVideoAudioRate};
  if (file_->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int e = avcodec_open2(&c, codec, nullptr); e < 0) return AvError("Opus", e);
  audioStream_ = avformat_new_stream(file_.get(), nullptr);
  if (!audioStream_) return QStringLiteral("out of memory");
  audioStream_->time_base = c.time_base;
  if (const int p = avcodec_parameters_from_context(audioStream_->codecpar, &c); p < 0)
    return AvError("Opus", p);
  AVFrame like{};
  like.format = c.sample_fmt;
  // frame_size is known only after avcodec_open2, so the sound pool is shaped here, after the
  // codec is opened.
  like.nb_samples = c.frame_size;
  like.sample_rate = c.sample_rate;
  like.ch_layout = c.ch_layout;
  return MakePool(sounds_, freeSounds_, like);
}

// Pairs each picture's pts with its end time before sending it. Once the codec is drained, each
// packet is timed, rescaled and written. EAGAIN means the codec wants more input, and EOF means a
// flush is complete; both end the loop with success.
bool FfmpegWebm::Encode(AVCodecContext& codec, const AVFrame* frame, int64_t untilMs) {
  auto fail = [this](const QString& why) {
    encodeError_ = why;
    return false;
  };
  const bool video = &codec == video_.get();
  AVStream& stream = video ? *videoStream_ : *audioStream_;
  if (video && frame) pictureEnds_.emplace_back(frame->pts, untilMs);
  // A null frame puts the codec into draining, so the loop then receives every packet it still
  // holds.
  if (const int e = avcodec_send_frame(&codec, frame); e < 0) return fail(AvError("encoding", e));
  for (;;) {
    const int e = avcodec_receive_packet(&codec, packet_.get());
    if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return true;
    if (e < 0) return fail(AvError("encoding", e));
    if (video) {
      // A picture's packet lasts until the next picture, whatever the codec says.
      while (!pictureEnds_.empty() && pictureEnds_.front().first < packet_->pts)
        pictureEnds_.pop_front();
      // Example: a picture sent with pts 2000 and untilMs 2350 gets a packet with duration 350 ms.
      if (!pictureEnds_.empty() && pictureEnds_.front().first == packet_->pts)
        packet_->duration = pictureEnds_.front().second - packet_->pts;
    }
    av_packet_rescale_ts(packet_.get(), codec.time_base, stream.time_base);
    packet_->stream_index = stream.index;
    // The muxer takes over the packet's data and leaves packet_ blank for the next receive.
    if (const int w = av_interleaved_write_frame(file_.get(), packet_.get()); w < 0)
      return fail(AvError("writing", w));
  }
}

// Runs on the caller's thread. It converts the picture if needed, waits for a free frame, scales
// into it, and queues it for the worker.
bool FfmpegWebm::AddPicture(const QImage& picture, int64_t fromMs, int64_t untilMs) {
  if (!error_.isEmpty() || finished_) return false;
  if (picture.size() != format_.picture) return Fail(QStringLiteral("a picture of the wrong size"));
  const QImage* source = &picture;
  // Other QImage formats are converted once into converted_, a member, so the copy stays alive
  // while sws_scale reads it.
  if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32) {
    converted_ = picture.convertToFormat(QImage::Format_RGB32);
    source = &converted_;
  }
  // Blocks while kFramesWaiting pictures are still queued or being encoded.
  AVFrame* into = Take(freePictures_);
  if (!into) return false;
  // If the codec still holds a reference to this frame's buffer, the frame gets a buffer of its
  // own, so the codec's data is not overwritten.
  if (const int e = av_frame_make_writable(into); e < 0) return Fail(AvError("VP9", e));
  const uint8_t* rows[1] = {source->constBits()};
  const int strides[1] = {static_cast<int>(source->bytesPerLine())};
  sws_scale(scale_.get(), rows, strides, 0, source->height(), into->data, into->linesize);
  into->pts = fromMs;
  into->pkt_duration = untilMs - fromMs;
  Hand({.frame = into, .codec = video_.get(), .untilMs = untilMs});
  return true;
}

// Queues sound_ with `samples` samples at the running pts and advances it. Example: with 960
// samples per frame, successive frames get pts 0, 960, 1920. The next AddSound then takes a new
// frame.
bool FfmpegWebm::HandSound(int samples) {
  sound_->nb_samples = samples;
  sound_->pts = soundPts_;
  soundPts_ += samples;
  Hand({.frame = sound_, .codec = audio_.get()});
  sound_ = nullptr;
  soundFill_ = 0;
  return true;
}

// Copies samples into frames of exactly frame_size, queuing each frame once it is full; a partly
// filled frame waits in sound_ for the next call. An empty span does nothing and returns true.
bool FfmpegWebm::AddSound(std::span<const int16_t> samples) {
  if (!error_.isEmpty() || finished_) return false;
  const int frameSize = audio_->frame_size;
  while (!samples.empty()) {
    if (!sound_) {
      sound_ = Take(freeSounds_);
      if (!sound_) return false;
      if (av_frame_make_writable(sound_) < 0) return Fail(QStringLiteral("Opus: out of memory"));
    }
    auto* into = reinterpret_cast<int16_t*>(sound_->data[0]);
    // Example: with frameSize 960 and soundFill_ 900, 100 incoming samples put 60 here; the frame
    // is queued, and the other 40 start a new frame.
    const size_t n = std::min(samples.size(), static_cast<size_t>(frameSize - soundFill_));
    std::copy_n(samples.begin(), n, into + soundFill_);
    soundFill_ += static_cast<int>(n);
    samples = samples.subspan(n);
    if (soundFill_ == frameSize) HandSound(frameSize);
  }
  return true;
}

bool FfmpegWebm::Finish() {
  if (!error_.isEmpty() || finished_) return false;
  // Set first, so every later call returns false, even if finishing fails.
  finished_ = true;
  if (sound_ && soundFill_ > 0) {
    // A short last frame where the codec takes one; else silence fills it.
    int samples = soundFill_;
    if (!(audio_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)) {
      auto* into = reinterpret_cast<int16_t*>(sound_->data[0]);
      std::fill(into + soundFill_, into + audio_->frame_size, int16_t{0});
      samples = audio_->frame_size;
    }
    HandSound(samples);
  }
  // End jobs carry no frame and flush each codec. The stop job from StopWorker follows them, so
  // both flushes finish before the join.
  Hand({.codec = video_.get()});
  Hand({.codec = audio_.get()});
  StopWorker();
  // The worker has been joined, so workerError_ is read without the lock.
  if (!workerError_.isEmpty()) return Fail(workerError_);
  if (const int e = av_write_trailer(file_.get()); e < 0) return Fail(AvError("writing", e));
  avio_flush(io_.get());
  // Write failures inside AVIO are recorded in io_->error rather than always returned, so it is
  // checked after the final flush.
  if (io_->error < 0) return Fail(AvError("writing", io_->error));
  return true;
}

}  // namespace

// This build has FFmpeg, so export is available.
bool VideoExportBuilt() {
  return true;
}

// When opening fails, the half-built encoder is destroyed here; no worker thread was started, so
// there is nothing to join.
std::unique_ptr<WebmEncoder> WebmEncoder::Open(QIODevice& device, const VideoFormat& format,
                                               QString& error) {
  auto encoder = std::make_unique<FfmpegWebm>(format);
  error = encoder->Open(device);
  if (!error.isEmpty()) return nullptr;
  return encoder;
}

// Resamples mono 16-bit samples from `rate` to kVideoAudioRate with libswresample. A rate of zero
// or less, or any resampler failure, gives an empty result. The same rate gives a plain copy.
std::vector<int16_t> ToVideoAudioRate(std::span<const int16_t> samples, int rate) {
  if (rate <= 0) return {};
  if (rate == kVideoAudioRate) return {samples.begin(), samples.end()};
  SwrContext* made = nullptr;
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  if (swr_alloc_set_opts2(&made, &mono, AV_SAMPLE_FMT_S16, kVideoAudioRate, &mono,
                          AV_SAMPLE_FMT_S16, rate, 0, nullptr) < 0)
    return {};
  std::unique_ptr<SwrContext, ResampleFree> convert(made);
  if (swr_init(convert.get()) < 0) return {};
  // Output room is the input length scaled up to the new rate, rounded up, plus 64 spare samples.
  // Example: 22050 samples at 22050 Hz give room for 48064.
  const int64_t room =
      av_rescale_rnd(static_cast<int64_t>(samples.size()), kVideoAudioRate, rate, AV_ROUND_UP) + 64;
  std::vector<int16_t> out(static_cast<size_t>(room));
  auto* to = reinterpret_cast<uint8_t*>(out.data());
  const auto* from = reinterpret_cast<const uint8_t*>(samples.data());
  const int got = swr_convert(convert.get(), &to, static_cast<int>(room), &from,
                              static_cast<int>(samples.size()));
  if (got < 0) return {};
  // What the filter still holds: the cue's last milliseconds.
  auto* rest = reinterpret_cast<uint8_t*>(out.data() + got);
  // Null input drains the samples the resampler is still holding into the room left after `got`; a
  // negative result adds nothing.
  const int tail = swr_convert(convert.get(), &rest, static_cast<int>(room) - got, nullptr, 0);
  out.resize(static_cast<size_t>(got + std::max(tail, 0)));
  return out;
}

}  // namespace torvane

#else  // built without FFmpeg

namespace torvane {

// Without FFmpeg, export is not available.
bool VideoExportBuilt() {
  return false;
}

// Never makes an encoder; `error` explains why.
std::unique_ptr<WebmEncoder> WebmEncoder::Open(QIODevice&, const VideoFormat&, QString& error) {
  error = QStringLiteral("this build has no video export");
  return nullptr;
}

// Always empty, which callers treat as "cannot be converted".
std::vector<int16_t> ToVideoAudioRate(std::span<const int16_t>, int) {
  return {};
}

}  // namespace torvane

#endif
