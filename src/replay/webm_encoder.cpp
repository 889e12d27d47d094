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
#include <deque>
#include <utility>

namespace torvane {
namespace {

// Chosen for speed: a ten-minute game must encode in well under a minute on two cores.
// Realtime VP9 at its fastest still keeps the board's flat colours and hard edges.
constexpr const char* kVideoSpeed = "8";     // cpu-used
constexpr const char* kVideoQuality = "24";  // crf; lower is better
// A key picture about every five seconds at the game's pace: how far back a player's seek
// in the video may have to decode.
constexpr int kKeyFrameEvery = 172;
constexpr int64_t kAudioBitRate = 64'000;
constexpr int kIoBufferBytes = 64 * 1024;

QString AvError(const char* what, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return QStringLiteral("%1: %2").arg(QString::fromUtf8(what), QString::fromUtf8(text));
}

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
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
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

int WriteToDevice(void* opaque, IoBytes bytes, int size) {
  auto* device = static_cast<QIODevice*>(opaque);
  return device->write(reinterpret_cast<const char*>(bytes), size) == size ? size : AVERROR(EIO);
}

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

class FfmpegWebm : public WebmEncoder {
 public:
  explicit FfmpegWebm(const VideoFormat& format) : format_(format) {}

  QString Open(QIODevice& device);
  bool AddPicture(const QImage& picture, int64_t fromMs, int64_t untilMs) override;
  bool AddSound(std::span<const int16_t> samples) override;
  bool Finish() override;
  QString Error() const override { return error_; }

 private:
  QString OpenVideo();
  QString OpenAudio();
  bool Fail(const QString& why) {
    if (error_.isEmpty()) error_ = why;
    return false;
  }
  bool EncodeSound(int samples);
  // Sends `frame` (none: the end) and writes every packet the codec has ready.
  bool Encode(AVCodecContext& codec, AVStream& stream, const AVFrame* frame);

  VideoFormat format_;
  QString error_;
  std::unique_ptr<AVIOContext, IoFree> io_;
  std::unique_ptr<AVFormatContext, FormatFree> file_;
  std::unique_ptr<AVCodecContext, CodecFree> video_;
  std::unique_ptr<AVCodecContext, CodecFree> audio_;
  AVStream* videoStream_ = nullptr;
  AVStream* audioStream_ = nullptr;
  std::unique_ptr<SwsContext, ScaleFree> scale_;
  std::unique_ptr<AVFrame, FrameFree> picture_;
  std::unique_ptr<AVFrame, FrameFree> sound_;
  std::unique_ptr<AVPacket, PacketFree> packet_;
  QImage converted_;
  // When each picture still in the codec ends: its packet's duration.
  std::deque<std::pair<int64_t, int64_t>> pictureEnds_;
  int soundFill_ = 0;
  int64_t soundPts_ = 0;
  bool headerWritten_ = false;
  bool finished_ = false;
};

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
  headerWritten_ = true;
  return {};
}

QString FfmpegWebm::OpenVideo() {
  const AVCodec* codec = avcodec_find_encoder_by_name("libvpx-vp9");
  if (!codec) return QStringLiteral("this FFmpeg has no VP9 encoder (libvpx-vp9)");
  video_.reset(avcodec_alloc_context3(codec));
  if (!video_) return QStringLiteral("out of memory");
  AVCodecContext& c = *video_;
  c.width = format_.picture.width() * format_.scale;
  c.height = format_.picture.height() * format_.scale;
  c.pix_fmt = AV_PIX_FMT_YUV420P;  // what every browser plays
  c.time_base = {1, 1000};
  c.gop_size = kKeyFrameEvery;
  c.thread_count = 2;
  c.bit_rate = 0;
  if (file_->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "deadline", "realtime", 0);
  av_dict_set(&options, "cpu-used", kVideoSpeed, 0);
  av_dict_set(&options, "crf", kVideoQuality, 0);
  av_dict_set(&options, "row-mt", "1", 0);
  av_dict_set(&options, "tile-columns", "1", 0);
  av_dict_set(&options, "lag-in-frames", "0", 0);
  const int e = avcodec_open2(&c, codec, &options);
  av_dict_free(&options);
  if (e < 0) return AvError("VP9", e);
  videoStream_ = avformat_new_stream(file_.get(), nullptr);
  if (!videoStream_) return QStringLiteral("out of memory");
  videoStream_->time_base = c.time_base;
  if (const int p = avcodec_parameters_from_context(videoStream_->codecpar, &c); p < 0)
    return AvError("VP9", p);

  scale_.reset(sws_getContext(format_.picture.width(), format_.picture.height(), AV_PIX_FMT_BGRA,
                              c.width, c.height, c.pix_fmt, SWS_POINT, nullptr, nullptr, nullptr));
  picture_.reset(av_frame_alloc());
  if (!scale_ || !picture_) return QStringLiteral("out of memory");
  picture_->format = c.pix_fmt;
  picture_->width = c.width;
  picture_->height = c.height;
  if (const int f = av_frame_get_buffer(picture_.get(), 0); f < 0) return AvError("VP9", f);
  return {};
}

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
  sound_.reset(av_frame_alloc());
  if (!sound_) return QStringLiteral("out of memory");
  sound_->format = c.sample_fmt;
  sound_->nb_samples = c.frame_size;
  sound_->sample_rate = c.sample_rate;
  if (const int e = av_channel_layout_copy(&sound_->ch_layout, &c.ch_layout); e < 0)
    return AvError("Opus", e);
  if (const int f = av_frame_get_buffer(sound_.get(), 0); f < 0) return AvError("Opus", f);
  return {};
}

bool FfmpegWebm::Encode(AVCodecContext& codec, AVStream& stream, const AVFrame* frame) {
  if (const int e = avcodec_send_frame(&codec, frame); e < 0) return Fail(AvError("encoding", e));
  for (;;) {
    const int e = avcodec_receive_packet(&codec, packet_.get());
    if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return true;
    if (e < 0) return Fail(AvError("encoding", e));
    if (&codec == video_.get()) {
      // A picture's packet lasts until the next picture, whatever the codec says.
      while (!pictureEnds_.empty() && pictureEnds_.front().first < packet_->pts)
        pictureEnds_.pop_front();
      if (!pictureEnds_.empty() && pictureEnds_.front().first == packet_->pts)
        packet_->duration = pictureEnds_.front().second - packet_->pts;
    }
    av_packet_rescale_ts(packet_.get(), codec.time_base, stream.time_base);
    packet_->stream_index = stream.index;
    if (const int w = av_interleaved_write_frame(file_.get(), packet_.get()); w < 0)
      return Fail(AvError("writing", w));
  }
}

bool FfmpegWebm::AddPicture(const QImage& picture, int64_t fromMs, int64_t untilMs) {
  if (!error_.isEmpty() || finished_) return false;
  if (picture.size() != format_.picture) return Fail(QStringLiteral("a picture of the wrong size"));
  const QImage* source = &picture;
  if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32) {
    converted_ = picture.convertToFormat(QImage::Format_RGB32);
    source = &converted_;
  }
  if (const int e = av_frame_make_writable(picture_.get()); e < 0) return Fail(AvError("VP9", e));
  const uint8_t* rows[1] = {source->constBits()};
  const int strides[1] = {static_cast<int>(source->bytesPerLine())};
  sws_scale(scale_.get(), rows, strides, 0, source->height(), picture_->data, picture_->linesize);
  picture_->pts = fromMs;
  picture_->pkt_duration = untilMs - fromMs;
  pictureEnds_.emplace_back(fromMs, untilMs);
  return Encode(*video_, *videoStream_, picture_.get());
}

bool FfmpegWebm::EncodeSound(int samples) {
  if (const int e = av_frame_make_writable(sound_.get()); e < 0) return Fail(AvError("Opus", e));
  sound_->nb_samples = samples;
  sound_->pts = soundPts_;
  soundPts_ += samples;
  return Encode(*audio_, *audioStream_, sound_.get());
}

bool FfmpegWebm::AddSound(std::span<const int16_t> samples) {
  if (!error_.isEmpty() || finished_) return false;
  const int frameSize = audio_->frame_size;
  while (!samples.empty()) {
    if (soundFill_ == 0 && av_frame_make_writable(sound_.get()) < 0)
      return Fail(QStringLiteral("Opus: out of memory"));
    auto* into = reinterpret_cast<int16_t*>(sound_->data[0]);
    const size_t n = std::min(samples.size(), static_cast<size_t>(frameSize - soundFill_));
    std::copy_n(samples.begin(), n, into + soundFill_);
    soundFill_ += static_cast<int>(n);
    samples = samples.subspan(n);
    if (soundFill_ == frameSize) {
      soundFill_ = 0;
      if (!EncodeSound(frameSize)) return false;
    }
  }
  return true;
}

bool FfmpegWebm::Finish() {
  if (!error_.isEmpty() || finished_) return false;
  finished_ = true;
  if (soundFill_ > 0) {
    // A short last frame where the codec takes one; else silence fills it.
    int samples = soundFill_;
    if (!(audio_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)) {
      auto* into = reinterpret_cast<int16_t*>(sound_->data[0]);
      std::fill(into + soundFill_, into + audio_->frame_size, int16_t{0});
      samples = audio_->frame_size;
    }
    soundFill_ = 0;
    if (!EncodeSound(samples)) return false;
  }
  if (!Encode(*video_, *videoStream_, nullptr) || !Encode(*audio_, *audioStream_, nullptr))
    return false;
  if (const int e = av_write_trailer(file_.get()); e < 0) return Fail(AvError("writing", e));
  avio_flush(io_.get());
  if (io_->error < 0) return Fail(AvError("writing", io_->error));
  return true;
}

}  // namespace

bool VideoExportBuilt() {
  return true;
}

std::unique_ptr<WebmEncoder> WebmEncoder::Open(QIODevice& device, const VideoFormat& format,
                                               QString& error) {
  auto encoder = std::make_unique<FfmpegWebm>(format);
  error = encoder->Open(device);
  if (!error.isEmpty()) return nullptr;
  return encoder;
}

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
  const int tail = swr_convert(convert.get(), &rest, static_cast<int>(room) - got, nullptr, 0);
  out.resize(static_cast<size_t>(got + std::max(tail, 0)));
  return out;
}

}  // namespace torvane

#else  // built without FFmpeg

namespace torvane {

bool VideoExportBuilt() {
  return false;
}

std::unique_ptr<WebmEncoder> WebmEncoder::Open(QIODevice&, const VideoFormat&, QString& error) {
  error = QStringLiteral("this build has no video export");
  return nullptr;
}

std::vector<int16_t> ToVideoAudioRate(std::span<const int16_t>, int) {
  return {};
}

}  // namespace torvane

#endif
